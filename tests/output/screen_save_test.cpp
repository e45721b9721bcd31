// The screen save and autoprint in one machine: the files a save writes, the name rules,
// the pages autoprint prints from them, its questions, waits and ways out.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <random>

#include "chart/output/autoprint.h"
#include "chart/output/picture_file.h"
#include "chart/output/screen_save.h"
#include "chart/output/title_line.h"
#include "chart/shell/setup_screen.h"
#include "shared/services/paper_ink.h"
#include "shared/services/printer_pdf.h"
#include "tests/output/output_test_support.h"
#include "tests/output/pdf_check.h"

namespace vsl::chart::testing {
namespace {

using vsl::testing::readFile;
using vsl::testing::writeFile;

// Matches the extension exactly, so "odd.PIC" and "keep.txt" are left out and need their own
// checks. The names are sorted because a directory iterator gives no fixed order.
std::vector<std::string> picFiles(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().extension() == ".pic") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The same seed gives the same picture and another seed a different one, so a test can tell an old
// save from a new one. The mask with 15 keeps each pixel within the colours 0 to 15.
void fillRandom(Machine& machine, unsigned seed) {
    std::mt19937 random(seed);
    machine.setGraphicsMode();
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) machine.plotPixel(x, y, static_cast<int>(random() & 15));
}

// A saved screen written straight to its files: strip k filled with colours[k].
void writeScreen(const TempDir& dir, const std::string& name, std::array<int, 4> colours,
                 std::array<bool, 4> present = {true, true, true, true}) {
    for (std::size_t k = 0; k < 4; ++k) {
        // A strip that is not present gets no file at all, not an empty one, which is how the
        // tests build an incomplete screen.
        if (!present[k]) continue;
        const PictureStrip& strip = kPictureStrips[k];
        // One byte for each pixel, 640 to a row; the row count comes from the strip table, so the
        // strips need not be of equal height.
        PixelBlock block{640, strip.rows,
                         std::vector<std::uint8_t>(640 * static_cast<std::size_t>(strip.rows),
                                                   static_cast<std::uint8_t>(colours[k]))};
        const auto bytes = pictureFileBytes(block);
        writeFile(dir / (name + std::to_string(strip.number) + ".pic"), std::string(bytes.begin(), bytes.end()));
    }
}

// The colour of each strip of a dump (its first pixel), or -1 when the strip is not one colour.
std::array<int, 4> stripColours(const RecordedDump& dump) {
    std::array<int, 4> colours{};
    for (std::size_t k = 0; k < 4; ++k) {
        const PictureStrip& strip = kPictureStrips[k];
        // The frame is taken as rows of 640 bytes without gaps, so strip k starts at firstRow *
        // 640 and ends rows * 640 bytes later.
        const auto begin = dump.frame.begin() + strip.firstRow * 640;
        const auto end = begin + strip.rows * 640;
        const std::uint8_t first = *begin;
        // Every pixel is compared with the first, so a strip that is shifted or partly drawn over
        // gives -1 and not a colour that happens to match.
        colours[k] = std::all_of(begin, end, [&](std::uint8_t p) { return p == first; }) ? first : -1;
    }
    return colours;
}

// The cast keeps a character above 0x7F from turning negative where char is signed.
Key character(char c) { return Key::ofCharacter(static_cast<std::uint8_t>(c)); }

TEST(ScreenSave, NamesAndTheFilesTheyMake) {
    // A name is cut before it is judged: "gm12" loses its digits and becomes GM, while "99" loses
    // everything and falls back to the ticker AAPL, as an empty entry does. In the fifth case
    // "..", "..\x" and "C:A" are each refused with a beep, which makes three, and Esc then ends
    // the prompt.
    const struct {
        const char* label;
        std::string keys;
        std::vector<std::string> files;
        int beeps;
    } cases[] = {
        {"trailing digits removed", "gm12\r", {"GM1.pic", "GM2.pic", "GM3.pic", "GM4.pic"}, 0},
        {"only digits: the ticker", "99\r", {"AAPL1.pic", "AAPL2.pic", "AAPL3.pic", "AAPL4.pic"}, 0},
        {"nothing typed: the ticker", "\r", {"AAPL1.pic", "AAPL2.pic", "AAPL3.pic", "AAPL4.pic"}, 0},
        {"Esc writes nothing", "ab\x1b", {}, 0},
        {"a name leaving the folder is asked again", "..\r..\\x\rC:A\r\x1b", {}, 3},
        {"then a good one is taken", "a/b\rok\r", {"OK1.pic", "OK2.pic", "OK3.pic", "OK4.pic"}, 1},
    };
    for (const auto& c : cases) {
        // A fresh bench for each case, so that the files and the beeps counted belong to that case
        // alone.
        OutputBench bench;
        fillRandom(bench.machine, 1);
        bench.frontend.type(c.keys);
        saveScreen(bench.machine, bench.state);
        EXPECT_EQ(picFiles(bench.dir), c.files) << c.label;
        for (const auto& file : c.files) EXPECT_EQ(std::filesystem::file_size(bench.dir / file), 29007u) << file;
        EXPECT_EQ(bench.machine.beepCount(), c.beeps) << c.label;
        // The prompt's row is blank afterwards whether the screen was saved or Esc was pressed.
        EXPECT_EQ(shownText(bench.machine, 1, 1, 79), std::string(79, ' ')) << c.label << ": row 1 wiped";
    }
}

TEST(ScreenSave, ThePromptSuggestsTheTickerInRed) {
    OutputBench bench;
    bench.machine.setGraphicsMode();
    // No key was typed, so the prompt runs out of input and RunEnded leaves the screen as it stood
    // while waiting. That makes the open prompt itself open to checking.
    EXPECT_THROW(saveScreen(bench.machine, bench.state), RunEnded);  // stopped at the prompt
    EXPECT_EQ(shownText(bench.machine, 1, 15, 41), "Enter a name for saving this screen: AAPL");
    // The prompt is 37 characters from column 15, so it ends at column 51 and the suggested ticker
    // starts at column 52. The two cells checked are the first of each part: white 15 and red 4.
    EXPECT_EQ(bench.machine.display().graphicsTextCell(1, 15).foreground, 15);
    EXPECT_EQ(bench.machine.display().graphicsTextCell(1, 52).foreground, 4);
}

TEST(ScreenSave, ARefusedNameSaysWhyOnRowTwoWhileThePromptIsOpenAgain) {
    // Each of these names holds a character that is neither a letter nor a digit: a dot, a slash,
    // a colon or a star.
    for (const std::string name : {"../x", "a.b", "c:x", "a*"}) {
        OutputBench bench;
        bench.machine.setGraphicsMode();
        bench.frontend.type(name + "\r");
        // The Enter ends the refused name, the prompt opens again, and with no keys left the run
        // ends there. A refusal that returned to the caller would not throw.
        EXPECT_THROW(saveScreen(bench.machine, bench.state), RunEnded) << name;  // waiting at the prompt again
        EXPECT_EQ(shownText(bench.machine, 2, 1, 43), "A picture name is letters and digits only. ") << name;
        EXPECT_EQ(shownText(bench.machine, 1, 15, 37), "Enter a name for saving this screen: ") << name;
        EXPECT_EQ(bench.machine.beepCount(), 1) << name;
    }
    // Once a name is taken, or the prompt left, the reason goes with it.
    for (const std::string keys : {"../x\rok\r", "../x\r\x1b"}) {
        // The first key string goes on to a good name, the second leaves with Esc; both return
        // normally, so row 2 is read after the prompt has closed.
        OutputBench bench;
        bench.machine.setGraphicsMode();
        bench.frontend.type(keys);
        saveScreen(bench.machine, bench.state);
        EXPECT_EQ(shownText(bench.machine, 2, 1, 79), std::string(79, ' ')) << keys;
    }
}

TEST(ScreenSave, SavingAgainReplacesThePicture) {
    OutputBench bench;
    fillRandom(bench.machine, 1);
    // One Enter for each of the two saves, so both take the ticker as their name and write the
    // same four files.
    bench.frontend.type("\r\r");
    saveScreen(bench.machine, bench.state);
    const std::string first = readFile(bench.dir / "AAPL3.pic");
    fillRandom(bench.machine, 2);
    saveScreen(bench.machine, bench.state);
    // Still four files: the second save goes over the first and makes no further names. The
    // changed bytes of strip 3 then show that the new picture was really written.
    EXPECT_EQ(picFiles(bench.dir).size(), 4u);
    EXPECT_NE(readFile(bench.dir / "AAPL3.pic"), first);
}

TEST(ScreenSave, AFolderThatCannotBeWrittenLeavesNoPartOfThePicture) {
    OutputBench bench;
    // The folder named here does not exist, so the save has nowhere to write.
    bench.state.configDir = (bench.dir / "missing").string() + "/";
    fillRandom(bench.machine, 1);
    bench.frontend.type("\r");
    // The failure is reported by a beep and a normal return, not by an exception, and the missing
    // folder is not created on the way.
    saveScreen(bench.machine, bench.state);
    EXPECT_EQ(bench.machine.beepCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(bench.dir / "missing"));
}

// A small file system of its own, mounted for one test (which needs root to mount it).
class SmallFileSystem {
public:
    // The constructor does not throw when the mount is refused; it leaves mounted() false and the
    // cause in reason(), so that the test can skip instead of failing.
    explicit SmallFileSystem(const std::filesystem::path& folder, const char* size) : folder_(folder) {
        std::filesystem::create_directories(folder);
        const std::string options = std::string("size=") + size;
        if (::geteuid() != 0) {
            reason_ = "mounting a small file system needs root";
        } else if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            reason_ = std::string("cannot mount a small file system: ") + std::strerror(errno);
        } else {
            mounted_ = true;
        }
    }
    // MNT_DETACH takes the file system out of the tree at once, even if something still holds a
    // file in it open. Nothing is unmounted when the mount did not succeed, since the folder is
    // then an ordinary one.
    ~SmallFileSystem() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time, so copying is ruled out.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    // Set only when the mount did not succeed; empty otherwise.
    std::string reason_;
};

// The size is 50 pages of 4096 bytes. The first save takes 4 * 8 = 32 and the filler 15, which
// leaves at most 3, while a new strip needs 8. The second save therefore cannot write even one new
// strip beside the old ones.
TEST(ScreenSave, AFullDiskKeepsTheEarlierSaveOfTheSameName) {
    OutputBench bench;
    const std::filesystem::path folder = bench.dir / "small";
    // Room for one saved screen (four files of 29,007 bytes, eight pages each) and a little more.
    SmallFileSystem disk(folder, "200k");
    // The disk is declared after the bench and so destroyed before it: the file system is
    // unmounted before the bench's folder goes.
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    bench.state.configDir = folder.string() + "/";
    fillRandom(bench.machine, 1);
    bench.frontend.type("\r\r");
    saveScreen(bench.machine, bench.state);
    std::array<std::string, 4> first;
    for (std::size_t k = 0; k < 4; ++k) first[k] = readFile(folder / ("AAPL" + std::to_string(k + 1) + ".pic"));
    // Makes sure the first save was complete; otherwise the comparison below could pass on files
    // that were never written in full.
    ASSERT_EQ(first[3].size(), 29007u);
    // The disk nearly full: less room left than one strip takes.
    writeFile(folder / "filler", std::string(15 * 4096, 'f'));

    // A different picture under the same name, so that a strip replaced by the failed save would
    // show as changed bytes.
    fillRandom(bench.machine, 2);
    saveScreen(bench.machine, bench.state);
    EXPECT_EQ(bench.machine.beepCount(), 1);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(readFile(folder / ("AAPL" + std::to_string(k + 1) + ".pic")), first[k]) << "strip " << k + 1;
    // Lists every entry and not just the .pic files, because a temporary file could carry another
    // extension.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AAPL1.pic", "AAPL2.pic", "AAPL3.pic", "AAPL4.pic", "filler"}))
        << "no new file and no temporary left";
}

TEST(ScreenSave, AutoprintPutsBackTheSavedScreenPixelForPixel) {
    OutputBench bench;
    fillRandom(bench.machine, 3);
    bench.frontend.type("\r");
    // The save leaves row 1 blank, whereas the picture in the files has the title line there. The
    // title is therefore printed again before the frame is copied for comparison.
    saveScreen(bench.machine, bench.state);
    // The screen as it was saved: the title line of that moment on row 1.
    printTitleLine(bench.machine);
    const std::vector<std::uint8_t> saved = bench.machine.display().frame();

    // Leaves the graphics screen, so the picture dumped later has to come from the files and not
    // from what was still showing.
    bench.machine.setTextMode();
    // The first n declines the deletion, the second the form feeds.
    bench.frontend.type("nn");
    EXPECT_FALSE(autoprint(bench.machine, bench.state).deleteWanted);
    ASSERT_EQ(bench.printed.dumps.size(), 1u);
    EXPECT_TRUE(bench.printed.dumps[0].frame == saved);
    EXPECT_EQ(bench.printed.bytes, "") << "no form feeds asked for";
    EXPECT_EQ(bench.machine.display().mode(), ScreenMode::Text);
    EXPECT_EQ(picFiles(bench.dir).size(), 4u);
}

// Strips are grouped by the name before the digit, not by counting four at a time: after AA1, AA2
// and AA4 the next name BB1 opens a new page and AA keeps its gap. A strip number already filled
// also opens a page, so aa1 and AA1, equal apart from letter case, make two.
TEST(Autoprint, PagesOfAListOfNames) {
    const struct {
        const char* label;
        std::vector<std::string> names;
        std::vector<std::string> pages;  // "s1,s2,s3,s4" with "-" for a missing strip, or "stray:NAME"
    } cases[] = {
        {"two whole screens",
         {"AA1", "AA2", "AA3", "AA4", "BB1", "BB2", "BB3", "BB4"},
         {"AA1,AA2,AA3,AA4", "BB1,BB2,BB3,BB4"}},
        {"an incomplete screen keeps the next one whole",
         {"AA1", "AA2", "AA4", "BB1", "BB2", "BB3", "BB4"},
         {"AA1,AA2,-,AA4", "BB1,BB2,BB3,BB4"}},
        {"strips found out of order", {"AA3", "AA1"}, {"AA1,-,AA3,-"}},
        {"a name without a strip number", {"NOTES", "AA1"}, {"stray:NOTES", "AA1,-,-,-"}},
        {"strip numbers beyond 4", {"AA5", "AA0"}, {"stray:AA5", "stray:AA0"}},
        {"letter case aside", {"aa1", "AA2"}, {"aa1,AA2,-,-"}},
        {"the same strip twice", {"aa1", "AA1"}, {"aa1,-,-,-", "AA1,-,-,-"}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> pages;
        for (const PicturePage& page : picturePages(c.names)) {
            // A page with a stray name stands for one file that fits no screen, so its strips are
            // not looked at.
            if (!page.stray.empty()) {
                pages.push_back("stray:" + page.stray);
                continue;
            }
            std::string text;
            // A missing strip adds "-", so the text is empty only before the first strip and the
            // comma comes out right: AA1, AA2, nothing, AA4 gives "AA1,AA2,-,AA4".
            for (const auto& strip : page.strips) text += (text.empty() ? "" : ",") + (strip.empty() ? "-" : strip);
            pages.push_back(text);
        }
        EXPECT_EQ(pages, c.pages) << c.label;
    }
}

TEST(Autoprint, EverySavedScreenIsAPageWithFormFeedsWhenAskedFor) {
    OutputBench bench;
    // Eight different colours, so a strip drawn in the wrong place or on the wrong page cannot go
    // unnoticed.
    writeScreen(bench.dir, "AA", {1, 2, 3, 4});
    writeScreen(bench.dir, "BB", {9, 10, 11, 12});
    bench.frontend.type("\rY");  // Enter is yes to the deletion; form feeds
    EXPECT_TRUE(autoprint(bench.machine, bench.state).deleteWanted);
    ASSERT_EQ(bench.printed.dumps.size(), 2u);
    EXPECT_EQ(stripColours(bench.printed.dumps[0]), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(stripColours(bench.printed.dumps[1]), (std::array<int, 4>{9, 10, 11, 12}));
    // After each dump: an empty line, then a form feed with a line end.
    EXPECT_EQ(bench.printed.bytes, "\r\n\x0c\r\n\r\n\x0c\r\n");
    EXPECT_EQ(bench.printed.documents, 1) << "the whole run is one document";
    // Each page waited its 20 seconds for the printer.
    EXPECT_NEAR(bench.printed.dumps[1].atSeconds - bench.printed.dumps[0].atSeconds, 20, 0.01);
    EXPECT_EQ(picFiles(bench.dir).size(), 8u) << "deleting is the caller's part";
}

TEST(Autoprint, TheWholeRunIsOnePdfOfOnePagePerScreen) {
    if (!vsl::testing::havePopplerTools()) GTEST_SKIP() << "pdftotext and pdftoppm are not installed";
    OutputBench bench;
    const auto folder = bench.dir / "PRN";
    // The PDF printer takes the place of the recording one, so the results are read from the file
    // and not from bench.printed.
    bench.machine.setPrinter(std::make_unique<PdfPrinter>(folder));
    writeScreen(bench.dir, "AA", {1, 2, 3, 4});
    // Colour 0 and colour 15 are the two that paper turns round, so this screen has one strip of
    // white among strips of background.
    writeScreen(bench.dir, "BB", {0, 15, 0, 0});
    bench.frontend.type("nY");  // with form feeds: they make no blank sheets
    EXPECT_FALSE(autoprint(bench.machine, bench.state).deleteWanted);
    EXPECT_EQ(vsl::testing::fileNames(folder), (std::vector<std::string>{"print-0001.pdf"}));
    EXPECT_EQ(vsl::testing::pdfPageCount(folder / "print-0001.pdf"), 2);
    // Each page's first two strips across the sideways sheet (page rows 36-170 and
    // 171-305), on paper: blue and green in their inks, the background white, white black.
    const struct {
        int page;
        int y;  // within the strip of that colour
        std::uint32_t rgb;
    } probes[] = {{1, 40, vsl::paperInk(1)}, {1, 240, vsl::paperInk(2)}, {2, 40, 0xFFFFFF}, {2, 240, 0x000000}};
    // Column 300 lies well inside the picture, which runs from 36 to 756 across the sheet; the row
    // alone decides which strip is probed.
    for (const auto& p : probes) {
        const auto picture = vsl::testing::pdfPicture(folder / "print-0001.pdf", p.page);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->at(300, p.y), p.rgb) << p.page << ", " << p.y;
    }
}

TEST(Autoprint, IncompleteAndDamagedPicturesPrintWhatThereIs) {
    OutputBench bench;
    // Strip 3 gets no file here, and its rows must come out in the background colour 0 with strip
    // 4 still in its own place.
    writeScreen(bench.dir, "CC", {5, 6, 7, 8}, {true, true, false, true});
    writeScreen(bench.dir, "DD", {0, 13, 0, 0}, {false, true, false, false});
    // Only strip 2 of DD is a real picture. This file has a valid name but unreadable contents, so
    // the page prints without strip 1.
    writeFile(bench.dir / "DD1.pic", "not a picture at all");
    // As long as a real strip file, but the name has no strip number, so it belongs to no page.
    writeFile(bench.dir / "JUNK.pic", std::string(29007, '\xFD'));
    bench.frontend.type("nn");
    const double start = bench.frontend.now();
    EXPECT_FALSE(autoprint(bench.machine, bench.state).deleteWanted);
    ASSERT_EQ(bench.printed.dumps.size(), 2u) << "the stray file makes no page";
    EXPECT_EQ(stripColours(bench.printed.dumps[0]), (std::array<int, 4>{5, 6, 0, 8}));
    EXPECT_EQ(stripColours(bench.printed.dumps[1]), (std::array<int, 4>{0, 13, 0, 0}));
    // Two pages of 20 seconds and two skipped files of three seconds each.
    EXPECT_NEAR(bench.frontend.now() - start, 46, 0.01);
    EXPECT_EQ(bench.machine.display().mode(), ScreenMode::Text);
}

TEST(Autoprint, TheCountdownAndAKeyThatCutsItShort) {
    OutputBench bench;
    writeScreen(bench.dir, "AA", {1, 2, 3, 4});
    writeScreen(bench.dir, "BB", {9, 10, 11, 12});
    const double start = bench.frontend.now();
    // Both questions are answered at once, so the first page's wait begins at the start time. The
    // x comes 5.5 seconds later and the second dump follows then, not after 20 seconds.
    bench.frontend.type("nn").key(character('x'), start + 5.5);
    EXPECT_FALSE(autoprint(bench.machine, bench.state).deleteWanted);
    ASSERT_EQ(bench.printed.dumps.size(), 2u);
    EXPECT_NEAR(bench.printed.dumps[1].atSeconds - start, 5.5, 0.01) << "the key starts the next page at once";
}

// Once the wait has begun, the number shown is 19 less the whole seconds gone: after 5.5 seconds
// 19 - 5 = 14. The first 20 stands in columns 43 and 44, and " 19 " printed at column 43 puts its
// digits one column further right. The closing blank matters from 10 to 9, where it covers the old
// 0.
TEST(Autoprint, TimedWaitCountsDownOnRowTwelve) {
    // The first number is the seconds' number text after the label; each one after it is
    // printed at column 43 as a number on the text screen is, blank, digits, blank.
    const struct {
        double keyAfter;  // seconds into the wait
        const char* row;  // row 12 from column 20 when the key ends the wait
    } cases[] = {
        {0, "Delay time remaining:  20   "},    {0.5, "Delay time remaining:   19  "},
        {1.5, "Delay time remaining:   18  "},  {5.5, "Delay time remaining:   14  "},
        {10.5, "Delay time remaining:   9   "}, {19.5, "Delay time remaining:   0   "},
    };
    for (const auto& c : cases) {
        OutputBench bench;
        bench.machine.setGraphicsMode();
        const double start = bench.frontend.now();
        bench.frontend.key(character('x'), start + c.keyAfter);
        const auto key = timedWait(bench.machine, 20);
        // An ASSERT, because the next line reads the key and must not do so when the wait ran out
        // without one.
        ASSERT_TRUE(key.has_value()) << c.keyAfter;
        EXPECT_TRUE(key->is('x')) << c.keyAfter;
        EXPECT_NEAR(bench.frontend.now() - start, c.keyAfter, 0.01) << "the key ends the wait at once";
        EXPECT_EQ(shownText(bench.machine, 12, 20, 28), c.row) << c.keyAfter;
    }

    // With no key the wait lasts its full 20 seconds, returns nothing and leaves the 0 on the row.
    OutputBench idle;
    idle.machine.setGraphicsMode();
    const double idleStart = idle.frontend.now();
    EXPECT_FALSE(timedWait(idle.machine, 20).has_value());
    EXPECT_NEAR(idle.frontend.now() - idleStart, 20, 0.01);
    EXPECT_EQ(shownText(idle.machine, 12, 20, 28), "Delay time remaining:   0   ");
}

// Most of these cases answer yes to the deletion before Esc, and still all eight files must
// remain. In the third case q and 1 are ignored, y answers the first question, z and q are ignored
// at the second, and Esc leaves.
TEST(Autoprint, EscLeavesAtEveryStepWithoutDeleting) {
    const struct {
        const char* label;
        std::string keys;
        bool escAtPageStart;
        std::size_t dumps;
        bool textScreenCleared;  // left from a question: cleared, in the menu colours
    } cases[] = {
        {"Esc at the first question", "\x1b", false, 0, true},
        {"Esc at the second question", "y\x1b", false, 0, true},
        {"other keys are ignored at the questions",
         "q1y"
         "zq\x1b",
         false, 0, true},
        {"Esc at the start of a page", "yy", true, 0, false},
        {"Esc during the wait", "yy\x1b", false, 1, false},  // the page printed is still delivered
    };
    for (const auto& c : cases) {
        OutputBench bench;
        writeScreen(bench.dir, "AA", {1, 2, 3, 4});
        writeScreen(bench.dir, "BB", {9, 10, 11, 12});
        bench.frontend.type(c.keys);
        // This Esc is found before the first page is dumped, so there are no dumps. The same key
        // typed after "yy" in the last case comes only in the wait, when one page is already
        // printed.
        if (c.escAtPageStart) bench.frontend.typeAhead(character('\x1b'));
        EXPECT_EQ(autoprintCharts(bench.machine, bench.state), Screen::Setup) << c.label;
        EXPECT_EQ(bench.printed.dumps.size(), c.dumps) << c.label;
        // Left from a question nothing was printed; from the pages, what was is one document.
        EXPECT_EQ(bench.printed.documents, c.textScreenCleared ? 0 : 1) << c.label;
        EXPECT_EQ(picFiles(bench.dir).size(), 8u) << c.label;
        EXPECT_EQ(bench.machine.display().mode(), ScreenMode::Text) << c.label;
        // Leaving from a question also resets the colours to 15 on 1; the cases that reach the
        // pages are not checked for this.
        if (c.textScreenCleared) {
            EXPECT_EQ(bench.machine.foreground(), 15) << c.label;
            EXPECT_EQ(bench.machine.background(), 1) << c.label;
        }
        EXPECT_TRUE(bench.machine.functionKeyArmed(10)) << c.label << ": the setup screen's keys are back";
    }
}

TEST(Autoprint, TheSecondQuestionWipesTheFirst) {
    OutputBench bench;
    writeScreen(bench.dir, "AA", {1, 2, 3, 4});
    // The one key answers the first question; the second finds no key, and the run ends with it on
    // the screen.
    bench.frontend.type("y");
    EXPECT_THROW(autoprint(bench.machine, bench.state), RunEnded);  // at the second question
    EXPECT_EQ(shownText(bench.machine, 5, 5, 60), "Some screen dump programs provide their own set of form feed");
    EXPECT_EQ(shownText(bench.machine, 6, 5, 61), "commands.  If yours does this, then select NO form feeds from");
    EXPECT_EQ(shownText(bench.machine, 7, 5, 8), "Vistrel.");
    // The ten blanks after the dash are part of the check: nothing of the first question may be
    // left on that row.
    EXPECT_EQ(shownText(bench.machine, 10, 5, 51), "Should Vistrel put in Form Feeds? (Y/n) -          ");
}

// Saying yes to the deletion is not enough for a file to go; it must also have been printed. With
// the printer on, AA1 to AA4 and DD2 go and the unreadable DD1 stays. With it off nothing is
// printed, so all six stay.
TEST(Autoprint, DeletionTakesExactlyThePicturesOfThePagesPrinted) {
    for (const bool printerOn : {true, false}) {
        OutputBench bench;
        bench.printed.switchedOff = !printerOn;
        writeScreen(bench.dir, "AA", {1, 2, 3, 4});
        writeScreen(bench.dir, "DD", {0, 13, 0, 0}, {false, true, false, false});
        writeFile(bench.dir / "DD1.pic", "not a picture at all");  // skipped as unreadable
        writeFile(bench.dir / "odd.PIC", "stray");                 // no strip number: no page
        writeFile(bench.dir / "keep.txt", "not a picture");
        // Yes to the deletion, no to the form feeds.
        bench.frontend.type("yn");
        EXPECT_EQ(autoprintCharts(bench.machine, bench.state), Screen::Setup);
        const std::vector<std::string> left =
            printerOn ? std::vector<std::string>{"DD1.pic"}
                      : std::vector<std::string>{"AA1.pic", "AA2.pic", "AA3.pic", "AA4.pic", "DD1.pic", "DD2.pic"};
        EXPECT_EQ(picFiles(bench.dir), left) << (printerOn ? "printer on" : "printer off");
        // picFiles does not list these two, so they are looked up by name.
        EXPECT_TRUE(std::filesystem::exists(bench.dir / "odd.PIC"));
        EXPECT_TRUE(std::filesystem::exists(bench.dir / "keep.txt"));
        EXPECT_EQ(bench.printed.dumps.size(), printerOn ? 2u : 0u);
    }
}

TEST(Autoprint, WithoutPicturesOnlyTheEmptyListingShows) {
    OutputBench bench;
    // No question is asked when there are no pictures. The single y is used up by the listing,
    // which the count of keys left confirms.
    bench.frontend.type("y");  // the key that closes the listing
    EXPECT_EQ(autoprintCharts(bench.machine, bench.state), Screen::Setup);
    EXPECT_EQ(bench.frontend.keysLeft(), 0u);
    EXPECT_TRUE(bench.printed.dumps.empty());
    EXPECT_EQ(bench.machine.display().mode(), ScreenMode::Text);
}

}  // namespace
}  // namespace vsl::chart::testing
