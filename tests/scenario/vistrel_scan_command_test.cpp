// vistrel --scan on the command line: the CSV it writes, its exit statuses, the files it
// cannot read, and study values that are the ones the chart's data cursor shows.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <sstream>

#include "shared/price_file.h"
#include "tests/scenario/vistrel_chart_support.h"
#include "tests/studies/charted_sample.h"
#include "tests/support/run_program.h"

namespace vsl::testing {
namespace {

// std::getline drops each newline and gives no extra empty line for a final one, so
// "header\nrow\n" becomes two lines. The counts checked below therefore take in the CSV header and
// nothing after the last row.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits at every comma and knows nothing of quotes, which is enough for tickers, dates and
// numbers. An empty field after a final comma would be lost: "a,b," gives two fields, not three.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

// A folder of the two samples and what a folder also holds: a damaged price file (a
// record with a value that is no number), an empty one, a CSV file and a stray text.
struct ScanFolder {
    TempDir dir;
    ScanFolder() {
        std::filesystem::create_directory(dir / "DATA");
        for (const char* name : {"GOOG.VSL", "MSFT.VSL", "goog.csv"})
            std::filesystem::copy_file(sourceDir() / "sample" / name, dir / "DATA" / name);
        std::uint8_t record[kPriceRecordSize];
        PriceRecord bad{100, 1, 2, 0.5f, 1, 100, 0};
        // The record is made with ordinary numbers first, so the close is the one value in it that
        // is no number.
        bad.close = std::numeric_limits<float>::quiet_NaN();
        encodePriceRecord(bad, record);
        // The length is passed along because the record is binary: a string built from the pointer
        // alone would end at its first zero byte.
        writeFile(dir / "DATA" / "BROKEN.VSL", std::string(reinterpret_cast<const char*>(record), sizeof record));
        writeFile(dir / "DATA" / "EMPTY.VSL", "");
        writeFile(dir / "DATA" / "NOTES.TXT", "not prices\n");
        writeFile(dir / "vistrel.cfg", chartSettings("GOOG"));
    }
    ProgramRun scan(std::vector<std::string> args) const {
        // The option goes in front, so the condition that starts each caller's list directly
        // follows --scan. The list is taken by value, and the caller's own stays as it was.
        args.insert(args.begin(), "--scan");
        // VISTREL makes the temporary folder the program directory, so the settings read are the
        // ones the constructor wrote and not those of whoever runs the tests.
        return runProgramIn(dir.path(), vistrelPath(), args, {{"VISTREL", dir.path().string()}});
    }
};

TEST(VistrelScanCommand, WritesTheMatchingTickersAndNamesTheFilesItCannotRead) {
    const ScanFolder folder;
    // close is already a column of its own, so only avg(50) adds one: seven fixed columns and one
    // study make the eight fields checked below.
    const ProgramRun run = folder.scan({"close > 0 and avg(50) > 0"});
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    const std::vector<std::string> lines = linesOf(run.standardOutput);
    // The header and one row for each readable .VSL file. This is an ASSERT because the checks
    // after it index lines[1] and lines[2].
    ASSERT_EQ(lines.size(), 3u) << run.standardOutput;
    EXPECT_EQ(lines[0], "Ticker,Date,Open,High,Low,Close,Volume,avg(50)");
    EXPECT_EQ(fieldsOf(lines[1])[0], "GOOG");
    EXPECT_EQ(fieldsOf(lines[1])[1], "2008-10-14") << "the last bar of the sample";
    EXPECT_EQ(fieldsOf(lines[2])[0], "MSFT");
    EXPECT_EQ(fieldsOf(lines[1]).size(), 8u);
    // The two unreadable files are named on the error output only; the exit status is still 0 and
    // the CSV holds no trace of them.
    EXPECT_NE(run.errorOutput.find("BROKEN.VSL: Bad number in record 1"), std::string::npos) << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("EMPTY.VSL: No days in the file"), std::string::npos) << run.errorOutput;
    EXPECT_TRUE(std::filesystem::exists(folder.dir / "DATA" / "EMPTY.VSL")) << "a scan removes nothing";
}

TEST(VistrelScanCommand, ExitsOneWhenNothingMatchesAndTwoForARefusal) {
    const ScanFolder folder;
    const ProgramRun none = folder.scan({"close < 0", "--data", (folder.dir / "DATA").string()});
    EXPECT_EQ(none.exitStatus, 1) << none.errorOutput;
    // With no match the header is still written, here without a study column since the condition
    // names no study.
    EXPECT_EQ(none.standardOutput, "Ticker,Date,Open,High,Low,Close,Volume\n");

    struct Refusal {
        std::vector<std::string> args;
        std::string says;
    };
    // Each case pairs the arguments with a part of the message expected. Columns in messages count
    // from 1: in "close > avg(50) and rsx(14) < 30" the r of rsx is the 21st character.
    for (const Refusal& c : {
             Refusal{{"close > avg(50) and rsx(14) < 30"}, "Unknown name rsx at column 21"},
             Refusal{{"avg(5, 3) > 1"}, "avg takes 1 number, 2 given"},
             Refusal{{"close > 0", "--weekly", "--monthly"}, "one at most"},
             Refusal{{"close > 0", "--frontend=headless"}, "unknown option --frontend=headless"},
             Refusal{{"close > 0", "--data"}, "--data needs a value"},
             Refusal{{"close > 0", "--data", "NOWHERE"}, "NOWHERE\\: no such folder"},
         }) {
        const ProgramRun run = folder.scan(c.args);
        EXPECT_EQ(run.exitStatus, 2) << c.args[0];
        // A refusal writes not even the header, which sets it apart from a scan that matched
        // nothing.
        EXPECT_EQ(run.standardOutput, "") << c.args[0];
        EXPECT_NE(run.errorOutput.find(c.says), std::string::npos) << run.errorOutput;
    }
}

TEST(VistrelScanCommand, EveryMatchingBarByTickerThenDate) {
    const ScanFolder folder;
    const ProgramRun run = folder.scan({"cross(close, avg(20))", "--all-days"});
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    const std::vector<std::string> lines = linesOf(run.standardOutput);
    ASSERT_GT(lines.size(), 20u);
    std::string previousTicker, previousDate;
    std::set<std::string> tickers;
    // Starts at 1 to pass over the header. The previous ticker starts empty, which sorts before
    // any name, so the first row needs no special case.
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> fields = fieldsOf(lines[k]);
        ASSERT_EQ(fields.size(), 8u) << lines[k];
        tickers.insert(fields[0]);
        EXPECT_LE(previousTicker, fields[0]);
        if (fields[0] == previousTicker) {
            // Year, month and day stand in that order with fixed widths, so comparing the text
            // compares the dates. The comparison is strict, so a bar listed twice fails too.
            EXPECT_LT(previousDate, fields[1]) << lines[k];
        }
        // Counted from 0, field 5 is Close and field 7 the avg(20) column. A bar on which the
        // close crosses its average upwards must end above it.
        EXPECT_GT(std::stof(fields[5]), std::stof(fields[7])) << "the close above its average: " << lines[k];
        previousTicker = fields[0];
        previousDate = fields[1];
    }
    EXPECT_EQ(tickers, (std::set<std::string>{"GOOG", "MSFT"}));

    // Weekly bars end on Fridays (or a week's last day of trading).
    const ProgramRun weekly = folder.scan({"close > 0", "--weekly", "--all-days"});
    ASSERT_EQ(weekly.exitStatus, 0);
    // A loose upper limit only, set against the number of daily crossings found above.
    EXPECT_LT(linesOf(weekly.standardOutput).size(), lines.size() * 10);
    EXPECT_NE(weekly.standardOutput.find("GOOG,2004-08-20,"), std::string::npos) << "the first week ends on a Friday";
}

TEST(VistrelScanCommand, ScansTheCsvFilesWhenTheSetupsExtensionIsCsv) {
    ScanFolder folder;
    writeFile(folder.dir / "DATA" / "BAD.CSV", "Date,Close\n2004-08-19,1\n2004-08-20,x\n");
    writeFile(folder.dir / "vistrel.cfg", chartSettings("GOOG", "", "", ".CSV"));
    const ProgramRun run = folder.scan({"close > 0"});
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    const std::vector<std::string> lines = linesOf(run.standardOutput);
    // The header and goog.csv alone: the .VSL files beside it are passed over, and BAD.CSV gives
    // an error instead of a row.
    ASSERT_EQ(lines.size(), 2u) << run.standardOutput;
    // Sixteen characters are the four of the ticker, the ten of the date and a comma after each.
    // The lower case is that of the file's name.
    EXPECT_EQ(lines[1].substr(0, 16), "goog,2008-10-14,") << "the ticker as listed";
    EXPECT_NE(run.errorOutput.find("BAD.CSV: Bad number in line 3"), std::string::npos) << run.errorOutput;
}

// The data cursor's "Tech =" of the last day on a chart of the whole GOOG sample, for a
// study drawn with the keys given, and the scan's value of the same study there.
TEST(VistrelScanCommand, StudyValuesAreTheDataCursorsOnAChartOfTheWholeFile) {
    struct Case {
        const char* term;
        const char* keys;
    };
    ScanFolder folder;
    // The chart has to begin at the start of the file, as the scan does, because a study that
    // carries earlier days forward would otherwise end on another value.
    ChartRun chart(chartSettings("GOOG", "5000"));
    for (const Case& c : {
             Case{"avg(20)", "TA20{Enter}"},
             Case{"rsi(14)", "TR14{Enter}"},
             Case{"mom", "TM{Enter}"},
             Case{"sar", "TPY"},
             Case{"osc", "T2O{Enter}{Enter}"},
             Case{"adx(14)", "T2D{Enter}"},
             Case{"macd(12,26,9)", "T2M{Enter}{Enter}{Enter}"},
             Case{"adi", "T2A"},
             Case{"cci(10)", "T2C10{Enter}"},
             Case{"willr(7)", "T2R7{Enter}"},
             Case{"env(20, 5)", "T2E{Enter}{Enter}"},
             Case{"stok(14, 3, 3)", "T2S{Enter}{Enter}{Enter}"},
             Case{"vty(20)", "T2V{Enter}"},
         }) {
        SCOPED_TRACE(c.term);
        // The limit lies far below any value these studies reach here, so the condition holds and
        // the row carries the study's value in its last field.
        const ProgramRun scan = folder.scan({std::string(c.term) + " > -1000000000"});
        ASSERT_EQ(scan.exitStatus, 0) << scan.errorOutput;
        const std::vector<std::string> lines = linesOf(scan.standardOutput);
        ASSERT_GE(lines.size(), 2u);
        const std::vector<std::string> goog = fieldsOf(lines[1]);
        ASSERT_EQ(goog[0], "GOOG");
        const float value = std::stof(goog.back());
        const std::string cursor = chart.run(std::string("{F10}") + c.keys + "{Esc}D");
        // The scan's number is put through the cursor's own formatting before the two are
        // compared, so they are held equal to the digits the cursor shows.
        EXPECT_EQ(dumpText(cursor, 1, 66, 14), chart::testing::techField(value));
    }
}

}  // namespace
}  // namespace vsl::testing
