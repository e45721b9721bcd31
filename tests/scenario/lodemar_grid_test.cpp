// The week grid run headless: a new file's life, the opening week, moving and typing,
// paging limits, long values, the jump, faulty files, and what reaches the file.

#include <cstring>
#include <limits>

#include "shared/number_text.h"
#include "tests/scenario/lodemar_support.h"
#include "tests/support/hostile_files.h"

namespace vsl::testing {
namespace {

std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += key;
    return keys;
}

// The text of a grid value as the page shows it, from its column: number text and blanks.
std::string pageValue(float value) { return numberText(value); }

TEST(LodemarGrid, NewFileLife) {
    Lodemar lodemar;
    // "N" leaves no file behind and goes back to the main screen.
    std::string dump = lodemar.run("gm{Enter}{text ask.txt}n");
    EXPECT_EQ(dumpText(lodemar.text("ask.txt"), 12, 15, 40), "File not found, create a new file? (Y/n)");
    EXPECT_FALSE(lodemar.exists("GM.VSL"));
    EXPECT_EQ(dumpText(dump, 12, 15, 40), std::string(40, ' '));
    EXPECT_EQ(dumpText(dump, 6, 30, 24), "Ticker Symbol -         ");

    // Any other key creates it with today's all-zero record; the grid opens on today's week.
    dump = lodemar.run("gm{Enter}y{text grid.txt}{pixels grid.bin}{Esc}");
    const std::string grid = lodemar.text("grid.txt");
    EXPECT_EQ(dumpText(grid, 4, 3, 76), "<F2> = Jump to New Date        <F4> = Split  <F5> = Shrink  <F10> = No Save ");
    EXPECT_EQ(dumpText(grid, 6, 30, 32), "Ticker Symbol - GM              ");
    EXPECT_EQ(dumpText(grid, 8, 3, 74), " Date     Open       High       Low        Close      Volume     Opn. Int.");
    EXPECT_EQ(dumpText(grid, 9, 3, 74), " ----     ----       ----       ---        -----      ------     ---------");
    EXPECT_EQ(dumpText(grid, 10, 3, 76),
              "12/21/26  0          0          0          0          0          0          ");
    EXPECT_EQ(dumpText(grid, 11, 3, 8), "12/22/26");
    EXPECT_EQ(dumpText(grid, 16, 3, 8), "12/27/26");
    EXPECT_EQ(dumpText(grid, 18, 23, 38), "   ---- Whole Data File Mode ----     ");
    EXPECT_EQ(dumpText(grid, 20, 23, 38), "Changes may be made to any date 200   ");
    EXPECT_EQ(dumpText(grid, 21, 23, 38), "days prior to the file's 1st date up  ");
    EXPECT_EQ(dumpText(grid, 22, 23, 38), "200 days after the file's last date.  ");
    EXPECT_EQ(dumpText(grid, 24, 28, 26), "Hit <Esc> to save changes.");
    EXPECT_EQ(dumpText(grid, 18, 63, 14), "Working Dates:");
    EXPECT_EQ(dumpText(grid, 20, 65, 8), dayToText(dayOf("12/22/26") - 400));
    EXPECT_EQ(dumpText(grid, 21, 67, 2), "to");
    EXPECT_EQ(dumpText(grid, 22, 65, 8), dayToText(weekEndAfter(dayOf("12/22/26") + 200)));
    const std::string pixels = lodemar.text("grid.bin");
    EXPECT_EQ(cellBackground(pixels, 10, 13), 3);  // Monday's open highlighted
    EXPECT_EQ(cellBackground(pixels, 10, 24), 1);
    // Esc without typing: the file keeps its one all-zero record.
    std::vector<PriceRecord> records = lodemar.prices("GM.VSL");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], priceRecord(dayOf("12/22/26"), 0, 0, 0, 0));
    EXPECT_EQ(dumpText(dump, 8, 3, 20), std::string(20, ' '));  // back on the main screen
    EXPECT_EQ(dumpText(dump, 24, 28, 26), std::string(26, ' '));

    // A close of 10 typed on another day: exactly that one record, today's zeros dropped.
    std::filesystem::remove(lodemar.dir / "GM.VSL");
    lodemar.run("gm{Enter}y{Down}{Down}{Right}{Right}{Right}10{Esc}");
    records = lodemar.prices("GM.VSL");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], priceRecord(dayOf("12/23/26"), 0, 0, 0, 10));
}

TEST(LodemarGrid, OpensOnTheWeekOfTheLastDay) {
    Lodemar lodemar;
    const std::vector<PriceRecord> records =
        weekdayPrices(dayOf("01/02/89"), dayOf("06/27/90"));  // ends on a Wednesday
    lodemar.writePrices("GM.VSL", records);
    lodemar.run("gm{Enter}{text grid.txt}{pixels grid.bin}{F10}");
    const std::string grid = lodemar.text("grid.txt");
    const PriceRecord& monday = records[records.size() - 3];
    ASSERT_EQ(monday.day, dayOf("06/25/90"));
    EXPECT_EQ(dumpText(grid, 10, 3, 8), "06/25/90");
    const std::string open = pageValue(monday.open);
    EXPECT_EQ(dumpText(grid, 10, 12, static_cast<int>(open.size()) + 1), open + " ");
    EXPECT_EQ(dumpText(grid, 10, 67, 12), " 50         ");
    EXPECT_EQ(dumpText(grid, 12, 3, 8), "06/27/90");
    EXPECT_EQ(dumpText(grid, 13, 3, 20), "06/28/90  0         ");  // after the last day: zeros
    EXPECT_EQ(dumpText(grid, 16, 3, 8), "07/01/90");
    EXPECT_EQ(cellBackground(lodemar.text("grid.bin"), 10, 13), 3);  // cursor on Monday's open
    // Fewer than 500 records: 400 days before the first day, not moved to a Monday.
    EXPECT_EQ(dumpText(grid, 20, 65, 8), "11/29/87");
    EXPECT_EQ(dumpText(grid, 22, 65, 8), dayToText(weekEndAfter(dayOf("06/27/90") + 200)));
}

TEST(LodemarGrid, EnterAdvancesAcrossColumnsAndRowsAndWrapsTheRow) {
    Lodemar lodemar;
    // Monday's six values in turn, then Tuesday's open; Sunday's open, its open interest,
    // and Enter there goes to Monday's open of the same page.
    const std::string dump = lodemar.run(
        "gm{Enter}y1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}6{Enter}7{Enter}"
        "{End}{Left}5{Left}9{Enter}{pixels wrap.bin}{text wrap.txt}8{Esc}");
    EXPECT_EQ(cellBackground(lodemar.text("wrap.bin"), 10, 13), 3);
    EXPECT_EQ(dumpText(lodemar.text("wrap.txt"), 10, 3, 8), "12/21/26");  // the page did not change
    const std::vector<PriceRecord> records = lodemar.prices("GM.VSL");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], priceRecord(dayOf("12/21/26"), 8, 2, 3, 4, 5, 6));
    EXPECT_EQ(records[1], priceRecord(dayOf("12/22/26"), 7, 0, 0, 0));
    EXPECT_EQ(records[2], priceRecord(dayOf("12/27/26"), 5, 0, 0, 0, 0, 9));
    EXPECT_EQ(dumpText(dump, 6, 30, 16), "Ticker Symbol - ");
}

// The pixel at the middle of a text cell, for a click there.
std::string clickAt(int row, int column) {
    return "{click " + std::to_string((column - 1) * 8 + 4) + " " + std::to_string((row - 1) * 14 + 7) + "}";
}

TEST(LodemarGrid, AClickOnACellHighlightsItAsTheCursorKeysWould) {
    Lodemar lodemar;
    // Monday's open typed, then a click on Wednesday's low (row 12, columns 35-44) keeps
    // the typed value and types into the low; a click on a date or between cells does
    // nothing, so 4 goes on into the same cell: 34.
    lodemar.run("gm{Enter}y1" + clickAt(12, 38) + "3" + clickAt(12, 5) + clickAt(12, 45) + "4{Enter}" +
                "{pixels clicked.bin}{text clicked.txt}{Esc}");
    const std::vector<PriceRecord> records = lodemar.prices("GM.VSL");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], priceRecord(dayOf("12/21/26"), 1, 0, 0, 0));
    EXPECT_EQ(records[1], priceRecord(dayOf("12/23/26"), 0, 0, 34, 0));
    // Enter went on to the close, as after the keys.
    Lodemar byKeys;
    byKeys.run("gm{Enter}y1{Down}{Down}{Right}{Right}34{Enter}{pixels keys.bin}{text keys.txt}{Esc}");
    EXPECT_EQ(lodemar.text("clicked.bin"), byKeys.text("keys.bin"));
    EXPECT_EQ(lodemar.text("clicked.txt"), byKeys.text("keys.txt"));
}

TEST(LodemarGrid, UpDownAndPages) {
    Lodemar lodemar;
    // Up on Monday is Sunday of the same page; PgDn is the next week.
    lodemar.run("gm{Enter}y{Up}1{PgDn}{text next.txt}{Down}{Down}2{Esc}");
    EXPECT_EQ(dumpText(lodemar.text("next.txt"), 10, 3, 8), "12/28/26");
    const std::vector<PriceRecord> records = lodemar.prices("GM.VSL");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], priceRecord(dayOf("12/27/26"), 1, 0, 0, 0));
    EXPECT_EQ(records[1], priceRecord(dayOf("12/30/26"), 2, 0, 0, 0));
}

TEST(LodemarGrid, PagingStopsAtTheWorkingRange) {
    const int first = dayOf("03/06/89");  // a Monday
    const struct {
        int records;
        int firstPage;  // where PgUp stops
    } cases[] = {
        {400, first - 400 + (8 - weekday(first - 400)) % 7},  // the first Monday on or after
        {600, weekStart(first - 200)},                        // the page holding that day
    };
    for (const auto& c : cases) {
        std::vector<PriceRecord> records = weekdayPrices(first, first + 7 * (c.records / 5) + 10);
        records.resize(static_cast<std::size_t>(c.records));
        Lodemar lodemar;
        lodemar.writePrices("GM.VSL", records);
        lodemar.run("gm{Enter}" + repeated("{PgUp}", 220) + "{text top.txt}" + repeated("{PgDn}", 300) +
                    "{text bottom.txt}{F10}");
        EXPECT_EQ(weekday(c.firstPage), 1) << c.records;
        EXPECT_EQ(dumpText(lodemar.text("top.txt"), 10, 3, 8), dayToText(c.firstPage)) << c.records;
        EXPECT_EQ(dumpText(lodemar.text("bottom.txt"), 16, 3, 8), dayToText(weekEndAfter(records.back().day + 200)))
            << c.records;
    }
}

TEST(LodemarGrid, CellsShowLargeCountsWholeAndKeepEveryValueUntilTypedOver) {
    Lodemar lodemar;
    const int tuesday = dayOf("06/26/90");
    // More digits than the seven of a number text: only typing may change them.
    const PriceRecord fine = priceRecord(tuesday, 123.456789f, 124, 122, 123.5f, 10597800, 123456792);
    PriceRecord odd = fine;
    odd.day = static_cast<std::int16_t>(tuesday + 1);
    odd.volume = 12345678901.0f;  // too many digits for the cell
    lodemar.writePrices("GM.VSL", {priceRecord(tuesday - 7, 1, 2, 1, 1), fine, odd});
    // Every cell of both days passed over; then Wednesday's volume typed over, one
    // character more than the cell takes.
    lodemar.run("gm{Enter}{Down}{text page.txt}" + repeated("{Right}", 6) + "{Down}" + repeated("{Right}", 4) +
                "{text cut.txt}12345678901{Enter}{PgUp}{text earlier.txt}{Esc}");
    const std::string page = lodemar.text("page.txt");
    EXPECT_EQ(dumpText(page, 11, 12, 67), " 123.4568   124        122        123.5      10597800   123456792  ");
    EXPECT_EQ(dumpText(page, 12, 56, 11), " 1.234568E ") << "the number text, cut to the cell";
    EXPECT_EQ(dumpText(lodemar.text("cut.txt"), 12, 57, 10), "1.234568E+");
    // The week before: short numbers, and nothing of the long ones left behind.
    EXPECT_EQ(dumpText(lodemar.text("earlier.txt"), 11, 12, 67),
              " 1          2          1          1          0          0          ");

    const std::vector<PriceRecord> records = lodemar.prices("GM.VSL");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1], fine) << "passed over: kept as it was";
    EXPECT_EQ(records[2].volume, 1234567890.0f);
    EXPECT_EQ(records[2].open, odd.open);
}

TEST(LodemarGrid, JumpToADate) {
    Lodemar lodemar;
    const std::vector<PriceRecord> records = weekdayPrices(dayOf("01/02/89"), dayOf("06/29/90"));
    lodemar.writePrices("GM.VSL", records);
    const std::string before = lodemar.text("GM.VSL");

    // Outside the working range, or not a date at all: the message, and nothing moves.
    for (const char* date : {"01/01/80", "13/45/90", "abc"}) {
        lodemar.run(std::string("gm{Enter}{F2}{text prompt.txt}") + date +
                    "{Enter}{text sorry.txt}x{text after.txt}{F10}");
        EXPECT_EQ(dumpText(lodemar.text("prompt.txt"), 4, 3, 30), "Jump to what date?            ") << date;
        EXPECT_EQ(dumpText(lodemar.text("sorry.txt"), 4, 3, 45), "Sorry, that date is out of the Working range.")
            << date;
        const std::string after = lodemar.text("after.txt");
        EXPECT_EQ(dumpText(after, 4, 3, 76),
                  "<F2> = Jump to New Date        <F4> = Split  <F5> = Shrink  <F10> = No Save ")
            << date;
        EXPECT_EQ(dumpText(after, 10, 3, 8), "06/25/90") << date;
        EXPECT_EQ(dumpText(after, 10, 13, 2), "X ") << date;  // the editor went on waiting in its cell
    }

    // A Saturday in range: its week, cursor on Monday's open; typed there, saved in order.
    const int saturday = dayOf("03/03/90");
    ASSERT_EQ(weekday(saturday), 6);
    lodemar.run(
        "gm{Enter}{F2}03/03/90{Enter}{text week.txt}{pixels week.bin}{Down}{Down}{Down}{Down}{Down}"
        "{text saturday.txt}7{Esc}");
    EXPECT_EQ(dumpText(lodemar.text("week.txt"), 10, 3, 8), "02/26/90");
    // The typed date and its five blanks reached column 35: the key line is whole again.
    EXPECT_EQ(dumpText(lodemar.text("week.txt"), 4, 3, 76),
              "<F2> = Jump to New Date        <F4> = Split  <F5> = Shrink  <F10> = No Save ");
    EXPECT_EQ(cellBackground(lodemar.text("week.bin"), 10, 13), 3);
    EXPECT_EQ(dumpText(lodemar.text("saturday.txt"), 15, 3, 20), "03/03/90  0         ");
    const std::vector<PriceRecord> saved = lodemar.prices("GM.VSL");
    ASSERT_EQ(saved.size(), records.size() + 1);
    for (std::size_t i = 1; i < saved.size(); ++i) ASSERT_GT(saved[i].day, saved[i - 1].day);
    bool found = false;
    for (const PriceRecord& r : saved) found = found || r == priceRecord(saturday, 7, 0, 0, 0);
    EXPECT_TRUE(found);

    // Esc after only moving and jumping writes nothing; F10 after typing writes nothing.
    lodemar.writePrices("GM.VSL", records);
    lodemar.run("gm{Enter}{Down}{Right}{PgUp}{F2}03/03/90{Enter}{Esc}");
    EXPECT_EQ(lodemar.text("GM.VSL"), before);
    lodemar.run("gm{Enter}5{Enter}6{Down}{F10}");
    EXPECT_EQ(lodemar.text("GM.VSL"), before);
}

TEST(LodemarGrid, TenThousandRecordsAndMore) {
    Lodemar lodemar;
    std::vector<PriceRecord> records = weekdayPrices(dayOf("01/03/83"), dayOf("12/31/22"));
    ASSERT_GT(records.size(), 10000u);
    lodemar.writePrices("GM.VSL", records);
    // The last day, a Friday: its close typed over; every other record comes back as it was.
    lodemar.run("gm{Enter}{text grid.txt}{Down}{Down}{Down}{Down}{Right}{Right}{Right}5.25{Esc}");
    EXPECT_EQ(dumpText(lodemar.text("grid.txt"), 10, 3, 8), "12/26/22");
    records.back().close = 5.25f;
    EXPECT_EQ(lodemar.prices("GM.VSL"), records);
}

TEST(LodemarGrid, FaultyFileIsToldAndWrittenInOrderOnlyWhenSaved) {
    Lodemar lodemar;
    const int monday = dayOf("06/25/90");
    const std::vector<PriceRecord> records = {
        priceRecord(monday + 1, 20, 21, 19, 20, 200), priceRecord(monday, 10, 11, 9, 10, 100),
        priceRecord(monday + 1, 30, 31, 29, 30, 300),  // the same day again: the later one counts
    };
    lodemar.writePrices("GM.VSL", records, "xyz");
    const std::string before = lodemar.text("GM.VSL");
    lodemar.run("gm{Enter}{text told.txt}x{text grid.txt}{F10}");
    const std::string told = lodemar.text("told.txt");
    EXPECT_EQ(dumpText(told, 18, 23, 32), "This file was not in good order:");
    EXPECT_EQ(dumpText(told, 19, 23, 38), "1 record out of order, 1 repeated day,");
    EXPECT_EQ(dumpText(told, 20, 23, 27), "3 extra bytes at the end.  ");
    EXPECT_EQ(dumpText(told, 24, 28, 21), "Hit any key to go on.");
    EXPECT_EQ(dumpText(told, 10, 3, 8), "        ");  // the grid is not open yet
    EXPECT_EQ(dumpText(lodemar.text("grid.txt"), 18, 23, 38), "   ---- Whole Data File Mode ----     ");
    EXPECT_EQ(dumpText(lodemar.text("grid.txt"), 11, 3, 14), "06/26/90  30  ");
    EXPECT_EQ(lodemar.text("GM.VSL"), before);  // F10 leaves it as it was

    // Esc without a typed change writes it in order, as the panel says.
    lodemar.run("gm{Enter}x{Esc}");
    EXPECT_EQ(lodemar.prices("GM.VSL"), (std::vector<PriceRecord>{records[1], records[2]}));
    lodemar.writePrices("GM.VSL", records, "xyz");

    // One open and save: one record for the day, the later values, in day order. A day
    // whose four prices are set to 0 disappears even with its volume left.
    lodemar.run("gm{Enter}x0{Enter}0{Enter}0{Enter}0{Esc}");
    const std::vector<PriceRecord> saved = lodemar.prices("GM.VSL");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], records[2]);
}

TEST(LodemarGrid, InvalidValuesAreNamedKeptAndSavedAsZeroOnlyWhenTheUserSaysSo) {
    Lodemar lodemar;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<PriceRecord> records = weekdayPrices(dayOf("06/04/90"), dayOf("06/29/90"));
    PriceRecord& bad = records[6];  // Tuesday 06/12/90, three weeks before the last day
    ASSERT_EQ(bad.day, dayOf("06/12/90"));
    bad.high = nan;
    records[7].close = std::numeric_limits<float>::infinity();
    lodemar.writePrices("GM.VSL", records);
    const std::string before = lodemar.text("GM.VSL");

    // Named in the panel, the grid on its week; passing over it keeps it; Esc asks, and
    // anything but Y goes back to the grid with nothing written.
    lodemar.run(
        "gm{Enter}{text told.txt}x{text grid.txt}{Down}{Right}{Right}{Down}{Esc}{text asked.txt}n"
        "{text back.txt}{F10}");
    const std::string told = lodemar.text("told.txt");
    EXPECT_EQ(dumpText(told, 19, 23, 38), "2 records with invalid values (the    ");
    EXPECT_EQ(dumpText(told, 20, 23, 38), "first on 06/12/90).                   ");
    const std::string grid = lodemar.text("grid.txt");
    EXPECT_EQ(dumpText(grid, 10, 3, 8), "06/11/90");
    EXPECT_EQ(dumpText(grid, 11, 23, 11), " NaN       ");
    EXPECT_EQ(dumpText(grid, 12, 45, 11), " Inf       ");
    EXPECT_EQ(dumpText(lodemar.text("asked.txt"), 4, 3, 45), "Save 2 days with invalid values as 0? (y/N)  ");
    EXPECT_EQ(dumpText(lodemar.text("back.txt"), 4, 3, 23), "<F2> = Jump to New Date");
    EXPECT_EQ(lodemar.text("GM.VSL"), before);

    // Y: those values are 0 in the file, everything else as it was.
    lodemar.run("gm{Enter}x{Esc}y");
    std::vector<PriceRecord> expected = records;
    expected[6].high = 0;
    expected[7].close = 0;
    EXPECT_EQ(lodemar.prices("GM.VSL"), expected);
}

// The page shown first holds the invalid value whatever its weekday: a Sunday belongs to
// the page that ends with it, not to the one after.
TEST(LodemarGrid, TheFirstPageShowsTheFirstInvalidValueOnAnyWeekday) {
    struct Case {
        const char* label;
        const char* badDay;
        const char* pageStart;  // the Monday of the page that shows it
        int row;
    };
    const Case cases[] = {
        {"a Tuesday", "06/12/90", "06/11/90", 11},
        {"a Saturday", "06/16/90", "06/11/90", 15},
        {"a Sunday", "06/17/90", "06/11/90", 16},
    };
    for (const Case& c : cases) {
        Lodemar lodemar;
        std::vector<PriceRecord> records;
        for (int day = dayOf("06/04/90"); day <= dayOf("06/29/90"); ++day)
            records.push_back(priceRecord(day, 10, 12, 9, 11));
        records[static_cast<std::size_t>(dayOf(c.badDay) - dayOf("06/04/90"))].high =
            std::numeric_limits<float>::quiet_NaN();
        lodemar.writePrices("GM.VSL", records);
        lodemar.run("gm{Enter}x{text grid.txt}{F10}");
        const std::string grid = lodemar.text("grid.txt");
        EXPECT_EQ(dumpText(grid, 10, 3, 8), c.pageStart) << c.label;
        EXPECT_EQ(dumpText(grid, c.row, 3, 8), c.badDay) << c.label;
        EXPECT_EQ(dumpText(grid, c.row, 23, 11), " NaN       ") << c.label;
    }
}

}  // namespace
}  // namespace vsl::testing

namespace vsl::testing {
namespace {

// A pipe would hold an ordinary open for good and a huge file would be read into memory:
// both are refused at once, and the program goes on.
TEST(LodemarGrid, PipesAndHugeFilesAreRefusedAtOnce) {
    struct Case {
        const char* label;
        bool pipe;
        const char* message;
    };
    const Case cases[] = {
        {"a named pipe", true, "Error - Not a price file"},
        {"a 50 GB sparse file", false, "Error - File too large"},
    };
    for (const Case& c : cases) {
        Lodemar lodemar;
        const std::filesystem::path file = lodemar.dir / "GM.VSL";
        if (c.pipe) {
            makeNamedPipe(file);
        } else {
            makeSparseFile(file, 50ULL << 30);
        }
        const std::string after = lodemar.run("gm{Enter}{text told.txt}");
        EXPECT_EQ(dumpText(lodemar.text("told.txt"), 12, 15, static_cast<int>(std::strlen(c.message)) + 1),
                  std::string(c.message) + " ")
            << c.label;
        EXPECT_EQ(dumpText(after, 2, 26, 28), "Lodemar - Data Entry Program") << c.label << ": back on the main screen";
    }
}

}  // namespace
}  // namespace vsl::testing
