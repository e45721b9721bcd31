/*
 * Exercises the text form of kept lines and the file that holds it. The first tests work in
 * memory: keptLinesText turns lines into text, and parseKeptLines gives back either all the lines
 * or a problem and no lines. The later tests use a temporary folder, where addKeptLines merges new
 * lines into what the file holds at that moment and reports an outcome. Several of them compare
 * the file's bytes before and after, because a refused addition must leave the file untouched.
 */
#include "chart/loading/kept_lines_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/calendar.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart {
namespace {

// Only for dates known to be valid: the optional from textToDay is dereferenced without a check.
double dayOf(const char* date) { return *textToDay(date); }

TEST(KeptLinesFile, WritesTheDocumentedTextAndReadsItBackExactly) {
    // The number before the colour is the band count, and only sectors write it: the third line
    // ends in \"4 2\", four bands in colour 2, while the segment and the retracement hold 0 there
    // and write their colour alone.
    const std::vector<KeptLine> lines = {
        {KeptLineKind::Segment, {dayOf("01/08/90"), 23.5}, {dayOf("03/14/90") + 0.5, 27.25}, 0, 4},
        {KeptLineKind::Fibonacci, {dayOf("01/08/90"), 23.5}, {dayOf("03/14/90"), 27.25}, 0, 14},
        {KeptLineKind::Sectors, {dayOf("01/08/90"), 20}, {dayOf("03/14/90"), 30}, 4, 2},
    };
    const std::string text = keptLinesText(lines);
    // A time within the day follows the date as a fraction, so half a day past 03/14/1990 becomes
    // 03/14/1990+0.5, and a whole day gets no suffix.
    EXPECT_EQ(text,
              "vistrel lines 1\r\n"
              "line 01/08/1990 23.5 03/14/1990+0.5 27.25 4\r\n"
              "fib 01/08/1990 23.5 03/14/1990 27.25 14\r\n"
              "sectors 01/08/1990 20 03/14/1990 30 4 2\r\n");
    const KeptLinesRead read = parseKeptLines(text);
    ASSERT_TRUE(read.ok()) << read.problem;
    // Exact equality is fair here because 0.5, 23.5 and 27.25 have exact binary forms; the next
    // test needs tolerances.
    EXPECT_EQ(read.lines, lines);
}

TEST(KeptLinesFile, PlacesBetweenBarsAndFinePricesSurviveTheText) {
    // Places worked out from pixels: fractions of a day and prices with many digits.
    const std::vector<KeptLine> lines = {
        {KeptLineKind::Segment,
         {dayOf("12/31/99") + 0.123456, 1234.56789},
         {dayOf("01/03/00") + 0.9999999, -0.000123},
         0,
         15},
        {KeptLineKind::Segment, {dayOf("06/15/90") + 1e-9, 98.5}, {dayOf("06/18/90") + 0.75, 1e6 / 3}, 0, 1},
    };
    const KeptLinesRead read = parseKeptLines(keptLinesText(lines));
    ASSERT_TRUE(read.ok()) << read.problem;
    ASSERT_EQ(read.lines.size(), lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // A millionth of a day is under a tenth of a second, so the 1e-9 offset above may vanish
        // in the text.
        EXPECT_NEAR(read.lines[k].from.day, lines[k].from.day, 1e-6) << k;
        EXPECT_NEAR(read.lines[k].to.day, lines[k].to.day, 1e-6) << k;
        // The price tolerance is relative: 1e6 / 3 may be off by about 0.003, but 98.5 only by
        // about 0.000001. std::abs keeps the tolerance positive for the negative price.
        EXPECT_NEAR(read.lines[k].from.price, lines[k].from.price, std::abs(lines[k].from.price) * 1e-8) << k;
        EXPECT_NEAR(read.lines[k].to.price, lines[k].to.price, std::abs(lines[k].to.price) * 1e-8) << k;
    }
}

TEST(KeptLinesFile, HandWrittenTextWithCommentsBlankLinesAndLineFeeds) {
    // The reader is looser than the writer: a comment and a blank line may precede the header,
    // tabs and runs of spaces separate values, years may have two digits, and a bare line feed
    // ends a line.
    const KeptLinesRead read =
        parseKeptLines("# kept by hand\n\nvistrel lines 1\n  line  01/08/90\t10 01/09/1990 11 3  \n# the end\n");
    ASSERT_TRUE(read.ok()) << read.problem;
    ASSERT_EQ(read.lines.size(), 1u);
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
    EXPECT_EQ(read.lines[0].from, (ChartPlace{dayOf("01/08/90"), 10}));
    EXPECT_EQ(read.lines[0].colour, 3);
}

TEST(KeptLinesFile, DamagedOrForeignTextIsRefusedWholeWithItsReason) {
    struct Case {
        std::string text;
        std::string problem;
    };
    const std::string header = "vistrel lines 1\r\n";
    const std::string good = "line 01/08/1990 23.5 03/14/1990 27.25 4\r\n";
    const Case cases[] = {
        {"", "not a kept lines file"},
        {"# only a comment\n", "not a kept lines file"},
        {"15,1,0,\"\",\"GM\",\"\",\"\",\".VSL\",1\r\n", "not a kept lines file"},
        {"vistrel lines 2\r\n" + good, "unknown version 2"},
        {std::string("vistrel lines 1\r\n\0\x01\x02", 20), "not a text file"},
        {header + good + "arc 01/08/1990 1 01/09/1990 2 4\r\n", "line 3: unknown kind arc"},
        {header + "line 01/08/1990 23.5 03/14/1990 27.25\r\n", "line 2: too few values"},
        {header + "line 01/08/1990 23.5 03/14/1990 27.25 4 4\r\n", "line 2: too many values"},
        {header + "line 13/08/1990 23.5 03/14/1990 27.25 4\r\n", "line 2: bad date"},
        {header + "line 02/30/1990 23.5 03/14/1990 27.25 4\r\n", "line 2: bad date"},
        {header + "line 01/08/1990+1.5 23.5 03/14/1990 27.25 4\r\n", "line 2: bad date"},
        {header + "line 01/08/1990+x 23.5 03/14/1990 27.25 4\r\n", "line 2: bad date"},
        {header + "line 01/08/1990 nan 03/14/1990 27.25 4\r\n", "line 2: bad price"},
        {header + "line 01/08/1990 1e999 03/14/1990 27.25 4\r\n", "line 2: bad price"},
        {header + "line 01/08/1990 23.5x 03/14/1990 27.25 4\r\n", "line 2: bad price"},
        {header + "line 01/08/1990 23.5 03/14/1990 27.25 16\r\n", "line 2: bad colour"},
        {header + "line 01/08/1990 23.5 03/14/1990 27.25 0\r\n", "line 2: bad colour"},
        {header + "sectors 01/08/1990 20 03/14/1990 30 1 2\r\n", "line 2: bad band count"},
        {header + "sectors 01/08/1990 20 03/14/1990 30 2\r\n", "line 2: too few values"},
    };
    for (const Case& c : cases) {
        const KeptLinesRead read = parseKeptLines(c.text);
        EXPECT_EQ(read.problem, c.problem) << c.text;
        EXPECT_TRUE(read.lines.empty()) << c.text;
    }
    std::string tooMany = header;
    // The <= appends one line more than the limit allows.
    for (std::size_t k = 0; k <= kMostKeptLines; ++k) tooMany += good;
    EXPECT_EQ(parseKeptLines(tooMany).problem, "more than 10000 lines");
}

TEST(KeptLinesFile, TheFileBesideThePrices) {
    testing::TempDir dir;
    const std::filesystem::path file = dir / "GM.LIN";
    EXPECT_FALSE(readKeptLinesFile(file).found) << "no file, nothing to skip";

    const std::vector<KeptLine> lines = {
        {KeptLineKind::Segment, {dayOf("01/08/90"), 23.5}, {dayOf("03/14/90"), 27.25}, 0, 4}};
    std::string error;
    ASSERT_TRUE(writeKeptLinesFile(file, lines, &error)) << error;
    KeptLinesFile read = readKeptLinesFile(file);
    EXPECT_TRUE(read.found);
    ASSERT_TRUE(read.read.ok()) << read.read.problem;
    EXPECT_EQ(read.read.lines, lines);

    // One byte over the limit. A text of comments alone would be refused as not a kept lines file,
    // so the reason \"too large\" shows that the size is judged before the content.
    testing::writeFile(file, std::string(kLargestKeptLinesFile + 1, '#'));
    read = readKeptLinesFile(file);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.read.problem, "too large");

    // The file has to go first, since a directory cannot be created where a regular file stands.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ(readKeptLinesFile(file).read.problem, "not a file");
    EXPECT_FALSE(writeKeptLinesFile(file, lines, &error)) << "a folder of that name is not replaced";
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

// Each k gives a different start, so lines with different k never compare equal. For k from 0 up
// the colour stays within the parser's 1 to 15: k = 14 gives 15 and k = 15 gives 1 again.
KeptLine segmentOn(int k) {
    return {KeptLineKind::Segment, {dayOf("01/08/90") + k, 20.0 + k}, {dayOf("03/14/90"), 27.25}, 0, 1 + k % 15};
}

// Two charts of one ticker, each having read the file before the other wrote: each W adds
// its own lines to what is there, so neither chart's lines are lost, and none is twice.
TEST(KeptLinesFile, EachChartAddsItsLinesToWhatTheFileHoldsNow) {
    testing::TempDir dir;
    const std::filesystem::path file = dir / "GM.LIN";
    ASSERT_TRUE(writeKeptLinesFile(file, std::vector<KeptLine>{segmentOn(0)}, nullptr));
    const std::vector<KeptLine> first = {segmentOn(1)}, second = {segmentOn(2), segmentOn(0)};
    KeptLinesAddition added = addKeptLines(file, first);
    ASSERT_EQ(added.outcome, KeptLinesAdded::Written) << added.problem;
    added = addKeptLines(file, second);
    ASSERT_EQ(added.outcome, KeptLinesAdded::Written) << added.problem;
    // The comparison is by order as well: the file's own lines come first and new ones follow.
    // segmentOn(0) stands last in the second addition but keeps its first place, because the file
    // already holds it.
    const std::vector<KeptLine> all = {segmentOn(0), segmentOn(1), segmentOn(2)};
    EXPECT_EQ(added.lines, all);
    EXPECT_EQ(readKeptLinesFile(file).read.lines, all);

    std::filesystem::remove(file);  // K on one chart
    added = addKeptLines(file, first);
    ASSERT_EQ(added.outcome, KeptLinesAdded::Written) << added.problem;
    EXPECT_EQ(readKeptLinesFile(file).read.lines, first);
}

// The writer keeps to the reader's limit, and leaves a file that is not one of ours alone.
TEST(KeptLinesFile, AnAdditionPastTheLimitOrOntoAForeignFileWritesNothing) {
    testing::TempDir dir;
    const std::filesystem::path file = dir / "GM.LIN";
    std::vector<KeptLine> full;
    for (std::size_t k = 0; k < kMostKeptLines; ++k) full.push_back(segmentOn(static_cast<int>(k)));
    ASSERT_TRUE(writeKeptLinesFile(file, full, nullptr));
    const std::string before = testing::readFile(file);
    ASSERT_LE(before.size(), kLargestKeptLinesFile) << "a file the writer may write is one the reader reads";
    // The limit applies to the merged list: a line already present adds nothing, so a full file
    // still accepts it.
    EXPECT_EQ(addKeptLines(file, std::vector<KeptLine>{full.front()}).outcome, KeptLinesAdded::Written);
    const KeptLinesAddition past = addKeptLines(file, std::vector<KeptLine>{segmentOn(-1)});
    EXPECT_EQ(past.outcome, KeptLinesAdded::TooMany);
    EXPECT_EQ(testing::readFile(file), before);

    testing::writeFile(file, "notes of mine\n");
    const KeptLinesAddition foreign = addKeptLines(file, std::vector<KeptLine>{segmentOn(1)});
    EXPECT_EQ(foreign.outcome, KeptLinesAdded::Foreign);
    EXPECT_EQ(foreign.problem, "not a kept lines file");
    EXPECT_EQ(testing::readFile(file), "notes of mine\n");
}

// A kept lines file that is a link to a file outside the data folder is read as the user
// arranged it, but never written through: the file outside stays as it was.
TEST(KeptLinesFile, ALinkToAFileOutsideTheFolderIsNeverWrittenThrough) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir / "DATA");
    const std::filesystem::path outside = dir / "notes.txt";
    // A header alone is a valid file with no lines, so the refusal below comes from the link and
    // not from the content.
    testing::writeFile(outside, "vistrel lines 1\r\n");
    const std::filesystem::path file = dir / "DATA" / "GM.LIN";
    std::filesystem::create_symlink(outside, file);
    ASSERT_TRUE(readKeptLinesFile(file).read.ok());
    const KeptLinesAddition added = addKeptLines(file, std::vector<KeptLine>{segmentOn(1)});
    EXPECT_NE(added.outcome, KeptLinesAdded::Written);
    EXPECT_EQ(added.problem, "GM.LIN is a link to a file outside the data folder: nothing was written.");
    EXPECT_EQ(testing::readFile(outside), "vistrel lines 1\r\n");
    // The link itself must survive too; putting a regular file in its place would leave the
    // outside file intact but still undo the user's arrangement.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
}

}  // namespace
}  // namespace vsl::chart
