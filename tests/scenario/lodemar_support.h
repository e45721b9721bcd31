// The data entry program run headless in a fresh directory, as a user would run it, with
// its price files written and read back as bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/calendar.h"
#include "shared/price_file.h"
#include "tests/support/run_program.h"

namespace vsl::testing {

inline constexpr const char* kClock = "--clock=2026-12-22T10:00:00";  // a Tuesday

inline int dayOf(const char* text) { return *textToDay(text); }

inline PriceRecord priceRecord(int day, float open, float high, float low, float close, float volume = 0,
                               float openInterest = 0) {
    return PriceRecord{static_cast<std::int16_t>(day), open, high, low, close, volume, openInterest};
}

struct Lodemar {
    TempDir dir;
    ProgramRun last;

    // Runs the key script; returns the text dump at its end.
    std::string run(const std::string& keys, std::map<std::string, std::string> env = {}) {
        std::filesystem::remove(dir / "t.txt");
        last = runProgramIn(dir.path(), lodemarPath(),
                            {"--frontend=headless", "--keys", keys, "--text-dump", "t.txt", kClock}, std::move(env));
        EXPECT_EQ(last.exitStatus, 0) << last.errorOutput;
        return readFile(dir / "t.txt");
    }
    std::string text(const std::string& name) const { return readFile(dir / name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

    void writePrices(const std::string& name, const std::vector<PriceRecord>& records, const std::string& extra = "") {
        writeFile(dir / name, encodePriceRecords(records) + extra);
    }
    std::vector<PriceRecord> prices(const std::string& name) const {
        const std::string bytes = readFile(dir / name);
        EXPECT_EQ(bytes.size() % kPriceRecordSize, 0u) << name;
        std::vector<PriceRecord> records;
        for (std::size_t at = 0; at + kPriceRecordSize <= bytes.size(); at += kPriceRecordSize)
            records.push_back(decodePriceRecord(reinterpret_cast<const std::uint8_t*>(bytes.data() + at)));
        return records;
    }
};

// Weekdays from `first` to `last` with prices that tell the days apart: close = the day's
// number modulo 1000 plus 1, open one less, high one more, low two less.
inline std::vector<PriceRecord> weekdayPrices(int first, int last) {
    std::vector<PriceRecord> records;
    for (int day = first; day <= last; ++day) {
        if (weekday(day) == 0 || weekday(day) == 6) continue;
        const float close = static_cast<float>(day % 1000 + 1);
        records.push_back(priceRecord(day, close - 1, close + 1, close - 2, close, 1000, 50));
    }
    return records;
}

}  // namespace vsl::testing
