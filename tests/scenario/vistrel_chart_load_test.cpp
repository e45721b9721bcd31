// F10 on the setup screen, run headless: which records a request charts, and what a
// refused request shows before the setup screen returns.
#include <gtest/gtest.h>

#include <limits>

#include "shared/calendar.h"
#include "shared/price_file.h"
#include "tests/chart/chart_test_support.h"
#include "tests/scenario/vistrel_chart_support.h"
#include "tests/support/hostile_files.h"

namespace vsl::testing {
namespace {

using chart::FileKind;
using chart::testing::foreignFileBytes;

// Record k of a fixture file is dated day 5000 + k (in 1996), so the header names records.
std::vector<PriceRecord> fixture(int count) {
    // Entry k - 1 of the vector is record k, so records[29] is the one the program calls record
    // 30. The days rise by one per record, and the third term cycles through 0 to 6 so that
    // neighbouring bars differ.
    std::vector<PriceRecord> records;
    for (int k = 1; k <= count; ++k)
        records.push_back(chart::testing::dayAt(5000 + k, 20 + static_cast<float>(k % 7), 100));
    return records;
}

// Serves both as text typed into begin or end and as text expected in the header, so a case names
// the same record k on either side.
std::string recordDate(int k) { return dayToText(5000 + k); }

// The record's date with another separator in place of each "/".
std::string recordDate(int k, char separator) {
    // The digits stay as they are and just the separator changes, so a dashed or dotted date must
    // select the same record as the slashed one.
    std::string text = recordDate(k);
    for (char& c : text)
        if (c == '/') c = separator;
    return text;
}

// Picks the encoding by extension. Anything but ".DAT" and ".FUT" falls through to the program's
// own price records, so a new foreign extension needs its own line here or its file would hold the
// wrong format.
std::string fileBytes(const std::vector<PriceRecord>& records, const std::string& extension) {
    if (extension == ".DAT") return foreignFileBytes(records, FileKind::ForeignDaily);
    if (extension == ".FUT") return foreignFileBytes(records, FileKind::ForeignFutures);
    return encodePriceRecords(records);
}

// Each case writes a file of numbered records, charts it with F10 and reads back the two dates in
// the header. As a date stands for one record number, the header shows exactly which range was
// picked.
TEST(VistrelChartLoad, HeaderNamesTheRecordsCharted) {
    struct Case {
        const char* label;
        int records;
        const char* extension;
        std::string begin;
        std::string end;
        int first, last;
    };
    // Positions count back from the last record, which is 1: in 200 records, 30 and 10 give 200 -
    // 30 + 1 = 171 and 200 - 10 + 1 = 191. An empty begin acts as 150, giving 51, and a begin
    // larger than the file starts at record 1. For .DAT and .FUT the expected ranges end one
    // record earlier, so the same 30 and 10 give 170 and 190. Dates include both ends.
    const Case cases[] = {
        {"200 records, empty begin: 51 to 200", 200, ".VSL", "", "", 51, 200},
        {"100 records, begin 150: all", 100, ".VSL", "150", "", 1, 100},
        {"positions 30 and 10: 171 to 191", 200, ".VSL", "30", "10", 171, 191},
        {"positions 1 and 1: the last record", 200, ".VSL", "1", "1", 200, 200},
        {".DAT of 200, empty begin: 50 to 199", 200, ".DAT", "", "", 50, 199},
        {".DAT of 100, begin 150: 1 to 99", 100, ".DAT", "150", "", 1, 99},
        {".FUT positions 30 and 10: 170 to 190", 200, ".FUT", "30", "10", 170, 190},
        {"end 0 is no end", 200, ".VSL", "40", "0", 161, 200},
        {"a date range", 200, ".VSL", recordDate(20), recordDate(29), 20, 29},
        {"a date range without an end", 200, ".VSL", recordDate(190), "", 190, 200},
        {"dates typed with dashes and dots", 200, ".VSL", recordDate(20, '-'), recordDate(29, '.'), 20, 29},
        {"a dotted begin without an end", 200, ".VSL", recordDate(190, '.'), "", 190, 200},
    };
    for (const Case& c : cases) {
        ChartRun run(chartSettings("T", c.begin, c.end, c.extension));
        run.writeData(std::string("T") + c.extension, fileBytes(fixture(c.records), c.extension));
        const std::string dump = run.run("{F10}");
        // One column more than the text is read and must be blank, so a longer date or a word
        // joined to it fails too.
        const std::string expected = "T  " + recordDate(c.first) + " to " + recordDate(c.last);
        EXPECT_EQ(dumpText(dump, 3, 1, static_cast<int>(expected.size()) + 1), expected + " ") << c.label;
        EXPECT_EQ(dumpText(dump, 1, 1, 4), "Tech") << c.label << ": the command loop is waiting";
    }
    // The saved settings are compared as a whole line, so the begin of 40 and the other fields
    // must come through unchanged while the 0 turns into an empty end.
    ChartRun endZero(chartSettings("T", "40", "0"));
    endZero.writeData("T.VSL", fileBytes(fixture(50), ".VSL"));
    endZero.run("{F10}");
    EXPECT_EQ(endZero.file("vistrel.cfg"), chartSettings("T", "40", "")) << "an end of 0 is saved as empty";
}

TEST(VistrelChartLoad, MissingFileIsReportedAndLeavesNothingBehind) {
    ChartRun run(chartSettings("NOPE"));
    run.writeData("EMPTY.VSL", "");
    // The text dump during the pause shows the message over the loading box.
    const std::string after = run.run("{F10}{text during.txt}");
    // Two dumps come from one run: during.txt is taken by the script while the message is up, and
    // the returned text is the screen at the script's end.
    const std::string during = run.file("during.txt");
    // The comparison covers 41 columns with the blanks after the message, so remains of an
    // earlier, longer text would show.
    EXPECT_EQ(dumpText(during, 12, 20, 41), "     Error - File not found              ");
    EXPECT_EQ(dumpCell(during, 10, 16), U'\u2554') << "on the loading box";
    EXPECT_EQ(dumpText(after, 8, 7, 19), "Stock Ticker Symbol") << "the setup screen returns";
    // Looking for a file that is not there must not create it.
    EXPECT_FALSE(std::filesystem::exists(run.dir / "DATA" / "NOPE.VSL"));

    // A file of no bytes gives the same message as a missing one, and it is gone from the folder
    // after the run.
    ChartRun empty(chartSettings("EMPTY"));
    empty.writeData("EMPTY.VSL", "");
    empty.run("{F10}{text during.txt}");
    EXPECT_EQ(dumpText(empty.file("during.txt"), 12, 20, 41), "     Error - File not found              ");
    EXPECT_FALSE(std::filesystem::exists(empty.dir / "DATA" / "EMPTY.VSL")) << "an empty file is a missing one";
}

TEST(VistrelChartLoad, RefusedRequestsSayWhyOnTheBox) {
    std::vector<PriceRecord> spoiled = fixture(30);
    // Index 29 is record 30, the number the message has to give. The request has an empty begin,
    // which takes in all 30 records, so the bad value lies in the charted range.
    spoiled[29].close = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* label;
        std::string settings;
        std::string file;
        std::string bytes;
        const char* message;
    };
    // Apart from the one-record and the bad-number case, the data is a sound file of 30 records,
    // so the refusal comes from the settings. Text with separators is judged as a date and other
    // text as a count, which is why "abc" gets the same message as 0. The bad end is paired with a
    // valid begin, since otherwise the begin could be blamed. One foreign record is too few, in
    // line with foreign ranges stopping one record short. T.VSL does exist for the ticker with
    // "..", so its message must be about the symbol.
    const Case cases[] = {
        {"a count of 0", chartSettings("T", "0"), "T.VSL", fileBytes(fixture(30), ".VSL"),
         "     Error - Begin/End below 1"},
        {"a begin that is no number", chartSettings("T", "abc"), "T.VSL", fileBytes(fixture(30), ".VSL"),
         "     Error - Begin/End below 1"},
        {"a begin after the last day", chartSettings("T", "01/01/99"), "T.VSL", fileBytes(fixture(30), ".VSL"),
         "     Error - No days in that range"},
        {"a begin that is no date", chartSettings("T", "13/45/96"), "T.VSL", fileBytes(fixture(30), ".VSL"),
         "     Error - Begin is not a date"},
        {"a begin with dashes that is no date", chartSettings("T", "13-45-96"), "T.VSL", fileBytes(fixture(30), ".VSL"),
         "     Error - Begin is not a date"},
        {"an end with dots that is no date", chartSettings("T", "01-02-96", "1.45.96"), "T.VSL",
         fileBytes(fixture(30), ".VSL"), "     Error - End is not a date"},
        {"a foreign file of one record", chartSettings("T", "", "", ".DAT"), "T.DAT", fileBytes(fixture(1), ".DAT"),
         "     Error - Too few records in file"},
        {"a value that is not a number", chartSettings("T"), "T.VSL", encodePriceRecords(spoiled),
         "     Error - Bad number in record 30"},
        {"a ticker reaching outside the folder", chartSettings("..\\\\T"), "T.VSL", fileBytes(fixture(30), ".VSL"),
         "     Error - Bad ticker symbol"},
    };
    for (const Case& c : cases) {
        ChartRun run(c.settings);
        run.writeData(c.file, c.bytes);
        const std::string after = run.run("{F10}{text during.txt}");
        const std::string message = c.message;
        // The padding count is unsigned, so a message in the table must not be longer than 41
        // characters.
        EXPECT_EQ(dumpText(run.file("during.txt"), 12, 20, 41), message + std::string(41 - message.size(), ' '))
            << c.label;
        EXPECT_EQ(dumpText(after, 8, 7, 19), "Stock Ticker Symbol") << c.label;
    }
}

// A pipe would hold an ordinary open for good and a huge file would be scanned for
// minutes: both are refused at once, in a price file's place and a foreign file's alike.
TEST(VistrelChartLoad, PipesAndHugeFilesAreRefusedAtOnce) {
    struct Case {
        const char* label;
        const char* extension;
        bool pipe;
        std::string message;
    };
    const Case cases[] = {
        {"pipe", ".VSL", true, "     Error - Not a price file"},
        {"huge price file", ".VSL", false, "     Error - File too large"},
        {"huge futures file", ".FUT", false, "     Error - File too large"},
    };
    for (const Case& c : cases) {
        // The begin is a date because a date has to be matched against the days in the records,
        // while a position can be worked out from the file's size.
        ChartRun run(chartSettings("T", "01/02/96", "", c.extension));
        const std::filesystem::path file = run.dir / "DATA" / (std::string("T") + c.extension);
        if (c.pipe) {
            // Nothing ever writes to this pipe, so a program that opened it the ordinary way would
            // hang here instead of failing a comparison.
            makeNamedPipe(file);
        } else {
            // 50ULL << 30 is 50 GiB. The ULL is needed because the value does not fit in 32 bits,
            // and the file is sparse so that the test does not fill the disk.
            makeSparseFile(file, 50ULL << 30);
        }
        const std::string after = run.run("{F10}{text during.txt}");
        EXPECT_EQ(dumpText(run.file("during.txt"), 12, 20, 41), c.message + std::string(41 - c.message.size(), ' '))
            << c.label;
        EXPECT_EQ(dumpText(after, 8, 7, 19), "Stock Ticker Symbol") << c.label;
    }
}

// The header says "Weekly" in both cases, so the dates have to tell whether folding took place. A
// week carries its Friday's date: twenty days start at 02/09/90 where ten unfolded days start at
// 02/05/90.
TEST(VistrelChartLoad, WeeklyModeFoldsFourteenDaysOrMore) {
    // Weekdays from Monday 02/05/90: ten days stay daily, twenty become four weeks.
    for (const int days : {10, 20}) {
        ChartRun run(chartSettings("W", "", "", ".VSL", 2));
        run.writeData("W.VSL", encodePriceRecords(chart::testing::weekdays(*textToDay("02/05/90"), days)));
        // D puts the data cursor on the last bar and Left moves it back by one. The step is a day
        // (02/16 to 02/15) or a week (03/02 to 02/23), which proves the bar spacing independently
        // of the header.
        const std::string dump = run.run("{F10}D{Left}");
        const std::string lastDate = days == 10 ? "02/16/90" : "03/02/90";
        const std::string previous = days == 10 ? "02/15/90" : "02/23/90";
        EXPECT_EQ(dumpText(dump, 3, 1, 31),
                  "W  02/0" + std::string(days == 10 ? "5" : "9") + "/90 to " + lastDate + "  Weekly")
            << days;
        EXPECT_EQ(dumpText(dump, 1, 16, 8), previous) << days << ": one bar back from the last";
    }
}

TEST(VistrelChartLoad, TheHeadersModeWordIsNeverOverwritten) {
    // Four weeks of prices above 1000 with three decimals: the whole right-hand text
    // " Hi = 1021.125   Low = 999.125   Last = 1020.125" would start in column 31, over
    // "Weekly"; without "Last =" it ends in column 78 with blanks between.
    std::vector<PriceRecord> records = chart::testing::weekdays(*textToDay("02/05/90"), 20);
    // The days are kept and the prices replaced, running from 1001.125 to 1020.125. An eighth is
    // exact in binary, so the three decimals print without rounding noise.
    for (std::size_t k = 0; k < records.size(); ++k)
        records[k] = chart::testing::dayAt(records[k].day, 1001.125f + static_cast<float>(k), 100);
    ChartRun run(chartSettings("BIGCO", "", "", ".VSL", 2));
    run.writeData("BIGCO.VSL", encodePriceRecords(records));
    const std::string left = "BIGCO  02/09/90 to 03/02/90  Weekly";
    const std::string right = " Hi = 1021.125   Low = 999.125";
    // The left text takes 35 columns and the right one 30, leaving 78 - 65 = 13 blanks between
    // them, and two more fill the row to 80. Comparing the full row shows that no piece of "Last
    // =" is left.
    EXPECT_EQ(dumpRow(run.run("{F10}"), 3), left + std::string(78 - left.size() - right.size(), ' ') + right + "  ");

    // The daily chart of the same days has room for all of it.
    ChartRun daily(chartSettings("BIGCO"));
    daily.writeData("BIGCO.VSL", encodePriceRecords(records));
    // Without the mode word the left text ends in column 27, clear of column 31 where the 48
    // columns of the right-hand text begin.
    EXPECT_EQ(dumpText(daily.run("{F10}"), 3, 31, 48), " Hi = 1021.125   Low = 999.125   Last = 1020.125");
}

TEST(VistrelChartLoad, EscFromTheChartShowsTheSetupScreenWithTheSavedValues) {
    ChartRun run(chartSettings("MSFT", "", "", ".VSL", 2));
    // Down leaves the ticker for the begin field, where 40 is typed. F10 saves the settings before
    // charting, so what Esc brings back can be compared with the file.
    const std::string dump = run.run("{Down}40{F10}{Esc}");
    EXPECT_EQ(dumpText(dump, 9, 43, 3), "40 ");
    EXPECT_EQ(dumpText(dump, 18, 7, 47), "Set for weekly chart mode.  Hit <F6> to change.") << "the mode is read again";
    EXPECT_EQ(run.file("vistrel.cfg"), chartSettings("MSFT", "40", "", ".VSL", 2));
}

}  // namespace
}  // namespace vsl::testing
