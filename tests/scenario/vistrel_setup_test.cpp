// The chart program from its start to its setup screen, run headless as a user would.
#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace vsl::testing {
namespace {

// The settings as they stand once the setup screen has opened in daily mode, which is the final 1.
// Lines end in CR LF, and the comparisons are of the whole file.
const std::string kDefaultSettings = "15,1,0,\"C:\\VSL\\\",\"GM\",\"\",\"\",\".VSL\",1\r\n";
const std::string kDefaultColours = "15,1,3,8,14,1,10,4,15,4,4,0\r\n";

// A program directory of its own for a test. Each run is a new process in the same directory, so
// what one run leaves for the next passes through the files there; tests that need a fresh start
// write the settings again or make another Vistrel.
struct Vistrel {
    TempDir dir;
    ProgramRun last;

    // Runs the script; returns the text dump at its end.
    std::string run(const std::string& keys, std::map<std::string, std::string> env = {}) {
        // The clock is fixed so that nothing on the screen depends on the day the test is run.
        last =
            runProgramIn(dir.path(), vistrelPath(),
                         {"--frontend=headless", "--keys", keys, "--text-dump", "t.txt", "--clock=2026-12-22T10:00:00"},
                         std::move(env));
        // Checked here so that every script run this way must also end normally, whatever its test
        // looks at.
        EXPECT_EQ(last.exitStatus, 0) << last.errorOutput;
        return readFile(dir / "t.txt");
    }
    std::string settings() const { return readFile(dir / "vistrel.cfg"); }
    // Takes the line without its ending and adds CR LF, unlike settingsWith, whose result already
    // has it.
    void setSettings(const std::string& line) { writeFile(dir / "vistrel.cfg", line + "\r\n"); }
    // Writes the screen's pixels at the end of the keys given. It does not check the exit status;
    // the run is kept in last for a caller that wants to.
    std::string pixels(const std::string& keys) {
        last = runProgramIn(dir.path(), vistrelPath(), {"--frontend=headless", "--keys", keys + "{pixels p.bin}x"});
        return readFile(dir / "p.bin");
    }
};

// Builds the whole settings line, ending included. The mode is 1 for daily, 2 for weekly and 3 for
// monthly. For example, "DATA\\" and "GM" alone give 15,1,0,"DATA\","GM","","",".VSL",1.
std::string settingsWith(const std::string& path, const std::string& ticker, const std::string& begin = "",
                         const std::string& end = "", const std::string& extension = ".VSL", int mode = 1) {
    return "15,1,0,\"" + path + "\",\"" + ticker + "\",\"" + begin + "\",\"" + end + "\",\"" + extension + "\"," +
           std::to_string(mode) + "\r\n";
}

TEST(VistrelSetup, FirstStartWritesTheDefaultFilesAndShowsTheSetupScreen) {
    Vistrel v;
    const std::string dump = v.run("{Enter}");
    // Opening the setup screen has set the mode to 1; a run that stops at the title box leaves 0
    // there, as the next test shows.
    EXPECT_EQ(v.settings(), kDefaultSettings);
    EXPECT_EQ(readFile(v.dir / "vistrel.clr"), kDefaultColours);

    // The frame runs from row 1 to row 23 and from column 4 to column 76.
    EXPECT_EQ(dumpCell(dump, 1, 4), U'\u2554');
    EXPECT_EQ(dumpCell(dump, 1, 76), U'\u2557');
    EXPECT_EQ(dumpCell(dump, 23, 4), U'\u255A');
    EXPECT_EQ(dumpCell(dump, 23, 76), U'\u255D');
    EXPECT_EQ(dumpCell(dump, 12, 4), U'\u2551');
    EXPECT_EQ(dumpText(dump, 3, 7, 19), "            Vistrel");
    EXPECT_EQ(dumpText(dump, 8, 7, 34), "Stock Ticker Symbol --------------");
    EXPECT_EQ(dumpText(dump, 9, 7, 34), "Begin Chart at -------------------");
    EXPECT_EQ(dumpText(dump, 10, 7, 34), "End Chart at ---------------------");
    EXPECT_EQ(dumpText(dump, 13, 7, 34), "Data file path -------------------");
    EXPECT_EQ(dumpText(dump, 14, 7, 34), "Data file extention (.xxx) -------");
    EXPECT_EQ(dumpText(dump, 19, 7, 65), std::string(65, '='));
    EXPECT_EQ(dumpText(dump, 21, 7, 65), "F1=Help  F2=Elsewhere  F3=Directory  F10=Create Chart    Esc=Quit");
    // Values start at column 43. The blank read after each one shows that the value ends there, so
    // a longer value that begins alike would fail.
    EXPECT_EQ(dumpText(dump, 8, 43, 3), "GM ");
    EXPECT_EQ(dumpText(dump, 13, 43, 8), "C:\\VSL\\ ");
    EXPECT_EQ(dumpText(dump, 14, 43, 5), ".VSL ");
    EXPECT_EQ(dumpText(dump, 18, 7, 47), "Set for daily chart mode.  Hit <F6> to change. ");
}

TEST(VistrelSetup, TitleBoxAndItsKeys) {
    Vistrel v;
    // An empty script presses no key, so the dump at its end is of the title box.
    const std::string dump = v.run("");
    EXPECT_EQ(dumpText(dump, 9, 33, 13), "V I S T R E L");
    EXPECT_EQ(dumpText(dump, 11, 27, 26), "Technical Charting Program");
    EXPECT_EQ(dumpText(dump, 22, 26, 29), "Strike any key to continue...");
    EXPECT_EQ(dumpText(dump, 23, 26, 19), "... or <Esc> to end");
    // Before the setup screen first opens no mode has been set: the defaults carry 0.
    EXPECT_EQ(v.settings(), "15,1,0,\"C:\\VSL\\\",\"GM\",\"\",\"\",\".VSL\",0\r\n");

    // Esc ends the program at once: the script's next key is never read.
    v.run("{Esc}{shot never.png}");
    // The shot would have left a file had the script gone on, so its absence shows that the
    // program ended at Esc.
    EXPECT_FALSE(std::filesystem::exists(v.dir / "never.png"));
    // A letter, Enter or a function key lead to the setup screen.
    for (const char* key : {"q", "{Enter}", "{F5}"})
        EXPECT_EQ(dumpText(v.run(key), 8, 7, 19), "Stock Ticker Symbol") << key;
}

// One edit of the setup fields. Both settings texts list path, ticker, begin, end and extension
// with a bar between them; trailing fields may be left out and count as empty.
struct EditCase {
    const char* name;
    const char* settingsBefore;  // empty: defaults
    const char* keys;            // after the title box; ends with F10 or F6 so the settings are written
    const char* settingsAfter;
};

TEST(VistrelSetup, FieldEditorCases) {
    // No case has price files in its directory, so F10 has nothing to chart, yet the settings are
    // written. The keys start on the ticker, which is field 1; Down leads through begin, end and
    // path to the extension, and Up from the ticker goes straight to the extension.
    const std::vector<EditCase> cases = {
        {"typed letters are upper-cased", "", "gm{Bksp}{Bksp}ab{F10}", "C:\\VSL\\|AB|||.VSL"},
        {"a twelfth character is refused", "", "abcdefghijklm{F10}", "C:\\VSL\\|ABCDEFGHIJK|||.VSL"},
        {"a stored value of 15 gives a field of 15", "C:\\VSL\\|ABCDEFGHIJKLMNO", "zyxwvutsrqponmlkj{F10}",
         "C:\\VSL\\|ZYXWVUTSRQPONML|||.VSL"},
        {"a path typed without backslash gets one at Enter", "", "{Down}{Down}{Down}c:\\data{Enter}{F10}",
         "C:\\DATA\\|GM|||.VSL"},
        {"a path typed with its backslash stays", "", "{Down}{Down}{Down}c:\\data\\{Enter}{F10}",
         "C:\\DATA\\|GM|||.VSL"},
        {"an extension gets its point at Down", "", "{Up}dat{Down}{F10}", "C:\\VSL\\|GM|||.DAT"},
        {"F10 accepts the field being typed", "", "{Down}{Down}{Down}c:\\data{F10}", "C:\\DATA\\|GM|||.VSL"},
        {"space then Enter empties the begin field", "C:\\VSL\\|GM|100", "{Down}{Space}{Enter}{F10}",
         "C:\\VSL\\|GM|||.VSL"},
        {"space after typed text, ! and , are ignored", "", "{Down}1{Space}!,2{F10}", "C:\\VSL\\|GM|12||.VSL"},
        {"Enter on field 3 returns to field 1", "", "{Enter}{Enter}{Enter}xy{F10}", "C:\\VSL\\|XY|||.VSL"},
        {"Down on field 3 moves to field 4", "", "{Down}{Down}{Down}p{F10}", "P\\|GM|||.VSL"},
        {"Up on field 1 moves to field 5", "", "{Up}e{F10}", "C:\\VSL\\|GM|||.E"},
        {"an extension leading out of the data folder is refused", "", "{Up}/../../x{Enter}{F10}",
         "C:\\VSL\\|GM|||.VSL"},
        {"an extension of four letters is refused", "C:\\VSL\\|GM|||.DAT", "{Up}vslx{Down}{F10}",
         "C:\\VSL\\|GM|||.DAT"},
        {"emptying the path and Up, then Down back turns it into a backslash", "",
         "{Down}{Down}{Down}{Space}{Up}{Down}{F10}", "\\|GM|||.VSL"},
        {"Left after typing restores the previous value", "", "zz{Left}{F10}", "C:\\VSL\\|GM|||.VSL"},
        {"Backspace on nothing typed starts the field again", "", "{Bksp}{F10}", "C:\\VSL\\|GM|||.VSL"},
        {"an end of 0 is saved as empty", "C:\\VSL\\|GM|10|0", "{F10}", "C:\\VSL\\|GM|10||.VSL"},
        {"F1 and a key redraw the setup screen with the bar on field 1", "", "{Down}{Down}{F1}xq{F10}",
         "C:\\VSL\\|Q|||.VSL"},
        {"Esc discards the typed text and shows the title box", "", "abc{Esc}x{F10}", "C:\\VSL\\|GM|||.VSL"},
    };
    for (const auto& c : cases) {
        Vistrel v;
        // Always gives five parts, so the callers can index p[0] to p[4]: "C:\\VSL\\|GM|100"
        // becomes the path, GM, 100 and two empty strings.
        auto split = [](std::string text) {
            std::vector<std::string> parts;
            std::size_t start = 0;
            for (;;) {
                const auto bar = text.find('|', start);
                // For the last part bar is npos and the length comes out larger than what is left;
                // substr then takes the rest of the text.
                parts.push_back(text.substr(start, bar - start));
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
            parts.resize(5);
            return parts;
        };
        // With no settings given the file is not written at all, so the program starts from its
        // own defaults.
        if (*c.settingsBefore) {
            auto p = split(c.settingsBefore);
            // An extension left out means .VSL here. The settings expected afterwards get no such
            // help and have to spell it out.
            writeFile(v.dir / "vistrel.cfg", settingsWith(p[0], p[1], p[2], p[3], p[4].empty() ? ".VSL" : p[4]));
        }
        // The x only dismisses the title box; it does not end up in the ticker field.
        v.run(std::string("x") + c.keys);
        auto after = split(c.settingsAfter);
        // The whole line is compared, so a case also fails when an edit changes a field it should
        // have left alone, or the mode.
        EXPECT_EQ(v.settings(), settingsWith(after[0], after[1], after[2], after[3], after[4])) << c.name;
    }
}

TEST(VistrelSetup, F6StepsDailyWeeklyMonthlyAndSavesEachTime) {
    Vistrel v;
    // F6 is the last key and no F10 follows, so the new mode can have reached the file only
    // through F6 itself.
    std::string dump = v.run("x{F6}");
    EXPECT_EQ(dumpText(dump, 18, 7, 47), "Set for weekly chart mode.  Hit <F6> to change.");
    EXPECT_EQ(v.settings(), settingsWith("C:\\VSL\\", "GM", "", "", ".VSL", 2));
    dump = v.run("x{F6}");
    EXPECT_EQ(dumpText(dump, 18, 7, 47), "Set for monthly chart mode. Hit <F6> to change.");
    EXPECT_EQ(v.settings(), settingsWith("C:\\VSL\\", "GM", "", "", ".VSL", 3));
    // No F6 this time: the mode shown has to come from the file the run before left.
    dump = v.run("x");
    EXPECT_EQ(dumpText(dump, 18, 7, 47), "Set for monthly chart mode. Hit <F6> to change.") << "read back as monthly";
    dump = v.run("x{F6}");
    EXPECT_EQ(dumpText(dump, 18, 7, 47), "Set for daily chart mode.  Hit <F6> to change. ");
    EXPECT_EQ(v.settings(), kDefaultSettings);
}

TEST(VistrelSetup, ASettingsFileEndingInZeroStartsDaily) {
    Vistrel v;
    // All values differ from the defaults where they can be told apart: a 7 as third number and
    // IBM as ticker show that the file was read and not replaced, and only the final 0 should
    // change.
    v.setSettings("15,1,7,\"D\\\",\"IBM\",\"\",\"\",\".VSL\",0");
    const std::string dump = v.run("x");
    EXPECT_EQ(dumpText(dump, 18, 7, 24), "Set for daily chart mode");
    // The third number is kept as read.
    EXPECT_EQ(v.settings(), "15,1,7,\"D\\\",\"IBM\",\"\",\"\",\".VSL\",1\r\n");
}

TEST(VistrelSetup, TheBarShowsWhereTheEditorIs) {
    Vistrel v;
    // Default colours: the bar is colour 3 (cyan), the screen behind it colour 1 (blue).
    const std::string start = v.pixels("x");
    // Column 42 is the cell just left of the value, so it shows the bar's colour whatever the
    // field holds.
    EXPECT_EQ(cellBackground(start, 8, 42), 3);
    EXPECT_EQ(cellBackground(start, 9, 42), 1);
    const std::string moved = v.pixels("x{Down}{Down}{Down}");
    EXPECT_EQ(cellBackground(moved, 8, 42), 1);
    // Three times Down goes from row 8 over rows 9 and 10 to the data path on row 13; rows 11 and
    // 12 hold no field.
    EXPECT_EQ(cellBackground(moved, 13, 42), 3);
}

TEST(VistrelSetup, BadSettingsAndColourFilesAreReplacedByDefaults) {
    // Each text is written as both the settings and the colours file, so the two readers meet the
    // same damage: too few values, a word for a number, a line far too long, and nothing at all.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"short", "15,1,0,\"C:\\X\\\""},
        {"text where a number belongs", "fifteen,1,0,\"C:\\X\\\",\"GM\",\"\",\"\",\".VSL\",1"},
        {"a very long line", std::string(200000, '9')},
        {"empty", ""},
    };
    for (const auto& [name, content] : cases) {
        Vistrel v;
        writeFile(v.dir / "vistrel.cfg", content);
        writeFile(v.dir / "vistrel.clr", content);
        const std::string dump = v.run("x");
        EXPECT_EQ(v.settings(), kDefaultSettings) << name;
        EXPECT_EQ(readFile(v.dir / "vistrel.clr"), kDefaultColours) << name;
        EXPECT_EQ(dumpText(dump, 8, 43, 2), "GM") << name;
    }
}

TEST(VistrelSetup, AnUnreadableSettingsFileIsKeptAsBadAndTheTitleBoxSaysSo) {
    // A carriage return inside the quoted path: the line cannot be read.
    const std::string unreadable = "15,1,0,\"C:\\MY\rDATA\\\",\"IBM\",\"\",\"\",\".VSL\",1\r\n";
    Vistrel v;
    writeFile(v.dir / "vistrel.cfg", unreadable);
    const std::string title = v.run("");
    // The message takes 58 columns; the 59th is read as well to show that nothing follows it.
    EXPECT_EQ(dumpText(title, 25, 1, 59), "Unreadable files kept as vistrel.cfg.bad; defaults in use. ");
    EXPECT_EQ(readFile(v.dir / "vistrel.cfg.bad"), unreadable);
    // The run stopped at the title box, where the defaults are saved with mode 0, so
    // kDefaultSettings would not match here. The absence of IBM is what is checked.
    EXPECT_EQ(v.settings().find("IBM"), std::string::npos) << "the defaults replace it";

    // A byte order mark, as some editors write it, is read past: the user's values stay.
    Vistrel marked;
    // The three bytes are the UTF-8 byte order mark. They are a literal of their own, joined to
    // the line at run time.
    writeFile(marked.dir / "vistrel.cfg", "\xEF\xBB\xBF" + settingsWith("C:\\MINE\\", "IBM"));
    const std::string setup = marked.run("x");
    EXPECT_EQ(dumpText(setup, 8, 43, 3), "IBM");
    EXPECT_FALSE(std::filesystem::exists(marked.dir / "vistrel.cfg.bad"));
    // A row of 80 blanks means no message, so the marked file counts as readable on a later start
    // too.
    EXPECT_EQ(dumpRow(marked.run(""), 25), std::string(80, ' '));
}

TEST(VistrelSetup, AMissingProgramDirectoryIsReportedAndTheProgramGoesOn) {
    Vistrel v;
    // Not even the parents of this directory exist, so nothing can be read from it. run() also
    // checks that the program still ends with status 0.
    const std::string dump = v.run("", {{"VISTREL", (v.dir / "no" / "such" / "dir").string()}});
    EXPECT_EQ(dumpText(dump, 9, 33, 13), "V I S T R E L");
    EXPECT_NE(dumpRow(dump, 25).find_first_not_of(' '), std::string::npos) << "a message on row 25";
    const std::string setup = v.run("x", {{"VISTREL", (v.dir / "no" / "such" / "dir").string()}});
    // The defaults serve from memory when there is no directory to keep them in.
    EXPECT_EQ(dumpText(setup, 8, 43, 2), "GM");
}

TEST(VistrelSetup, TheProgramDirectoryComesFromTheEnvironment) {
    Vistrel v;
    // A folder below the working directory, so files written to the wrong one of the two would be
    // noticed.
    std::filesystem::create_directory(v.dir / "CHARTS");
    // Without a trailing separator one is added.
    v.run("x", {{"VISTREL", (v.dir / "CHARTS").string()}});
    EXPECT_EQ(readFile(v.dir / "CHARTS" / "vistrel.cfg"), kDefaultSettings);
    EXPECT_EQ(readFile(v.dir / "CHARTS" / "vistrel.clr"), kDefaultColours);
    EXPECT_FALSE(std::filesystem::exists(v.dir / "vistrel.cfg"));
}

TEST(VistrelSetup, GoElsewhereMenu) {
    Vistrel v;
    std::string dump = v.run("x{F2}");
    EXPECT_EQ(dumpText(dump, 10, 26, 28), "Select any of the following:");
    EXPECT_EQ(dumpText(dump, 12, 26, 21), "R - Return to Vistrel");
    EXPECT_EQ(dumpText(dump, 15, 26, 20), "A - Autoprint Charts");
    // "x" leaves the menu waiting; "r" returns to the setup screen.
    dump = v.run("x{F2}x");
    EXPECT_EQ(dumpText(dump, 10, 26, 28), "Select any of the following:");
    for (const char* back : {"r", "R", "{Esc}"}) {
        // The q typed after the menu closes goes into the ticker field, and F10 saves it as Q.
        dump = v.run(std::string("x{F2}") + back + "q{F10}");
        EXPECT_EQ(v.settings(), settingsWith("C:\\VSL\\", "Q")) << back;
    }
    // Enter starts the data entry program, as "D" does (it stands beside this program).
    for (const char* start : {"{Enter}", "d"}) {
        dump = v.run(std::string("x{F2}") + start);
        // The dump asked for on the command line shows the data entry program's screen, so the
        // headless run goes on into the program that was started.
        EXPECT_EQ(dumpText(dump, 2, 26, 28), "Lodemar - Data Entry Program") << start;
    }
}

TEST(VistrelSetup, HelpBox) {
    Vistrel v;
    const std::string dump = v.run("x{F1}");
    EXPECT_EQ(dumpText(dump, 3, 7, 34), "Use any of the following commands:");
    EXPECT_EQ(dumpText(dump, 4, 7, 18), "   Cursor up arrow");
    EXPECT_EQ(dumpText(dump, 18, 7, 37), "   <F6> to step daily/weekly/monthly.");
    EXPECT_EQ(dumpText(dump, 19, 7, 27), "   <F10> to create a chart.");
    EXPECT_EQ(dumpText(dump, 20, 7, 59), "   <PgDn>/<PgUp> on a chart to show the next/previous file.");
    EXPECT_EQ(dumpText(dump, 21, 7, 57), "   <F5> to let studies use the days shown or all history.");
    EXPECT_EQ(dumpText(dump, 22, 7, 63), "   <N> in study menu: new pane; <Up>/<Down> in Data: each pane.");
}

TEST(VistrelSetup, F5IsSavedAtOnceAndReadBack) {
    Vistrel v;
    std::string dump = v.run("x{F5}");
    EXPECT_EQ(dumpText(dump, 17, 7, 47), "Studies use all history.  Hit <F5> to change.  ");
    // All history is saved as a tenth value of 1 at the end of the line. Going back to the days
    // shown drops it again, which is why the last check finds the nine default values.
    EXPECT_EQ(v.settings(), "15,1,0,\"C:\\VSL\\\",\"GM\",\"\",\"\",\".VSL\",1,1\r\n");
    dump = v.run("x");
    EXPECT_EQ(dumpText(dump, 17, 7, 47), "Studies use all history.  Hit <F5> to change.  ") << "read back";
    dump = v.run("x{F5}");
    // The texts are compared over the same 47 columns with their trailing blanks, so a leftover
    // from the longer of the two would show.
    EXPECT_EQ(dumpText(dump, 17, 7, 47), "Studies use the days shown. Hit <F5> to change.");
    EXPECT_EQ(v.settings(), kDefaultSettings);
}

TEST(VistrelSetup, DirectoryListingKeepsTheTypedText) {
    Vistrel v;
    std::filesystem::create_directory(v.dir / "DATA");
    // All three files hold the same bytes and differ in name only, so the extension alone keeps
    // GM.OLD off the list.
    for (const char* name : {"GM.VSL", "IBM.VSL", "GM.OLD"}) writeFile(v.dir / "DATA" / name, std::string(26, '\0'));
    writeFile(v.dir / "vistrel.cfg", settingsWith("DATA\\", "GM"));
    // The listing is dumped while it is open, before Esc. There is no AB.VSL to chart, so F10
    // saves the typed ticker and the dump at the end shows the setup screen again.
    const std::string dump = v.run("xab{F3}{text list.txt}{Esc}{F10}");
    const std::string list = readFile(v.dir / "list.txt");
    EXPECT_EQ(dumpText(list, 2, 25, 25), "Files Matching DATA\\*.VSL");
    EXPECT_EQ(dumpText(list, 5, 5, 3), "GM ");
    EXPECT_EQ(dumpText(list, 6, 5, 4), "IBM ");
    EXPECT_EQ(dumpText(list, 7, 5, 3), "   ") << "GM.OLD is not listed";
    EXPECT_EQ(dumpText(list, 16, 20, 40), "  Hit any key to return to main menu ...");
    EXPECT_EQ(v.settings(), settingsWith("DATA\\", "AB"));
    EXPECT_EQ(dumpText(dump, 8, 7, 19), "Stock Ticker Symbol");
}

TEST(VistrelSetup, APickFromTheDirectoryChartsTheFileAsF10WouldWithItsTicker) {
    Vistrel v;
    std::filesystem::create_directory(v.dir / "DATA");
    for (const char* name : {"GOOG.VSL", "MSFT.VSL"})
        std::filesystem::copy_file(testing::sourceDir() / "sample" / name, v.dir / "DATA" / name);
    writeFile(v.dir / "vistrel.cfg", settingsWith("DATA\\", "GM"));
    // The reference: the ticker is typed and charted with F10, and its pixels and settings are
    // kept for comparison with the pick.
    v.run("xmsft{F10}{pixels typed.bin}");
    const std::string typedSettings = v.settings();
    // Puts the settings back, because the run above saved MSFT and the second run has to start
    // from GM as the first did.
    writeFile(v.dir / "vistrel.cfg", settingsWith("DATA\\", "GM"));
    // The bar moves end on MSFT, the second of the two names. The ab typed beforehand has to give
    // way to the name picked, or the settings compared below would hold AB.
    v.run("xab{F3}{Down}{Up}{Down}{Down}{Enter}{pixels picked.bin}");
    EXPECT_EQ(readFile(v.dir / "picked.bin"), readFile(v.dir / "typed.bin"));
    EXPECT_EQ(v.settings(), typedSettings);
    // Esc closes the listing with nothing picked, as before.
    writeFile(v.dir / "vistrel.cfg", settingsWith("DATA\\", "GM"));
    // The bar has been moved onto a name, yet Esc must leave the ticker as it was.
    const std::string dump = v.run("x{F3}{Down}{Esc}");
    EXPECT_EQ(dumpText(dump, 8, 7, 19), "Stock Ticker Symbol");
    EXPECT_EQ(dumpText(dump, 8, 43, 3), "GM ");
}

TEST(VistrelSetup, AClickOnAFieldTakesTheBarThereAndOnANameInTheListingCharts) {
    // Clicks are in pixels, with cells 8 wide and 14 high. So x 60, y 180 falls in column 8, row
    // 13: 60 / 8 is 7 and 180 / 14 is 12, each plus 1.
    Vistrel v;
    // Row 13 (the data path) clicked from the ticker: as Down three times.
    const std::string byKeys = v.run("xab{Down}{Down}{Down}");
    const std::string byMouse = v.run("xab{click 60 180}");
    // Equal dumps also mean that the ab typed before the click is accepted, as it is when Down
    // leaves the field.
    EXPECT_EQ(byMouse, byKeys);
    // The second click, at y 110, falls in row 8 and takes the bar back to the ticker.
    EXPECT_EQ(v.run("x{click 60 180}{click 400 110}"), v.run("x{Down}{Down}{Down}{Up}{Up}{Up}"));
    // Rows that hold no field, and moves, leave the bar where it is.
    EXPECT_EQ(v.run("x{click 60 160}{move 60 180}{click 600 110}"), v.run("x"));

    std::filesystem::create_directory(v.dir / "DATA");
    for (const char* name : {"GOOG.VSL", "MSFT.VSL"})
        std::filesystem::copy_file(testing::sourceDir() / "sample" / name, v.dir / "DATA" / name);
    writeFile(v.dir / "vistrel.cfg", settingsWith("DATA\\", "GM"));
    v.run("xmsft{F10}{pixels typed.bin}");
    writeFile(v.dir / "vistrel.cfg", settingsWith("DATA\\", "GM"));
    // No ticker is typed here, so the chart of MSFT can only come from the click on its name.
    v.run("x{F3}{click 40 77}{pixels clicked.bin}");  // row 6, column 6: the second name
    EXPECT_EQ(readFile(v.dir / "clicked.bin"), readFile(v.dir / "typed.bin"));
}

TEST(VistrelSetup, DataEntryProgramThatCannotBeFoundIsReported) {
    // A copy of the program in a folder of its own, so no data entry program stands beside it.
    Vistrel v;
    const auto program = v.dir / "vistrel";
    std::filesystem::copy_file(vistrelPath(), program);
    // Called directly because run() starts the program at vistrelPath(), not the copy. The message
    // is dumped as soon as it appears, the wait lets it go, and the final x is no choice of the
    // menu, so the menu is still there at the end.
    v.last = runProgramIn(v.dir.path(), program,
                          {"--frontend=headless", "--keys", "x{F2}d{text d.txt}{wait 4}x", "--text-dump", "t.txt"});
    EXPECT_EQ(v.last.exitStatus, 0) << v.last.errorOutput;
    EXPECT_NE(readFile(v.dir / "d.txt").find("Sorry, the data entry program (lodemar) was not found."),
              std::string::npos);
    // Afterwards the menu still waits for a key, and the message is gone.
    const std::string after = readFile(v.dir / "t.txt");
    EXPECT_EQ(dumpText(after, 10, 26, 28), "Select any of the following:");
    EXPECT_EQ(after.find("Sorry"), std::string::npos);
}

TEST(VistrelSetup, BadCommandLinesAndScriptsEndWithStatusTwo) {
    TempDir dir;
    // An unknown key name, a brace left open, a wait beyond what is allowed, an unknown front end
    // and an unknown option.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frontend=headless", "--keys", "{Nope}"},
          std::vector<std::string>{"--frontend=headless", "--keys", "ab{Enter"},
          std::vector<std::string>{"--frontend=headless", "--keys", "x{wait 1e12}{F10}"},
          std::vector<std::string>{"--frontend=nowhere"}, std::vector<std::string>{"--bogus"}}) {
        const ProgramRun run = runProgramIn(dir.path(), vistrelPath(), args);
        EXPECT_EQ(run.exitStatus, 2) << args.back();
        EXPECT_FALSE(run.errorOutput.empty());
        // Some of these scripts begin with good keys. That no settings file appears shows the
        // whole script is checked before its first key is played.
        EXPECT_FALSE(std::filesystem::exists(dir / "vistrel.cfg")) << "nothing runs on a bad command line";
    }
    // Asking for help is no error: the status is 0 and the text goes to standard output, where the
    // refusals above use the error output.
    const ProgramRun help = runProgramIn(dir.path(), vistrelPath(), {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.standardOutput.find("VISTREL_DRIVE_X"), std::string::npos);
}

}  // namespace
}  // namespace vsl::testing
