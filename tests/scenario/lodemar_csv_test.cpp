// F8 and F9 on the main screen: CSV price histories read into price files (new, merged
// or replaced) and price files written out as CSV, run headless as a user would.
#include <cstdio>
#include <limits>

#include "shared/number_text.h"
#include "shared/price_csv.h"
#include "tests/scenario/lodemar_support.h"
#include "tests/support/bad_csv_files.h"
#include "tests/support/hostile_files.h"

namespace vsl::testing {
namespace {

// The message panel, rows 18-22 from column 23, each line without its trailing blanks.
std::vector<std::string> panelLines(const std::string& dump) {
    // Rows left blank are dropped, so a closed panel gives an empty vector and a message that
    // fills two rows gives two strings, split where the panel wraps it.
    std::vector<std::string> lines;
    for (int row = 18; row <= 22; ++row) {
        std::string line = dumpText(dump, row, 23, 38);
        // On a row of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so erase(0)
        // empties the string and the next line leaves it out.
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Four data rows, but three days: the row of 2004-08-20 holds null in every price column, so an
// import counts it as skipped and the other three as read.
const std::string kThreeDays =
    "Date,Open,High,Low,Close,Volume\n"
    "2004-08-19,100.0,104.06,95.96,100.34,22351900\n"
    "2004-08-20,null,null,null,null,null\n"
    "2004-08-23,110.75,113.48,109.05,109.4,9137200\n"
    "2004-08-24,111.24,111.6,103.57,104.87,7631300\n";

// Builds an expected record from a date in the year-month-day order of the CSV text, turned into
// the day number the price file holds, so expectations can be checked against the rows by eye.
PriceRecord isoDay(int year, int month, int day, float open, float high, float low, float close, float volume = 0) {
    return priceRecord(dayNumber(CalendarDate{year, month, day}), open, high, low, close, volume);
}

// What kThreeDays must become, compared with == and no tolerance: the float literals must equal
// what the import parses. 2004-08-20 is absent because its row has no prices.
const std::vector<PriceRecord> kThreeRecords = {
    isoDay(2004, 8, 19, 100, 104.06f, 95.96f, 100.34f, 22351900),
    isoDay(2004, 8, 23, 110.75f, 113.48f, 109.05f, 109.4f, 9137200),
    isoDay(2004, 8, 24, 111.24f, 111.6f, 103.57f, 104.87f, 7631300),
};

// The key script dumps the screen into a named file wherever a {text ...} stands, so one run
// leaves a picture of each box on the way; the checks below read those pictures in the order they
// were taken.
TEST(LodemarCsv, ImportIntoANewPriceFile) {
    Lodemar lodemar;
    writeFile(lodemar.dir / "goog.csv", kThreeDays);
    const std::string after =
        lodemar.run("{F8}{text name.txt}goog{Enter}{text ticker.txt}{Enter}{text result.txt}x{text after.txt}");
    const std::string name = lodemar.text("name.txt");
    // The double-line corners at row 8, column 10 and row 12, column 71 pin the box to 5 rows by
    // 62 columns.
    EXPECT_EQ(dumpCell(name, 8, 10), U'\u2554');
    EXPECT_EQ(dumpCell(name, 12, 71), U'\u255D');
    // The question takes 21 of the 52 columns read and the other 31 must be blank: the box opens
    // with no name filled in.
    EXPECT_EQ(dumpText(name, 10, 15, 52), "CSV file to import? -" + std::string(31, ' '));
    // The file's name, upper-cased, is the default ticker.
    EXPECT_EQ(dumpText(lodemar.text("ticker.txt"), 10, 15, 30), "Into which ticker? - GOOG     ");

    EXPECT_EQ(lodemar.prices("GOOG.VSL"), kThreeRecords);
    const std::string result = lodemar.text("result.txt");
    // The message is wrapped between words to the panel's 38 columns: its first line already has
    // 37 characters, so "prices" goes to the next.
    EXPECT_EQ(panelLines(result),
              (std::vector<std::string>{"3 days read, 3 written; 1 row without", "prices skipped"}));
    EXPECT_EQ(dumpText(result, 24, 28, 21), "Hit any key to go on.");
    EXPECT_EQ(dumpText(result, 10, 15, 30), std::string(30, ' '));  // the box is gone
    // The key only closes the panel; the main screen is as it was.
    EXPECT_EQ(panelLines(lodemar.text("after.txt")), std::vector<std::string>{});
    EXPECT_EQ(dumpText(lodemar.text("after.txt"), 24, 28, 21), std::string(21, ' '));
    EXPECT_EQ(dumpText(lodemar.text("after.txt"), 6, 30, 24), "Ticker Symbol -         ");
}

// A download with an adjusted close column: F8 asks whether to adjust, Y multiplies each
// day's prices by its adjusted close over its close, anything else keeps them as traded,
// and Esc goes back to the file's name; the result says which was done.
TEST(LodemarCsv, AnAdjustedCloseColumnAsksWhetherToAdjust) {
    // The factors differ by day, 10/40 = 0.25 for the first and 19/20 = 0.95 for the second, so
    // one factor used for the whole file would fail.
    const std::string download =
        "Date,Open,High,Low,Close,Adj Close,Volume\n"
        "2004-08-19,36,44,32,40,10,1000\n"
        "2004-08-20,20,24,16,20,19,500\n";
    const std::vector<PriceRecord> traded = {isoDay(2004, 8, 19, 36, 44, 32, 40, 1000),
                                             isoDay(2004, 8, 20, 20, 24, 16, 20, 500)};
    // On 08-19 the factor 0.25 turns 36, 44, 32, 40 into 9, 11, 8, 10; on 08-20 the factor 0.95
    // turns 20, 24, 16, 20 into 19, 22.8, 15.2, 19. Volume stays as it was in both.
    const std::vector<PriceRecord> adjusted = {isoDay(2004, 8, 19, 9, 11, 8, 10, 1000),
                                               isoDay(2004, 8, 20, 19, 22.8f, 15.2f, 19, 500)};
    // The key after {text ask.txt} answers the question by itself; the Enter that follows accepts
    // the ticker offered. An empty panel marks the case that is called off, where no price file
    // may appear.
    const struct {
        const char* label;
        const char* keys;
        std::vector<PriceRecord> expected;
        std::vector<std::string> panel;
    } cases[] = {
        {"Y adjusts",
         "{F8}goog{Enter}{text ask.txt}y{Enter}{text result.txt}",
         adjusted,
         {"2 days read, 2 written; prices", "adjusted for splits and dividends"}},
        {"Enter keeps them as traded",
         "{F8}goog{Enter}{text ask.txt}{Enter}{Enter}{text result.txt}",
         traded,
         {"2 days read, 2 written; prices as", "traded"}},
        {"Esc goes back to the file's name", "{F8}goog{Enter}{text ask.txt}{Esc}{text result.txt}{Esc}", {}, {}},
    };
    for (const auto& c : cases) {
        // A new Lodemar for each case: the Esc case expects no prices in GOOG.VSL, which a file
        // left by the cases before it would spoil.
        Lodemar lodemar;
        writeFile(lodemar.dir / "goog.csv", download);
        lodemar.run(c.keys);
        EXPECT_EQ(dumpText(lodemar.text("ask.txt"), 10, 15, 48), "Adjust prices for splits and dividends? (y/N)   ")
            << c.label;
        EXPECT_EQ(lodemar.prices("GOOG.VSL"), c.expected) << c.label;
        const std::string result = lodemar.text("result.txt");
        EXPECT_EQ(panelLines(result), c.panel) << c.label;
        // Called off: instead of a result the first box is back, with the name typed before still
        // in it.
        if (c.panel.empty()) {
            EXPECT_EQ(dumpText(result, 10, 15, 26), "CSV file to import? - GOOG") << c.label;
        }
    }
    // Without the column nothing is asked.
    Lodemar plain;
    writeFile(plain.dir / "goog.csv", kThreeDays);
    // The same keys up to the first Enter as above, yet the dump already shows the ticker box, so
    // no question came between.
    plain.run("{F8}goog{Enter}{text ticker.txt}{Enter}");
    EXPECT_EQ(dumpText(plain.text("ticker.txt"), 10, 15, 30), "Into which ticker? - GOOG     ");
}

TEST(LodemarCsv, NamesAndPathsOfTheFileToImport) {
    const struct {
        const char* label;
        const char* keys;
        const char* file;     // where the CSV is written
        const char* written;  // the price file expected
    } cases[] = {
        {"a plain name gets .CSV", "{F8}goog{Enter}{Enter}", "GOOG.CSV", "GOOG.VSL"},
        {"a name with its extension", "{F8}prices.txt{Enter}{Enter}", "prices.txt", "PRICES.VSL"},
        {"a path of its own", "{F8}sub/daily.csv{Enter}{Enter}", "sub/daily.csv", "DAILY.VSL"},
        {"another ticker typed", "{F8}goog{Enter}abc{Enter}", "goog.csv", "ABC.VSL"},
        {"Sorry, then the right name", "{F8}nothere{Enter}{text sorry.txt}goog{Enter}{Enter}", "goog.csv", "GOOG.VSL"},
        {"not a ticker, then one", "{F8}goog{Enter}a.b{Enter}{text sorry.txt}xy{Enter}", "goog.csv", "XY.VSL"},
    };
    for (const auto& c : cases) {
        Lodemar lodemar;
        std::filesystem::create_directories(lodemar.dir / "sub");
        writeFile(lodemar.dir / c.file, kThreeDays);
        lodemar.run(c.keys);
        EXPECT_EQ(lodemar.prices(c.written), kThreeRecords) << c.label;
        // Present just for the two scripts that dump it. The shorter message is padded with blanks
        // to the 42 columns read, which also shows that nothing of the refused entry is left
        // behind it.
        if (lodemar.exists("sorry.txt")) {
            const std::string sorry = dumpText(lodemar.text("sorry.txt"), 10, 15, 42);
            EXPECT_TRUE(sorry == "Sorry, no such file was found.  Try again." ||
                        sorry == "Sorry, that is not a ticker symbol.       ")
                << c.label << ": " << sorry;
        }
    }
}

// The old file and the CSV share 08-19 with different prices, so the outcome shows which side won,
// while 08-17 is in the old file alone and shows whether old days were kept.
TEST(LodemarCsv, IntoAnExistingFileMergeOrReplace) {
    const std::vector<PriceRecord> old = {
        isoDay(2004, 8, 17, 1, 2, 0.5f, 1.5f, 10),
        isoDay(2004, 8, 19, 1, 2, 0.5f, 1.5f, 10),
    };
    // Two old days and three from the CSV with one in common make 2 + 3 - 1 = 4 written; the
    // shared 08-19 carries the CSV's prices.
    const std::vector<PriceRecord> merged = {old[0], kThreeRecords[0], kThreeRecords[1], kThreeRecords[2]};
    // The question takes a single key in either case, without Enter, and stays open on x, y and
    // Enter. In the Esc case the two later Escs walk back from the ticker box to the file's name
    // and out of it.
    const struct {
        const char* label;
        const char* keys;
        std::vector<PriceRecord> expected;
        std::vector<std::string> panel;
    } cases[] = {
        {"merge: new days added, a day in both from the CSV",
         "{F8}goog{Enter}{Enter}{text ask.txt}m{text result.txt}",
         merged,
         {"3 days read, 4 written; 1 row without", "prices skipped"}},
        {"replace: the CSV's days alone",
         "{F8}goog{Enter}{Enter}{text ask.txt}r{text result.txt}",
         kThreeRecords,
         {"3 days read, 3 written; 1 row without", "prices skipped"}},
        {"other keys are no answer",
         "{F8}goog{Enter}{Enter}{text ask.txt}xy{Enter}M{text result.txt}",
         merged,
         {"3 days read, 4 written; 1 row without", "prices skipped"}},
        {"Esc goes back to the ticker",
         "{F8}goog{Enter}{Enter}{text ask.txt}{Esc}{text result.txt}{Esc}{Esc}",
         old,
         {}},
    };
    for (const auto& c : cases) {
        Lodemar lodemar;
        writeFile(lodemar.dir / "goog.csv", kThreeDays);
        lodemar.writePrices("GOOG.VSL", old);
        lodemar.run(c.keys);
        EXPECT_EQ(dumpText(lodemar.text("ask.txt"), 10, 15, 48), "GOOG.VSL exists: Merge, Replace or Esc? (M/R)   ")
            << c.label;
        // For the Esc case this is the old file unchanged: nothing is written before the question
        // is answered.
        EXPECT_EQ(lodemar.prices("GOOG.VSL"), c.expected) << c.label;
        const std::string result = lodemar.text("result.txt");
        EXPECT_EQ(panelLines(result), c.panel) << c.label;
        if (c.panel.empty()) {
            EXPECT_EQ(dumpText(result, 10, 15, 26), "Into which ticker? - GOOG ") << c.label;
        }
    }
}

// The round trip is judged on the bytes of the price file, so the CSV must carry every float
// exactly, and the open interest too, through its OpenInterest column.
TEST(LodemarCsv, ExportThenImportGivesTheSameBytes) {
    Lodemar lodemar;
    // 64 weekdays: 22 in January from the 2nd, 20 in February and 22 in March, the count the
    // result panel must show. The first five records then get values that are hard to write as
    // text.
    std::vector<PriceRecord> records = weekdayPrices(dayOf("01/02/90"), dayOf("03/30/90"));
    // Not exact in binary; the CSV must say 0.1, the shortest text that reads back as the same
    // float, and not a longer run of digits.
    records[0].open = 0.1f;
    // 2 to the power 24, the end of the range in which a float holds every whole number; it must
    // be written out in full, without an exponent.
    records[1].volume = 16777216;
    records[2].openInterest = 1e-7f;
    // Negative zero equals zero under ==, so a lost sign would show only in the text "-0" and in
    // the comparison of bytes at the end.
    records[3].low = -0.0f;
    // The largest finite float: rounded up in the text, it would read back as infinity.
    records[4].high = 3.4028235e38f;
    lodemar.writePrices("GM.VSL", records);
    const std::string original = lodemar.text("GM.VSL");

    // Nothing typed on the main screen: the default is the ticker of the settings.
    lodemar.run("{F9}{text ask.txt}{Enter}{text result.txt}");
    EXPECT_EQ(dumpText(lodemar.text("ask.txt"), 10, 15, 31), "Export which ticker? - GM      ");
    EXPECT_EQ(panelLines(lodemar.text("result.txt")), std::vector<std::string>{"64 days written to GM.CSV"});
    const std::string csv = lodemar.text("GM.CSV");
    // The literal rows pin the format itself. Comparing with priceCsvText alone would still pass
    // if the function and the program's output changed together.
    EXPECT_TRUE(
        csv.starts_with("Date,Open,High,Low,Close,Volume,OpenInterest\n"
                        "1990-01-02,0.1,561,558,560,1000,50\n"
                        "1990-01-03,560,562,559,561,16777216,50\n"
                        "1990-01-04,561,563,560,562,1000,1e-07\n"
                        "1990-01-05,562,564,-0,563,1000,50\n"
                        "1990-01-08,565,3.4028235e+38,564,566,1000,50\n"))
        << csv.substr(0, 300);
    EXPECT_EQ(csv, priceCsvText(records));

    // Imported under another ticker, so GM.VSL is not touched and no Merge or Replace question
    // interrupts the script.
    lodemar.run("{F8}gm.csv{Enter}copy{Enter}");
    EXPECT_EQ(lodemar.text("COPY.VSL"), original);
    // The ticker typed on the main screen is the default.
    lodemar.run("copy{F9}{text ask.txt}{Esc}");
    EXPECT_EQ(dumpText(lodemar.text("ask.txt"), 10, 15, 31), "Export which ticker? - COPY    ");
}

// No is the default: Enter counts as n, and after n, Enter or Esc the ticker box is back, which
// the last Esc of those scripts closes.
TEST(LodemarCsv, AnExistingCsvIsOverwrittenOnlyAfterYes) {
    const struct {
        const char* keys;
        bool overwritten;
    } cases[] = {
        {"{F9}{Enter}{text ask.txt}y", true},
        {"{F9}{Enter}{text ask.txt}Y", true},
        {"{F9}{Enter}{text ask.txt}n{text back.txt}{Esc}", false},
        {"{F9}{Enter}{text ask.txt}{Enter}{text back.txt}{Esc}", false},
        {"{F9}{Enter}{text ask.txt}{Esc}{text back.txt}{Esc}", false},
    };
    for (const auto& c : cases) {
        Lodemar lodemar;
        lodemar.writePrices("GM.VSL", weekdayPrices(dayOf("01/02/90"), dayOf("01/05/90")));
        writeFile(lodemar.dir / "GM.CSV", "keep me\n");
        lodemar.run(c.keys);
        EXPECT_EQ(dumpText(lodemar.text("ask.txt"), 10, 15, 34), "GM.CSV exists. Overwrite? (y/N)   ") << c.keys;
        // The marker text stands for the old file: any other content means it was overwritten, so
        // this checks whether the export wrote, not what it wrote.
        EXPECT_EQ(lodemar.text("GM.CSV") != "keep me\n", c.overwritten) << c.keys;
        if (!c.overwritten) {
            EXPECT_EQ(dumpText(lodemar.text("back.txt"), 10, 15, 27), "Export which ticker? - GM  ") << c.keys;
        }
    }
}

TEST(LodemarCsv, ExportOfNoFileOrOfAValueThatIsNotANumber) {
    Lodemar lodemar;
    lodemar.run("{F9}xx{Enter}{text sorry.txt}{Esc}");
    EXPECT_EQ(dumpText(lodemar.text("sorry.txt"), 10, 15, 42), "Sorry, no such file was found.  Try again.");
    // A refused ticker must not leave an empty CSV behind.
    EXPECT_FALSE(lodemar.exists("XX.CSV"));

    std::vector<PriceRecord> records = weekdayPrices(dayOf("01/02/90"), dayOf("01/05/90"));
    // Record 1 is the second weekday from 01/02/90, hence the 01/03/90 in the message. The days
    // before it are fine, so this also shows that an export failing partway leaves no partial
    // GM.CSV.
    records[1].close = std::numeric_limits<float>::infinity();
    lodemar.writePrices("GM.VSL", records);
    lodemar.run("{F9}{Enter}{text result.txt}");
    EXPECT_EQ(panelLines(lodemar.text("result.txt")),
              (std::vector<std::string>{"Sorry, GM.CSV was not written:", "A value that is not a number on",
                                        "01/03/90.", "The file on the disk is as it was."}));
    EXPECT_FALSE(lodemar.exists("GM.CSV"));
}

TEST(LodemarCsv, AFileThatCannotBeReadWritesNothing) {
    std::vector<BadCsvFile> cases = badCsvFiles();
    // An empty file has no row to complain about, so it needs a reason of its own.
    cases.push_back({"an empty file", "", "No prices in the file"});
    for (const BadCsvFile& c : cases) {
        Lodemar lodemar;
        const std::vector<PriceRecord> old = weekdayPrices(dayOf("01/02/90"), dayOf("01/05/90"));
        lodemar.writePrices("GOOG.VSL", old);
        writeFile(lodemar.dir / "GOOG.CSV", c.text);
        // One Enter is enough to reach the error: the file is read as soon as it is named, before
        // a ticker is asked for. The x closes the panel.
        lodemar.run("{F8}goog{Enter}{text result.txt}x");
        EXPECT_EQ(panelLines(lodemar.text("result.txt")),
                  (std::vector<std::string>{std::string("Error - ") + c.reason, "Nothing was written."}))
            << c.label;
        EXPECT_EQ(lodemar.prices("GOOG.VSL"), old) << c.label;
        // Nothing beside the files the test wrote and the settings: no new or temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(lodemar.dir.path()), {}), 6) << c.label;
    }
}

// A price file that is a named pipe or far too large is never a file to merge into,
// replace or export: refused as the grid refuses it, and left as it was.
TEST(LodemarCsv, APipeOrAHugeFileOfTheTickerIsRefusedAndLeftAsItWas) {
    // In each script result.txt is dumped before m, r or y is pressed, so the refusal must already
    // stand where the Merge or Overwrite question would otherwise be.
    const struct {
        const char* label;
        bool pipe;
        const char* keys;
        const char* message;
    } cases[] = {
        {"import into a pipe, merged", true, "{F8}goog{Enter}{Enter}{text result.txt}m{text after.txt}x",
         "Error - Not a price file"},
        {"import into a pipe, replaced", true, "{F8}goog{Enter}{Enter}{text result.txt}r{text after.txt}x",
         "Error - Not a price file"},
        {"import into a huge file", false, "{F8}goog{Enter}{Enter}{text result.txt}m{text after.txt}x",
         "Error - File too large"},
        {"export of a pipe", true, "{F9}goog{Enter}{text result.txt}y{text after.txt}x", "Error - Not a price file"},
        {"export of a huge file", false, "{F9}goog{Enter}{text result.txt}y{text after.txt}x",
         "Error - File too large"},
    };
    for (const auto& c : cases) {
        Lodemar lodemar;
        writeFile(lodemar.dir / "goog.csv", kThreeDays);
        const std::filesystem::path priceFile = lodemar.dir / "GOOG.VSL";
        if (c.pipe) {
            // Opening a pipe for reading normally waits until someone opens it for writing, so a
            // program that simply opened this one would hang instead of showing a message.
            makeNamedPipe(priceFile);
        } else {
            // 50 GiB. The shift needs the wide type: 50 << 30 does not fit in a 32-bit int.
            makeSparseFile(priceFile, std::uintmax_t{50} << 30);
        }
        lodemar.run(c.keys);
        EXPECT_EQ(panelLines(lodemar.text("result.txt")), (std::vector<std::string>{c.message, "Nothing was written."}))
            << c.label;
        // Checks both ways: the pipe was not replaced by an ordinary file, and the huge file is
        // still no pipe; its size is checked next.
        EXPECT_EQ(std::filesystem::is_fifo(priceFile), c.pipe) << c.label;
        if (!c.pipe) {
            EXPECT_EQ(std::filesystem::file_size(priceFile), std::uintmax_t{50} << 30) << c.label;
        }
        EXPECT_EQ(readFile(lodemar.dir / "goog.csv"), kThreeDays) << c.label;
        // goog.csv lies in the same folder, so this check relies on a file system that tells upper
        // and lower case apart.
        EXPECT_FALSE(lodemar.exists("GOOG.CSV")) << c.label;
    }
}

TEST(LodemarCsv, OneDayIsCountedAsOneDay) {
    Lodemar lodemar;
    writeFile(lodemar.dir / "one.csv", "Date,Close\n2004-08-19,100.5\n");
    // The second Enter after F9 is not needed to name the ticker: the import has left ONE as the
    // default. The y answers the overwrite question, which one.csv raises although the export is
    // called ONE.CSV.
    lodemar.run("{F8}one{Enter}{Enter}{text imported.txt}x{F9}{Enter}y{text exported.txt}x");
    EXPECT_EQ(panelLines(lodemar.text("imported.txt")), std::vector<std::string>{"1 day read, 1 written"});
    EXPECT_EQ(panelLines(lodemar.text("exported.txt")), std::vector<std::string>{"1 day written to ONE.CSV"});
}

TEST(LodemarCsv, EscAtTheFirstQuestionLeavesTheScreenAsItWas) {
    Lodemar lodemar;
    const std::string before = lodemar.run("ab");
    // Enter on an empty name closes the box just as Esc does. The whole final screen is compared,
    // so the ab typed before must survive as well.
    for (const char* keys : {"ab{F8}{Esc}", "ab{F8}{Enter}", "ab{F8}goog{Esc}", "ab{F9}{Esc}"}) {
        const std::string after = lodemar.run(keys);
        EXPECT_EQ(after, before) << keys;
    }
}

}  // namespace
}  // namespace vsl::testing

namespace vsl::testing {
namespace {

// Month first with a four-digit year, as the line file wants it: 10 characters and the terminator,
// well inside the 16 of the buffer.
std::string slashDate(int day) {
    const CalendarDate date = calendarDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month, date.day, date.year);
    return text;
}

// The evening append: years of a ticker imported once from an ISO export, then the day's
// fresh download from an exchange (newest first, month-first dates, dollar signs) merged
// in. Every older day stays, the new ones are added, the day in both comes from the
// download, and the lines kept with the ticker still draw on its chart.
TEST(LodemarCsv, TheEveningAppendKeepsEveryOlderDayAndTheKeptLines) {
    Lodemar lodemar;
    // The last day of the old history is also the oldest row of the download below: the one day in
    // both.
    const int lastOld = dayOf("09/17/03");
    const std::vector<PriceRecord> years = weekdayPrices(dayOf("01/03/00"), lastOld);
    writeFile(lodemar.dir / "export.csv", priceCsvText(years));
    lodemar.run("{F8}export{Enter}goog{Enter}");
    ASSERT_EQ(lodemar.prices("GOOG.VSL"), years);

    // A line between two charted days, at their closes.
    const PriceRecord& from = years[years.size() - 100];
    // The ends are the 100th and the 20th day from the last, so the merge, which replaces the last
    // day, does not change the closes the line is tied to.
    const PriceRecord& to = years[years.size() - 20];
    const std::string lines = "vistrel lines 1\r\nline    " + slashDate(from.day) + " " + std::to_string(from.close) +
                              " " + slashDate(to.day) + " " + std::to_string(to.close) + " 13\r\n";
    writeFile(lodemar.dir / "GOOG.LIN", lines);

    // The close and volume stand before the open here, unlike in the ISO export, so the columns
    // have to be found by their headings and not by position.
    writeFile(lodemar.dir / "recent.csv",
              "Date,Close/Last,Volume,Open,High,Low\n"
              "09/22/2003,$26.07,10600000,$25.90,$26.20,$25.80\n"
              "09/19/2003,$25.75,845200,$25.50,$26.00,$25.25\n"
              "09/18/2003,$25.00,500000,$24.50,$25.50,$24.25\n"
              "09/17/2003,$24.00,400000,$23.50,$24.50,$23.25\n");
    lodemar.run("{F8}recent{Enter}goog{Enter}m{text result.txt}x");
    // Four days read but three added, as 09/17 was there already: 968 weekdays become 971.
    EXPECT_EQ(panelLines(lodemar.text("result.txt")),
              (std::vector<std::string>{"4 days read, " + countText(static_cast<std::int64_t>(years.size()) + 3) +
                                        " written"}));
    std::vector<PriceRecord> expected(years.begin(), years.end() - 1);  // 09/17 comes from the download
    expected.push_back(priceRecord(lastOld, 23.5f, 24.5f, 23.25f, 24, 400000));
    expected.push_back(priceRecord(dayOf("09/18/03"), 24.5f, 25.5f, 24.25f, 25, 500000));
    expected.push_back(priceRecord(dayOf("09/19/03"), 25.5f, 26, 25.25f, 25.75f, 845200));
    expected.push_back(priceRecord(dayOf("09/22/03"), 25.9f, 26.2f, 25.8f, 26.07f, 10600000));
    // Oldest first, although the download ran the other way: the merge has to sort the new days by
    // date.
    EXPECT_EQ(lodemar.prices("GOOG.VSL"), expected);
    EXPECT_EQ(readFile(lodemar.dir / "GOOG.LIN"), lines);

    // Draws the chart in the same folder and returns the bytes of the picture. EXPECT and not
    // ASSERT, since gtest's ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    auto chart = [&lodemar](const char* picture) {
        const ProgramRun run =
            runProgramIn(lodemar.dir.path(), vistrelPath(),
                         {"--frontend=headless", kClock, "--chart", "GOOG.VSL", "--screenshot", picture});
        EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
        return readFile(lodemar.dir / picture);
    };
    // This picture must be taken before GOOG.LIN is removed. Both runs use the same prices and
    // clock option, so the line file is the one input that differs between them.
    const std::string withLines = chart("with.png");
    std::filesystem::remove(lodemar.dir / "GOOG.LIN");
    EXPECT_NE(withLines, chart("without.png")) << "the kept line is drawn";
}

}  // namespace
}  // namespace vsl::testing
