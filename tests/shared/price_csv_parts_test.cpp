// A long CSV file is read in parts, each on a thread of its own: whatever the parts and
// wherever they are cut, the days, the notes and the refusal (its words and the line it
// names) are those of the text read in one pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "shared/calendar.h"
#include "shared/price_csv.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

constexpr int kRows = 40;

// The date of row `k` (from 0): a slash date that fits both readings.
std::string bothReadings(int k) {
    return std::to_string(k % 12 + 1) + "/" + std::to_string(k / 12 % 12 + 1) + "/" + std::to_string(2001 + k / 144);
}

// Row `k` of a file whose dates all fit both readings, but for `date`.
std::string row(int k, const std::string& date = "") {
    return (date.empty() ? bothReadings(k) : date) + "," + std::to_string(k + 1) + ".5,1e3,0.25," +
           std::to_string(k % 7) + ",\"1,234\"\r\n";
}

// The file's text with the lines given (the heading is line 1) replaced; with
// `semicolons`, a file read day first where both readings fit.
std::string text(std::vector<std::pair<int, std::string>> replaced = {}, bool semicolons = false) {
    std::vector<std::string> lines = {semicolons ? "Datum;Schluss\n" : "Date,Open,High,Low,Close,Volume\r\n"};
    for (int k = 0; k < kRows; ++k)
        lines.push_back(semicolons ? bothReadings(k) + ";" + std::to_string(k) + ",5\n" : row(k));
    for (const auto& [line, with] : replaced) lines[static_cast<std::size_t>(line - 1)] = with;
    std::string all;
    for (const std::string& line : lines) all += line;
    return all;
}

// The one-pass read, for the case's own checks.
PriceCsvRead expectSameAsOnePass(const std::string& label, const std::string& content,
                                 std::initializer_list<std::size_t> partCounts = {2, 3, 4, 6, 9, 16}) {
    testing::TempDir dir;
    testing::writeFile(dir / "parts.csv", content);
    const PriceCsvRead whole = readPriceCsv(content);
    for (std::size_t parts : partCounts) {
        const PriceCsvFile file = readPriceCsvFile(dir / "parts.csv", parts);
        EXPECT_EQ(file.status, FileText::Status::Read) << label;
        EXPECT_EQ(file.bytes, content.size()) << label;
        const PriceCsvRead& read = file.read;
        EXPECT_EQ(read.error, whole.error) << label << ", " << parts << " parts";
        EXPECT_EQ(read.errorLine, whole.errorLine) << label << ", " << parts << " parts";
        EXPECT_EQ(read.records, whole.records) << label << ", " << parts << " parts";
        EXPECT_EQ(read.repeatedDays, whole.repeatedDays) << label << ", " << parts << " parts";
        EXPECT_EQ(read.rowsWithoutPrices, whole.rowsWithoutPrices) << label << ", " << parts << " parts";
    }
    return whole;
}

TEST(PriceCsvParts, AProblemOnAnyLineIsNamedAsInOnePass) {
    EXPECT_EQ(expectSameAsOnePass("no problem", text()).records.size(), std::size_t{kRows});
    for (int line = 2; line <= kRows + 1; ++line) {
        const int k = line - 2;
        const std::string at = " at line " + std::to_string(line);
        EXPECT_EQ(expectSameAsOnePass("a bad number" + at, text({{line, "1/1/2001,1,x,1,1,1\r\n"}})).error,
                  "Bad number in line " + std::to_string(line));
        expectSameAsOnePass("too few fields" + at, text({{line, "1/1/2001,1,2\r\n"}}));
        expectSameAsOnePass("no date" + at, text({{line, "total,1,2,1,1,1\r\n"}}));
        EXPECT_EQ(
            expectSameAsOnePass("a NUL after a bad number" + at,
                                text({{2, "1/1/2001,1,x,1,1,1\r\n"}, {line, std::string("1/1/2001,1,\0,1,1,1\n", 19)}}))
                .error,
            "Bad character in line " + std::to_string(line));
        expectSameAsOnePass(
            "a blank line, a row without prices and a repeated day" + at,
            text({{line, "\r\n"}, {line % kRows + 2, "1/1/2001,,,,,\r\n"}, {(line + 7) % kRows + 2, row(k)}}));
        // Day first only from here: the file is read so throughout.
        EXPECT_TRUE(expectSameAsOnePass("month first falls" + at, text({{line, row(k, "13/1/2001")}})).ok());
        // Month first only from here, in a file that would be read day first.
        EXPECT_TRUE(expectSameAsOnePass("day first falls" + at, text({{line, "1/13/2001;1\n"}}, true)).ok());
    }
}

// Slash dates that fit both readings until one fits month first only and another day
// first only: the second of them refuses the file, wherever the parts are cut.
TEST(PriceCsvParts, BothReadingsOfTheDatesFallingRefuseAtTheSecond) {
    for (int monthFirstFalls = 2; monthFirstFalls <= kRows + 1; monthFirstFalls += 3) {
        for (int dayFirstFalls = 3; dayFirstFalls <= kRows + 1; dayFirstFalls += 4) {
            if (monthFirstFalls == dayFirstFalls) continue;
            const int badNumber = kRows + 1 - (monthFirstFalls + dayFirstFalls) % 9;
            const PriceCsvRead read =
                expectSameAsOnePass("month first falls at line " + std::to_string(monthFirstFalls) +
                                        ", day first at line " + std::to_string(dayFirstFalls),
                                    text({{monthFirstFalls, row(monthFirstFalls - 2, "13/1/2001")},
                                          {dayFirstFalls, row(dayFirstFalls - 2, "1/13/2001")},
                                          {badNumber, "1/1/2001,1,x,1,1,1\r\n"}}));
            const int second = std::max(monthFirstFalls, dayFirstFalls);
            if (badNumber != monthFirstFalls && badNumber != dayFirstFalls) {
                EXPECT_EQ(read.errorLine, std::min(second, badNumber));
                EXPECT_EQ(read.error.substr(0, 8), second < badNumber ? "Bad date" : "Bad numb");
            }
        }
    }
}

TEST(PriceCsvParts, NewestFirstAndLinesCutAnywhere) {
    std::string newestFirst = "Date;Schluss\n";
    for (int k = 3000; k > 0; --k) newestFirst += "2001-01-01;1\n";  // one repeated day
    expectSameAsOnePass("one day repeated", newestFirst);
    newestFirst = "Date;Schluss\n";
    for (int k = 3000; k > 0; --k) {
        const CalendarDate date = calendarDate(2 * k);
        char iso[16];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.year, date.month, date.day);
        newestFirst += std::string(iso) + ";" + std::to_string(k) + ",5\n";
    }
    EXPECT_EQ(expectSameAsOnePass("newest first, decimal commas", newestFirst).records.size(), 3000u);
    EXPECT_EQ(expectSameAsOnePass("a line too long", newestFirst + "2003-01-01;" + std::string(70'000, '1') + "\n" +
                                                         newestFirst.substr(13))
                  .error,
              "Line too long in line 3002");
    expectSameAsOnePass("a last line without its end", newestFirst + "2003-01-01;7");
}

// A file longer than the text one round of parts reads: the rounds join as the parts do,
// and the first line of a round is named as any other.
TEST(PriceCsvParts, AFileOfSeveralRoundsReadsAsInOnePass) {
    std::string rows;
    int count = 0;
    for (; rows.size() < (std::size_t{9} << 20); ++count) rows += row(count % 4000);
    const std::string heading = "Date,Open,High,Low,Close,Volume\r\n";
    EXPECT_TRUE(expectSameAsOnePass("several rounds", heading + rows, {2, 8}).ok());
    // Both readings fall, the second past the first round's text.
    const std::size_t late = rows.size() - 1000;
    const std::size_t lineStart = rows.rfind('\n', late) + 1;
    std::string bad =
        heading + row(0, "13/1/2001") + rows.substr(0, lineStart) + row(1, "1/13/2001") + rows.substr(lineStart);
    EXPECT_EQ(expectSameAsOnePass("both readings fallen far apart", bad, {2, 8}).error.substr(0, 12), "Bad date in ");
}

}  // namespace
}  // namespace vsl
