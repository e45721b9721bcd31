/*
 * Runs listFiles on a text-mode Machine with scripted keys and checks what a person would have
 * seen. A test writes files into a temporary directory and queues its keys before the call,
 * because the listing takes them while it runs. At the waits for a key, the recording frontend
 * copies the page on show, so pages can be examined after the listing has closed. The result's
 * names, count, picked name and function key are compared next. The caller's screen on page 0 must
 * come back as it was, with its colours, cursor and armed keys.
 */
#include "shared/directory_listing.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

namespace fs = std::filesystem;
using testing::FakeFrontend;
using testing::TempDir;

// What the person saw at each wait for a key: the page shown and its rows.
struct Seen {
    int visiblePage = 0;
    std::vector<std::string> rows;  // rows 1-25 of the shown page, 80 characters each
    std::vector<bool> armed;        // F1..F10
    // Row and column count from 1 and cells are stored row by row: row 5, column 13 is index 4 *
    // 80 + 12 = 332. This depends on wait filling the cells in that order.
    TextCell cellAt(int row, int column) const { return cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)]; }
    std::vector<TextCell> cells;
};

// Stands between the machine and the scripted keys: it copies the screen first and then lets
// FakeFrontend carry out the wait as usual.
class RecordingFrontend : public FakeFrontend {
public:
    void wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) override {
        // Other kinds of wait, and waits with a key already in the queue, are not recorded, so the
        // number of entries tells how often the listing really stopped for a key.
        if (kind == WaitKind::KeyOrDeadline && keys.empty() && machine) {
            Seen seen;
            const Display& d = machine->display();
            seen.visiblePage = d.visiblePage();
            for (int r = 1; r <= kTextRows; ++r) {
                std::string row;
                for (int c = 1; c <= kTextColumns; ++c) {
                    // Codes above 127 may turn negative as char; the expected rows are built with
                    // the same cast, so the two still match.
                    row += static_cast<char>(d.cell(d.visiblePage(), r, c).character);
                    seen.cells.push_back(d.cell(d.visiblePage(), r, c));
                }
                seen.rows.push_back(row);
            }
            for (int k = 1; k <= 10; ++k) seen.armed.push_back(machine->functionKeyArmed(k));
            waitsSeen.push_back(std::move(seen));
        }
        FakeFrontend::wait(keys, deadline, kind);
    }
    // Not owned. It stays null until the fixture sets it, and nothing is recorded while it is
    // null.
    const Machine* machine = nullptr;
    std::vector<Seen> waitsSeen;
};

// Builds a full 80-character row from character codes, so comparing with it checks both edges and
// everything between them.
std::string boxRow(int left, int fill, int right) {
    std::string row(80, static_cast<char>(fill));
    row.front() = static_cast<char>(left);
    row.back() = static_cast<char>(right);
    return row;
}

// The column counts from 1 and includes the left edge, so column 2 is the first place inside the
// frame. The text overwrites as many blanks as it is long, which keeps the row at 80 characters as
// long as the text fits.
std::string framedRow(std::string_view text = {}, int column = 2) {
    std::string row = boxRow(186, ' ', 186);
    row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return row;
}

class ListingTest : public ::testing::Test {
protected:
    // The frontend gets its pointer here in the body, when the machine already exists.
    ListingTest() : machine(frontend) {
        frontend.machine = &machine;
        machine.setTextMode();
        // This directory is what the tests name as C:\VSL\, since the path context takes the
        // temporary directory as its current one.
        fs::create_directories(temp / "C" / "VSL");
        // The caller's screen on page 0, which the listing must leave as it is.
        machine.setColour(14, 3);
        machine.locate(6, 46);
        machine.print("MAIN SCREEN");
        // The cursor is parked away from the printed text, so that expectCallerScreenBack can tell
        // a restored position from one left behind by printing.
        machine.locate(12, 30);
        machine.setFunctionKeysArmed({1, 2, 3, 7}, true);
    }
    PathContext context() const {
        PathContext c;
        c.currentDirectory = temp.path();
        return c;
    }
    // Padding to four digits makes alphabetical order the same as numeric order up to 9999, so a
    // test can work out which name falls in which place.
    void priceFiles(int count) {
        for (int i = 1; i <= count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "T%04d.VSL", i);
            testing::writeFile(temp / "C" / "VSL" / name, "x");
        }
    }
    ListingResult list(ListingMode mode = ListingMode::Show, std::string_view extension = ".VSL") {
        // 15 and 1 are the text and background colours; they show up again in the recorded cells.
        return listFiles(machine, context(), "C:\\VSL\\", extension, 15, 1, mode);
    }
    void expectCallerScreenBack() {
        EXPECT_EQ(machine.display().visiblePage(), 0);
        EXPECT_EQ(machine.display().activePage(), 0);
        EXPECT_EQ(machine.characterAt(6, 46), 'M');
        // MAIN SCREEN has eleven characters from column 46, so its last N stands in column 56. Its
        // colours are checked along with the character.
        EXPECT_EQ(machine.display().cell(0, 6, 56), (TextCell{'N', 14, 3}));
        EXPECT_EQ(machine.cursorRow(), 12);
        EXPECT_EQ(machine.cursorColumn(), 30);
        EXPECT_EQ(machine.foreground(), 14);
        EXPECT_EQ(machine.background(), 3);
        for (int k : {1, 2, 7}) EXPECT_TRUE(machine.functionKeyArmed(k)) << "F" << k;
    }

    TempDir temp;
    // Declared before the machine, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the frontend outlives the machine.
    RecordingFrontend frontend;
    Machine machine;
};

// Nine rows, 5 to 13, times seven columns make 63. Names run down a column first, and columns
// start ten apart, so T0010 heads the second one at column 15.
TEST_F(ListingTest, SixtyThreeNamesFillOnePageInSevenColumns) {
    priceFiles(63);
    frontend.type("x");
    ListingResult result = list();
    EXPECT_EQ(result.count, 63);
    ASSERT_EQ(frontend.waitsSeen.size(), 1u);
    const Seen& page = frontend.waitsSeen[0];
    EXPECT_EQ(page.visiblePage, 2);
    EXPECT_EQ(page.rows[0], boxRow(201, 205, 187));
    EXPECT_EQ(page.rows[1], framedRow("Files Matching C:\\VSL\\*.VSL", 25));
    EXPECT_EQ(page.rows[2], boxRow(204, 205, 185));
    EXPECT_EQ(page.rows[3], framedRow());
    EXPECT_EQ(page.rows[4], framedRow("T0001     T0010     T0019     T0028     T0037     T0046     T0055", 5));
    EXPECT_EQ(page.rows[12], framedRow("T0009     T0018     T0027     T0036     T0045     T0054     T0063", 5));
    EXPECT_EQ(page.rows[13], framedRow());
    EXPECT_EQ(page.rows[14], boxRow(200, 205, 188));
    // Index 19 is column 20, and the prompt starts with two blanks, which puts its H in column 22.
    EXPECT_EQ(page.rows[15].substr(19, 40), "  Hit any key to return to main menu ...");
    EXPECT_EQ(page.cellAt(1, 1), (TextCell{201, 15, 1}));
    EXPECT_EQ(page.cellAt(5, 5), (TextCell{'T', 15, 1}));
    EXPECT_EQ(page.cellAt(16, 22), (TextCell{'H', 15, 0}));
    EXPECT_EQ(page.cellAt(17, 1), (TextCell{' ', 0, 0}));  // cleared in colour 0 on 0
    // The function keys stay armed while names are shown, because an armed one may end the
    // listing.
    for (int k : {1, 2, 7}) EXPECT_TRUE(page.armed[static_cast<std::size_t>(k - 1)]) << "F" << k;
    expectCallerScreenBack();
}

TEST_F(ListingTest, TheSixtyFourthNameIsAloneOnASecondPage) {
    priceFiles(64);
    frontend.type("xy");
    ListingResult result = list();
    EXPECT_EQ(result.count, 64);
    ASSERT_EQ(frontend.waitsSeen.size(), 2u);
    const Seen& first = frontend.waitsSeen[0];
    EXPECT_EQ(first.rows[12].substr(64, 5), "T0063");
    EXPECT_EQ(first.rows[15].substr(24, 34), " Hit any key to see more files ...");
    const Seen& second = frontend.waitsSeen[1];
    EXPECT_EQ(second.rows[4], framedRow("T0064", 5));
    // The rows that held names on the first page must be blank again, not just the first row.
    for (int r = 6; r <= 13; ++r) EXPECT_EQ(second.rows[static_cast<std::size_t>(r - 1)], framedRow()) << r;
    EXPECT_EQ(second.rows[15].substr(19, 40), "  Hit any key to return to main menu ...");
    // The closing prompt starts at column 20 and the one for more files at column 25, so the
    // columns to the left of both are checked for leftovers.
    EXPECT_EQ(second.rows[15].substr(0, 19), std::string(19, ' '));
    expectCallerScreenBack();
}

TEST_F(ListingTest, EscOnTheFirstOfSeveralPagesReturnsAtOnce) {
    priceFiles(200);
    // The three letters after Esc show where reading stopped: they must all still be there, though
    // 200 names would fill four pages.
    frontend.key(Key::ofCharacter(kEsc)).type("zzz");
    ListingResult result = list();
    // The count covers all matching names, including those on pages that were not shown.
    EXPECT_EQ(result.count, 200);
    EXPECT_EQ(frontend.waitsSeen.size(), 1u);
    EXPECT_EQ(frontend.keysLeft(), 3u);
    expectCallerScreenBack();
}

TEST_F(ListingTest, PagesGoOnUntilTheNamesEnd) {
    priceFiles(1000);  // more than any fixed list would hold
    // One key for each page, the last of which closes the listing.
    frontend.type(std::string(16, ' '));
    ListingResult result = list();
    EXPECT_EQ(result.count, 1000);
    ASSERT_EQ(frontend.waitsSeen.size(), 16u);  // 15 full pages and 55 names
    EXPECT_EQ(frontend.waitsSeen[15].rows[4].substr(4, 5), "T0946");
    EXPECT_EQ(frontend.waitsSeen[15].rows[15].substr(19, 40), "  Hit any key to return to main menu ...");
    EXPECT_EQ(result.names.back(), "T1000");
}

TEST_F(ListingTest, OnlyTheExtensionAskedForIsListedWithoutIt) {
    for (const char* name : {"GM.VSL", "GM.OLD", "ibm.vsl"}) testing::writeFile(temp / "C" / "VSL" / name, "x");
    frontend.type("x");
    ListingResult result = list();
    // The extension matches in either case, while the name keeps the case it has on disk.
    EXPECT_EQ(result.names, (std::vector<std::string>{"GM", "ibm"}));
    EXPECT_EQ(frontend.waitsSeen[0].rows[4], framedRow("GM", 5));
    EXPECT_EQ(frontend.waitsSeen[0].rows[5], framedRow("ibm", 5));
}

TEST_F(ListingTest, NothingMatchingShowsTheEmptyPageWithKeysDisarmed) {
    // An empty result is shown even in CollectOnly mode, so one key has to be queued in both
    // rounds.
    for (ListingMode mode : {ListingMode::Show, ListingMode::CollectOnly}) {
        frontend.waitsSeen.clear();
        frontend.type("x");
        ListingResult result = list(mode);
        EXPECT_EQ(result.count, 0);
        ASSERT_EQ(frontend.waitsSeen.size(), 1u);
        const Seen& page = frontend.waitsSeen[0];
        EXPECT_EQ(page.visiblePage, 2);
        EXPECT_EQ(page.rows[9], framedRow("No matching files.", 25));
        EXPECT_EQ(page.rows[15].substr(19, 40), "  Hit any key to return to main menu ...");
        // Unlike a page with names, this one has F1, F2 and F7 disarmed during the wait;
        // expectCallerScreenBack then checks that they are armed again.
        EXPECT_FALSE(page.armed[0]);
        EXPECT_FALSE(page.armed[1]);
        EXPECT_FALSE(page.armed[6]);
        expectCallerScreenBack();
    }
}

TEST_F(ListingTest, CollectOnlyReturnsTheNamesWithoutShowingThem) {
    // Written in reverse order, so the sorted result cannot come from the order of creation.
    for (const char* name : {"GM2.pic", "GM1.pic"}) testing::writeFile(temp / "C" / "VSL" / name, "x");
    ListingResult result = list(ListingMode::CollectOnly, ".pic");
    EXPECT_EQ(result.names, (std::vector<std::string>{"GM1", "GM2"}));
    EXPECT_EQ(result.count, 2);
    EXPECT_TRUE(frontend.waitsSeen.empty());
    // Page 2 is where listings are drawn; a blank first corner shows that no frame was put there.
    EXPECT_EQ(machine.display().cell(2, 1, 1).character, ' ');
    expectCallerScreenBack();
}

TEST_F(ListingTest, AnArmedFunctionKeyEndsTheListingAndIsHandedBack) {
    priceFiles(100);
    for (ScanCode key : {ScanCode::F3, ScanCode::F1}) {
        frontend.waitsSeen.clear();
        frontend.key(key);  // nothing after it: a listing that went on would end the run
        ListingResult result = list();
        ASSERT_TRUE(result.functionKey.has_value());
        EXPECT_EQ(functionKeyNumber(*result.functionKey), key == ScanCode::F3 ? 3 : 1);
        EXPECT_TRUE(result.functionKey->functionKeyEvent);
        // Ending early does not shorten the result: all 100 names were collected before the first
        // page was shown.
        EXPECT_EQ(result.count, 100);
        EXPECT_EQ(frontend.waitsSeen.size(), 1u);
        expectCallerScreenBack();
    }
    // A function key that is not armed is an ordinary key: it turns the page.
    machine.setFunctionKeyArmed(5, false);
    frontend.waitsSeen.clear();
    frontend.key(ScanCode::F5).type("y");
    ListingResult result = list();
    EXPECT_FALSE(result.functionKey.has_value());
    // 100 names make two pages: F5 turns the first, and y closes the second.
    EXPECT_EQ(frontend.waitsSeen.size(), 2u);
}

TEST_F(ListingTest, LongPatternsAndNamesStayInsideTheBox) {
    // The heading would need 88 characters from column 25, far more than the box has left, so it
    // has to be cut before the right edge.
    const std::string deep = "C:\\VSL\\" + std::string(60, 'D') + "\\";
    fs::create_directories(temp / "C" / "VSL" / std::string(60, 'D'));
    testing::writeFile(temp / "C" / "VSL" / std::string(60, 'D') / "AVERYLONGNAME.VSL", "x");
    frontend.type("x");
    listFiles(machine, context(), deep, ".VSL", 15, 1, ListingMode::Show);
    ASSERT_EQ(frontend.waitsSeen.size(), 1u);
    const Seen& page = frontend.waitsSeen[0];
    EXPECT_EQ(page.rows[1].back(), static_cast<char>(186));
    EXPECT_EQ(page.rows[2], boxRow(204, 205, 185));
    // Nine characters of the name are kept. With columns ten apart, that leaves one blank before
    // the next name.
    EXPECT_EQ(page.rows[4], framedRow("AVERYLONG", 5));
}

// The listing with a highlight that may be moved and picked from.
class PickingTest : public ListingTest {
protected:
    ListingResult pick() {
        // The bar is drawn as colour 0 on 7, the pair the tests below look for in the recorded
        // cells.
        return listFiles(machine, context(), "C:\\VSL\\", ".VSL", 15, 1, ListingMode::Pick, ListingHighlight{0, 7});
    }
    static Key scan(ScanCode code) { return Key::ofScan(code); }
};

// The first Down only lights T0001. Two more reach T0003, Up goes back to T0002, and Enter picks
// it, leaving the two letters unread.
TEST_F(PickingTest, NoHighlightUntilUpOrDownAndThenEnterPicksTheHighlightedName) {
    priceFiles(70);
    frontend.key(scan(ScanCode::Down)).key(scan(ScanCode::Down)).key(scan(ScanCode::Down)).key(scan(ScanCode::Up));
    frontend.key(Key::ofCharacter(kEnter)).type("zz");
    const ListingResult result = pick();
    ASSERT_EQ(result.picked, std::optional<std::string>("T0002"));
    EXPECT_FALSE(result.functionKey);
    EXPECT_EQ(frontend.keysLeft(), 2u);
    ASSERT_EQ(frontend.waitsSeen.size(), 5u);
    // Before any arrow the page is the plain listing; then the name's column is a bar.
    EXPECT_EQ(frontend.waitsSeen[0].cellAt(5, 5), (TextCell{'T', 15, 1}));
    EXPECT_EQ(frontend.waitsSeen[1].cellAt(5, 5), (TextCell{'T', 0, 7}));
    // T0001 ends at column 9, but the bar covers the full nine-character width of the slot, up to
    // column 13.
    EXPECT_EQ(frontend.waitsSeen[1].cellAt(5, 13), (TextCell{' ', 0, 7}));
    // When the bar moves on, the name it leaves must get its normal colours back.
    EXPECT_EQ(frontend.waitsSeen[2].cellAt(5, 5), (TextCell{'T', 15, 1}));
    EXPECT_EQ(frontend.waitsSeen[2].cellAt(6, 5), (TextCell{'T', 0, 7}));
    EXPECT_EQ(frontend.waitsSeen[4].cellAt(6, 9), (TextCell{'2', 0, 7}));
    expectCallerScreenBack();
}

TEST_F(PickingTest, PagesTurnByPgDnAndPgUpAndByTheArrowsAtTheirEdges) {
    // The second page holds just seven names, T0064 to T0070, so moving past the last name can be
    // tested there.
    priceFiles(70);
    struct Case {
        // The last key of a case must close the listing, since no other key follows it.
        std::vector<Key> keys;
        std::optional<std::string> picked;
        std::string firstNameShownLast;  // at row 5, column 5 of the last page shown
    };
    const Key down = scan(ScanCode::Down);
    const Key up = scan(ScanCode::Up);
    const Key pgDn = scan(ScanCode::PgDn);
    const Key pgUp = scan(ScanCode::PgUp);
    const Key enter = Key::ofCharacter(kEnter);
    const Key esc = Key::ofCharacter(kEsc);
    const Case cases[] = {
        {{pgDn, esc}, std::nullopt, "T0064"},           // no highlight: the page only
        {{pgDn, pgDn, esc}, std::nullopt, "T0064"},     // no page past the last
        {{pgUp, esc}, std::nullopt, "T0001"},           // none before the first
        {{down, down, pgDn, enter}, "T0065", "T0064"},  // the same place on the next page
        {{down, pgDn, pgUp, down, enter}, "T0002", "T0001"},
        {{down, up, up, enter}, "T0001", "T0001"},  // nothing above the first name
        {{pgDn, down, down, down, down, down, down, down, down, enter}, "T0070", "T0064"},
        {{pgDn, down, up, enter}, "T0063", "T0001"},               // Up from a page's first name
        {{down, Key::ofCharacter(' '), enter}, "T0064", "T0064"},  // an ordinary key still turns the page
        {{pgDn, Key::ofCharacter('x')}, std::nullopt, "T0064"},    // and closes after the last page
        {{enter, enter}, std::nullopt, "T0064"},                   // Enter with nothing lit: as any key
    };
    for (const Case& c : cases) {
        frontend.waitsSeen.clear();
        for (const Key& key : c.keys) frontend.key(key);
        const ListingResult result = pick();
        EXPECT_EQ(result.picked, c.picked) << "case ending " << c.firstNameShownLast;
        ASSERT_FALSE(frontend.waitsSeen.empty());
        EXPECT_EQ(frontend.waitsSeen.back().rows[4].substr(4, 5), c.firstNameShownLast);
        // With the keys used up exactly, a case that closed too early is caught even if the page
        // and the pick look right.
        EXPECT_EQ(frontend.keysLeft(), 0u);
        expectCallerScreenBack();
    }
}

TEST_F(PickingTest, ShowModeTakesTheArrowsAsAnyKey) {
    priceFiles(70);
    // Down turns to the second page and Enter closes it, so nothing is picked although both keys
    // have a meaning in Pick mode.
    frontend.key(scan(ScanCode::Down)).key(Key::ofCharacter(kEnter));
    const ListingResult result = list();
    EXPECT_FALSE(result.picked);
    EXPECT_EQ(frontend.waitsSeen.size(), 2u);
    EXPECT_EQ(frontend.waitsSeen[1].rows[4].substr(4, 5), "T0064");
}

TEST_F(PickingTest, AClickOnANamePicksItAndTheMouseTurnsNoPage) {
    priceFiles(70);
    // Row 6, column 15 is the second name of the second column: T0011. Pixels: x 8 per
    // column, y 14 per row, from 0.
    const auto at = [](MouseAction action, int row, int column) {
        // The added 3 and 7 aim inside the character cell instead of at its edge: row 6, column 15
        // becomes x 115, y 77.
        return Key::ofMouse(action, (column - 1) * 8 + 3, (row - 1) * 14 + 7);
    };
    // None of these may pick: a move over a name, a press in the blank column 14, and a press in
    // row 14 below the names.
    frontend.key(at(MouseAction::Move, 6, 15)).key(at(MouseAction::Press, 5, 14)).key(at(MouseAction::Press, 14, 5));
    // A release over T0011 is ignored too; the press at the same place is what picks it, with no
    // highlight needed beforehand.
    frontend.key(at(MouseAction::Release, 6, 15)).key(at(MouseAction::Press, 6, 15));
    EXPECT_EQ(pick().picked, std::optional<std::string>("T0011"));
    EXPECT_EQ(frontend.waitsSeen.size(), 5u) << "one page, waiting on through the mouse events";
    // The blank between columns and the rows under the names pick nothing; on the second
    // page the first name is T0064, the slots past the last name are empty.
    frontend.waitsSeen.clear();
    // On the second page, row 5, column 15 would be the tenth name, but there are only seven, so
    // that click does nothing.
    frontend.key(ScanCode::PgDn).key(at(MouseAction::Press, 5, 15)).key(at(MouseAction::Press, 5, 5));
    EXPECT_EQ(pick().picked, std::optional<std::string>("T0064"));
    // In Show mode the mouse is nobody's: a click there is dropped, and the key turns the page.
    frontend.waitsSeen.clear();
    // After the dropped click, x turns to the second page and y closes it, which uses up the
    // queue.
    frontend.key(at(MouseAction::Press, 5, 5)).type("xy");
    EXPECT_FALSE(list().picked);
    EXPECT_EQ(frontend.waitsSeen.back().rows[4].substr(4, 5), "T0064");
    EXPECT_EQ(frontend.keysLeft(), 0u);
}
}  // namespace
}  // namespace vsl
