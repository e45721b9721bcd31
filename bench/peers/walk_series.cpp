// walk_series OUTDIR: writes the seeded random walk that every contender of the side-by-side
// measurements reads, so they all chart and compute the very same days.
//
//   OUTDIR/walk-1000000.csv  the whole walk, 1,000,000 trading days
//   OUTDIR/walk-7500.csv     its first 7,500 days
//   OUTDIR/walk-150.csv      the last 150 of those 7,500 (the default chart's range)
//   OUTDIR/walk-262144.csv   its first 262,144 days (the long chart)
//   OUTDIR/DATA/WALK.VSL     the 7,500 days as a price file, written by the project's writer
//   OUTDIR/DATA/LONG.VSL     the 262,144 days as a price file, their dates those of the
//                            7,500 days over and over (a record's date cannot go further)
//
// The CSV rows are Date,Open,High,Low,Close,Volume with ISO dates, one weekday after the
// other from Monday 01/03/83. A million weekdays run far past the last day a price record
// can hold, so the 7,500-day series is the one price file whose dates are its own;
// its rows' dates stay within the record's range.
//
// Prices are whole cents and volumes whole hundreds of shares, so each value is written
// exactly and reads back as the same float the price file holds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "shared/calendar.h"
#include "shared/price_file.h"

namespace {

constexpr std::uint32_t kSeed = 19830103;
constexpr std::size_t kLongCount = 1'000'000;
constexpr std::size_t kChartCount = 7'500;
constexpr std::size_t kLongChartCount = 262'144;
constexpr std::size_t kDefaultRange = 150;

struct WalkDay {
    int dayNumber = 0;  // may lie beyond a price record's range
    std::int64_t openCents = 0, highCents = 0, lowCents = 0, closeCents = 0;
    std::int64_t volume = 0;
};

// A uniform number in [0, 1) from 24 bits of the engine: the same on every library, which
// the standard's distributions do not promise.
class Uniform {
public:
    explicit Uniform(std::uint32_t seed) : engine_(seed) {}
    double next() { return static_cast<double>(engine_() >> 8) * (1.0 / 16777216.0); }

private:
    std::mt19937 engine_;
};

std::int64_t cents(double price) { return std::max<std::int64_t>(1, std::llround(price * 100.0)); }

// The log of the close wanders with a gentle pull back toward 50, so a million days stay
// in a range of ordinary prices; each day opens near the last close and reaches a little
// beyond the open and close.
std::vector<WalkDay> makeWalk(std::size_t count) {
    Uniform random(kSeed);
    std::vector<WalkDay> days(count);
    const double home = std::log(50.0);
    double logClose = home;
    std::int64_t previousClose = cents(50.0);
    int dayNumber = 3;  // Monday 01/03/83
    for (WalkDay& day : days) {
        day.dayNumber = dayNumber;
        dayNumber += vsl::weekday(dayNumber) == 5 ? 3 : 1;  // Friday to Monday
        const double gap = 0.004 * (random.next() + random.next() - 1.0);
        logClose += 0.0005 * (home - logClose) + 0.02 * (random.next() + random.next() - 1.0);
        day.openCents = cents(static_cast<double>(previousClose) / 100.0 * std::exp(gap));
        day.closeCents = cents(std::exp(logClose));
        const std::int64_t top = std::max(day.openCents, day.closeCents);
        const std::int64_t bottom = std::min(day.openCents, day.closeCents);
        day.highCents = top + std::llround(static_cast<double>(top) * 0.012 * random.next());
        day.lowCents =
            std::max<std::int64_t>(1, bottom - std::llround(static_cast<double>(bottom) * 0.012 * random.next()));
        day.volume = 100 * (1'000 + static_cast<std::int64_t>(random.next() * 19'000.0));
        previousClose = day.closeCents;
    }
    return days;
}

float priceOf(std::int64_t centsValue) { return static_cast<float>(static_cast<double>(centsValue) / 100.0); }

void appendCents(std::string& line, std::int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, ",%lld.%02lld", static_cast<long long>(value / 100),
                  static_cast<long long>(value % 100));
    line += text;
}

bool writeCsv(const std::filesystem::path& file, const WalkDay* first, std::size_t count) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "walk_series: cannot write %s\n", file.c_str());
        return false;
    }
    std::string text = "Date,Open,High,Low,Close,Volume\n";
    text.reserve(count * 48 + 64);
    for (std::size_t k = 0; k < count; ++k) {
        const WalkDay& day = first[k];
        const vsl::CalendarDate date = vsl::calendarDate(day.dayNumber);
        char dateText[24];
        std::snprintf(dateText, sizeof dateText, "%04d-%02d-%02d", date.year, date.month, date.day);
        text += dateText;
        appendCents(text, day.openCents);
        appendCents(text, day.highCents);
        appendCents(text, day.lowCents);
        appendCents(text, day.closeCents);
        text += ',' + std::to_string(day.volume) + '\n';
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) std::fprintf(stderr, "walk_series: writing %s failed\n", file.c_str());
    return written && closed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: walk_series OUTDIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder / "DATA", error);
    if (error) {
        std::fprintf(stderr, "walk_series: cannot make %s: %s\n", (folder / "DATA").c_str(), error.message().c_str());
        return 1;
    }
    const std::vector<WalkDay> walk = makeWalk(kLongCount);
    if (!writeCsv(folder / "walk-1000000.csv", walk.data(), kLongCount) ||
        !writeCsv(folder / "walk-262144.csv", walk.data(), kLongChartCount) ||
        !writeCsv(folder / "walk-7500.csv", walk.data(), kChartCount) ||
        !writeCsv(folder / "walk-150.csv", walk.data() + (kChartCount - kDefaultRange), kDefaultRange))
        return 1;

    std::vector<vsl::PriceRecord> records(kLongChartCount);
    for (std::size_t k = 0; k < kLongChartCount; ++k) {
        const WalkDay& day = walk[k];
        vsl::PriceRecord& record = records[k];
        record.day = static_cast<std::int16_t>(walk[k % kChartCount].dayNumber);
        record.open = priceOf(day.openCents);
        record.high = priceOf(day.highCents);
        record.low = priceOf(day.lowCents);
        record.close = priceOf(day.closeCents);
        record.volume = static_cast<float>(day.volume);
    }
    std::string message;
    if (!vsl::writePriceFile(folder / "DATA" / "LONG.VSL", records, &message) ||
        !vsl::writePriceFile(folder / "DATA" / "WALK.VSL", std::span(records.data(), kChartCount), &message)) {
        std::fprintf(stderr, "walk_series: %s\n", message.c_str());
        return 1;
    }
    return 0;
}
