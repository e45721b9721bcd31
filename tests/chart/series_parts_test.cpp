#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "chart/loading/load_messages.h"
#include "chart/loading/series_range.h"
#include "shared/work_in_parts.h"
#include "tests/chart/chart_test_support.h"

namespace vsl::chart {
namespace {

// Five whole blocks and a short one: every part count up to 6 cuts the range somewhere else.
constexpr std::int64_t kDays = 5 * kBlockRecords + 1234;

// A source whose reads can fail or meet dates that cannot be read, as a foreign file's
// do: a read that covers a failing record fails whole before any date is looked at;
// otherwise the first bad date in it is the problem.
class TroubledRecords final : public RecordSource {
public:
    TroubledRecords(std::vector<PriceRecord> records, std::set<std::int64_t> failing, std::set<std::int64_t> badDates)
        : records_(std::move(records)), failing_(std::move(failing)), badDates_(std::move(badDates)) {}
    std::int64_t recordCount() const override { return static_cast<std::int64_t>(records_.size()); }
    ReadProblem read(std::int64_t first, std::span<PriceRecord> into) const override {
        const std::int64_t end = first + static_cast<std::int64_t>(into.size());
        if (failing_.lower_bound(first) != failing_.lower_bound(end))
            return ReadProblem{ReadProblem::Kind::Failed, first};
        for (std::int64_t number = first; number < end; ++number) {
            if (badDates_.contains(number)) return ReadProblem{ReadProblem::Kind::BadDate, number};
            into[static_cast<std::size_t>(number - first)] = records_[static_cast<std::size_t>(number - 1)];
        }
        return {};
    }

private:
    std::vector<PriceRecord> records_;
    std::set<std::int64_t> failing_;
    std::set<std::int64_t> badDates_;
};

// Days whose extremes lie on block edges, with zero lows and closes of both signs (the
// first zero close, -0, is the lowest value), so a join in the wrong order or a part
// taken twice shows in the bits.
std::vector<PriceRecord> walk(std::int64_t count) {
    std::vector<PriceRecord> days;
    for (std::int64_t k = 1; k <= count; ++k) {
        const auto close = static_cast<float>(100 + (k * 7919) % 50);
        days.push_back(testing::dayAt(static_cast<int>(k % 30000), close, static_cast<float>(k % 1000),
                                      static_cast<float>(k % 777)));
        if (k % 97 == 0) days.back().low = 0;
    }
    days[3 * kBlockRecords - 1].close = -0.0f;  // the last day of the third block
    days[3 * kBlockRecords].close = 0.0f;
    days[4 * kBlockRecords].low = 0.0f;
    days[2 * kBlockRecords].high = 5000;  // the first day of the third block
    days[2 * kBlockRecords - 1].high = 5000;
    days[kBlockRecords].volume = 9000;
    days[static_cast<std::size_t>(count - 1)].openInterest = 8000;
    return days;
}

std::array<std::uint32_t, 4> bits(const DayExtremes& e) {
    return {std::bit_cast<std::uint32_t>(e.highest), std::bit_cast<std::uint32_t>(e.lowest),
            std::bit_cast<std::uint32_t>(e.largestVolume), std::bit_cast<std::uint32_t>(e.largestOpenInterest)};
}

std::array<std::uint32_t, 7> bits(const PriceRecord& r) {
    return {static_cast<std::uint32_t>(r.day),           std::bit_cast<std::uint32_t>(r.open),
            std::bit_cast<std::uint32_t>(r.high),        std::bit_cast<std::uint32_t>(r.low),
            std::bit_cast<std::uint32_t>(r.close),       std::bit_cast<std::uint32_t>(r.volume),
            std::bit_cast<std::uint32_t>(r.openInterest)};
}

// Read in any number of parts, a range is the range read in one go: every record in its
// place, the bond conversion applied once to each day, the extremes to the bit those of
// taking each day in turn, every day counted once. A range of one block reads in one
// part whatever is asked.
TEST(SeriesParts, PartsReadWhatOneReadReads) {
    // The range starts at record 3, so its blocks are the walk's.
    std::vector<PriceRecord> days = walk(kDays);
    days.insert(days.begin(), 2, testing::dayAt(1, -7));
    const testing::MemoryRecords source(days);
    for (const bool bond : {false, true}) {
        for (const std::int64_t count : {kDays, std::int64_t{100}}) {
            std::vector<PriceRecord> expected(days.begin() + 2, days.begin() + 2 + count);
            DayIntake inTurn;
            for (PriceRecord& day : expected) {
                if (bond) ChartScale::toDecimalPrices(day);
                inTurn.extremes.take(day);
            }
            for (std::size_t parts = 1; parts <= 7; ++parts) {
                const std::string label =
                    (bond ? "bond, " : "") + std::to_string(count) + " days in " + std::to_string(parts) + " parts";
                DayIntake intake;
                intake.bondTicker = bond;
                const LoadedRange loaded = readRecordSpan(source, 3, count, &intake, parts);
                ASSERT_TRUE(loaded.ok()) << label;
                EXPECT_EQ(loaded.firstRecord, 3) << label;
                ASSERT_EQ(loaded.dayCount(), count) << label;
                EXPECT_EQ(bits(loaded.series[0]), bits(PriceRecord{})) << label;
                for (std::size_t k = 0; k < expected.size(); ++k)
                    ASSERT_EQ(bits(loaded.series[k + 1]), bits(expected[k])) << label << ", day " << k + 1;
                EXPECT_EQ(bits(intake.extremes), bits(inTurn.extremes)) << label;
                EXPECT_EQ(intake.daysSeen, count) << label;
                EXPECT_EQ(intake.notFinite, 0) << label;
            }
        }
    }
}

// Whatever mix of problems a range holds, every part count reports what one read from
// the first day on meets first: a failed read or a bad date before any day that is not
// a number, of two read problems the earlier, and of days that are not numbers the
// first. Problems sit on block edges (where parts are cut) and within one block, where
// a part cut inside the block would meet the bad date before the failing read.
TEST(SeriesParts, ProblemsAreReportedAsOneReadMeetsThem) {
    const std::int64_t b = kBlockRecords;
    struct Case {
        const char* label;
        std::set<std::int64_t> failing, badDates, notNumbers;
        std::string refusal;
        std::int64_t notFinite;
    };
    const std::vector<Case> cases = {
        {"nothing wrong", {}, {}, {}, "", 0},
        {"a day not a number, then a failed read", {5 * b + 1}, {}, {b}, std::string(kMessageUnreadable), 0},
        {"a day not a number, then a bad date", {}, {4 * b}, {2 * b + 1}, badDateMessage(4 * b), 0},
        {"a failed read before a bad date", {2 * b}, {3 * b + 1}, {}, std::string(kMessageUnreadable), 0},
        {"a bad date before a failed read", {5 * b + 5}, {b + 1}, {}, badDateMessage(b + 1), 0},
        {"a bad date and a failed read in one block", {21100}, {21090}, {}, std::string(kMessageUnreadable), 0},
        {"two days not numbers", {}, {}, {40000, b + 1}, "", b + 1},
        {"a day not a number first in a part", {}, {}, {3 * b + 1, kDays}, "", 3 * b + 1},
        {"a day not a number last in a part", {}, {}, {3 * b, 3 * b + 1}, "", 3 * b},
        {"a day not a number on the last day", {}, {}, {kDays}, "", kDays},
        {"a failed read of the short last block", {kDays}, {}, {1}, std::string(kMessageUnreadable), 0},
    };
    for (const Case& c : cases) {
        std::vector<PriceRecord> days = walk(kDays);
        for (const std::int64_t number : c.notNumbers)
            days[static_cast<std::size_t>(number - 1)].volume = std::numeric_limits<float>::quiet_NaN();
        const TroubledRecords source(days, c.failing, c.badDates);
        for (std::size_t parts = 1; parts <= 7; ++parts) {
            DayIntake intake;
            const LoadedRange loaded = readRecordSpan(source, 1, kDays, &intake, parts);
            EXPECT_EQ(loaded.refusal, c.refusal) << c.label << ", " << parts << " parts";
            if (loaded.ok()) {
                EXPECT_EQ(intake.notFinite, c.notFinite) << c.label << ", " << parts << " parts";
            }
        }
    }
}

// A chart of a few thousand days starts no thread; only tens of thousands of days a part
// are worth one, and never more parts than kMostParts or the processors.
TEST(SeriesParts, OnlyLongRangesAreReadInParts) {
    EXPECT_EQ(readInParts(150), 1u);
    EXPECT_EQ(readInParts(7500), 1u);
    EXPECT_EQ(readInParts(2 * kRecordsPerPart - 1), 1u);
    EXPECT_EQ(readInParts(2 * kRecordsPerPart), std::min<std::size_t>(2, usableProcessors()));
    EXPECT_EQ(readInParts(262144), std::min(kMostParts, usableProcessors()));
    EXPECT_EQ(readInParts(std::numeric_limits<std::int64_t>::max()), std::min(kMostParts, usableProcessors()));
}

}  // namespace
}  // namespace vsl::chart
