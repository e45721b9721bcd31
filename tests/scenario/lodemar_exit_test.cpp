// The exit menu's four outcomes, and the hand-over to the chart program.
#include <sys/stat.h>

#include "tests/scenario/lodemar_support.h"

namespace vsl::testing {
namespace {

TEST(LodemarExit, MenuAndItsKeys) {
    Lodemar lodemar;
    std::string dump = lodemar.run("gm{Esc}{text menu.txt}{Esc}");
    const std::string menu = lodemar.text("menu.txt");
    EXPECT_EQ(dumpCell(menu, 7, 20), U'\u2554');
    EXPECT_EQ(dumpCell(menu, 7, 61), U'\u2557');
    EXPECT_EQ(dumpCell(menu, 14, 61), U'\u2551');
    EXPECT_EQ(dumpCell(menu, 15, 20), U'\u255A');
    EXPECT_EQ(dumpText(menu, 9, 25, 26), "Hit <Esc> to return to DOS");
    EXPECT_EQ(dumpText(menu, 11, 25, 29), "Hit <Return> to go to Vistrel");
    EXPECT_EQ(dumpText(menu, 13, 25, 32), "Hit <Space> to return to Lodemar");
    EXPECT_EQ(dumpText(menu, 18, 3, 17), "- Current Setup -");  // the main screen around it

    // Esc: the screen cleared but for the closing line.
    EXPECT_EQ(dumpRow(dump, 1), "Lodemar Terminated." + std::string(61, ' '));
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(dumpRow(dump, row), std::string(80, ' ')) << row;

    // Space: the main screen anew, the ticker typed before gone.
    dump = lodemar.run("gm{Esc}{Space}");
    EXPECT_EQ(dumpText(dump, 6, 30, 24), "Ticker Symbol -         ");
    EXPECT_EQ(dumpText(dump, 9, 25, 26), std::string(26, ' '));
    EXPECT_EQ(dumpText(dump, 18, 3, 17), "- Current Setup -");

    // Any other key ends the program at once, without the closing line.
    dump = lodemar.run("{Esc}q{text never.txt}");
    EXPECT_FALSE(lodemar.exists("never.txt"));
    EXPECT_EQ(dumpText(dump, 9, 25, 26), "Hit <Esc> to return to DOS");
}

TEST(LodemarExit, MainScreenKeysWorkOverTheMenuAndItWaitsAgain) {
    const struct {
        const char* label;
        const char* keys;  // after Esc opened the menu; ends with the menu waiting again
        int row, column;   // a text the key's screen showed, in served.txt
        const char* shown;
    } cases[] = {
        {"F1: the help page, any key back", "{F1}{text served.txt}x", 2, 31, "Lodemar - Help Menu"},
        {"F3: the directory, any key back", "{F3}{text served.txt}x", 2, 25, "Files Matching *.VSL"},
        {"F7: the kill box, Esc closes it", "{F7}{text served.txt}{Esc}", 10, 15, "Kill which file? -"},
        {"F7: a file killed from the menu", "{F7}{text served.txt}gm{Enter}", 10, 15, "Kill which file? -"},
        {"F2: the setup panel", "{F2}{text served.txt}{Esc}", 20, 3, "Date: 12/22/26"},
        {"F8: the import box, Esc closes it", "{F8}{text served.txt}{Esc}", 10, 15, "CSV file to import? -"},
        {"F9: the export box, Esc closes it", "{F9}{text served.txt}{Esc}", 10, 15, "Export which ticker? -"},
    };
    for (const auto& c : cases) {
        Lodemar lodemar;
        lodemar.writePrices("GM.VSL", {priceRecord(2558, 1, 2, 1, 2)});
        lodemar.run(std::string("gm{Esc}{text menu.txt}") + c.keys + "{text again.txt}{Esc}");
        EXPECT_EQ(dumpText(lodemar.text("served.txt"), c.row, c.column, static_cast<int>(std::string(c.shown).size())),
                  c.shown)
            << c.label;
        // The menu is whole again and waits: the next Esc still ends the program.
        const std::string again = lodemar.text("again.txt");
        for (int row = 7; row <= 15; ++row)
            EXPECT_EQ(dumpText(again, row, 20, 42), dumpText(lodemar.text("menu.txt"), row, 20, 42)) << c.label << row;
        EXPECT_EQ(dumpRow(lodemar.text("t.txt"), 1), "Lodemar Terminated." + std::string(61, ' ')) << c.label;
    }

    // What the served key did stands: the killed file is gone.
    Lodemar lodemar;
    lodemar.writePrices("GM.VSL", {priceRecord(2558, 1, 2, 1, 2)});
    lodemar.run("{Esc}{F7}gm{Enter}{Esc}");
    EXPECT_FALSE(lodemar.exists("GM.VSL"));
}

TEST(LodemarExit, EnterStartsTheChartProgramOfTheProgramDirectory) {
    Lodemar lodemar;
    const auto folder = lodemar.dir / "drive-c" / "CHARTS";
    std::filesystem::create_directories(folder);
    writeFile(folder / "vistrel", "#!/bin/sh\necho \"$@\" > started.txt\n");
    ::chmod((folder / "vistrel").c_str(), 0755);
    const std::map<std::string, std::string> env = {{"VISTREL", "C:\\CHARTS"},
                                                    {"VISTREL_DRIVE_C", (lodemar.dir / "drive-c").string()}};
    lodemar.run("{Esc}{Enter}next", env);
    std::string arguments = lodemar.text("started.txt");
    EXPECT_NE(arguments.find("--frontend=headless"), std::string::npos) << arguments;
    EXPECT_NE(arguments.find("--keys next"), std::string::npos) << arguments;  // the rest of the script
    EXPECT_EQ(arguments.find("--date"), std::string::npos) << arguments;

    // A date set in the setup is the programs' date: the chart program is given it.
    lodemar.run("{F2}01-15-90{Esc}{Esc}{Enter}", env);
    arguments = lodemar.text("started.txt");
    EXPECT_NE(arguments.find("--date=1990-01-15"), std::string::npos) << arguments;
}

TEST(LodemarExit, NoChartProgramAnywhere) {
    // A copy of the program in a folder without the chart program beside it.
    Lodemar lodemar;
    std::filesystem::create_directory(lodemar.dir / "bin");
    const auto copy = lodemar.dir / "bin" / "lodemar";
    std::filesystem::copy_file(lodemarPath(), copy);
    ::chmod(copy.c_str(), 0755);
    const ProgramRun run = runProgramIn(
        lodemar.dir.path(), copy,
        {"--frontend=headless", "--keys", "{Esc}{Enter}{text sorry.txt}{Space}", "--text-dump", "t.txt", kClock});
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    EXPECT_EQ(dumpText(lodemar.text("sorry.txt"), 14, 25, 29), "Sorry, Vistrel was not found.");
    EXPECT_EQ(dumpText(lodemar.text("sorry.txt"), 11, 25, 29), "Hit <Return> to go to Vistrel");
    // The menu still waits: Space went back to the main screen.
    EXPECT_EQ(dumpText(lodemar.text("t.txt"), 9, 25, 26), std::string(26, ' '));
    EXPECT_EQ(dumpText(lodemar.text("t.txt"), 6, 30, 15), "Ticker Symbol -");
}

}  // namespace
}  // namespace vsl::testing
