// The chart program's output run headless as a user would: the print menu's bytes on a
// raw printer, a printer that is off, picture files and autoprint, the colour menu and
// its restart, and PDF pages.
#include <gtest/gtest.h>

#include "shared/price_file.h"
#include "tests/output/pdf_check.h"
#include "tests/scenario/vistrel_chart_support.h"

namespace vsl::testing {
namespace {

// 150 days, the 125th on 2/29/84 (day 425) and the last on 2/29/92 (day 3347).
std::string leapSeries() {
    std::vector<PriceRecord> days;
    for (int k = 1; k <= 150; ++k) {
        const float close = static_cast<float>(k);
        days.push_back({static_cast<std::int16_t>(300 + k), close, close + 1, close - 1, close, 1000, 0});
    }
    days[124].day = 425;
    days[149].day = 3347;
    return encodePriceRecords(days);
}

struct OutputRun {
    ChartRun chart{chartSettings("LEAP")};
    ProgramRun last;

    OutputRun() { chart.writeData("LEAP.VSL", leapSeries()); }
    const std::filesystem::path& dir() const { return chart.dir.path(); }
    std::string file(const std::string& name) const { return readFile(dir() / name); }

    // Runs the script from the start (title box included) with a printer setting.
    std::string run(const std::string& keys, const std::string& printer) {
        std::vector<std::string> args{"--frontend=headless", "--keys", keys,
                                      "--text-dump",         "t.txt",  "--clock=2026-12-22T10:00:00"};
        if (!printer.empty()) args.insert(args.end(), {"--printer", printer});
        last = runProgramIn(dir(), vistrelPath(), args);
        EXPECT_EQ(last.exitStatus, 0) << last.errorOutput;
        return file("t.txt");
    }
};

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(at));
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(VistrelOutput, PrintMenuKeysSendTheirBytes) {
    OutputRun run;
    const std::string dump = run.run("x{F10}P{text menu.txt}SFLAD{Esc}", "raw:out.prn");
    const std::string menu = run.file("menu.txt");
    EXPECT_EQ(dumpText(menu, 1, 1, 44), "Screen   Form feed   Line feed   Align  Data");
    EXPECT_EQ(dumpText(menu, 1, 75, 5), "<Esc>");
    EXPECT_TRUE(std::filesystem::exists(run.dir() / "out.prn-dump-1.png")) << "S dumps the screen";

    const std::string bytes = run.file("out.prn");
    // F: form feed; L: line feed; A: Esc "@", the reset; then the listing, line by line.
    ASSERT_EQ(bytes.substr(0, 4), "\x0c\x0a\x1b@");
    const std::vector<std::string> lines = linesOf(bytes.substr(4));
    ASSERT_EQ(lines.size(), 151u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(lines[0], "Date      Open         High       Low        Close      Vol.       Op.Int.");
    EXPECT_EQ(lines[1], " 2/29/92   150        151        149        150        1000       0 ");
    EXPECT_EQ(lines[26], " 2/29/84   125        126        124        125        1000       0 ");
    EXPECT_EQ(lines[150], "10/28/83   1          2          0          1          1000       0 ");
    // Esc leaves the menu for the chart's menu bar.
    EXPECT_EQ(dumpText(dump, 1, 1, 4), "Tech");
    EXPECT_EQ(dumpText(dump, 2, 1, 79), std::string(79, ' '));
}

TEST(VistrelOutput, APrinterThatIsOffIsReportedAndTheMenuStaysUsable) {
    OutputRun run;
    const std::string dump = run.run("x{F10}PF{text off.txt}L{text again.txt}D{text listing.txt}{Esc}", "none");
    for (const char* name : {"off.txt", "again.txt", "listing.txt"}) {
        const std::string shown = run.file(name);
        EXPECT_EQ(dumpText(shown, 2, 1, 28), "Try turning on the printer! ") << name;
        EXPECT_EQ(dumpText(shown, 1, 1, 6), "Screen") << name;
    }
    EXPECT_EQ(dumpText(dump, 1, 1, 4), "Tech");
    EXPECT_FALSE(std::filesystem::exists(run.dir() / "PRINTER"));
}

TEST(VistrelOutput, ScreenSavesWriteFourStripsAndAutoprintPrintsThem) {
    OutputRun run;
    run.run("x{F10}Bgm12{Enter}{shot chart.png}B99{Enter}{Esc}{F2}Ayy{text wait.txt}", "raw:out.prn");
    // While it waited: the countdown at row 12.
    const std::string waiting = run.file("wait.txt");
    EXPECT_EQ(dumpText(waiting, 11, 5, 62), "Waiting for printer to finish.  Hit any key to continue now...");
    EXPECT_EQ(dumpText(waiting, 12, 20, 25), "Delay time remaining:  20");

    // Two pages, GM before LEAP, each followed by an empty line and a form feed; then the
    // picture files are gone, as asked.
    EXPECT_EQ(run.file("out.prn"), "\r\n\x0c\r\n\r\n\x0c\r\n");
    EXPECT_TRUE(std::filesystem::exists(run.dir() / "out.prn-dump-2.png"));
    for (const auto& entry : std::filesystem::directory_iterator(run.dir()))
        EXPECT_NE(entry.path().extension(), ".pic") << entry.path();

    // The first page is the chart as it was saved: below the two menu rows, every pixel.
    const auto page = readPngFile(run.dir() / "out.prn-dump-1.png");
    const auto chart = readPngFile(run.dir() / "chart.png");
    ASSERT_TRUE(page && chart);
    std::size_t differing = 0;
    for (int y = 28; y < 350; ++y)
        for (int x = 0; x < 640; ++x) differing += page->at(x, y) != chart->at(x, y);
    EXPECT_EQ(differing, 0u);
}

TEST(VistrelOutput, PictureFilesHaveTheLayoutAndTheNamesOfTheirRules) {
    OutputRun run;
    run.run("x{F10}Bgm12{Enter}B{Enter}B..{Enter}{Esc}", "none");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(run.dir()))
        if (entry.path().extension() == ".pic") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"GM1.pic", "GM2.pic", "GM3.pic", "GM4.pic", "LEAP1.pic", "LEAP2.pic",
                                               "LEAP3.pic", "LEAP4.pic"}));
    const unsigned char heights[] = {88, 88, 87, 87};
    for (int strip = 1; strip <= 4; ++strip) {
        const std::string bytes = run.file("GM" + std::to_string(strip) + ".pic");
        ASSERT_EQ(bytes.size(), 29007u);
        EXPECT_EQ(bytes.substr(0, 11), std::string("\xFD\x00\xA0\x00\x00\x48\x71\x80\x02", 9) +
                                           static_cast<char>(heights[strip - 1]) + '\0');
        EXPECT_EQ(bytes.find_first_not_of('\0', 11 + 320 * std::size_t{heights[strip - 1]}), std::string::npos);
    }
}

TEST(VistrelOutput, ColourMenuWritesTheFileAndTheTitleBoxShowsTheNewColours) {
    OutputRun run;
    const std::string menuKeys = "x{F2}C{text menu.txt}{Down}+{Esc}";
    run.run(menuKeys + "{pixels p.bin}", "none");
    const std::string menu = run.file("menu.txt");
    EXPECT_EQ(dumpText(menu, 2, 5, 33), "     Vistrel Color Selection Menu");
    EXPECT_EQ(dumpText(menu, 8, 10, 14), "Main Menu Text");
    EXPECT_EQ(dumpText(menu, 8, 40, 3), "<--");
    EXPECT_EQ(dumpText(menu, 19, 10, 16), "Chart Background");
    EXPECT_EQ(run.file("vistrel.clr"), "15,2,3,8,14,1,10,4,15,4,4,0\r\n");
    // The program started over: the title box, on the new menu background.
    const std::string title = run.file("t.txt");
    EXPECT_EQ(dumpText(title, 9, 33, 13), "V I S T R E L");
    const std::string pixels = run.file("p.bin");
    EXPECT_EQ(cellBackground(pixels, 9, 30), 2);
    EXPECT_EQ(cellBackground(pixels, 22, 26), 0) << "the line below the box stays on black";
}

TEST(VistrelOutput, EachPrintIsOnePdfTheChartOnPaperAndTheListingsPages) {
    if (!havePopplerTools()) GTEST_SKIP() << "pdftotext and pdftoppm are not installed";
    OutputRun run;
    run.run("x{F10}PSD{Esc}", "pdf:PRN");
    // The screen print is one file of one page, the 151 lines of the listing one of three.
    const auto folder = run.dir() / "PRN";
    EXPECT_EQ(fileNames(folder), (std::vector<std::string>{"print-0001.pdf", "print-0002.pdf"}));
    EXPECT_EQ(pdfPageCount(folder / "print-0001.pdf"), 1);
    EXPECT_EQ(pdfPageCount(folder / "print-0002.pdf"), 3);
    const auto picture = pdfPicture(folder / "print-0001.pdf");
    ASSERT_TRUE(picture.has_value());
    // The chart fills 720 x 540 points within the margins of a sideways sheet of white
    // paper: its black background is the sheet, and the white title line prints black.
    std::size_t paperInside = 0, inside = 0, drawnInside = 0, darkOutside = 0, darkTitle = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            const std::uint32_t rgb = picture->at(x, y);
            const bool dark = rgb < 0x404040;
            if (x >= 36 && x < 756 && y >= 36 && y < 576) {
                ++inside;
                paperInside += rgb == 0xFFFFFF;
                drawnInside += rgb != 0xFFFFFF;
                if (y < 57 && x >= 116 && x < 301) darkTitle += dark;
            } else {
                darkOutside += dark;
            }
        }
    EXPECT_GT(paperInside, inside * 7 / 10);
    EXPECT_GT(drawnInside, inside / 100) << "the bars and the frame are on the sheet";
    EXPECT_GT(darkTitle, 150u) << "\"Vistrel Screen Print\" in black";
    EXPECT_EQ(darkOutside, 0u);

    const auto listing = pdfText(folder / "print-0002.pdf");
    ASSERT_TRUE(listing.has_value());
    const std::string text = squeezed(*listing);
    EXPECT_NE(text.find("Date Open High Low Close Vol. Op.Int.\n 2/29/92 150 151 149 150 1000 0"), std::string::npos)
        << text;
    EXPECT_NE(text.find("10/29/83 2 3 1 2 1000 0\n10/28/83 1 2 0 1 1000 0"), std::string::npos) << text;
}

TEST(VistrelOutput, TheDefaultPrinterWritesPdfPagesIntoThePrinterFolder) {
    OutputRun run;
    run.run("x{F10}PF", "");
    EXPECT_TRUE(fileNames(run.dir() / "PRINTER").empty()) << "a form feed on an empty sheet prints nothing";
    run.run("x{F10}PS", "");
    EXPECT_EQ(fileNames(run.dir() / "PRINTER"), (std::vector<std::string>{"print-0001.pdf"}));
}

}  // namespace
}  // namespace vsl::testing
