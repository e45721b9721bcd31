// The print menu: the bytes of each key, the listing, the title line of a screen print,
// and what a failing printer does to the menu.
#include "chart/output/print_menu.h"

#include <gtest/gtest.h>

#include "chart/output/listing_text.h"
#include "shared/calendar.h"
#include "shared/services/printer_pdf.h"
#include "tests/output/output_test_support.h"
#include "tests/output/pdf_check.h"

namespace vsl::chart::testing {
namespace {

PriceRecord record(int day, float open, float high, float low, float close, float volume, float openInterest) {
    return PriceRecord{static_cast<std::int16_t>(day), open, high, low, close, volume, openInterest};
}

TEST(ListingText, DatesHaveLeadingBlanksAndTwoDigitYears) {
    const struct {
        int day;
        const char* text;
    } cases[] = {
        {425, " 2/29/84"},   // a leap day
        {3347, " 2/29/92"},  // another
        {dayNumber({1990, 1, 5}), " 1/ 5/90"},
        {dayNumber({1989, 12, 25}), "12/25/89"},
        {dayNumber({2000, 2, 29}), " 2/29/00"},
        {dayNumber({2008, 10, 9}), "10/ 9/08"},
        {1, " 1/ 1/83"},
    };
    for (const auto& c : cases) EXPECT_EQ(listingDateText(c.day), c.text) << c.day;
}

TEST(ListingText, ColumnsOfTheHeadingAndTheLines) {
    //                  1        11           24         35         46         57         68
    EXPECT_EQ(listingHeading(), "Date      Open         High       Low        Close      Vol.       Op.Int.");
    // Values start two columns left of their headings from "High" on: 11, 22, 33, 44, 55, 66.
    EXPECT_EQ(listingLine(record(425, 12.5f, 13, 12.25f, -0.5f, 123400, 0)),
              " 2/29/84   12.5       13         12.25     -.5         123400     0 ");
    // A value wider than its column pushes the rest on instead of running into it.
    EXPECT_EQ(listingLine(record(3347, 1, 2, 3, 4, 12345678, 9)),
              " 2/29/92   1          2          3          4          1.234568E+07  9 ");
}

struct KeyCase {
    const char* label;
    std::string keys;
    std::string bytes;
    int documents;  // each printing command is a document of its own
};

TEST(PrintMenu, EachKeySendsItsBytes) {
    const KeyCase cases[] = {
        {"form feed", "F", "\x0c", 1},
        {"line feed", "L", "\x0a", 1},
        {"reset: Esc and the commercial at", "A", "\x1b@", 1},
        {"lower case works the same", "fla", "\x0c\x0a\x1b@", 3},
        {"other keys are ignored", "XQ1 ", "", 0},
        {"the screen print sends no bytes, only a dump", "S", "", 1},
        {"the listing", "D", listingHeading() + "\r\n", 1},
    };
    for (const auto& c : cases) {
        OutputBench bench;
        bench.machine.setGraphicsMode();
        bench.frontend.type(c.keys).key(Key::ofCharacter(kEsc));
        openPrintMenu(bench.machine, bench.state);
        EXPECT_EQ(bench.printed.bytes, c.bytes) << c.label;
        EXPECT_EQ(bench.printed.documents, c.documents) << c.label;
        EXPECT_EQ(bench.frontend.keysLeft(), 0u) << c.label;
        EXPECT_EQ(bench.machine.beepCount(), 0) << c.label;
    }
}

TEST(PrintMenu, ScreenPrintsCarryTheTitleLineOfTheirMoment) {
    OutputBench bench;
    bench.machine.setGraphicsMode();
    bench.frontend.type("S").key(Key::ofCharacter('S'), 65).key(Key::ofCharacter(kEsc));
    openPrintMenu(bench.machine, bench.state);
    ASSERT_EQ(bench.printed.dumps.size(), 2u);
    // --clock is not given: the fake frontend starts at the host's time, so only the form
    // of the date and the minute later are checked.
    const std::string first = bench.printed.dumps[0].row1;
    const std::string second = bench.printed.dumps[1].row1;
    EXPECT_EQ(first.substr(0, 29), "         Vistrel Screen Print");
    EXPECT_EQ(first.substr(29, 20), std::string(20, ' '));
    EXPECT_EQ(first.substr(49, 12), bench.machine.dateText() + "  ");
    EXPECT_EQ(first.substr(63, 1), ":");
    EXPECT_EQ(first.substr(69), std::string(11, ' '));
    EXPECT_NE(first.substr(61, 8), second.substr(61, 8)) << "the second print has its own time";
    // Afterwards the menu is back on row 1, in white.
    EXPECT_EQ(shownText(bench.machine, 1, 1, 44), "Screen   Form feed   Line feed   Align  Data");
    EXPECT_EQ(shownText(bench.machine, 1, 75, 5), "<Esc>");
    EXPECT_EQ(bench.machine.display().graphicsTextCell(1, 1).foreground, 15);
}

TEST(PrintMenu, AFailingPrinterIsReportedForThreeSecondsAndTheMenuStays) {
    for (const std::string key : {"F", "L", "A", "D", "S"}) {
        OutputBench bench;
        bench.setSeries({record(425, 1, 2, 3, 4, 5, 6)});
        bench.machine.setGraphicsMode();
        bench.printed.switchedOff = true;
        // A key typed during the pause is kept and served after it.
        bench.frontend.type(key).key(Key::ofCharacter('F'), 1).key(Key::ofCharacter(kEsc));
        const double start = bench.frontend.now();
        openPrintMenu(bench.machine, bench.state);
        EXPECT_EQ(bench.machine.beepCount(), 2) << key;
        EXPECT_GE(bench.frontend.now() - start, 6.0) << key << ": two three-second pauses";
        EXPECT_EQ(shownText(bench.machine, 2, 1, 79), std::string(79, ' ')) << key;
        EXPECT_EQ(shownText(bench.machine, 1, 1, 6), "Screen") << key;
    }
}

TEST(PrintMenu, TheListingGoesFromTheLastDayToTheFirst) {
    OutputBench bench;
    std::vector<PriceRecord> days;
    for (int k = 1; k <= 150; ++k) days.push_back(record(300 + k, 1, 2, 3, static_cast<float>(k), 100, 0));
    days[124].day = 425;
    days.back().day = 3347;
    bench.setSeries(days);
    bench.machine.setGraphicsMode();
    bench.frontend.type("D").key(Key::ofCharacter(kEsc));
    openPrintMenu(bench.machine, bench.state);

    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bench.printed.bytes.size();) {
        const std::size_t end = bench.printed.bytes.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(bench.printed.bytes.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 151u);
    EXPECT_EQ(lines[0], listingHeading());
    EXPECT_EQ(lines[1], " 2/29/92   1          2          3          150        100        0 ");
    EXPECT_EQ(lines[150 - 124], " 2/29/84   1          2          3          125        100        0 ");
    EXPECT_EQ(lines[150].substr(0, 8), listingDateText(301));
}

TEST(PrintMenu, TheListingIsOnePdfWrittenWhenItEnds) {
    OutputBench bench;
    std::vector<PriceRecord> days;
    for (int k = 1; k <= 150; ++k) days.push_back(record(300 + k, 1, 2, 3, 4, 5, 6));
    bench.setSeries(days);
    const auto folder = bench.dir / "PRN";
    bench.machine.setPrinter(std::make_unique<PdfPrinter>(folder));
    bench.machine.setGraphicsMode();
    bench.frontend.type("D").key(Key::ofCharacter(kEsc));
    openPrintMenu(bench.machine, bench.state);
    // The program runs on: the last of the three pages did not wait for a form feed or
    // for the end of the run.
    EXPECT_EQ(vsl::testing::fileNames(folder), (std::vector<std::string>{"print-0001.pdf"}));
    if (vsl::testing::havePopplerTools()) {
        EXPECT_EQ(vsl::testing::pdfPageCount(folder / "print-0001.pdf"), 3);
    }
}

TEST(PrintMenu, EscStopsTheListingAfterTheCurrentLine) {
    OutputBench bench;
    std::vector<PriceRecord> days;
    for (int k = 1; k <= 20; ++k) days.push_back(record(1000 + k, 1, 2, 3, 4, 5, 6));
    bench.setSeries(days);
    bench.machine.setGraphicsMode();
    bench.frontend.typeAhead(Key::ofCharacter(kEsc));  // already typed when the first line is out
    bench.frontend.type("D").key(Key::ofCharacter(kEsc));
    openPrintMenu(bench.machine, bench.state);
    EXPECT_EQ(std::count(bench.printed.bytes.begin(), bench.printed.bytes.end(), '\n'), 2) << "heading and one day";
}

}  // namespace
}  // namespace vsl::chart::testing
