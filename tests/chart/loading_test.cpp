/*
 * Checks how a chart's days are chosen and read: the begin and end texts become a range request,
 * the request picks records, and the records are decoded, checked and measured for the chart's
 * scale. The first tests run on the text reader alone, the next ones feed its requests to the
 * range loader over records held in memory, and the last ones load whole files from a temporary
 * directory. Expected values rest on numbered records, where the close tells which record was
 * taken. Loaded series are read from index 1, so day n sits at index n and the first slot is no
 * day. A refusal is an outcome with its own message, and several tests fix which refusal wins when
 * more than one could apply.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/loading/load_messages.h"
#include "chart/loading/load_series.h"
#include "chart/loading/range_request.h"
#include "chart/loading/series_range.h"
#include "shared/price_csv.h"
#include "tests/chart/chart_test_support.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart {
namespace {

using testing::foreignFileBytes;
using testing::MemoryRecords;
using testing::numbered;
using testing::weekdays;

// The mode is left at its default, so these requests compare equal only while counting back from
// the end is what a fresh request means.
RangeRequest lastEntries(std::int64_t count) {
    RangeRequest r;
    r.count = count;
    return r;
}
// Both numbers count back from the newest usable record, which is 1, so the larger one names the
// older end of the range.
RangeRequest positions(std::int64_t first, std::int64_t second) {
    RangeRequest r;
    r.mode = RangeMode::Positions;
    r.first = first;
    r.second = second;
    return r;
}
// An absent end means the range runs on to the last usable record.
RangeRequest dates(int begin, std::optional<int> end) {
    RangeRequest r;
    r.mode = RangeMode::Dates;
    r.beginDay = begin;
    r.endDay = end;
    return r;
}

// With an empty begin the end is ignored and 150 is used. With a number as begin, an empty end
// makes it a count and a second number makes it a pair of positions. A begin with a slash, or with
// two dashes or dots, is read as a date.
TEST(RangeRequest, ModeFromTheBeginAndEndTexts) {
    const int jan2 = *textToDay("01/02/90");
    const int jan31 = *textToDay("01/31/90");
    struct Case {
        const char* begin;
        const char* end;
        RangeRequest expected;
    };
    const Case cases[] = {
        {"", "", lastEntries(150)},
        {"", "12", lastEntries(150)},
        {"40", "", lastEntries(40)},
        {"20.7", "", lastEntries(20)},  // the fraction is dropped
        {"20H", "", lastEntries(20)},   // the number at the start counts
        {"1e30", "", lastEntries(1000000000000000)},
        {"30", "10", positions(30, 10)},
        {"10", "30", positions(30, 10)},  // ordered so that first >= second
        {"01/02/90", "", dates(jan2, std::nullopt)},
        {"01/02/90", "01/31/90", dates(jan2, jan31)},
        // Dashes and dots are dates too, at the begin and at the end.
        {"01-02-90", "", dates(jan2, std::nullopt)},
        {"1.2.90", "01-31-90", dates(jan2, jan31)},
        {"01/02/90", "1.31.1990", dates(jan2, jan31)},
        {" 1-2-90 ", "", dates(jan2, std::nullopt)},
        // One dash or dot is still a count's sign or point.
        {"20.7", "10", positions(20, 10)},
        {"1-2", "", lastEntries(1)},
    };
    for (const Case& c : cases) {
        const RangeRequestRead read = readRangeRequest(c.begin, c.end);
        // The assertion must stop the test here, since the next line dereferences the optional
        // request.
        ASSERT_TRUE(read.request) << c.begin << "|" << c.end << ": " << read.refusal;
        EXPECT_EQ(*read.request, c.expected) << c.begin << "|" << c.end;
    }
}

// Text with no leading number is refused like a zero, and 0.5 falls below one because its fraction
// is dropped. Once the begin is a date the end must be one too, so "1.2", which would pass as a
// number, is refused as an end date.
TEST(RangeRequest, CountsBelowOneAndUnreadableDatesAreRefused) {
    struct Case {
        const char* begin;
        const char* end;
        std::string_view message;
    };
    const Case cases[] = {
        {"0", "", kMessageBelowOne},
        {"-5", "", kMessageBelowOne},
        {"abc", "", kMessageBelowOne},
        {"0.5", "", kMessageBelowOne},
        {"30", "-2", kMessageBelowOne},
        {"x", "y", kMessageBelowOne},
        {"13/01/90", "", kMessageBadBeginDate},
        {"01/02/90", "soon", kMessageBadEndDate},
        {"01/02/90", "02/30/90", kMessageBadEndDate},
        // Two separators make a date, or a refusal when it is none.
        {"13-01-90", "", kMessageBadBeginDate},
        {"1.2.3.4", "", kMessageBadBeginDate},
        {"--5", "", kMessageBadBeginDate},
        {"01-02-90", "1.2", kMessageBadEndDate},
        {"01.02.90", "02-30-90", kMessageBadEndDate},
    };
    for (const Case& c : cases) {
        const RangeRequestRead read = readRangeRequest(c.begin, c.end);
        // A refused read must give no request as well as the message, since callers test the
        // request to see whether they may go on.
        EXPECT_FALSE(read.request) << c.begin << "|" << c.end;
        EXPECT_EQ(read.refusal, c.message) << c.begin << "|" << c.end;
    }
}

// Which file records a request charts: the series built from numbered records (record k
// has close k) reads them back.
struct SpanCase {
    const char* label;
    int records;
    FileKind kind;
    const char* begin;
    const char* end;
    // Record numbers count from 1 in the file, which leaves 0 free to mark a refusal.
    int first;  // 0: refused
    int last;
};

// A position p in n usable records is record n - p + 1: of 200, positions 30 and 10 are 171 and
// 191. A foreign file's last record is not usable, so the same request there works with n = 199
// and gives 170 and 190. An older end before record 1 is held to 1, but when the newer end is
// before it too, as for positions 12 and 10 of 9 usable records, nothing is left to chart.
TEST(LoadRange, RecordsChosenByCountsAndPositions) {
    const SpanCase cases[] = {
        {"200 records, empty begin: the last 150", 200, FileKind::Price, "", "", 51, 200},
        {"100 records, begin 150: all of them", 100, FileKind::Price, "150", "", 1, 100},
        {"positions 30 back to 10", 200, FileKind::Price, "30", "10", 171, 191},
        {"positions given the other way round", 200, FileKind::Price, "10", "30", 171, 191},
        {"positions 1 and 1: the last record", 200, FileKind::Price, "1", "1", 200, 200},
        {"a first position past the oldest record is held to it", 200, FileKind::Price, "300", "150", 1, 51},
        {"a huge count takes the whole file", 200, FileKind::Price, "1e30", "", 1, 200},
        {"one record", 1, FileKind::Price, "", "", 1, 1},
        {".DAT of 200, empty begin: 50 to 199", 200, FileKind::ForeignDaily, "", "", 50, 199},
        {".DAT of 100, begin 150: 1 to 99", 100, FileKind::ForeignDaily, "150", "", 1, 99},
        {".FUT positions 30 back to 10: 170 to 190", 200, FileKind::ForeignFutures, "30", "10", 170, 190},
        {"foreign file of two records: the first only", 2, FileKind::ForeignFutures, "", "", 1, 1},
        {"positions wholly before the file", 200, FileKind::Price, "300", "250", 0, 0},
        {"foreign positions past the usable records", 10, FileKind::ForeignDaily, "12", "10", 0, 0},
        {"foreign file of one record", 1, FileKind::ForeignDaily, "", "", 0, 0},
    };
    for (const SpanCase& c : cases) {
        const MemoryRecords source(numbered(c.records));
        const RangeRequestRead request = readRangeRequest(c.begin, c.end);
        ASSERT_TRUE(request.request) << c.label;
        const LoadedRange loaded = loadRange(source, c.kind, *request.request);
        // Only the fact of a refusal is checked here; the messages have a test of their own.
        if (c.first == 0) {
            EXPECT_FALSE(loaded.ok()) << c.label;
            continue;
        }
        ASSERT_TRUE(loaded.ok()) << c.label << ": " << loaded.refusal;
        // Both ends are included, hence the + 1: records 171 to 191 are 21 days.
        ASSERT_EQ(loaded.dayCount(), c.last - c.first + 1) << c.label;
        EXPECT_EQ(loaded.firstRecord, c.first) << c.label;
        // The close equals the record number, so comparing the two ends shows an offset of even
        // one record that the day count alone would miss.
        EXPECT_EQ(loaded.series[1].close, static_cast<float>(c.first)) << c.label;
        EXPECT_EQ(loaded.series.back().close, static_cast<float>(c.last)) << c.label;
    }
}

// A range that misses the records and a file without a usable record give different messages. One
// foreign record counts as too few, because the last record of such a file is left out and none
// remains.
TEST(LoadRange, RefusalsSayWhy) {
    const MemoryRecords ten(numbered(10));
    const MemoryRecords one(numbered(1));
    const MemoryRecords none(std::vector<PriceRecord>{});
    EXPECT_EQ(loadRange(ten, FileKind::Price, *readRangeRequest("300", "250").request).refusal, kMessageNoDays);
    EXPECT_EQ(loadRange(one, FileKind::ForeignDaily, RangeRequest{}).refusal, kMessageTooFew);
    EXPECT_EQ(loadRange(none, FileKind::Price, RangeRequest{}).refusal, kMessageTooFew);
}

// A range starts at the first record on or after the begin day and stops at the first one from
// there on or after the end day. That one rule gives the weekend cases, and also the single day
// when the end lies before the begin: the first record taken already satisfies the end.
TEST(LoadRange, DateRanges) {
    // Every weekday of 1990 (261 records), closes 1, 2, 3 ...
    const std::vector<PriceRecord> year = weekdays(*textToDay("01/01/90"), 261);
    const MemoryRecords source(year);
    struct Case {
        const char* label;
        const char* begin;
        const char* end;
        const char* firstDate;  // nullptr: refused
        const char* lastDate;
        // Counts weekdays with both ends included: 01/02/90 to 01/31/90 is 22, and an end on
        // Saturday 01/06/90 gives the 2nd to the 5th and Monday the 8th, 5 days.
        int days;
    };
    const Case cases[] = {
        {"January from the 2nd: consecutive records, no gap", "01/02/90", "01/31/90", "01/02/90", "01/31/90", 22},
        {"a begin before the first day and no end: the whole file", "06/01/89", "", "01/01/90", "12/31/90", 261},
        {"a begin on a weekend starts on the Monday", "01/06/90", "01/12/90", "01/08/90", "01/12/90", 5},
        {"an end on a weekend stops at the first day on or after it", "01/02/90", "01/06/90", "01/02/90", "01/08/90",
         5},
        {"an end after the last day stops at the last day", "12/24/90", "03/01/91", "12/24/90", "12/31/90", 6},
        {"an end before the begin takes the first day only", "03/01/90", "02/01/90", "03/01/90", "03/01/90", 1},
        {"a begin after the last day", "01/01/91", "", nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        const RangeRequestRead request = readRangeRequest(c.begin, c.end);
        ASSERT_TRUE(request.request) << c.label;
        const LoadedRange loaded = loadRange(source, FileKind::Price, *request.request);
        if (c.firstDate == nullptr) {
            // The refused case must say that no days fall in the range, not that the file is too
            // short, since the file has 261 records.
            EXPECT_EQ(loaded.refusal, kMessageNoDays) << c.label;
            continue;
        }
        ASSERT_TRUE(loaded.ok()) << c.label << ": " << loaded.refusal;
        EXPECT_EQ(loaded.dayCount(), c.days) << c.label;
        EXPECT_EQ(dayToText(loaded.series[1].day), c.firstDate) << c.label;
        EXPECT_EQ(dayToText(loaded.series.back().day), c.lastDate) << c.label;
        // Closes rise by one from record to record, so a skipped, repeated or swapped record
        // breaks the step even when both end dates and the count are right.
        for (int i = 2; i <= loaded.dayCount(); ++i)
            ASSERT_EQ(loaded.series[static_cast<std::size_t>(i)].close,
                      loaded.series[static_cast<std::size_t>(i - 1)].close + 1)
                << c.label << ": consecutive records";
    }
}

// The last record of a foreign file is left out of date ranges as it is out of counts: of 30
// records 29 remain, and the newest is the 29th, at index 28.
TEST(LoadRange, DateRangesOfForeignFilesEndAtTheNextToLastRecord) {
    const std::vector<PriceRecord> year = weekdays(*textToDay("01/01/90"), 30);
    const MemoryRecords source(year);
    const LoadedRange loaded = loadRange(source, FileKind::ForeignDaily, *readRangeRequest("01/01/90", "").request);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.dayCount(), 29);
    EXPECT_EQ(loaded.series.back().day, year[28].day);
}

// Twenty weeks hold 100 weekdays but 140 calendar days, so records dated on weekends too outnumber
// what the estimate allows for. The estimate may size the storage but must not cut the range
// short.
TEST(LoadRange, DateRangeHoldingMoreDaysThanItsEstimateGrows) {
    // Every calendar day for 20 weeks: 140 records where the estimate reckons with 100 + slack.
    std::vector<PriceRecord> everyDay;
    for (int d = 0; d < 140; ++d) everyDay.push_back(testing::dayAt(3000 + d, static_cast<float>(d + 1)));
    // This guards the test itself: if the estimate for days 3000 to 3139 reached 140, the load
    // below would no longer need to grow.
    EXPECT_LT(dateRangeCapacity(3000, 3139), 140);
    const MemoryRecords source(everyDay);
    const LoadedRange loaded = loadRange(source, FileKind::Price, *readRangeRequest(dayToText(3000), "").request);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.dayCount(), 140);
}

// The scan begins at 1020, the first record in file order not before 1012, and no later record
// reaches 1040. It therefore takes 1020, 1015 and 1030 and has to stop at the end of the file;
// nothing is sorted.
TEST(LoadRange, OutOfOrderRecordsAreTakenInFileOrderAndTheScanEnds) {
    // Days 10, 5, 20, 15, 30: a date range from day 12 starts at day 20 and runs to the end
    // of the file when the end day is never reached in order.
    std::vector<PriceRecord> records;
    for (int d : {1010, 1005, 1020, 1015, 1030}) records.push_back(testing::dayAt(d, static_cast<float>(d)));
    const MemoryRecords source(records);
    RangeRequest request;
    request.mode = RangeMode::Dates;
    request.beginDay = 1012;
    request.endDay = 1040;
    const LoadedRange loaded = loadRange(source, FileKind::Price, request);
    ASSERT_TRUE(loaded.ok());
    ASSERT_EQ(loaded.dayCount(), 3);
    EXPECT_EQ(loaded.series[1].day, 1020);
    EXPECT_EQ(loaded.series[3].day, 1030);
}

// The two layouts share the date, high, low, close and volume. Open and open interest come back
// only from the futures layout; from the daily one they must be zero, not left over or undefined.
TEST(ForeignRecords, DecodeBothLayouts) {
    PriceRecord day = testing::dayAt(*textToDay("03/15/90"), 25.5f, 1200, 340);
    for (const FileKind kind : {FileKind::ForeignDaily, FileKind::ForeignFutures}) {
        const std::string bytes = foreignFileBytes({day}, kind);
        // The encoder is a test helper, so its size is checked first; a record of the wrong length
        // would make the decoder read misplaced fields.
        ASSERT_EQ(bytes.size(), recordSizeOf(kind));
        const auto decoded = decodeForeignRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()), kind);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->day, day.day);
        EXPECT_EQ(decoded->high, day.high);
        EXPECT_EQ(decoded->low, day.low);
        EXPECT_EQ(decoded->close, day.close);
        EXPECT_EQ(decoded->volume, day.volume);
        EXPECT_EQ(decoded->open, kind == FileKind::ForeignFutures ? day.open : 0.0f);
        EXPECT_EQ(decoded->openInterest, kind == FileKind::ForeignFutures ? day.openInterest : 0.0f);
    }
    // The extension alone decides the kind, and one that is not recognised falls back to the price
    // format. That is why ".dat" and ".csv" in small letters come out as price files.
    EXPECT_EQ(fileKindOf(".DAT"), FileKind::ForeignDaily);
    EXPECT_EQ(fileKindOf(".FUT"), FileKind::ForeignFutures);
    EXPECT_EQ(fileKindOf(".dat"), FileKind::Price) << "the extension is compared exactly";
    EXPECT_EQ(fileKindOf(".VSL"), FileKind::Price);
    EXPECT_EQ(fileKindOf(".CSV"), FileKind::Csv);
    EXPECT_EQ(fileKindOf(".TXT"), FileKind::Csv);
    EXPECT_EQ(fileKindOf(".csv"), FileKind::Price);
}

// Loading from real files, with the intake applied.
struct FileLoad : ::testing::Test {
    vsl::testing::TempDir dir;
    // Returns the full path for the load that follows. Some tests write the same name again inside
    // a loop, and so rely on the newer bytes being the ones read.
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        vsl::testing::writeFile(dir / name, bytes);
        return dir / name;
    }
};

// Blank texts take records 51 to 200. The two planted values are in records 181 and 191, inside
// that range, and each is well above its neighbours, so the scale must pick them out of the
// middle.
TEST_F(FileLoad, ExtremesAndCountFromThePriceFile) {
    std::vector<PriceRecord> records = numbered(200);
    records[180].volume = 5000;
    records[190].openInterest = 77;
    const auto file = write("GM.VSL", encodePriceRecords(records));
    const SeriesLoad load = readSeriesFile(file, FileKind::Price, "", "", "GM");
    ASSERT_TRUE(load.ok()) << load.refusal;
    EXPECT_EQ(load.scale.dayCount, 150);
    EXPECT_EQ(load.scale.highest, 201.0f) << "the high of record 200";
    // A low of 49 also shows that the 50 older records stay out of the scale, since their lows are
    // smaller still.
    EXPECT_EQ(load.scale.lowest, 49.0f) << "the low of record 51";
    EXPECT_EQ(load.scale.largestVolume, 5000.0f);
    EXPECT_EQ(load.scale.largestOpenInterest, 77.0f);
}

// With 200 records 199 are usable, and the last 150 of those are records 50 to 199. Both end
// closes would be one higher if the file's last record were counted.
TEST_F(FileLoad, ForeignFilesAndTheirLastRecord) {
    const auto dat = write("X.DAT", foreignFileBytes(numbered(200), FileKind::ForeignDaily));
    const SeriesLoad daily = readSeriesFile(dat, FileKind::ForeignDaily, "", "", "X");
    ASSERT_TRUE(daily.ok()) << daily.refusal;
    ASSERT_EQ(daily.scale.dayCount, 150);
    EXPECT_EQ(daily.series[1].close, 50.0f);
    EXPECT_EQ(daily.series[150].close, 199.0f);
    for (int i = 1; i <= 150; ++i) {
        ASSERT_EQ(daily.series[static_cast<std::size_t>(i)].open, 0.0f);
        ASSERT_EQ(daily.series[static_cast<std::size_t>(i)].openInterest, 0.0f);
    }
    EXPECT_EQ(daily.scale.largestOpenInterest, 0.0f);
}

// Ten weekdays from 01/01/90 leave eight from the 3rd on, and dropping the file's last record
// makes seven. A raw 9816 becomes 98.5, that is 98 and 16 thirty-seconds, and the loop starts at
// day 1 to show that the first day of the range is converted too.
TEST_F(FileLoad, BondPricesOfAFuturesFileAreConvertedFromTheFirstDayOfADateRange) {
    std::vector<PriceRecord> records = weekdays(*textToDay("01/01/90"), 10);
    for (PriceRecord& r : records) r.open = r.high = r.low = r.close = 9816;
    const auto file = write("USBM9.FUT", foreignFileBytes(records, FileKind::ForeignFutures));
    const SeriesLoad bond = readSeriesFile(file, FileKind::ForeignFutures, "01/03/90", "", "USBM9");
    ASSERT_TRUE(bond.ok()) << bond.refusal;
    ASSERT_EQ(bond.scale.dayCount, 7);
    for (int i = 1; i <= 7; ++i) {
        const PriceRecord& r = bond.series[static_cast<std::size_t>(i)];
        ASSERT_EQ(r.close, 98.5f) << i;
        ASSERT_EQ(r.open, 98.5f) << i;
        ASSERT_EQ(r.high, 98.5f) << i;
        ASSERT_EQ(r.low, 98.5f) << i;
    }
    // The scale has to be taken after the conversion; measured before it, the highest price would
    // be 9816 and the chart would not fit its own days.
    EXPECT_EQ(bond.scale.highest, 98.5f);
    // The same file and dates under another ticker keep their raw prices, so the ticker passed in
    // decides the conversion, not the file's name or contents.
    const SeriesLoad plain = readSeriesFile(file, FileKind::ForeignFutures, "01/03/90", "", "USBZ");
    EXPECT_EQ(plain.series[1].close, 9816.0f);
}

// A long file is read, checked and taken in a block at a time: the extremes, the bond
// conversion and the first day that is not a number come out as for one whole read, and
// a record that cannot be read at all is still what the refusal names.
TEST_F(FileLoad, ALongFileReadInBlocksIsTakenInAsAWhole) {
    // Blocks hold 8192 records, so index 8191 ends the first block and index 8192 begins the
    // second. The planted extremes sit on such edges, where a block left out of the scale or
    // started one record off would show.
    std::vector<PriceRecord> records = numbered(30000);
    records[29999].high = 50000;        // the last day of the last block
    records[8192].low = -5;             // the first day of the second block
    records[8191].volume = 7000;        // the last day of the first block
    records[16384].openInterest = 900;  // the first day of the third block
    const auto file = write("LONG.VSL", encodePriceRecords(records));
    const SeriesLoad load = readSeriesFile(file, FileKind::Price, "30000", "", "LONG");
    ASSERT_TRUE(load.ok()) << load.refusal;
    ASSERT_EQ(load.scale.dayCount, 30000);
    EXPECT_EQ(load.scale.highest, 50000.0f);
    EXPECT_EQ(load.scale.lowest, -5.0f);
    EXPECT_EQ(load.scale.largestVolume, 7000.0f);
    EXPECT_EQ(load.scale.largestOpenInterest, 900.0f);
    // Day n is record index n - 1. Days 8192 and 8193 lie on either side of the first block
    // boundary, where a lost or doubled record would appear.
    for (const std::size_t day : {std::size_t{1}, std::size_t{8192}, std::size_t{8193}, std::size_t{30000}})
        EXPECT_EQ(load.series[day], records[day - 1]) << day;

    std::vector<PriceRecord> bonds = records;
    for (PriceRecord& r : bonds) r.open = r.high = r.low = r.close = 9816;
    const SeriesLoad bond =
        readSeriesFile(write("USBM9.VSL", encodePriceRecords(bonds)), FileKind::Price, "30000", "", "USBM9");
    ASSERT_TRUE(bond.ok()) << bond.refusal;
    // Each day is checked, so a conversion applied to the first block only, or applied twice to
    // one block, fails.
    for (std::size_t day = 1; day <= 30000; ++day) ASSERT_EQ(bond.series[day].close, 98.5f) << day;

    std::vector<PriceRecord> spoiled = records;
    spoiled[19999].close = std::numeric_limits<float>::quiet_NaN();
    spoiled[25999].high = std::numeric_limits<float>::infinity();
    const auto bad = write("BAD.VSL", encodePriceRecords(spoiled));
    EXPECT_EQ(readSeriesFile(bad, FileKind::Price, "30000", "", "BAD").refusal, badNumberMessage(20000));
    // The last 15000 days start at record 15001, which makes the bad one day 5000 of the range.
    // The message still says 20000, because it names the record in the file.
    EXPECT_EQ(readSeriesFile(bad, FileKind::Price, "15000", "", "BAD").refusal, badNumberMessage(20000));
    // This begin date lies after record 20000, so the first bad value within the range is the
    // infinity in record 26000.
    EXPECT_EQ(readSeriesFile(bad, FileKind::Price, dayToText(1001 + 20000), "", "BAD").refusal,
              badNumberMessage(26000));
    // The last 4000 days start at record 26001, just past the second bad record; bad values
    // outside the range do not refuse a load.
    EXPECT_TRUE(readSeriesFile(bad, FileKind::Price, "4000", "", "BAD").ok());

    // A foreign file: a record that is not a number early, a date that cannot be read late.
    std::vector<PriceRecord> foreign = numbered(20000);
    // The remainder keeps the days between 1001 and 5000. They repeat, which does no harm, as a
    // range by count goes by place in the file and not by date.
    for (std::size_t k = 0; k < foreign.size(); ++k) foreign[k].day = static_cast<std::int16_t>(1001 + k % 4000);
    foreign[2].volume = std::numeric_limits<float>::quiet_NaN();
    std::string bytes = foreignFileBytes(foreign, FileKind::ForeignDaily);
    // Daily records are 24 bytes and begin with the date text, so this offset is the start of
    // record 18001. Eight characters replace eight, which keeps the later records in place.
    bytes.replace(24 * 18000, 8, "13/45/90");
    const auto dat = write("BAD.DAT", bytes);
    // Record 3 holds a value that is not a number, yet the refusal names record 18001: an
    // unreadable date found anywhere in the range comes before a bad number, even an earlier one.
    EXPECT_EQ(readSeriesFile(dat, FileKind::ForeignDaily, "20000", "", "BAD").refusal, badDateMessage(18001));
}

// A file long enough to be read in parts (where there are processors for them) loads as
// one read of it would: every record, the extremes of taking each day in turn, and the
// first day that is not a number, also where it is the first or last day of a part.
TEST_F(FileLoad, AFileReadInPartsLoadsAsOneRead) {
    // Some way past two parts' worth of records, so the file is long enough to be divided and does
    // not end on a part's edge.
    const std::int64_t count = 2 * kRecordsPerPart + 5000;
    std::vector<PriceRecord> records;
    // The reference result: the same extremes gathered one day at a time in file order, which the
    // merged extremes of the parts must equal.
    DayExtremes inTurn;
    for (std::int64_t k = 1; k <= count; ++k) {
        // The remainders keep the values small while scattering them: the closes run 81, 112, 143
        // and wrap, so record 33 has 73. Extremes then do not simply fall at the ends of the file.
        records.push_back(testing::dayAt(static_cast<int>(k % 30000), static_cast<float>(50 + (k * 31) % 1000),
                                         static_cast<float>(k % 5000), static_cast<float>(k % 300)));
        inTurn.take(records.back());
    }
    const std::string everyDay = std::to_string(count);
    const SeriesLoad load =
        readSeriesFile(write("LONG.VSL", encodePriceRecords(records)), FileKind::Price, everyDay, "", "LONG");
    ASSERT_TRUE(load.ok()) << load.refusal;
    ASSERT_EQ(load.scale.dayCount, count);
    // The first slot of the series is skipped, and the rest must match record for record, which
    // shows parts joined in the wrong order.
    EXPECT_EQ(std::vector<PriceRecord>(load.series.begin() + 1, load.series.end()), records);
    EXPECT_EQ(load.scale.highest, inTurn.highest);
    EXPECT_EQ(load.scale.lowest, inTurn.lowest);
    EXPECT_EQ(load.scale.largestVolume, inTurn.largestVolume);
    EXPECT_EQ(load.scale.largestOpenInterest, inTurn.largestOpenInterest);

    // Two parts of 9 blocks: the second starts at record 4 x 8192 + 1.
    const std::int64_t edge = 4 * kBlockRecords + 1;
    // First the bad day opens the second part, with another near the end of the file. Then one bad
    // day closes the first part and the next opens the second, so both parts find one and the
    // lower record number must win, whichever part is done first.
    for (const auto& [first, second] : {std::pair{edge, count - 10}, std::pair{edge - 1, edge}}) {
        std::vector<PriceRecord> spoiled = records;
        // The pair holds record numbers counted from 1, hence the - 1 for the index. One value is
        // a NaN and the other an infinity, as either must be refused.
        spoiled[static_cast<std::size_t>(second - 1)].low = std::numeric_limits<float>::quiet_NaN();
        spoiled[static_cast<std::size_t>(first - 1)].close = std::numeric_limits<float>::infinity();
        const auto bad = write("BAD.VSL", encodePriceRecords(spoiled));
        EXPECT_EQ(readSeriesFile(bad, FileKind::Price, everyDay, "", "BAD").refusal, badNumberMessage(first));
    }
}

// The outcomes are kept apart: a missing or empty file is not found, a directory is unreadable, a
// file shorter than one record has too few days, and bad contents are refused by record number.
TEST_F(FileLoad, BadFilesGiveAClearOutcome) {
    std::vector<PriceRecord> records = numbered(20);
    // A length that is not a multiple of 26: the bytes after the last whole record are no record.
    const auto ragged = write("RAG.VSL", encodePriceRecords(records) + std::string(11, 'x'));
    const SeriesLoad raggedLoad = readSeriesFile(ragged, FileKind::Price, "", "", "RAG");
    ASSERT_TRUE(raggedLoad.ok());
    EXPECT_EQ(raggedLoad.scale.dayCount, 20);

    // One byte short of a 26 byte record: the file exists and is not empty, so it has too few days
    // and is not reported as missing.
    const auto stub = write("STUB.VSL", std::string(25, '\1'));
    EXPECT_EQ(readSeriesFile(stub, FileKind::Price, "", "", "STUB").refusal, kMessageTooFew);

    const auto empty = write("EMPTY.VSL", "");
    const SeriesLoad emptyLoad = readSeriesFile(empty, FileKind::Price, "", "", "EMPTY");
    EXPECT_TRUE(emptyLoad.notFound);
    EXPECT_EQ(emptyLoad.refusal, kMessageNotFound);
    EXPECT_TRUE(readSeriesFile(dir / "NONE.VSL", FileKind::ForeignDaily, "", "", "NONE").notFound);
    EXPECT_FALSE(std::filesystem::exists(dir / "NONE.VSL")) << "reading creates nothing";

    std::filesystem::create_directory(dir / "DIR.VSL");
    EXPECT_EQ(readSeriesFile(dir / "DIR.VSL", FileKind::Price, "", "", "DIR").refusal, kMessageUnreadable);

    // A value that is not a number, inside the range: refused, naming its record.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        std::vector<PriceRecord> spoiled = records;
        // Index 14 is record 15. Blank texts take all 20 records and meet it, while a begin of 5
        // takes records 16 to 20 and does not.
        spoiled[14].volume = bad;
        const auto file = write("BAD.VSL", encodePriceRecords(spoiled));
        EXPECT_EQ(readSeriesFile(file, FileKind::Price, "", "", "BAD").refusal, badNumberMessage(15));
        EXPECT_TRUE(readSeriesFile(file, FileKind::Price, "5", "", "BAD").ok()) << "a bad record outside the range";
    }

    // A foreign record whose date text is not a date.
    std::string bytes = foreignFileBytes(records, FileKind::ForeignDaily);
    // Byte 408 starts record 18. Of 20 foreign records 19 are usable, so the spoiled one is still
    // within the range.
    bytes.replace(24 * 17, 8, "13/45/90");
    const auto dat = write("BAD.DAT", bytes);
    EXPECT_EQ(readSeriesFile(dat, FileKind::ForeignDaily, "", "", "BAD").refusal, badDateMessage(18));

    // The range is checked once the file is known to exist.
    EXPECT_EQ(readSeriesFile(ragged, FileKind::Price, "0", "", "RAG").refusal, kMessageBelowOne);
    // The begin of 0 would be refused for a file that exists; for a missing one the file is
    // reported first.
    EXPECT_TRUE(readSeriesFile(dir / "NONE.VSL", FileKind::Price, "0", "", "NONE").notFound);
}

TEST_F(FileLoad, ACsvFileIsReadWholeAndItsLastDayCounts) {
    // Unlike a foreign file, every day of a CSV file can be charted, the last one too.
    std::string text = "Date,Open,High,Low,Close,Volume,OpenInterest\n";
    const std::vector<PriceRecord> records = numbered(200);
    // The rows are written newest first, but the load must give them oldest first, so this also
    // checks that CSV rows are put in date order.
    for (auto row = records.rbegin(); row != records.rend(); ++row) {
        const CalendarDate date = calendarDate(row->day);
        // Month and day are written without leading zeros. The prices get the six decimals of
        // std::to_string, so the exact comparison below holds only for values that such text
        // keeps.
        text += std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day) + "," +
                std::to_string(row->open) + "," + std::to_string(row->high) + "," + std::to_string(row->low) + "," +
                std::to_string(row->close) + "," + std::to_string(row->volume) + "," +
                std::to_string(row->openInterest) + "\n";
    }
    const auto file = write("NEWEST.CSV", text);
    const SeriesLoad last = readSeriesFile(file, FileKind::Csv, "", "", "NEWEST");
    ASSERT_TRUE(last.ok()) << last.refusal;
    // The last 150 of 200 start at index 50. Taking the end of the vector as the limit includes
    // record 200, which a foreign file would leave out.
    EXPECT_EQ(std::vector<PriceRecord>(last.series.begin() + 1, last.series.end()),
              std::vector<PriceRecord>(records.begin() + 50, records.end()));
    const SeriesLoad positions = readSeriesFile(file, FileKind::Csv, "1", "1", "NEWEST");
    ASSERT_TRUE(positions.ok()) << positions.refusal;
    EXPECT_EQ(positions.series[1], records.back());

    EXPECT_EQ(readSeriesFile(write("BAD.CSV", "Date,Close\n2004-08-19,x\n"), FileKind::Csv, "", "", "BAD").refusal,
              "     Error - Bad number in line 2");
    const SeriesLoad empty = readSeriesFile(write("EMPTY.CSV", ""), FileKind::Csv, "", "", "EMPTY");
    EXPECT_TRUE(empty.notFound);
    std::filesystem::create_directory(dir / "DIR.CSV");
    EXPECT_EQ(readSeriesFile(dir / "DIR.CSV", FileKind::Csv, "", "", "DIR").refusal, kMessageUnreadable);
    // Refused from its size alone: nothing of it is read (the file is sparse).
    const auto huge = write("HUGE.CSV", "Date,Close\n");
    // One byte over the limit, so the test also fixes that the largest size itself is not what is
    // being refused here.
    std::filesystem::resize_file(huge, kLargestCsvBytes + 1);
    EXPECT_EQ(readSeriesFile(huge, FileKind::Csv, "", "", "HUGE").refusal, kMessageTooLarge);
}

// The messages with a record number are tried with seven digits, since the number lengthens the
// text and could push it past the box.
TEST(LoadMessages, EachCoversTheBoxLineAndStaysInsideTheBox) {
    for (const std::string& text :
         {std::string(kMessageNotFound), std::string(kMessageUnreadable), std::string(kMessageBadTicker),
          std::string(kMessageBadBeginDate), std::string(kMessageBadEndDate), std::string(kMessageBelowOne),
          std::string(kMessageNoDays), std::string(kMessageTooFew), badDateMessage(1000000),
          badNumberMessage(1000000)}) {
        const std::string shown = boxMessage(text);
        // Shown messages must be at least 41 characters, long enough to cover what stood on the
        // line before, and at most 43 so that they stay inside the box.
        EXPECT_GE(shown.size(), 41u) << text;
        EXPECT_LE(shown.size(), 43u) << text;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message comes first and whatever fills the line follows it.
        EXPECT_EQ(shown.rfind(text, 0), 0u) << text;
    }
    // A message already long enough comes back unchanged.
    EXPECT_EQ(boxMessage(kMessageNotFound), kMessageNotFound);
}

}  // namespace
}  // namespace vsl::chart
