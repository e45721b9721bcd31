// CSV files charted by the chart program: from the setup screen with a ".CSV" or ".TXT"
// extension, and at once with --chart FILE, one or many in one run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/scenario/vistrel_chart_support.h"
#include "tests/support/bad_csv_files.h"

namespace vsl::testing {
namespace {

// Runs whose screenshots are compared need the same time, or anything on the screen that depends
// on the clock could differ. It is the time ChartRun passes too.
const std::string kClock = "--clock=2026-12-22T10:00:00";

std::string sampleCsv(const char* name) { return readFile(sourceDir() / "sample" / name); }

// The sample GOOG rows as another download would give them: semicolons, decimal commas,
// day-first dates, an adjusted close, newest first, a holiday without prices.
std::string googAsAnotherLayout() {
    const std::string text = sampleCsv("goog.csv");
    std::vector<std::string> rows;
    // Starts behind the header line, as the layout gets a header of its own.
    std::size_t start = text.find('\n') + 1;
    while (start < text.size()) {
        // On a last line without a newline, end is npos and substr takes what is left. The
        // assignment to start then ends the loop.
        const std::size_t end = text.find('\n', start);
        std::string row = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (row.empty()) continue;
        // The first ten characters are the date as year-month-day and the eleventh is the comma,
        // so the prices begin at index 11.
        const std::string iso = row.substr(0, 10);
        std::string rest = row.substr(11);
        // Both replacements happen in one pass over each character. Done one after the other,
        // turning dots into commas first would make the decimal commas into semicolons: "1.5,2.5"
        // has to become "1,5;2,5".
        for (char& c : rest) c = c == ',' ? ';' : c == '.' ? ',' : c;
        // 2008-10-14 becomes 14.10.2008, a date that cannot be read month first. The adjusted
        // close is 1.5 in each row, far from the real close, so a reader that took the wrong
        // column would draw a different chart.
        rows.push_back(iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4) + ";" + rest + ";1,5");
    }
    std::string layout = "\"Date\";\"Open\";\"High\";\"Low\";\"Close\";\"Volume\";\"Adj Close\"\r\n";
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        layout += *row + "\r\n";
        // The row without prices goes in after the sixth newest day, where its date is out of
        // order as well. It must be dropped without stopping the file or adding a bar.
        if (row == rows.rbegin() + 5) layout += "01.01.2007;null;null;null;null;null;null\r\n";
    }
    return layout;
}

// The same request is charted from the price file and from two CSV layouts, and the screens must
// agree pixel for pixel. The price file's picture is the reference, so no golden picture is
// needed.
TEST(VistrelCsv, ACsvChartsAsItsPriceFileDoes) {
    const struct {
        const char* label;
        const char* begin;
        const char* end;
        int mode;
    } cases[] = {
        {"the last 150 days", "", "", 1},          {"a count", "500", "", 1},
        {"two positions", "30", "10", 1},          {"dates", "01/02/08", "06/30/08", 1},
        {"a begin date alone", "07/01/08", "", 1}, {"weekly", "", "", 2},
    };
    for (const auto& c : cases) {
        ChartRun prices(chartSettings("GOOG", c.begin, c.end, ".VSL", c.mode));
        ChartRun csv(chartSettings("GOOG", c.begin, c.end, ".CSV", c.mode));
        csv.writeData("GOOG.CSV", sampleCsv("goog.csv"));
        ChartRun other(chartSettings("GOOG", c.begin, c.end, ".TXT", c.mode));
        other.writeData("GOOG.TXT", googAsAnotherLayout());
        const auto expected = prices.pixels("{F10}");
        EXPECT_EQ(csv.pixels("{F10}"), expected) << c.label;
        EXPECT_EQ(other.pixels("{F10}"), expected) << c.label;
        // The second run in each folder starts from the settings the first one saved, and the top
        // text row must still agree.
        EXPECT_EQ(dumpRow(csv.run("{F10}"), 1), dumpRow(prices.run("{F10}"), 1)) << c.label;
    }
}

// The sample GOOG rows as an exchange's download saved as a spreadsheet's "Unicode text":
// UTF-16 with its mark, tabs, newest first, month-first dates, dollar signs, the close
// before the volume and the open.
std::string googAsUnicodeExchangeDownload() {
    const std::string text = sampleCsv("goog.csv");
    std::vector<std::string> rows;
    std::size_t start = text.find('\n') + 1;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string row = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (row.empty()) continue;
        std::vector<std::string> fields;
        // Splits the row at its commas. The loop ends from inside, after the field that has no
        // comma behind it, so the last column is kept.
        for (std::size_t from = 0;;) {
            const std::size_t comma = row.find(',', from);
            fields.push_back(row.substr(from, comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        const std::string& iso = fields[0];
        // The fields arrive as date, open, high, low, close, volume and leave as date, close,
        // volume, open, high, low, matching the header written below. A reader has to go by the
        // column names, not by their usual places.
        rows.push_back(iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(0, 4) + "\t$" + fields[4] + "\t" +
                       fields[5] + "\t$" + fields[1] + "\t$" + fields[2] + "\t$" + fields[3]);
    }
    std::string layout = "Date\tClose/Last\tVolume\tOpen\tHigh\tLow\r\n";
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) layout += *row + "\r\n";
    // These two bytes are the mark of little-endian UTF-16, so the low byte of each character
    // comes first.
    std::string utf16 = "\xFF\xFE";
    // A zero high byte is right for ASCII, which is what the layout consists of. The braces
    // matter: with parentheses the string would be c zero bytes long instead of the two
    // characters.
    for (char c : layout) utf16 += std::string{c, '\0'};
    return utf16;
}

TEST(VistrelCsv, AUnicodeExchangeDownloadChartsAsThePriceFileDoes) {
    ChartRun prices(chartSettings("GOOG", "", "", ".VSL"));
    ChartRun csv(chartSettings("GOOG", "", "", ".CSV"));
    csv.writeData("GOOG.CSV", googAsUnicodeExchangeDownload());
    // Equal pixels mean that the encoding, the tabs, the dollar signs and the column order were
    // all read correctly, since a misread price would move a bar.
    EXPECT_EQ(csv.pixels("{F10}"), prices.pixels("{F10}"));
}

TEST(VistrelCsv, TheDataCursorReadsTheLastDay) {
    // GOOG 10/14/08: 393.53, 394.5, 357.0, 362.71, 7784800.
    ChartRun run(chartSettings("GOOG", "", "", ".CSV"));
    run.writeData("GOOG.CSV", sampleCsv("goog.csv"));
    // D alone puts the cursor on the last day, so the values come from the newest row of the file.
    const std::string dump = run.run("{F10}D");
    EXPECT_EQ(dumpText(dump, 1, 10, 14), "Date: 10/14/08");
    // The blanks after each value belong to its field and are compared too, so digits left from a
    // longer number would fail. A price of 357.0 is shown as 357.
    EXPECT_EQ(dumpText(dump, 1, 35, 17), "Close= 362.71    ");
    EXPECT_EQ(dumpText(dump, 2, 1, 16), "Open= 393.53    ");
    EXPECT_EQ(dumpText(dump, 2, 17, 14), "Hi= 394.5     ");
    EXPECT_EQ(dumpText(dump, 2, 31, 15), "Low= 357       ");
}

TEST(VistrelCsv, ARefusedCsvComesBackToTheSetupScreenWithItsLine) {
    std::vector<BadCsvFile> cases = badCsvFiles();
    // The shared list holds texts with a fault to report. The file of no bytes is added here
    // because the setup screen treats it as absent.
    cases.push_back({"an empty file is a missing one", "", "File not found"});
    for (const BadCsvFile& c : cases) {
        ChartRun run(chartSettings("T", "", "", ".CSV"));
        run.writeData("T.CSV", c.text);
        const std::string after = run.run("{F10}{text during.txt}");
        const std::string message = std::string("     Error - ") + c.reason;
        EXPECT_EQ(dumpText(run.file("during.txt"), 12, 20, 41), message + std::string(41 - message.size(), ' '))
            << c.label;
        EXPECT_EQ(dumpText(after, 8, 7, 19), "Stock Ticker Symbol") << c.label;
        // A refused file must not be changed or removed. The empty case is left out, as it counts
        // as a missing file and what becomes of it is not checked here.
        if (!c.text.empty()) {
            EXPECT_EQ(run.file("DATA/T.CSV"), c.text) << c.label << ": the file is as it was";
        }
    }
}

TEST(VistrelCsv, ANamedPipeIsRefusedWithoutWaitingOnIt) {
    ChartRun run(chartSettings("T", "", "", ".CSV"));
    // Asserted, because without the pipe the program would report a missing file and the test
    // would fail for the wrong reason. No writer ever opens it, so an ordinary open for reading
    // would block.
    ASSERT_EQ(::mkfifo((run.dir / "DATA" / "T.CSV").c_str(), 0600), 0);
    run.run("{F10}{text during.txt}");
    EXPECT_EQ(dumpText(run.file("during.txt"), 12, 20, 41), "     Error - Not a price file            ");
}

TEST(VistrelCsv, F3ListsTheCsvFiles) {
    ChartRun run(chartSettings("GOOG", "", "", ".CSV"));
    run.writeData("GOOG.CSV", sampleCsv("goog.csv"));
    // The lower-case name checks that the extension is matched without regard to case and that the
    // list shows the name as it is spelled.
    run.writeData("msft.csv", sampleCsv("msft.csv"));
    run.run("{F3}{text list.txt}x");
    const std::string list = run.file("list.txt");
    EXPECT_EQ(dumpText(list, 5, 5, 5), "GOOG ");
    EXPECT_EQ(dumpText(list, 6, 5, 5), "msft ");
    // ChartRun has copied two price files into the same folder, so a blank third row shows that
    // the list goes by the extension in the settings.
    EXPECT_EQ(dumpText(list, 7, 5, 5), "     ") << "the price files are not listed";
}

// A folder for runs given their files on the command line. The settings name GM, which no test
// here charts, so a batch run that saved its own setup would show up in vistrel.cfg.
struct CommandLineRun {
    TempDir dir;
    ProgramRun last;
    CommandLineRun() {
        std::filesystem::create_directory(dir / "prices");
        writeFile(dir / "prices" / "goog.csv", sampleCsv("goog.csv"));
        writeFile(dir / "prices" / "MSFT.CSV", sampleCsv("msft.csv"));
        writeFile(dir / "vistrel.cfg", chartSettings("GM"));
    }
    ProgramRun run(std::vector<std::string> args) {
        // The common options go in front of the test's own. Unlike ChartRun::run, the exit status
        // is not checked here, as several tests expect a failure. Later runs in the same folder
        // find the files of earlier ones.
        args.insert(args.begin(), {"--frontend=headless", kClock});
        last = runProgramIn(dir.path(), vistrelPath(), args);
        return last;
    }
};

TEST(VistrelCsv, ChartOptionDrawsWhatTheSetupScreenAndF10Draw) {
    CommandLineRun line;
    ASSERT_EQ(line.run({"--chart", "prices/goog.csv", "--screenshot", "batch.png", "--text-dump", "t.txt"}).exitStatus,
              0)
        << line.last.errorOutput;
    EXPECT_EQ(dumpText(readFile(line.dir / "t.txt"), 1, 1, 4), "Tech") << "waiting at the chart's command loop";
    // A batch run leaves the settings as they were: the next start opens what the user chose.
    EXPECT_EQ(readFile(line.dir / "vistrel.cfg"), chartSettings("GM"));

    // The same chart asked for through the setup screen: the folder, ticker and extension are the
    // parts of prices/goog.csv, in capitals where the option has lower case.
    ChartRun byHand("15,1,0,\"prices/\",\"GOOG\",\"\",\"\",\".CSV\",1\r\n");
    std::filesystem::create_directory(byHand.dir / "prices");
    writeFile(byHand.dir / "prices" / "GOOG.CSV", sampleCsv("goog.csv"));
    const ProgramRun typed =
        runProgramIn(byHand.dir.path(), vistrelPath(),
                     {"--frontend=headless", "--keys", "x{F10}", "--screenshot", "hand.png", kClock});
    ASSERT_EQ(typed.exitStatus, 0) << typed.errorOutput;
    // The files are compared byte for byte, so the ticker drawn for goog.csv must be GOOG in
    // capitals, as in the settings typed by hand.
    EXPECT_EQ(readFile(line.dir / "batch.png"), readFile(byHand.dir / "hand.png"));

    // A key script goes on at the chart's command loop.
    line.run({"--chart", "prices/MSFT.CSV", "--keys", "D", "--text-dump", "cursor.txt"});
    EXPECT_EQ(dumpText(readFile(line.dir / "cursor.txt"), 1, 10, 14), "Date: 09/19/03");
}

TEST(VistrelCsv, SeveralChartsGiveOnePictureEach) {
    CommandLineRun line;
    writeFile(line.dir / "prices" / "BAD.CSV", "Date,Close\n2004-08-19,1\nnot a date,2\n");
    // The refused file last: the setup screen that comes back after it is no picture of it,
    // and its name reaches no path.
    line.run({"--chart", "prices/goog.csv", "--chart", "prices/BAD.CSV", "--chart", "prices/MSFT.CSV", "--chart",
              "prices/BAD.CSV", "--screenshot", "chart-%t.png"});
    // One BAD.CSV stands between two good files, whose pictures are checked below, so a refusal
    // must not end the run. It is reported each time the file is named, and the status is 1 even
    // though other charts succeeded.
    EXPECT_EQ(line.last.exitStatus, 1) << "a picture is missing";
    EXPECT_EQ(line.last.errorOutput,
              "vistrel: prices/BAD.CSV: Error - Bad date in line 3\n"
              "vistrel: prices/BAD.CSV: Error - Bad date in line 3\n");
    EXPECT_FALSE(std::filesystem::exists(line.dir / "chart-BAD.png"));
    EXPECT_EQ(readFile(line.dir / "vistrel.cfg"), chartSettings("GM"))
        << "a batch run saves no setup, not even the last";
    // With no settings file to begin with, a refused chart must not create one.
    std::filesystem::remove(line.dir / "vistrel.cfg");
    line.run({"--chart", "prices/BAD.CSV", "--screenshot", "charts-%t.png"});
    EXPECT_FALSE(std::filesystem::exists(line.dir / "vistrel.cfg")) << "nor the defaults of a missing file";
    EXPECT_FALSE(std::filesystem::exists(line.dir / "charts-BAD.png"));
    // Nor may the pattern itself be used as a file name when there is no chart to name.
    EXPECT_FALSE(std::filesystem::exists(line.dir / "charts-%t.png"));

    // Each picture is the one its file gives alone.
    for (const char* ticker : {"GOOG", "MSFT"}) {
        CommandLineRun alone;
        // The two files differ in the case of their names, while %t gives the ticker in capitals
        // for both.
        const std::string file = std::string("prices/") + (std::string(ticker) == "GOOG" ? "goog.csv" : "MSFT.CSV");
        ASSERT_EQ(alone.run({"--chart", file, "--screenshot", "alone.png"}).exitStatus, 0) << alone.last.errorOutput;
        const std::string picture = readFile(line.dir / ("chart-" + std::string(ticker) + ".png"));
        // Without this check two empty files would count as equal pictures.
        EXPECT_FALSE(picture.empty()) << ticker;
        EXPECT_EQ(picture, readFile(alone.dir / "alone.png")) << ticker;
    }
}

TEST(VistrelCsv, ChartOptionMistakesEndWithStatusTwo) {
    CommandLineRun line;
    // Two charts need two names. A fixed name would let the second picture replace the first, so
    // the message has to point to %t.
    line.run({"--chart", "prices/goog.csv", "--chart", "prices/MSFT.CSV", "--screenshot", "one.png"});
    EXPECT_EQ(line.last.exitStatus, 2);
    EXPECT_NE(line.last.errorOutput.find("%t"), std::string::npos) << line.last.errorOutput;
    // The option without its file name.
    line.run({"--chart"});
    EXPECT_EQ(line.last.exitStatus, 2);
    // The name's extension becomes the setup's: one the setup would refuse, or none, is
    // refused before anything is charted or saved.
    for (const char* file : {"prices/goog.csvx", "prices/goog", "prices.d/goog"}) {
        // In prices.d/goog the dot belongs to the folder, so the name has no extension. A search
        // for the last dot in the whole path would wrongly find one.
        line.run({"--chart", file});
        EXPECT_EQ(line.last.exitStatus, 2) << file;
        EXPECT_NE(line.last.errorOutput.find("extension"), std::string::npos) << line.last.errorOutput;
    }
    // Checked once for all the runs above, which share this folder.
    EXPECT_EQ(readFile(line.dir / "vistrel.cfg"), chartSettings("GM")) << "the settings as they were";
    EXPECT_FALSE(std::filesystem::exists(line.dir / "one.png"));

    // The other program must refuse --chart as a usage mistake, with the same status 2, and not
    // ignore it.
    const ProgramRun entry = runProgramIn(line.dir.path(), lodemarPath(), {"--frontend=headless", "--chart", "x.csv"});
    EXPECT_EQ(entry.exitStatus, 2);
    const ProgramRun help = runProgramIn(line.dir.path(), vistrelPath(), {"--help"});
    EXPECT_NE(help.standardOutput.find("--chart FILE"), std::string::npos);
}

}  // namespace
}  // namespace vsl::testing
