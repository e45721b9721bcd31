// The pdf:DIR and lp printers: page files, their names and jobs, what a page shows, and
// the failures of a destination that cannot be written or a spooler that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "shared/services/machine.h"
#include "shared/services/paper_ink.h"
#include "shared/services/printer_pdf.h"
#include "shared/services/printer_spool.h"
#include "tests/output/pdf_check.h"
#include "tests/support/fake_frontend.h"

namespace vsl::testing {
namespace {

using Names = std::vector<std::string>;

TEST(PdfPrinter, EachDocumentIsOneNumberedFileOfAllItsPages) {
    TempDir dir;
    const auto folder = dir / "PRINTER";  // made when missing
    {
        PdfPrinter printer(folder);
        EXPECT_TRUE(printer.write("page one\r\n"));
        EXPECT_TRUE(
            printer.write("\x0c"
                          "page two\x0c"
                          "page three"));
        EXPECT_TRUE(fileNames(folder).empty());  // the command is still printing
        EXPECT_TRUE(printer.endDocument());
        EXPECT_EQ(fileNames(folder), (Names{"print-0001.pdf"}));
        if (havePopplerTools()) {
            EXPECT_EQ(pdfPageCount(folder / "print-0001.pdf"), 3);
        }
        // A command that printed nothing makes no file; the reset ends a document too.
        EXPECT_TRUE(printer.endDocument());
        EXPECT_TRUE(printer.write("\x1b@"));
        EXPECT_TRUE(
            printer.write("reset\x1b@"
                          "after"));
        EXPECT_EQ(fileNames(folder), (Names{"print-0001.pdf", "print-0002.pdf"}));
        printer.finish();
        EXPECT_EQ(fileNames(folder).back(), "print-0003.pdf");
    }
    // A later run (or the program that replaces this one) goes on above the highest number.
    writeFile(folder / "print-0041.pdf", "older");
    writeFile(folder / "print-x.pdf", "not one of ours");
    PdfPrinter later(folder);
    EXPECT_TRUE(later.write("again"));
    EXPECT_TRUE(later.endDocument());
    EXPECT_TRUE(std::filesystem::exists(folder / "print-0042.pdf"));
    EXPECT_EQ(readFile(folder / "print-0041.pdf"), "older");
}

TEST(PdfPrinter, LineFeedsOnABlankSheetMoveTheNextDocument) {
    if (!havePopplerTools()) GTEST_SKIP() << "pdftotext and pdftoppm are not installed";
    TempDir dir;
    PdfPrinter printer(dir.path());
    EXPECT_TRUE(printer.write("\n\n\n"));
    EXPECT_TRUE(printer.endDocument());
    EXPECT_TRUE(fileNames(dir.path()).empty());
    EXPECT_TRUE(printer.write("fourth line\r\n"));
    EXPECT_TRUE(printer.endDocument());
    const auto picture = pdfPicture(dir / "print-0001.pdf");
    ASSERT_TRUE(picture.has_value());
    // 66 lines in 720 points: the fourth starts 3 lines (about 33 points) below the margin.
    int firstDark = -1;
    for (int y = 0; y < picture->height && firstDark < 0; ++y)
        for (int x = 0; x < picture->width; ++x)
            if (picture->at(x, y) < 0x808080) {
                firstDark = y;
                break;
            }
    EXPECT_GE(firstDark, 36 + 32);
    EXPECT_LT(firstDark, 36 + 44);
}

TEST(PdfPrinter, ADestinationThatCannotBeWrittenFailsEveryOperation) {
    TempDir dir;
    writeFile(dir / "taken", "a file where the folder should be");
    FakeFrontend frontend;
    Machine machine(frontend);
    for (const auto& folder : {dir / "taken", dir / "taken" / "below"}) {
        PdfPrinter printer(folder);
        EXPECT_FALSE(printer.write("x")) << folder;
        EXPECT_FALSE(printer.write("\x0c")) << folder;
        EXPECT_FALSE(printer.dumpScreen(machine.display())) << folder;
    }
    if (::geteuid() != 0) {  // root writes everywhere
        const auto locked = dir / "locked";
        std::filesystem::create_directory(locked);
        ::chmod(locked.c_str(), 0555);
        PdfPrinter printer(locked);
        EXPECT_FALSE(printer.write("x"));
        EXPECT_TRUE(fileNames(locked).empty());
        ::chmod(locked.c_str(), 0755);
    }
}

TEST(PdfPrinter, TextPagesHoldTheirLinesInEightyColumns) {
    if (!havePopplerTools()) GTEST_SKIP() << "pdftotext and pdftoppm are not installed";
    TempDir dir;
    PdfPrinter printer(dir.path());
    std::string listing = "Date      Open       High\r\n";
    listing += " 2/29/84   12.5       13 \r\n";
    listing += std::string(79, '-') + "|\r\n";
    ASSERT_TRUE(printer.write(listing + "\x0c"));
    ASSERT_TRUE(printer.endDocument());
    const auto text = pdfText(dir / "print-0001.pdf");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(squeezed(*text).find("Date Open High\n 2/29/84 12.5 13"), std::string::npos) << *text;
    EXPECT_NE(text->find(std::string(79, '-') + "|"), std::string::npos) << *text;

    // Black dots on white paper, the first line inside the half-inch margin.
    const auto picture = pdfPicture(dir / "print-0001.pdf");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 612);
    EXPECT_EQ(picture->height, 792);
    int dark = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            if (picture->at(x, y) >= 0x808080) continue;
            ++dark;
            EXPECT_TRUE(x >= 36 && x < 576 && y >= 36 && y < 36 + 3 * 11) << x << "," << y;
            if (HasFailure()) return;
        }
    EXPECT_GT(dark, 200);
}

TEST(PdfPrinter, ADumpShowsTheScreenAtFourToThreeAcrossASheetTurnedSideways) {
    if (!havePopplerTools()) GTEST_SKIP() << "pdftotext and pdftoppm are not installed";
    TempDir dir;
    FakeFrontend frontend;
    Machine machine(frontend);
    machine.setPrinter(std::make_unique<PdfPrinter>(dir.path()));
    // Left half red, right half blue, the bottom fifth yellow; across the middle a white
    // band and a band of the background, which the screen shows as green.
    machine.setGraphicsMode();
    machine.setPaletteEntry(0, 2);
    machine.box(0, 0, 319, 349, 4, BoxFill::Filled);
    machine.box(320, 0, 639, 349, 1, BoxFill::Filled);
    machine.box(0, 280, 639, 349, 14, BoxFill::Filled);
    machine.box(0, 140, 639, 175, 15, BoxFill::Filled);
    machine.box(0, 176, 639, 210, 0, BoxFill::Filled);
    ASSERT_TRUE(machine.printerWrite("before\r\n"));
    ASSERT_TRUE(machine.printerDumpScreen());
    ASSERT_TRUE(machine.printerEndDocument());
    EXPECT_EQ(fileNames(dir.path()), (Names{"print-0001.pdf"}));
    EXPECT_EQ(pdfPageCount(dir / "print-0001.pdf"), 2);  // the text, then the dump on a sheet of its own

    const auto picture = pdfPicture(dir / "print-0001.pdf", 2);
    ASSERT_TRUE(picture.has_value());
    // The sheet is turned sideways and the picture spans the 720 points between the
    // margins, 540 high: 4:3. Each colour prints in its ink.
    EXPECT_EQ(picture->width, 792);
    EXPECT_EQ(picture->height, 612);
    const std::uint32_t red = paperInk(4);
    const std::uint32_t blue = paperInk(1);
    const std::uint32_t yellow = paperInk(14);
    const struct {
        int x, y;
        std::uint32_t rgb;
    } probes[] = {
        {40, 40, red},       {380, 240, red},      {420, 40, blue},     {750, 240, blue},
        {40, 500, yellow},   {750, 570, yellow},   {400, 20, 0xFFFFFF}, {400, 592, 0xFFFFFF},
        {20, 300, 0xFFFFFF}, {772, 300, 0xFFFFFF}, {40, 280, 0x000000}, {750, 280, 0x000000},  // white prints black
        {40, 335, 0xFFFFFF}, {750, 335, 0xFFFFFF},  // the background is the paper
    };
    for (const auto& p : probes) EXPECT_EQ(picture->at(p.x, p.y), p.rgb) << p.x << "," << p.y;
}

// A stand-in for the system's spooler: records its arguments and keeps a copy of the page.
std::filesystem::path fakeSpooler(const TempDir& dir, int exitStatus) {
    const auto script = dir / "fake-lp";
    writeFile(script, "#!/bin/sh\necho \"$@\" >> \"" + (dir / "calls").string() +
                          "\"\n"
                          "for last; do :; done\ncp \"$last\" \"" +
                          (dir / "spooled").string() + "\"\nexit " + std::to_string(exitStatus) + "\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

TEST(SpoolPrinter, EachFinishedDocumentGoesToTheSpoolerAndIsNotKept) {
    TempDir dir;
    std::filesystem::path folder;
    {
        SpoolPrinter printer("office", fakeSpooler(dir, 0));
        EXPECT_TRUE(
            printer.write("page\x0c"
                          "page"));
        EXPECT_TRUE(printer.endDocument());
        folder = printer.directory();
        EXPECT_TRUE(fileNames(folder).empty());  // handed over, then gone
        printer.finish();
        EXPECT_FALSE(std::filesystem::exists(folder));
    }
    const std::string calls = readFile(dir / "calls");
    EXPECT_EQ(calls.substr(0, 10), "-d office ");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 1) << "one call for the document";
    EXPECT_NE(calls.find("print-0001.pdf"), std::string::npos);
    EXPECT_EQ(readFile(dir / "spooled").substr(0, 5), "%PDF-");
    if (havePopplerTools()) {
        EXPECT_EQ(pdfPageCount(dir / "spooled"), 2);
    }

    SpoolPrinter defaultQueue("", fakeSpooler(dir, 0));
    EXPECT_TRUE(defaultQueue.write("page"));
    EXPECT_TRUE(defaultQueue.endDocument());
    EXPECT_EQ(readFile(dir / "calls").substr(calls.size(), 1), "/");  // no -d: the file alone
}

TEST(SpoolPrinter, ASpoolerThatFailsOrIsMissingFailsTheOperation) {
    TempDir dir;
    SpoolPrinter refusing("", fakeSpooler(dir, 1));
    EXPECT_TRUE(refusing.write("text\x0c"));  // still in the printer
    EXPECT_FALSE(refusing.endDocument());     // the document could not be spooled

    SpoolPrinter missing("", dir / "no-such-spooler");
    FakeFrontend frontend;
    Machine machine(frontend);
    EXPECT_FALSE(missing.write("x"));
    EXPECT_FALSE(missing.dumpScreen(machine.display()));
}

}  // namespace
}  // namespace vsl::testing
