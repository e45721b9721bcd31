#include "shared/price_csv.h"

#include <gtest/gtest.h>

#include "shared/calendar.h"
#include "shared/price_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

const char* const kHeading = "Date,Open,High,Low,Close,Volume\n";

TEST(PriceCsv, ReadsRowsIntoRecords) {
    PriceCsvImport imported = parsePriceCsv(std::string(kHeading) +
                                            "2004-08-19,100.0,104.06,95.96,100.34,22351900\r\n"
                                            "\n"
                                            "2004-08-20, 101.01 ,109.08,100.5,108.31,11428600");
    ASSERT_TRUE(imported.ok()) << imported.error;
    ASSERT_EQ(imported.records.size(), 2u);
    EXPECT_EQ(imported.records[0], (PriceRecord{7902, 100.0f, 104.06f, 95.96f, 100.34f, 22351900.0f, 0.0f}));
    EXPECT_EQ(dayToText(imported.records[1].day), "08/20/04");
    EXPECT_EQ(imported.records[1].open, 101.01f);

    PriceCsvImport withInterest =
        parsePriceCsv("date,open,high,low,close,volume,openinterest\n1999-12-31,1,2,0.5,1.5,100,42\n");
    ASSERT_TRUE(withInterest.ok()) << withInterest.error;
    EXPECT_EQ(withInterest.records[0], (PriceRecord{6209, 1, 2, 0.5f, 1.5f, 100, 42}));
}

TEST(PriceCsv, ABadRowRefusesEverythingWithItsLineNumber) {
    struct Case {
        const char* label;
        std::string text;
        const char* error;
    };
    const std::string good = "2004-08-19,1,2,0.5,1.5,100\n";
    const Case cases[] = {
        {"no heading", "", "line 1: the heading must be Date,Open,High,Low,Close,Volume[,OpenInterest]"},
        {"wrong heading", "Date,Close\n" + good, "line 1: the heading must be Date,Open,High,Low,Close,Volume[,OpenInterest]"},
        {"no rows", kHeading, "line 1: no rows of prices"},
        {"short row", kHeading + good + "2004-08-20,1,2,3\n", "line 3: 4 fields where 6 belong"},
        {"month 13", kHeading + good + "2004-13-01,1,2,0.5,1.5,100\n", "line 3: \"2004-13-01\" is not a date from 1893-04-13 to 2072-09-16"},
        {"February 30", kHeading + std::string("2004-02-30,1,2,0.5,1.5,100\n"), "line 2: \"2004-02-30\" is not a date from 1893-04-13 to 2072-09-16"},
        {"beyond 16 bits", kHeading + std::string("2072-09-17,1,2,0.5,1.5,100\n"), "line 2: \"2072-09-17\" is not a date from 1893-04-13 to 2072-09-16"},
        {"US date", kHeading + std::string("08/19/2004,1,2,0.5,1.5,100\n"), "line 2: \"08/19/2004\" is not a date from 1893-04-13 to 2072-09-16"},
        {"repeated date", kHeading + good + good, "line 3: 2004-08-19 is not after the date of the row before"},
        {"descending", kHeading + std::string("2004-08-20,1,2,0.5,1.5,100\n") + good, "line 3: 2004-08-19 is not after the date of the row before"},
        {"text value", kHeading + std::string("2004-08-19,1,2,x,1.5,100\n"), "line 2: Low \"x\" is not a number"},
        {"not finite", kHeading + std::string("2004-08-19,1,inf,0.5,1.5,100\n"), "line 2: High \"inf\" is not a number"},
        {"nan", kHeading + std::string("2004-08-19,nan,2,0.5,1.5,100\n"), "line 2: Open \"nan\" is not a number"},
        {"too large for a single", kHeading + std::string("2004-08-19,1,2,0.5,1.5,1e39\n"), "line 2: Volume \"1e39\" is not a number"},
        {"empty value", kHeading + std::string("2004-08-19,1,2,0.5,,100\n"), "line 2: Close \"\" is not a number"},
        {"no prices", kHeading + std::string("2004-08-19,0,0,0,0,100\n"), "line 2: open, high, low and close are all 0"},
    };
    for (const auto& c : cases) {
        PriceCsvImport imported = parsePriceCsv(c.text);
        EXPECT_EQ(imported.error, c.error) << c.label;
        EXPECT_TRUE(imported.records.empty()) << c.label;
    }
}

TEST(PriceCsv, TheBundledSamplesHoldTheirCsvRows) {
    for (const char* ticker : {"goog", "msft"}) {
        const auto folder = testing::sourceDir() / "sample";
        PriceCsvImport imported = parsePriceCsv(testing::readFile(folder / (std::string(ticker) + ".csv")));
        ASSERT_TRUE(imported.ok()) << imported.error;
        std::string upper = ticker;
        for (char& c : upper) c = static_cast<char>(c - 32);
        auto opened = PriceFile::open(folder / (upper + ".VSL"));
        ASSERT_EQ(opened.status, PriceFileStatus::Opened) << ticker;
        EXPECT_EQ(opened.file->trailingBytes(), 0);
        EXPECT_EQ(opened.file->readAll(), imported.records) << ticker;
    }
}

}  // namespace
}  // namespace vsl
