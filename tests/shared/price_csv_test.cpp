/*
 * Checks the CSV price reader and writer on whole texts held in memory, against records built by
 * hand. Two tables drive most of it: one pairs accepted layouts with the records and counts they
 * must give, the other pairs refused texts with the exact message and line number. The remaining
 * tests write records out and read them back, check the wording of the notes on skipped rows, and
 * compare the sample CSV files with their binary counterparts. The tests share no state beyond the
 * two small record builders, so they can run in any order.
 */
#include "shared/price_csv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "shared/calendar.h"
#include "shared/price_file.h"
#include "tests/support/bad_csv_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

// Volume and open interest default to 0 because that is what the reader must give for a column
// that is absent or a field left empty.
PriceRecord day(int year, int month, int dayOfMonth, float open, float high, float low, float close, float volume = 0,
                float openInterest = 0) {
    // The cast is needed because braces refuse to narrow an int. The days the reader accepts,
    // 1893-04-13 to 2072-09-16, number 65,536, as many as 16 bits can tell apart, so a date
    // outside them would not survive it.
    return PriceRecord{static_cast<std::int16_t>(dayNumber(CalendarDate{year, month, dayOfMonth})),
                       open,
                       high,
                       low,
                       close,
                       volume,
                       openInterest};
}

// A day whose four prices are all `close`.
PriceRecord closeOnly(int year, int month, int dayOfMonth, float close, float volume = 0) {
    // This is the record expected from a file with a date and a close alone: open, high and low
    // take the close, and open interest stays 0.
    return day(year, month, dayOfMonth, close, close, close, close, volume);
}

// The cases fill this by position, so the two counts come last and default to 0. A case with
// repeated days but no skipped rows has to write the 0 first, as in "0, 2".
struct ReadCase {
    const char* label;
    std::string text;
    // Expected in ascending order of day whatever the order of the rows, with one record for each
    // day.
    std::vector<PriceRecord> records;
    // Counts rows that have a date but no prices. Blank lines, and lines of separators alone such
    // as ",,", are passed over without being counted.
    std::int64_t withoutPrices = 0;
    // Counts the rows beyond the first for a day: 2004-08-19 given three times, with closes 1, 9
    // and 10, makes 2 and leaves the close at 10.
    std::int64_t repeated = 0;
};

TEST(PriceCsv, ReadsTheLayoutsPeopleDownload) {
    // These two days recur in several cases, so that different separators, headings and number
    // styles are held to the very same record.
    const PriceRecord aug19 = day(2004, 8, 19, 100, 104.06f, 95.96f, 100.34f, 22351900);
    const PriceRecord aug20 = day(2004, 8, 20, 101.01f, 109.08f, 100.5f, 108.31f, 11428600);
    // A few cases turn on small differences. In a semicolon file "1.234,5" is 1234.5, the dot
    // grouping thousands and the comma marking decimals. The skipped-rows case counts 5: null,
    // NaN, empty, dashes, and four zero prices even though the volume is 500. The note of 60,000
    // characters shows that a long field is accepted while its line stays under the length limit.
    const ReadCase cases[] = {
        // Separators and headings.
        {"commas, heading",
         "Date,Open,High,Low,Close,Volume\n2004-08-19,100.0,104.06,95.96,100.34,22351900\n"
         "2004-08-20,101.01,109.08,100.5,108.31,11428600\n",
         {aug19, aug20}},
        {"semicolons, decimal commas",
         "Date;Open;High;Low;Close;Volume\n19.08.2004;100,0;104,06;95,96;100,34;22351900\n"
         "20.08.2004;101,01;109,08;100,5;108,31;11428600\n",
         {aug19, aug20}},
        {"semicolons with decimal points", "2004-08-19;100.0;104.06;95.96;100.34;22351900\n", {aug19}},
        {"semicolons, thousands dots",
         "Date;Close;Volume\n2004-08-19;\"1.234,5\";22.351.900\n",
         {day(2004, 8, 19, 1234.5f, 1234.5f, 1234.5f, 1234.5f, 22351900)}},
        {"tabs",
         "Date\tOpen\tHigh\tLow\tClose\tVolume\n2004-08-19\t100.0\t104.06\t95.96\t100.34\t22,351,900\n",
         {aug19}},
        {"angle brackets, ticker and time ignored",
         "<TICKER>,<PER>,<DTYYYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOL>,<OPENINT>\n"
         "GOOG,D,20040819,000000,100.0,104.06,95.96,100.34,22351900,7\n",
         {day(2004, 8, 19, 100, 104.06f, 95.96f, 100.34f, 22351900, 7)}},
        {"adjusted close ignored, raw close charted",
         "Date,Open,High,Low,Close,Adj Close,Volume\n2004-08-19,100.0,104.06,95.96,100.34,50.17,22351900\n",
         {aug19}},
        {"quoted names, any case, blanks and underscores",
         "\"time stamp\", \"OPEN\" ,High,low,\"Last\",Vol,Open_Interest\n2004-08-19,100.0,104.06,95.96,100.34,22351900,3\n",
         {day(2004, 8, 19, 100, 104.06f, 95.96f, 100.34f, 22351900, 3)}},
        {"columns in another order",
         "Close,Volume,OI,Low,High,Open,Day\n100.34,22351900,9,95.96,104.06,100.0,2004-08-19\n",
         {day(2004, 8, 19, 100, 104.06f, 95.96f, 100.34f, 22351900, 9)}},
        {"price names the close; the first close column counts",
         "Date,Price,Close\n2004-08-19,100.34,1\n",
         {closeOnly(2004, 8, 19, 100.34f)}},
        {"date and close alone", "date,close\n2004-08-19,100.34\n", {closeOnly(2004, 8, 19, 100.34f)}},
        // Date forms.
        {"YYYYMMDD", "20040819,1,2,0.5,1.5\n", {day(2004, 8, 19, 1, 2, 0.5f, 1.5f)}},
        {"YYYY/MM/DD", "2004/08/19,1,2,0.5,1.5\n", {day(2004, 8, 19, 1, 2, 0.5f, 1.5f)}},
        {"M/D/YYYY, month first", "8/19/2004,1,2,0.5,1.5\n", {day(2004, 8, 19, 1, 2, 0.5f, 1.5f)}},
        {"M/D/YY in the programs' window",
         "8/19/04,1,2,0.5,1.5\n12/31/73,1,2,0.5,1.5\n1/2/72,1,2,0.5,1.5\n",
         {day(1973, 12, 31, 1, 2, 0.5f, 1.5f), day(2004, 8, 19, 1, 2, 0.5f, 1.5f), day(2072, 1, 2, 1, 2, 0.5f, 1.5f)}},
        {"D.M.YYYY, day first", "19.8.2004,1,2,0.5,1.5\n", {day(2004, 8, 19, 1, 2, 0.5f, 1.5f)}},
        {"a time after the date",
         "Date,Close\n2004-08-19 16:00:00,1.5\n2004-08-20T00:00:00Z,2.5\n",
         {closeOnly(2004, 8, 19, 1.5f), closeOnly(2004, 8, 20, 2.5f)}},
        {"the first and last storable days",
         "1893-04-13,1,2,0.5,1.5\n2072-09-16,1,2,0.5,1.5\n",
         {day(1893, 4, 13, 1, 2, 0.5f, 1.5f), day(2072, 9, 16, 1, 2, 0.5f, 1.5f)}},
        // Values.
        {"quoted values with thousands separators",
         "\"Date\",\"Open\",\"High\",\"Low\",\"Close\",\"Volume\"\n\"2004-08-19\",\"100.0\",\"104.06\",\"95.96\",\"100.34\","
         "\"22,351,900\"\n",
         {aug19}},
        {"signs and exponents", "2004-08-19,+1,2e0,-0.5,1.5E+0,1e3\n", {day(2004, 8, 19, 1, 2, -0.5f, 1.5f, 1000)}},
        {"a missing volume or open interest is 0",
         "Date,Open,High,Low,Close,Volume,OpenInterest\n2004-08-19,1,2,0.5,1.5,,null\n2004-08-20,1,2,0.5,1.5\n",
         {day(2004, 8, 19, 1, 2, 0.5f, 1.5f), day(2004, 8, 20, 1, 2, 0.5f, 1.5f)}},
        {"rows without prices skipped and counted",
         "Date,Open,High,Low,Close,Volume\n2004-08-19,100.0,104.06,95.96,100.34,22351900\n2004-08-20,null,null,null,null,null\n"
         "2004-08-23,NaN,nan,NAN,NaN,0\n2004-08-24,,,,,\n2004-08-25,-,-,-,-,-\n2004-08-26,0,0,0,0,500\n",
         {aug19},
         5},
        // Order.
        {"newest first",
         "Date,Close\n2004-08-20,2\n2004-08-19,1\n",
         {closeOnly(2004, 8, 19, 1), closeOnly(2004, 8, 20, 2)}},
        {"any order, a repeated day keeps the later row",
         "Date,Close\n2004-08-20,2\n2004-08-19,1\n2004-08-23,3\n2004-08-19,9\n2004-08-19,10\n",
         {closeOnly(2004, 8, 19, 10), closeOnly(2004, 8, 20, 2), closeOnly(2004, 8, 23, 3)},
         0,
         2},
        {"a repeat right after its day", "Date,Close\n2004-08-19,1\n2004-08-19,2\n", {closeOnly(2004, 8, 19, 2)}, 0, 1},
        // Text forms.
        {"byte order mark, CR LF and blank lines",
         "\xEF\xBB\xBF"
         "Date,Close\r\n\r\n2004-08-19,1\r\n  \r\n,,\r\n2004-08-20,2",
         {closeOnly(2004, 8, 19, 1), closeOnly(2004, 8, 20, 2)}},
        {"blanks around fields", " 2004-08-19 , 1 ,2, 0.5 , 1.5 \n", {day(2004, 8, 19, 1, 2, 0.5f, 1.5f)}},
        // Without a heading.
        {"no heading, 2 columns", "2004-08-19,100.34\n", {closeOnly(2004, 8, 19, 100.34f)}},
        {"no heading, 5 columns", "2004-08-19,1,2,0.5,1.5\n", {day(2004, 8, 19, 1, 2, 0.5f, 1.5f)}},
        {"no heading, 6 columns", "2004-08-19,1,2,0.5,1.5,300\n", {day(2004, 8, 19, 1, 2, 0.5f, 1.5f, 300)}},
        {"no heading, 7 columns", "2004-08-19,1,2,0.5,1.5,300,40\n", {day(2004, 8, 19, 1, 2, 0.5f, 1.5f, 300, 40)}},
        {"an ignored column may hold anything",
         "Date,Note,Close\n2004-08-19," + std::string(60'000, 'x') + ",1\n",
         {closeOnly(2004, 8, 19, 1)}},
    };
    // The checks are EXPECT, not ASSERT, so one failing layout does not hide the others; the label
    // tells which it was.
    for (const ReadCase& c : cases) {
        const PriceCsvRead read = readPriceCsv(c.text);
        EXPECT_EQ(read.error, "") << c.label;
        EXPECT_EQ(read.records, c.records) << c.label;
        EXPECT_EQ(read.rowsWithoutPrices, c.withoutPrices) << c.label;
        EXPECT_EQ(read.repeatedDays, c.repeated) << c.label;
    }
}

TEST(PriceCsv, AFieldThatCannotBeReadRefusesTheFileNamingItsLine) {
    const std::string heading = "Date,Open,High,Low,Close,Volume\n";
    const std::string good = "2004-08-19,1,2,0.5,1.5,100\n";
    // Each text has a single fault, so the message can come from nothing else. The 60,000-digit
    // number fits the line limit and must fail as a number. The long last line ends in blanks
    // after a valid volume, so only its length can refuse it.
    const struct {
        const char* label;
        std::string text;
        const char* error;
        // It is 0 when the fault belongs to no line, as with an empty file or a lone byte order
        // mark.
        std::int64_t line;
    } cases[] = {
        {"text in a number", heading + good + good + "2004-08-23,1,2,x,1.5,100\n", "Bad number in line 4", 4},
        {"blank lines are counted", heading + "\n\n2004-08-19,1,2,0.5,abc,100\n", "Bad number in line 4", 4},
        {"text in a volume", heading + "2004-08-19,1,2,0.5,1.5,many\n", "Bad number in line 2", 2},
        {"infinity", heading + "2004-08-19,1,inf,0.5,1.5,100\n", "Bad number in line 2", 2},
        {"beyond single precision", heading + "2004-08-19,1,2,0.5,1.5,1e39\n", "Bad number in line 2", 2},
        {"a number of 60,000 digits", heading + "2004-08-19,1,2,0.5," + std::string(60'000, '9') + ",1\n",
         "Bad number in line 2", 2},
        {"a line longer than 64 KiB", heading + good + "2004-08-19,1,2,0.5,1.5," + std::string(65'536, '1') + "\n",
         "Line too long in line 3", 3},
        {"a long last line without its line end", heading + "2004-08-19,1,2,0.5,1.5,1" + std::string(65'536, ' '),
         "Line too long in line 2", 2},
        {"some prices missing", heading + "2004-08-19,,2,0.5,1.5,100\n", "Bad number in line 2", 2},
        {"thousands separator out of place", heading + "2004-08-19,1,2,0.5,\"1,50\",100\n", "Bad number in line 2", 2},
        {"four digits before a separator", heading + "2004-08-19,1,2,0.5,1.5,\"2235,190\"\n", "Bad number in line 2",
         2},
        {"a separator after the point", heading + "2004-08-19,1,2,0.5,\"1.500,5\",100\n", "Bad number in line 2", 2},
        {"two decimal commas", "Date;Close\n2004-08-19;1,5,0\n", "Bad number in line 2", 2},
        {"two signs", heading + "2004-08-19,+-1,2,0.5,1.5,100\n", "Bad number in line 2", 2},
        {"hexadecimal", heading + "2004-08-19,0x10,2,0.5,1.5,100\n", "Bad number in line 2", 2},
        {"month 13", heading + good + "2004-13-01,1,2,0.5,1.5,100\n", "Bad date in line 3", 3},
        {"February 30", heading + "2004-02-30,1,2,0.5,1.5,100\n", "Bad date in line 2", 2},
        {"two-digit year with dots", heading + "19.08.04,1,2,0.5,1.5,100\n", "Bad date in line 2", 2},
        {"before the first storable day", heading + "1893-04-12,1,2,0.5,1.5,100\n", "Bad date in line 2", 2},
        {"after the last storable day", heading + "2072-09-17,1,2,0.5,1.5,100\n", "Bad date in line 2", 2},
        {"a date that is no date", heading + good + "total,1,2,0.5,1.5,100\n", "Bad date in line 3", 3},
        {"a date missing", heading + ",1,2,0.5,1.5,100\n", "Bad date in line 2", 2},
        {"a row with too few fields", heading + good + "2004-08-20,1,2,3\n", "Too few fields in line 3", 3},
        {"no heading, three columns", "2004-08-19,1,2\n", "Too few fields in line 1", 1},
        {"no heading, one column", "\n2004-08-19\n", "Too few fields in line 2", 2},
        {"heading without a date", "Open,High,Low,Close\n1,2,0.5,1.5\n", "No date column in line 1", 1},
        {"heading without a close", "Date,Open,High,Low,Adj Close\n2004-08-19,1,2,0.5,1.5\n",
         "No close column in line 1", 1},
        {"empty file", "", "No prices in the file", 0},
        {"byte order mark alone", "\xEF\xBB\xBF", "No prices in the file", 0},
    };
    for (const auto& c : cases) {
        const PriceCsvRead read = readPriceCsv(c.text);
        EXPECT_EQ(read.error, c.error) << c.label;
        EXPECT_EQ(read.errorLine, c.line) << c.label;
        // A refusal gives no records at all, not even the good rows read before the bad line.
        EXPECT_TRUE(read.records.empty()) << c.label;
    }
    // The files the programs' own tests refuse, with the reasons they show.
    for (const testing::BadCsvFile& c : testing::badCsvFiles()) {
        const PriceCsvRead read = readPriceCsv(c.text);
        EXPECT_EQ(read.error, c.reason) << c.label;
        EXPECT_TRUE(read.records.empty()) << c.label;
    }
}

TEST(PriceCsv, WrittenTextReadsBackToTheSameBytes) {
    // Values at the edges of single precision: the largest finite number (3.4028235e38), the
    // smallest normal one (1.17549435e-38), one below that (1e-40), a negative zero, and the first
    // and last storable days.
    const std::vector<PriceRecord> records = {
        day(1893, 4, 13, 100, 104.06f, 95.96f, 100.34f, 22351900, 0),
        day(2004, 8, 19, 0.1f, 1e-7f, -0.0f, 3.4028235e38f, 1e10f, 1.17549435e-38f),
        day(2072, 9, 16, 1e-40f, 123456.789f, 7, 0.3f, 16777216, 33),
    };
    // Only the first record is passed. Its text also pins the number style: the shortest digits
    // that read back to the same float, 104.06 and not 104.05999756.
    EXPECT_EQ(priceCsvText({records.data(), 1}),
              "Date,Open,High,Low,Close,Volume,OpenInterest\n1893-04-13,100,104.06,95.96,100.34,22351900,0\n");
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(1983);
    std::vector<PriceRecord> many = records;
    for (int k = 0; k < 20000; ++k) {
        PriceRecord r;
        r.day = static_cast<std::int16_t>(k + 10000);  // days of their own
        // Random bit patterns reach tiny, huge and negative values alike. Infinities and NaN are
        // drawn again, since the reader refuses the one and takes the other as a missing price.
        for (float* value : {&r.open, &r.high, &r.low, &r.close, &r.volume, &r.openInterest}) {
            do {
                *value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
            } while (!std::isfinite(*value));
        }
        // At least 1 after this, so the row cannot be skipped as one without prices. The sum stays
        // finite, because adding 1 to the largest float leaves it unchanged.
        r.close = std::fabs(r.close) + 1;  // a present day
        many.push_back(r);
    }
    // The reader returns days in ascending order and the comparison goes by position, so the 2072
    // record must move behind the random days.
    std::sort(many.begin(), many.end(), [](const PriceRecord& a, const PriceRecord& b) { return a.day < b.day; });
    const PriceCsvRead read = readPriceCsv(priceCsvText(many));
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.records.size(), many.size());
    EXPECT_EQ(encodePriceRecords(read.records), encodePriceRecords(many));  // bytes: -0 and 0 differ
}

TEST(PriceCsv, ReportsWhatItSkipped) {
    // Five rows: two have no price, and 2004-08-19 comes twice, which leaves two records.
    const PriceCsvRead read =
        readPriceCsv("Date,Close\n2004-08-19,1\n2004-08-20,null\n2004-08-23,\n2004-08-19,2\n2004-08-24,5\n");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(priceCsvNotes(read), "2 rows without prices skipped; 1 repeated day, the later row kept");
    // A count of one takes the singular, and a count of zero drops its part together with the
    // semicolon.
    EXPECT_EQ(priceCsvNotes(readPriceCsv("2004-08-19,1\n2004-08-20,\n")), "1 row without prices skipped");
    EXPECT_EQ(priceCsvNotes(readPriceCsv("2004-08-19,1\n")), "");
}

TEST(PriceCsv, TheBundledSamplesHoldTheirCsvRows) {
    for (const char* ticker : {"goog", "msft"}) {
        const auto folder = testing::sourceDir() / "sample";
        const PriceCsvRead read = readPriceCsv(testing::readFile(folder / (std::string(ticker) + ".csv")));
        // An ASSERT leaves the whole test, so a failure on the first ticker means the second is
        // not checked.
        ASSERT_TRUE(read.ok()) << read.error;
        std::string upper = ticker;
        // Taking 32 away turns a lower-case ASCII letter into its capital, 'g' (103) into 'G'
        // (71). It holds for the letters a to z alone, so a ticker with a digit or a dot would
        // need another way.
        for (char& c : upper) c = static_cast<char>(c - 32);
        auto opened = PriceFile::open(folder / (upper + ".VSL"));
        // This must stop the test on failure, because the lines below use the opened file.
        ASSERT_EQ(opened.status, PriceFileStatus::Opened) << ticker;
        EXPECT_EQ(opened.file->trailingBytes(), 0);
        EXPECT_EQ(opened.file->readAll(), read.records) << ticker;
    }
}

}  // namespace
}  // namespace vsl
