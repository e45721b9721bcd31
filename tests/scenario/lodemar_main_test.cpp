// The data entry program from its start: the files it writes, the main screen, the ticker
// entry, the help page, the directory and the setup change, run headless as a user would.
#include "tests/scenario/lodemar_support.h"

namespace vsl::testing {
namespace {

const std::string kDefaultSettings = "15,1,0,\"\",\"GM\",\"\",\"\",\".VSL\",1\r\n";
const std::string kEntryColours = "15,1,3,8,14,1,10,4,15,4,4\r\n";  // eleven: the chart program adds the twelfth

TEST(LodemarMain, FirstStartWritesTheDefaultFilesAndDrawsTheMainScreen) {
    Lodemar lodemar;
    const std::string dump = lodemar.run("");
    EXPECT_EQ(lodemar.text("vistrel.cfg"), kDefaultSettings);
    EXPECT_EQ(lodemar.text("vistrel.clr"), kEntryColours);

    const struct {
        int row, column;
        char32_t character;
    } frame[] = {
        {1, 1, U'\u2554'},   {1, 80, U'\u2557'},  {2, 1, U'\u2551'},   {2, 80, U'\u2551'},  {3, 1, U'\u2560'},
        {3, 80, U'\u2563'},  {5, 1, U'\u255F'},   {5, 80, U'\u2562'},  {16, 80, U'\u2551'}, {17, 1, U'\u255F'},
        {17, 21, U'\u252C'}, {17, 61, U'\u252C'}, {17, 80, U'\u2562'}, {18, 21, U'\u2502'}, {24, 61, U'\u2502'},
        {24, 1, U'\u2551'},  {24, 80, U'\u2551'}, {25, 1, U'\u255A'},  {25, 21, U'\u2567'}, {25, 61, U'\u2567'},
        {25, 80, U'\u255D'}, {25, 40, U'\u2550'}, {5, 40, U'\u2500'},  {7, 30, U'\u2500'},  {7, 53, U'\u2500'},
        {7, 54, U' '},
    };
    for (const auto& f : frame) EXPECT_EQ(dumpCell(dump, f.row, f.column), f.character) << f.row << "," << f.column;

    EXPECT_EQ(dumpText(dump, 2, 26, 28), "Lodemar - Data Entry Program");
    EXPECT_EQ(dumpText(dump, 4, 3, 75), " F1 - Help    F2 - Change Setup                                 Esc - Exit ");
    EXPECT_EQ(dumpText(dump, 6, 30, 24), "Ticker Symbol -         ");
    EXPECT_EQ(dumpText(dump, 18, 3, 17), "- Current Setup -");
    EXPECT_EQ(dumpText(dump, 20, 3, 18), "Date: 12/22/26    ");
    EXPECT_EQ(dumpText(dump, 21, 3, 18), "Path:             ");
    EXPECT_EQ(dumpText(dump, 22, 3, 18), "Ext.: .VSL        ");
    for (int row = 18; row <= 24; ++row) EXPECT_EQ(dumpText(dump, row, 22, 39), std::string(39, ' ')) << row;
    EXPECT_EQ(dumpText(dump, 18, 62, 18), " More Commands:   ");
    EXPECT_EQ(dumpText(dump, 20, 62, 18), " <F3> Directory   ");
    EXPECT_EQ(dumpText(dump, 21, 62, 18), " <F7> Kill File   ");
    EXPECT_EQ(dumpText(dump, 22, 62, 18), " <F8> Import CSV  ");
    EXPECT_EQ(dumpText(dump, 23, 62, 18), " <F9> Export CSV  ");
    EXPECT_EQ(dumpText(dump, 24, 62, 18), std::string(18, ' '));
}

TEST(LodemarMain, TheProgramDirectoryComesFromVistrel) {
    Lodemar lodemar;
    std::filesystem::create_directories(lodemar.dir / "drive-c" / "CHARTS");
    lodemar.run("", {{"VISTREL", "C:\\CHARTS"}, {"VISTREL_DRIVE_C", (lodemar.dir / "drive-c").string()}});
    EXPECT_EQ(lodemar.text("drive-c/CHARTS/vistrel.cfg"), kDefaultSettings);
    EXPECT_EQ(lodemar.text("drive-c/CHARTS/vistrel.clr"), kEntryColours);
    EXPECT_FALSE(lodemar.exists("vistrel.cfg"));
}

TEST(LodemarMain, AnUnreadableSettingsFileIsKeptAsBadAndThePanelSaysSo) {
    Lodemar lodemar;
    const std::string unreadable = "15,1,0,\"C:\\MY\rDATA\\\",\"IBM\",\"\",\"\",\".VSL\",1\r\n";
    writeFile(lodemar.dir / "vistrel.cfg", unreadable);
    const std::string dump = lodemar.run("");
    EXPECT_EQ(dumpText(dump, 18, 23, 38), "Unreadable files kept as              ");
    EXPECT_EQ(dumpText(dump, 19, 23, 38), "vistrel.cfg.bad; defaults in use.     ");
    EXPECT_EQ(lodemar.text("vistrel.cfg.bad"), unreadable);
}

TEST(LodemarMain, TickerEntry) {
    const struct {
        const char* keys;
        const char* shown;  // row 6 from column 46
    } cases[] = {
        {"ibm", "IBM     "},         {"abcdefghij", "ABCDEFGH"},  // a ninth character is ignored
        {"#{{}a", "A       "},                                    // "#" (35) and "{" (123) are not taken
        {"{Bksp}", "        "},                                   // Backspace on an empty ticker does nothing
        {"x{Bksp}", "        "},     {"ab{Bksp}c", "AC      "},
        {" a{Up}{F4}b", "AB      "},  // space and keys that are not armed are ignored
        {"g:m\\x", "GMX     "},       // a ticker names a file: no drive, no folder
        {"{Enter}", "        "},      // Enter with an empty ticker does nothing
    };
    Lodemar lodemar;
    for (const auto& c : cases) {
        const std::string dump = lodemar.run(c.keys);
        EXPECT_EQ(dumpText(dump, 6, 46, 8), c.shown) << c.keys;
        EXPECT_EQ(dumpText(dump, 12, 15, 20), std::string(20, ' ')) << c.keys;  // no grid opened
    }
}

TEST(LodemarMain, HelpPageOnItsOwnPage) {
    Lodemar lodemar;
    const std::string dump = lodemar.run("gm{F1}{text help.txt}xab");
    const std::string help = lodemar.text("help.txt");
    EXPECT_EQ(dumpCell(help, 1, 1), U'\u2554');
    EXPECT_EQ(dumpCell(help, 3, 80), U'\u2563');
    EXPECT_EQ(dumpCell(help, 24, 80), U'\u2551');
    EXPECT_EQ(dumpCell(help, 25, 80), U'\u255D');
    const struct {
        int row, column;
        const char* text;
    } lines[] = {
        {2, 31, "Lodemar - Help Menu"},
        {4, 9, "When prompt is visible on screen, the following keys work as shown:"},
        {6, 9, "<F1> - This Help Menu."},
        {7, 9, "<F2> - Change Date, Path, and Data File Extension Settings."},
        {8, 9, "<F3> - View a Directory of the Data Files"},
        {9, 9, "<F4> - Adjust a Data File for a Stock Split."},
        {10, 9, "<F5> - Remove Earliest Data from a File / Shrink the File."},
        {11, 9, "<F7> - Select a file to be deleted."},
        {12, 9, "<F8> - Import a CSV File into a Data File."},
        {13, 9, "<F9> - Export a Data File as a CSV File."},
        {14, 9, "<F10> - Abandon Changes, No Save."},
        {16, 9, "<Esc> - Back up to previous menu, save file if necessary."},
        {18, 9, "Use Up, Down, PgUp, PgDn, Home and End keys to move hilighted bar."},
        {24, 19, "... Hit any key to return to main menu ..."},
    };
    for (const auto& l : lines)
        EXPECT_EQ(dumpText(help, l.row, l.column, static_cast<int>(std::string(l.text).size())), l.text) << l.row;
    // The key that closes the help is forgotten; the ticker typed before stays.
    EXPECT_EQ(dumpText(dump, 6, 30, 24), "Ticker Symbol - GMAB    ");
}

TEST(LodemarMain, DirectoryListsTheDataFilesAndGivesTheScreenBack) {
    Lodemar lodemar;
    lodemar.writePrices("GM.VSL", {priceRecord(100, 1, 2, 1, 2)});
    lodemar.writePrices("MSFT.VSL", {priceRecord(100, 1, 2, 1, 2)});
    lodemar.writePrices("GM.OLD", {priceRecord(100, 1, 2, 1, 2)});
    const std::string dump = lodemar.run("ab{text before.txt}{F3}{text list.txt}x");
    const std::string list = lodemar.text("list.txt");
    EXPECT_EQ(dumpText(list, 2, 25, 20), "Files Matching *.VSL");
    EXPECT_EQ(dumpText(list, 5, 5, 4), "GM  ");
    EXPECT_EQ(dumpText(list, 6, 5, 4), "MSFT");
    EXPECT_EQ(dumpText(list, 7, 5, 4), "    ");
    EXPECT_EQ(dumpText(list, 16, 20, 40), "  Hit any key to return to main menu ...");
    EXPECT_EQ(dump, lodemar.text("before.txt"));
}

TEST(LodemarMain, APickFromTheDirectoryOpensTheFileAsTypingItsTickerWould) {
    Lodemar lodemar;
    lodemar.writePrices("GM.VSL", {priceRecord(100, 1, 2, 1, 2)});
    lodemar.writePrices("MSFT.VSL", {priceRecord(100, 1, 2, 1, 2)});
    const std::string typed = lodemar.run("msft{Enter}{text typed.txt}{Esc}");
    const std::string dump = lodemar.run("ab{F3}{Down}{Down}{text lit.txt}{Enter}{text picked.txt}{Esc}");
    EXPECT_EQ(dumpText(lodemar.text("lit.txt"), 6, 5, 9), "MSFT     ");
    EXPECT_EQ(lodemar.text("picked.txt"), lodemar.text("typed.txt"));
    EXPECT_EQ(dumpText(lodemar.text("picked.txt"), 6, 30, 24), "Ticker Symbol - MSFT    ");
}

struct SetupFiles : Lodemar {
    const std::string settings = "15,1,7,\"\",\"IBM\",\"1\",\"2\",\".VSL\",2\r\n";
    SetupFiles() {
        writeFile(dir / "vistrel.cfg", settings);
        writeFile(dir / "vistrel.clr", "14,2,3,8,14,1,10,4,15,4,4,0\r\n");
    }
};

TEST(LodemarMain, SetupChangeWritesOnlyWhenSomethingWasTyped) {
    SetupFiles files;
    files.run("{F2}{Esc}");
    EXPECT_EQ(files.text("vistrel.cfg"), files.settings);
    files.run("{F2}{Down}{Up}{Enter}{Esc}");
    EXPECT_EQ(files.text("vistrel.cfg"), files.settings);

    // A new path: written with the menu colours of the colour file and the other items as read.
    const std::string dump = files.run("{F2}{Down}c:\\data{Esc}");
    EXPECT_EQ(files.text("vistrel.cfg"), "14,2,7,\"C:\\DATA\\\",\"IBM\",\"1\",\"2\",\".VSL\",2\r\n");
    EXPECT_EQ(dumpText(dump, 21, 3, 14), "Path: C:\\DATA ");  // as typed until the screen is drawn again
    EXPECT_EQ(dumpText(files.run(""), 21, 3, 15), "Path: C:\\DATA\\ ");
}

// The user learns at once that the change will not be remembered, not only after the
// next grid: a folder in the settings file's place cannot be replaced.
TEST(LodemarMain, ASetupChangeThatCannotBeWrittenSaysSoAtOnce) {
    Lodemar lodemar;
    std::filesystem::create_directory(lodemar.dir / "vistrel.cfg");
    lodemar.run("t{Enter}n{text before.txt}{F2}{Down}data{Esc}{text after.txt}");
    EXPECT_EQ(dumpText(lodemar.text("before.txt"), 18, 23, 38), std::string(38, ' '));
    const std::string after = lodemar.text("after.txt");
    EXPECT_EQ(dumpText(after, 18, 23, 38), "Settings not saved: Cannot replace    ");
    EXPECT_EQ(dumpText(after, 21, 3, 10), "Path: DATA");
}

TEST(LodemarMain, SetupChangeKeepsTheChartModeWhateverItIs) {
    // Daily, weekly and monthly, and a number the chart program does not know.
    for (const std::string mode : {"1", "2", "3", "7"}) {
        Lodemar lodemar;
        writeFile(lodemar.dir / "vistrel.cfg", "15,1,0,\"\",\"IBM\",\"\",\"\",\".VSL\"," + mode + "\r\n");
        lodemar.run("{F2}{Down}c:\\data{Esc}");
        EXPECT_EQ(lodemar.text("vistrel.cfg"), "15,1,0,\"C:\\DATA\\\",\"IBM\",\"\",\"\",\".VSL\"," + mode + "\r\n")
            << mode;
    }
}

TEST(LodemarMain, SetupChangeKeepsTheItemsAfterTheNineAsTheyStand) {
    Lodemar lodemar;
    writeFile(lodemar.dir / "vistrel.cfg", "15,1,0,\"\",\"IBM\",\"\",\"\",\".VSL\",1,1, 0,\"later, too\"\r\n");
    lodemar.run("{F2}{Down}c:\\data{Esc}");
    EXPECT_EQ(lodemar.text("vistrel.cfg"),
              "15,1,0,\"C:\\DATA\\\",\"IBM\",\"\",\"\",\".VSL\",1,1, 0,\"later, too\"\r\n");
}

TEST(LodemarMain, SetupChangeMovesBetweenDateAndPathOnly) {
    SetupFiles files;
    files.run("{F2}{pixels date.bin}{Down}{pixels path.bin}{Down}{pixels again.bin}{Enter}{pixels enter.bin}{Esc}");
    const struct {
        const char* dump;
        int highlighted;  // the row whose field has the highlight background
    } steps[] = {{"date.bin", 20}, {"path.bin", 21}, {"again.bin", 20}, {"enter.bin", 20}};
    for (const auto& s : steps) {
        const std::string pixels = files.text(s.dump);
        for (int row = 20; row <= 22; ++row)
            EXPECT_EQ(cellBackground(pixels, row, 12), row == s.highlighted ? 3 : 2) << s.dump << " row " << row;
    }
}

TEST(LodemarMain, SetupDateIsTheProgramsDate) {
    Lodemar lodemar;
    // The date as typed stays on the panel; the next main screen shows the date in force,
    // and a new file starts on it.
    std::string dump = lodemar.run("{F2}01-15-90{Esc}{text typed.txt}new{Enter}y{F10}");
    EXPECT_EQ(dumpText(lodemar.text("typed.txt"), 20, 3, 16), "Date: 01-15-90  ");
    EXPECT_EQ(dumpText(dump, 20, 3, 16), "Date: 01/15/90  ");
    ASSERT_EQ(lodemar.prices("NEW.VSL").size(), 1u);
    EXPECT_EQ(lodemar.prices("NEW.VSL")[0].day, dayOf("01/15/90"));

    // Not a date: refused, the date stays as it was.
    dump = lodemar.run("{F2}13/45/90{Esc}{text refused.txt}old{Enter}y{F10}");
    EXPECT_EQ(dumpText(lodemar.text("refused.txt"), 20, 3, 16), "Date: 12/22/26  ");
    EXPECT_EQ(dumpText(dump, 20, 3, 16), "Date: 12/22/26  ");
    EXPECT_EQ(lodemar.prices("OLD.VSL")[0].day, dayOf("12/22/26"));
    // The empty data path (this directory) stays empty when only the date was changed.
    EXPECT_EQ(lodemar.text("vistrel.cfg"), kDefaultSettings);
}

// The example of --help is in the data entry program's own keys, not the chart program's.
TEST(LodemarMain, HelpShowsAnExampleOfItsOwnKeys) {
    TempDir dir;
    const ProgramRun help = runProgramIn(dir.path(), lodemarPath(), {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.standardOutput.find("lodemar --frontend=headless --keys \"GM{Enter}{text grid.txt}{F10}\""),
              std::string::npos)
        << help.standardOutput;
    EXPECT_EQ(help.standardOutput.find("x{F10}"), std::string::npos);
}

}  // namespace
}  // namespace vsl::testing
