// The colour selection menu: its screen, the keys and their wrap-arounds, the file it
// writes and the restart it ends with.
#include "chart/output/colour_menu.h"

#include <gtest/gtest.h>

#include "tests/output/output_test_support.h"

namespace vsl::chart::testing {
namespace {

using vsl::testing::readFile;
using vsl::testing::writeFile;

// Runs the colour menu with scripted keys on the fake frontend and judges it by the cells on the
// display, the contents of vistrel.clr and the way selectColours ends. The file and the keys are
// set up before the call, because the menu takes both in while it runs. A script with Esc returns
// Screen::Startup; one without it runs out of keys and throws RunEnded, which leaves the menu on
// the display to be examined.
const Key kUp = Key::ofScan(ScanCode::Up);
const Key kDown = Key::ofScan(ScanCode::Down);
const Key kEscape = Key::ofCharacter(kEsc);

Key character(char c) { return Key::ofCharacter(static_cast<std::uint8_t>(c)); }

// Takes the foreground at column 30 of rows 8 to 19, top to bottom, so the result compares
// directly with the order of the numbers in the file.
std::vector<int> sampleColours(const Machine& machine) {
    std::vector<int> colours;
    for (int row = 8; row <= 19; ++row) colours.push_back(machine.display().shownCell(row, 30).foreground);
    return colours;
}

// Gives the row of a single arrow at column 40, 0 when there is none and -1 when there are
// several, so an arrow left behind by a move fails just as a lost one does.
int pointerRow(const Machine& machine) {
    int found = 0;
    for (int row = 1; row <= 25; ++row)
        if (shownText(machine, row, 40, 3) == "<--") found = found ? -1 : row;
    return found;
}

TEST(ColourMenu, TheScreenShowsEveryColourBesideItsLabel) {
    OutputBench bench;
    writeFile(bench.dir / "vistrel.clr", "1,2,3,4,5,6,7,8,9,10,11,12\r\n");
    EXPECT_THROW(selectColours(bench.machine, bench.state), RunEnded);  // waiting for a key
    const Machine& m = bench.machine;
    EXPECT_EQ(shownText(m, 2, 5, 33), "     Vistrel Color Selection Menu");
    EXPECT_EQ(shownText(m, 5, 3, 52), "Use Cursor Keys to move pointer to desired location.");
    EXPECT_EQ(shownText(m, 6, 3, 51), "Hit Plus (+) or Minus (-) key to toggle new colors.");
    EXPECT_EQ(shownText(m, 21, 3, 40), "..... Hit <Esc> to exit to Vistrel .....");
    for (std::size_t k = 0; k < kColourLabels.size(); ++k) {
        const int row = 8 + static_cast<int>(k);
        EXPECT_EQ(shownText(m, row, 10, static_cast<int>(std::string(kColourLabels[k]).size())), kColourLabels[k]);
        EXPECT_EQ(m.display().shownCell(row, 10).foreground, 15);
        // Eight solid blocks fill columns 30 to 37; the blank at column 38 catches a sample drawn
        // too wide.
        EXPECT_EQ(shownText(m, row, 30, 9), std::string(8, '\xDB') + " ") << row;
    }
    EXPECT_EQ(sampleColours(m), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(pointerRow(m), 8);
}

// Rows wrap between 8 and 19, colours between 0 and 15. Down and two minuses leave the pointer on
// row 9 and take the second colour from 1 through 0 to 15; up then down goes 8, 19, 8, so the plus
// there turns the first colour from 15 to 0.
TEST(ColourMenu, KeysStepColoursAndMoveThePointerWithWrapAround) {
    const struct {
        const char* label;
        std::vector<Key> keys;
        std::vector<int> colours;
        int pointer;
    } cases[] = {
        {"plus on 15 gives 0", {character('+')}, {0, 1, 3, 8, 14, 1, 10, 4, 15, 4, 4, 0}, 8},
        {"minus on 1 gives 0, minus on 0 gives 15",
         {kDown, character('-'), character('-')},
         {15, 15, 3, 8, 14, 1, 10, 4, 15, 4, 4, 0},
         9},
        {"up on the first entry goes to Chart Background",
         {kUp, character('-')},
         {15, 1, 3, 8, 14, 1, 10, 4, 15, 4, 4, 15},
         19},
        {"down on the last goes to Main Menu Text",
         {kUp, kDown, character('+')},
         {0, 1, 3, 8, 14, 1, 10, 4, 15, 4, 4, 0},
         8},
        {"letters, digits and other keys change nothing",
         {character('x'), character('5'), character('\r'), Key::ofScan(ScanCode::Left), Key::ofScan(ScanCode::F1)},
         {15, 1, 3, 8, 14, 1, 10, 4, 15, 4, 4, 0},
         8},
        {"sixteen steps come round to the same colour",
         std::vector<Key>(16, character('+')),
         {15, 1, 3, 8, 14, 1, 10, 4, 15, 4, 4, 0},
         8},
    };
    for (const auto& c : cases) {
        OutputBench bench;
        writeFile(bench.dir / "vistrel.clr", "15,1,3,8,14,1,10,4,15,4,4,0\r\n");
        for (const Key& key : c.keys) bench.frontend.key(key);
        EXPECT_THROW(selectColours(bench.machine, bench.state), RunEnded) << c.label;
        EXPECT_EQ(sampleColours(bench.machine), c.colours) << c.label;
        EXPECT_EQ(pointerRow(bench.machine), c.pointer) << c.label;
        // Esc then writes them.
        OutputBench written;
        writeFile(written.dir / "vistrel.clr", "15,1,3,8,14,1,10,4,15,4,4,0\r\n");
        // The same keys again on a new bench, since the first run ended before an Esc could save
        // anything.
        for (const Key& key : c.keys) written.frontend.key(key);
        written.frontend.key(kEscape);
        EXPECT_EQ(selectColours(written.machine, written.state), Screen::Startup) << c.label;
        std::string line;
        for (int colour : c.colours) {
            if (!line.empty()) line += ',';
            line += std::to_string(colour);
        }
        EXPECT_EQ(readFile(written.dir / "vistrel.clr"), line + "\r\n") << c.label;
    }
}

TEST(ColourMenu, EscWithoutChangesStillRewritesTheFile) {
    OutputBench bench;
    writeFile(bench.dir / "vistrel.clr", "1,2,3,4,5,6,7,8,9,10,11,12\n");  // LF alone reads as well
    bench.frontend.key(kEscape);
    EXPECT_EQ(selectColours(bench.machine, bench.state), Screen::Startup);
    // The input had LF alone, so the CR here proves that the file was written again.
    EXPECT_EQ(readFile(bench.dir / "vistrel.clr"), "1,2,3,4,5,6,7,8,9,10,11,12\r\n");
}

TEST(ColourMenu, AMissingOrDamagedFileOpensWithTheDefaults) {
    // An empty string makes an empty file, nullptr makes none. The list type is spelled out
    // because string literals mixed with nullptr give no single type to deduce.
    for (const char* contents :
         std::initializer_list<const char*>{"", "1,2,3", "a,b,c,d,e,f,g,h,i,j,k,l\r\n", nullptr}) {
        OutputBench bench;
        if (contents) writeFile(bench.dir / "vistrel.clr", contents);
        bench.frontend.key(kUp);  // a sample of colour 0 (Chart Background) is there, black on black
        EXPECT_THROW(selectColours(bench.machine, bench.state), RunEnded);
        EXPECT_EQ(sampleColours(bench.machine), (std::vector<int>{15, 1, 3, 8, 14, 1, 10, 4, 15, 4, 4, 0}));
        EXPECT_EQ(bench.machine.display().shownCell(19, 30).background, 0);
        // The repair was written at once, before any key.
        EXPECT_EQ(readFile(bench.dir / "vistrel.clr"), "15,1,3,8,14,1,10,4,15,4,4,0\r\n");
    }
}

TEST(ColourMenu, AFolderThatCannotBeWrittenIsReportedAndTheProgramStartsOver) {
    OutputBench bench;
    bench.state.configDir = (bench.dir / "missing").string() + "/";
    bench.frontend.type("+").key(kEscape);
    // A failed save does not hold the user in the menu: Esc still leads to Startup, with one beep
    // for the whole run.
    EXPECT_EQ(selectColours(bench.machine, bench.state), Screen::Startup);
    EXPECT_EQ(bench.machine.beepCount(), 1);
    EXPECT_EQ(shownText(bench.machine, 23, 3, 18), "Colors not saved: ");
    EXPECT_FALSE(std::filesystem::exists(bench.dir / "missing"));
}

}  // namespace
}  // namespace vsl::chart::testing
