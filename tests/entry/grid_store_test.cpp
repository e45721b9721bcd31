// The grid's file work: loading any price file a user may have, the fields of a day, and
// the save (which is also the shrink).
#include "entry/grid_store.h"
#include "tests/support/price_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "entry/grid_paging.h"
#include "shared/calendar.h"
#include "tests/support/temp_dir.h"

namespace vsl::testing {
namespace {

using entry::GridFileStatus;
using entry::GridState;

// The parsed result is dereferenced without a check, so pass it a date that textToDay can read.
int day(const char* text) { return *textToDay(text); }

// Builds a whole record from its close. recordAround derives the other prices from it, so a close
// of 12.5 comes with an open of 11.5.
PriceRecord record(int dayNumber, float close, float volume = 0) {
    return testing::recordAround(dayNumber, close, volume);
}

// Decodes the file straight from its bytes, without loadGrid, so a save is checked independently
// of the loader.
std::vector<PriceRecord> fileRecords(const std::filesystem::path& file) {
    const std::string bytes = readFile(file);
    std::vector<PriceRecord> records;
    // Stops before a partial record: 57 bytes give two records of 26, and the last 5 are passed
    // over silently. A test that cares about the tail must check the file size itself.
    for (std::size_t at = 0; at + kPriceRecordSize <= bytes.size(); at += kPriceRecordSize)
        records.push_back(decodePriceRecord(reinterpret_cast<const std::uint8_t*>(bytes.data() + at)));
    return records;
}

// A price file on disk and the grid state that works on it. Construction just writes the file, so
// call load() before type() or save(), which need the store and the day range that loading sets
// up.
struct GridFile {
    TempDir dir;
    GridState grid;

    // The extra bytes go in raw after the encoded records, which is how a test makes a file whose
    // length is not a whole number of records.
    explicit GridFile(const std::vector<PriceRecord>& records, const std::string& extra = "") {
        grid.hostFile = dir / "GM.VSL";
        writeFile(grid.hostFile, encodePriceRecords(records) + extra);
    }
    entry::GridLoad load() { return entry::loadGrid(grid); }
    // Puts the cursor on a day and types six values into its fields.
    void type(int dayNumber, std::array<const char*, 6> values) {
        // The order matters: loadFields fills the fields from the current day, typeField marks
        // what was entered, and storeFields writes the marked fields back to that same day.
        grid.currentDay = dayNumber;
        entry::loadFields(grid);
        // Columns count from 1 and the array from 0. Columns 1 to 4 are open, high, low and close,
        // 5 is volume and 6 is open interest.
        for (int col = 1; col <= 6; ++col) entry::typeField(grid, col, values[static_cast<std::size_t>(col - 1)]);
        entry::storeFields(grid);
    }
    // A failure is recorded here with its error text. The result is also returned so that a test
    // can stop before it reads a file that was not written.
    bool save() {
        std::string error;
        const bool saved = entry::saveGrid(grid, &error);
        EXPECT_TRUE(saved) << error;
        return saved;
    }
};

TEST(GridStore, LoadsAnOrderedFile) {
    GridFile file({record(day("01/02/90"), 10), record(day("01/03/90"), 11), record(day("01/05/90"), 12)});
    const entry::GridLoad load = file.load();
    ASSERT_EQ(load.status, GridFileStatus::Opened);
    EXPECT_EQ(load.problem, "");
    EXPECT_EQ(file.grid.firstDay, day("01/02/90"));
    EXPECT_EQ(file.grid.lastDay, day("01/05/90"));
    EXPECT_EQ(file.grid.recordCount, 3);
    // Three records are fewer than 500, so the range starts 400 days before the first day.
    EXPECT_EQ(file.grid.workStart, day("01/02/90") - 400);
    EXPECT_EQ(file.grid.lowDay, file.grid.firstDay);
    EXPECT_EQ(file.grid.highDay, file.grid.lastDay);
    // The store reaches at least eight days past both ends of the working range, more than one
    // seven-day page, so days just outside the range can still be addressed.
    EXPECT_TRUE(file.grid.store.contains(file.grid.workStart - 8));
    EXPECT_TRUE(file.grid.store.contains(file.grid.workEnd + 8));
    EXPECT_EQ(file.grid.store.at(day("01/03/90")).close, 11);
    // A day can lie within the store and still hold no record; isPresent tells the two apart.
    EXPECT_FALSE(file.grid.store.isPresent(day("01/04/90")));
}

TEST(GridStore, MissingEmptyAndUnreadableFiles) {
    TempDir dir;
    GridState grid;
    grid.hostFile = dir / "NONE.VSL";
    EXPECT_EQ(entry::loadGrid(grid).status, GridFileStatus::NotFound);
    EXPECT_FALSE(std::filesystem::exists(grid.hostFile));  // opening creates nothing
    writeFile(grid.hostFile, "");
    // A file of length zero gets the same status as a missing one.
    EXPECT_EQ(entry::loadGrid(grid).status, GridFileStatus::NotFound);
    // One byte short of a 26-byte record: there is content, but nothing that can be loaded.
    writeFile(grid.hostFile, std::string(25, 'x'));  // not one whole record
    EXPECT_EQ(entry::loadGrid(grid).status, GridFileStatus::Unreadable);
    std::filesystem::create_directory(dir / "DIR.VSL");
    grid.hostFile = dir / "DIR.VSL";
    EXPECT_EQ(entry::loadGrid(grid).status, GridFileStatus::Unreadable);
}

TEST(GridStore, FaultyFilesLoadWhatIsWholeAndSayWhat) {
    const int d = day("03/05/90");
    const struct {
        const char* label;
        std::vector<PriceRecord> records;
        std::string extra;
        const char* problem;
        std::vector<float> savedCloses;  // after one load and save, in day order
    } cases[] = {
        {"a repeated day keeps the later record",
         {record(d, 10), record(d, 20), record(d + 1, 30)},
         "",
         "1 repeated day",
         {20, 30}},
        {"out of order",
         {record(d + 2, 30), record(d, 10), record(d + 1, 20)},
         "",
         "1 record out of order",
         {10, 20, 30}},
        {"a length not a multiple of 26",
         {record(d, 10), record(d + 1, 20)},
         "abcde",
         "5 extra bytes at the end",
         {10, 20}},
    };
    for (const auto& c : cases) {
        GridFile file(c.records, c.extra);
        const std::string before = readFile(file.grid.hostFile);
        const entry::GridLoad load = file.load();
        ASSERT_EQ(load.status, GridFileStatus::Opened) << c.label;
        // For days d+2, d, d+1 the message counts one record, not two: the sequence steps down
        // once, from d+2 to d, although d+1 also lies below the highest day seen. In the last case
        // 2 * 26 + 5 = 57 bytes leave 5 over.
        EXPECT_EQ(load.problem, c.problem) << c.label;
        EXPECT_EQ(file.grid.firstDay, d) << c.label;  // the earliest and latest days, whatever the order
        EXPECT_LE(file.grid.workStart, d - 200) << c.label;
        EXPECT_EQ(readFile(file.grid.hostFile), before) << c.label;  // loading writes nothing

        ASSERT_TRUE(file.save()) << c.label;
        std::vector<float> closes;
        // One below the lowest storable day, so the first record passes the check whatever its
        // day.
        int previous = kLowestDay - 1;
        for (const PriceRecord& r : fileRecords(file.grid.hostFile)) {
            // Strictly greater, so a repeated day left in the saved file fails here as well as a
            // wrong order.
            EXPECT_GT(r.day, previous) << c.label;
            previous = r.day;
            closes.push_back(r.close);
        }
        EXPECT_EQ(closes, c.savedCloses) << c.label;
        // fileRecords skips a partial record, so this is the check that the extra bytes are gone
        // after the save.
        EXPECT_EQ(readFile(file.grid.hostFile).size() % kPriceRecordSize, 0u) << c.label;
    }
}

TEST(GridStore, FieldsAreTheValuesAsText) {
    GridFile file({record(day("01/02/90"), 12.5f, 12345678.0f)});
    file.load();
    file.grid.currentDay = day("01/02/90");
    entry::loadFields(file.grid);
    EXPECT_EQ(file.grid.fields[1], "11.5");
    EXPECT_EQ(file.grid.fields[4], "12.5");
    // A whole volume in plain digits; passing over the day stores nothing back.
    EXPECT_EQ(file.grid.fields[5], "12345678");
    EXPECT_EQ(file.grid.fields[6], "0");
    // A copy, not a reference; otherwise the comparison after storeFields would set the record
    // against itself.
    const PriceRecord before = file.grid.store.at(day("01/02/90"));
    entry::storeFields(file.grid);
    EXPECT_EQ(file.grid.store.at(day("01/02/90")), before);

    file.grid.currentDay = day("01/03/90");  // an empty day
    entry::loadFields(file.grid);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(file.grid.fields[static_cast<std::size_t>(i)], "0");

    // The number at the start of the text counts: "20H" gives 20 and "1E3" gives 1000, while "abc"
    // and "-" have none and give 0. The rows share one day, so each overwrites the open typed by
    // the row before.
    const struct {
        const char* text;
        float value;
    } typed[] = {{"12.345678", 12.345678f}, {"20H", 20}, {"abc", 0}, {"-3", -3}, {"1E3", 1000}, {"-", 0}};
    for (const auto& t : typed) {
        file.type(day("01/04/90"), {t.text, "0", "0", "0", "0", "0"});
        EXPECT_EQ(file.grid.store.at(day("01/04/90")).open, t.value) << t.text;
    }
}

TEST(GridStore, CountsInPlainDigitsWhenTheyFitTheCell) {
    // A value that is not negative starts with a blank where the minus sign would stand. The
    // plain-digit form applies to whole numbers in columns 5 and 6. The large whole values up to
    // ten digits are exact as floats, so the digits expected are the stored ones.
    const struct {
        float value;
        int col;
        const char* text;
    } cases[] = {
        {10597800, 5, " 10597800"},
        {123456792, 6, " 123456792"},
        {1234567936, 5, "1234567936"},         // ten digits: the blank gives way
        {12345678901.0f, 5, " 1.234568E+10"},  // more than the cell: the number text
        {-5, 6, "-5"},
        {12.5f, 5, " 12.5"},
        {0, 5, " 0"},
        {10597800, 4, " 1.05978E+07"},  // a price keeps its form
        {std::numeric_limits<float>::quiet_NaN(), 5, " NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(entry::valueText(c.value, c.col), c.text) << c.value << " in " << c.col;
}

TEST(GridStore, OnlyTypedFieldsGoBackAndEveryOtherValueKeepsItsBits) {
    const int tuesday = day("06/26/90");
    // Values that a trip through text would spoil: 123.456789 has more digits than the seven the
    // number text shows, and NaN and infinity are not numbers one can type. 16777217 is 2^24 + 1,
    // which a float already rounds to 16777216 here.
    PriceRecord odd{static_cast<std::int16_t>(tuesday),
                    123.456789f,
                    std::numeric_limits<float>::quiet_NaN(),
                    122,
                    -std::numeric_limits<float>::infinity(),
                    16777217.0f,
                    123456792};
    GridFile file({odd});
    file.load();
    file.grid.currentDay = tuesday;
    entry::loadFields(file.grid);
    entry::storeFields(file.grid);
    // A reference into the store, so the checks further down see the later changes without
    // fetching the record again.
    const PriceRecord& kept = file.grid.store.at(tuesday);
    // Bits are compared because NaN is not equal even to itself, so an ordinary comparison of the
    // high would fail on an untouched value.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kept.open), std::bit_cast<std::uint32_t>(odd.open));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kept.high), std::bit_cast<std::uint32_t>(odd.high));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kept.close), std::bit_cast<std::uint32_t>(odd.close));
    EXPECT_EQ(kept.volume, odd.volume);
    EXPECT_EQ(kept.openInterest, odd.openInterest);

    // Typing over the high replaces the NaN, which leaves the infinite close as the one invalid
    // value. The function counts days, not values.
    entry::typeField(file.grid, 2, "125");
    entry::storeFields(file.grid);
    EXPECT_EQ(kept.high, 125);
    EXPECT_EQ(kept.open, odd.open);
    EXPECT_EQ(entry::daysWithInvalidValues(file.grid), 1);  // the close
    entry::zeroInvalidValues(file.grid);
    EXPECT_EQ(kept.close, 0);
    EXPECT_EQ(entry::daysWithInvalidValues(file.grid), 0);
}

TEST(GridStore, SavingWritesThePresentDaysBetweenLowAndHighDay) {
    const int first = day("01/02/90");
    GridFile file({record(first, 10, 500), record(first + 1, 11, 600), record(first + 2, 12, 700)});
    file.load();
    // Four prices set to 0 drop the day even with a volume left in it.
    file.type(first + 1, {"0", "0", "0", "0", "1200", "0"});
    // A day typed before the first and one after the last widen the range saved.
    file.type(first - 30, {"1", "2", "0.5", "1.5", "100", "7"});
    // One price that is not 0 is enough to keep a day: this one has just a close.
    file.type(first + 40, {"0", "0", "0", "9", "0", "0"});
    // Storing a typed day moves these limits at once, before any save. Both days lie inside the
    // working range, which runs from 400 days before the first record to at least 200 after the
    // last.
    EXPECT_EQ(file.grid.lowDay, first - 30);
    EXPECT_EQ(file.grid.highDay, first + 40);
    ASSERT_TRUE(file.save());
    const std::vector<PriceRecord> saved = fileRecords(file.grid.hostFile);
    // Three loaded, one dropped for its zero prices, two typed: 3 - 1 + 2 = 4.
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].day, first - 30);
    EXPECT_EQ(saved[0].openInterest, 7);
    EXPECT_EQ(saved[1].day, first);
    EXPECT_EQ(saved[2].day, first + 2);
    EXPECT_EQ(saved[3].day, first + 40);
    EXPECT_EQ(saved[3].close, 9);
}

TEST(GridStore, ShrinkIsASaveFromALaterFirstDay) {
    std::vector<PriceRecord> records;
    for (int d = day("01/02/89"); d <= day("06/29/90"); ++d)
        if (weekday(d) >= 1 && weekday(d) <= 5) records.push_back(record(d, static_cast<float>(d % 100 + 1)));
    GridFile file(records);
    file.load();
    file.type(day("03/01/90"), {"1", "2", "3", "4", "5", "6"});  // typed before the shrink
    // Saving starts at lowDay, so raising it is all the shrink takes. Set it after typing, since
    // storing an earlier day would lower it again.
    file.grid.lowDay = day("01/02/90");
    ASSERT_TRUE(file.save());
    const std::vector<PriceRecord> saved = fileRecords(file.grid.hostFile);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front().day, day("01/02/90"));
    EXPECT_EQ(saved.back().day, day("06/29/90"));
    // The typed open interest of 6 shows that the save writes the store's values, not a copy of
    // the old file's records.
    bool typedSeen = false;
    for (const PriceRecord& r : saved) typedSeen = typedSeen || (r.day == day("03/01/90") && r.openInterest == 6);
    EXPECT_TRUE(typedSeen);

    // A first day after the last record leaves an empty file: the next opening finds none.
    file.grid.lowDay = day("07/02/90");
    // lowDay is now past highDay, 06/29/90, so there is no day to write. The save still succeeds
    // and replaces the file with an empty one.
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(file.grid.hostFile).size(), 0u);
    EXPECT_EQ(file.load().status, GridFileStatus::NotFound);
}

TEST(GridStore, FilesFarLongerThanTwelveHundredRecords) {
    // Ten thousand trading days (about 40 years) and more: no 16-bit length anywhere.
    std::vector<PriceRecord> records;
    int d = day("01/03/83");
    // 12,000 weekdays span 2,400 weeks, or 16,800 calendar days, and fill 312,000 bytes, far above
    // the 65,535 that 16 bits can count. The close runs from 1 to 500 and is never 0, so the save
    // drops no day; the volume is the record's index.
    while (records.size() < 12000) {
        if (weekday(d) >= 1 && weekday(d) <= 5)
            records.push_back(
                record(d, static_cast<float>(records.size() % 500) + 1, static_cast<float>(records.size())));
        ++d;
    }
    GridFile file(records);
    ASSERT_EQ(file.load().status, GridFileStatus::Opened);
    EXPECT_EQ(file.grid.recordCount, 12000);
    EXPECT_EQ(file.grid.firstDay, records.front().day);
    EXPECT_EQ(file.grid.lastDay, records.back().day);
    const std::string before = readFile(file.grid.hostFile);
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(file.grid.hostFile), before);  // every record back, byte for byte

    file.type(records.back().day, {"1", "2", "3", "4", "5", "6"});
    ASSERT_TRUE(file.save());
    const std::vector<PriceRecord> saved = fileRecords(file.grid.hostFile);
    // The typed day was already in the file, so the count stays the same and the other records
    // must not shift.
    ASSERT_EQ(saved.size(), 12000u);
    EXPECT_EQ(saved.back().openInterest, 6);
    EXPECT_EQ(saved[5000], records[5000]);
}

TEST(GridStore, DaysAtTheEndsOfTheSixteenBitRange) {
    // Day 0 is an ordinary day in the middle of the range and must not be taken for an empty slot.
    GridFile file({record(kLowestDay, 1), record(0, 2), record(kHighestDay, 3)});
    ASSERT_EQ(file.load().status, GridFileStatus::Opened);
    // The usual margins would run past what a 16-bit day can hold, so both ends stop at the
    // limits.
    EXPECT_EQ(file.grid.workStart, kLowestDay);
    EXPECT_EQ(file.grid.workEnd, kHighestDay);
    const std::string before = readFile(file.grid.hostFile);
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(file.grid.hostFile), before);

    // A day a record cannot hold takes no value and does not widen the save.
    file.type(kHighestDay + 3, {"5", "5", "5", "5", "0", "0"});
    // The prices typed are not 0, so it is the day itself that is refused. The cursor can still
    // stand there, because the store extends beyond the working range.
    EXPECT_EQ(file.grid.highDay, kHighestDay);
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(file.grid.hostFile), before);
}

TEST(GridStore, NewFileHoldsTodayWithZeroValues) {
    TempDir dir;
    const auto name = dir / "NEW.VSL";
    std::string error;
    ASSERT_TRUE(entry::createPriceFile(name, day("12/22/26"), &error)) << error;
    const std::vector<PriceRecord> records = fileRecords(name);
    // The one record matters although its values are 0: a file without it would be empty and load
    // as NotFound.
    ASSERT_EQ(records.size(), 1u);
    PriceRecord expected;
    expected.day = static_cast<std::int16_t>(day("12/22/26"));
    EXPECT_EQ(records[0], expected);
    // Missing parent folders are not created; the call returns false.
    EXPECT_FALSE(entry::createPriceFile(dir / "NO" / "SUCH" / "X.VSL", 1, &error));
}

}  // namespace
}  // namespace vsl::testing
