/*
 * Checks the path of daily price data from single 26-byte records up to a saved file. The tests
 * climb in layers: the bytes of one record, the file name and the rule for a present day, then
 * opening, reading and replacing a file, and last the day store that is loaded from a file and
 * written back. A test that needs files builds them in a TempDir of its own, from known records or
 * raw bytes, so no test depends on another having run. Refusals are checked as closely as
 * successes: the status, the error text, and that nothing was created or changed on disk.
 */
#include "shared/price_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "shared/data_file_open.h"
#include "tests/support/hostile_files.h"
#include "tests/support/price_records.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// Spells bytes as two hex digits each with one blank between, the form of the expected texts
// below. The loop variable is unsigned so that a byte such as FE shifts to 15; as a signed char it
// would shift to a negative index into the digits.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Lets a test name just the day and the close, with the volume at 0 unless it matters. The other
// prices come from recordAround, so a test that needs them at particular values has to set them
// itself.
PriceRecord day(int d, float close, float volume = 0) { return testing::recordAround(d, close, volume); }

// Moves the opened reader out of the result. The check is EXPECT because gtest's ASSERT macros
// return without a value, which compiles only in functions that return void.
PriceFile openOrFail(const fs::path& file) {
    auto opened = PriceFile::open(file);
    EXPECT_EQ(opened.status, PriceFileStatus::Opened) << opened.error;
    return std::move(*opened.file);
}

// Pins the layout on disk: a 16-bit day followed by six 4-byte floats, 2 + 6 * 4 = 26 bytes with
// no padding.
TEST(PriceRecordBytes, TwentySixLittleEndianBytesInGridOrder) {
    struct Case {
        const char* label;
        PriceRecord record;
        const char* bytes;
    };
    // In the first case day 1 gives 01 00, and 1.5, which is 3FC00000 as a float, gives 00 00 C0
    // 3F, lowest byte first. In the second, -2 in two's complement is FFFE and so becomes FE FF.
    // The values are ones a float holds exactly, so no rounding can blur the comparison.
    const Case cases[] = {
        {"day 1 and simple prices",
         {1, 1.5f, 2.0f, -1.0f, 0.5f, 1200.0f, 0.0f},
         "01 00 00 00 C0 3F 00 00 00 40 00 00 80 BF 00 00 00 3F 00 00 96 44 00 00 00 00"},
        {"negative day, large volume",
         {-2, 0, 0, 0, 100.0f, 16777216.0f, 3.0f},
         "FE FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 C8 42 00 00 80 4B 00 00 40 40"},
        {"last 16-bit day",
         {32767, 0, 0, 0, 0, 0, 1.0f},
         "FF 7F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3F"},
    };
    for (const auto& c : cases) {
        // The encoder takes a run of records, so a single one is passed as an array of one.
        const PriceRecord records[] = {c.record};
        const std::string bytes = encodePriceRecords(records);
        // Fatal on purpose: the decoder gets a bare pointer with no length, so the size must be
        // known to be right before it reads a whole record from there.
        ASSERT_EQ(bytes.size(), kPriceRecordSize) << c.label;
        EXPECT_EQ(hex(bytes), c.bytes) << c.label;
        EXPECT_EQ(decodePriceRecord(reinterpret_cast<const std::uint8_t*>(bytes.data())), c.record) << c.label;
    }
}

// Reading and writing must not tidy NaN or infinity, or a file would change merely by being loaded
// and saved.
TEST(PriceRecordBytes, ValuesThatAreNotFiniteAreKeptBitForBit) {
    PriceRecord record = day(5, 10);
    record.close = std::numeric_limits<float>::quiet_NaN();
    record.high = std::numeric_limits<float>::infinity();
    record.volume = -std::numeric_limits<float>::infinity();
    const PriceRecord records[] = {record};
    const std::string bytes = encodePriceRecords(records);
    PriceRecord back = decodePriceRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()));
    // NaN compares unequal even to itself, so neither the field nor the whole record can be
    // checked with ==. The four raw bytes are compared instead.
    EXPECT_EQ(std::memcmp(&back.close, &record.close, 4), 0);
    EXPECT_TRUE(std::isinf(back.high) && back.high > 0);
    EXPECT_TRUE(std::isinf(back.volume) && back.volume < 0);
    // Encoding the decoded record again must give the same 26 bytes, which covers the fields not
    // checked one by one above.
    EXPECT_EQ(encodePriceRecords(std::span(&back, 1)), bytes);
}

// The name is plain concatenation: no separator and no dot is supplied. The last case shows the
// result when the caller leaves them out, C:\DATA, IBM and DAT running together as C:\DATAIBMDAT.
TEST(PriceFileName, JoinsTheThreeTextsAsTheyStand) {
    EXPECT_EQ(priceFileName("C:\\VSL\\", "GM", ".VSL"), "C:\\VSL\\GM.VSL");
    EXPECT_EQ(priceFileName("", "GM", ".VSL"), "GM.VSL");
    EXPECT_EQ(priceFileName("C:\\DATA", "IBM", "DAT"), "C:\\DATAIBMDAT");
}

TEST(PresentDay, AnyPriceNotZeroMakesADayPresent) {
    // The four values after the day are the prices, and one of them is enough. The test is "not
    // equal to 0" with no sign or tolerance, so -1 and 1e-30 both count, while the volume and the
    // last field never do.
    const std::pair<PriceRecord, bool> cases[] = {
        {PriceRecord{}, false},
        {PriceRecord{7, 0, 0, 0, 0, 1200, 0}, false},  // volume alone is not a day
        {PriceRecord{7, 0, 0, 0, 0, 0, 55}, false},
        {PriceRecord{7, 1, 0, 0, 0, 0, 0}, true},
        {PriceRecord{7, 0, 1, 0, 0, 0, 0}, true},
        {PriceRecord{7, 0, 0, -1, 0, 0, 0}, true},
        {PriceRecord{7, 0, 0, 0, 1e-30f, 0, 0}, true},
    };
    for (const auto& [record, present] : cases) EXPECT_EQ(isPresentDay(record), present);
}

// Text under a price file's name is never read as records, so nothing that mends a file
// of records (and writes it back) ever rewrites it; real records are never text.
TEST(PriceFileOpen, AFileThatStartsAsTextIsNotAPriceFile) {
    TempDir dir;
    // Being text takes both readable characters and a line end. Twenty-six letters A with no line
    // end are exactly one record long and open as a record. Day 2558 is stored as FE 09, so the
    // real records hold a byte with the value of a tab and must still open.
    const struct {
        const char* label;
        std::string bytes;
        PriceFileStatus status;
    } cases[] = {
        {"a CSV download", "Date,Open,High,Low,Close\n2004-08-19,100,104,95,100\n", PriceFileStatus::NotAFile},
        {"a settings file", "15,1,0,\"C:\\VSL\\\",\"GM\",\"\",\"\",\".VSL\",1\r\n", PriceFileStatus::NotAFile},
        {"a note with a byte order mark",
         "\xEF\xBB\xBF"
         "bought at 12\tsold at 14\r\n",
         PriceFileStatus::NotAFile},
        {"records", encodePriceRecords(std::vector<PriceRecord>(40, testing::recordAround(2558, 10.25f, 1200))),
         PriceFileStatus::Opened},
        {"printable bytes but no line end", std::string(26, 'A'), PriceFileStatus::Opened},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same name, so only the content can decide the status, not the
        // extension.
        writeFile(dir / "GM.VSL", c.bytes);
        EXPECT_EQ(PriceFile::open(dir / "GM.VSL").status, c.status) << c.label;
    }
    // A real data file from the source tree guards against a text test that is too eager. Only its
    // first 4096 bytes are passed on.
    const std::string sample = readFile(std::filesystem::path(VSL_SOURCE_DIR) / "sample" / "GOOG.VSL");
    EXPECT_FALSE(startsAsText(std::string_view(sample).substr(0, 4096)));
}

// An empty file gets the same answer as a missing one, so a caller has one case for "no data yet".
// Opening is purely a read: neither the file nor a missing parent folder may appear as a side
// effect.
TEST(PriceFileOpen, MissingAndEmptyFilesAreNotFoundAndNothingIsCreated) {
    TempDir temp;
    writeFile(temp / "EMPTY.VSL", "");
    fs::create_directories(temp / "FOLDER.VSL");

    EXPECT_EQ(PriceFile::open(temp / "GM.VSL").status, PriceFileStatus::NotFound);
    EXPECT_FALSE(fs::exists(temp / "GM.VSL"));
    EXPECT_EQ(PriceFile::open(temp / "NOFOLDER" / "GM.VSL").status, PriceFileStatus::NotFound);
    EXPECT_FALSE(fs::exists(temp / "NOFOLDER"));
    EXPECT_EQ(PriceFile::open(temp / "EMPTY.VSL").status, PriceFileStatus::NotFound);

    // A folder exists but cannot be read as a file, so it must not pass for "not found". The
    // result then carries an error text and no reader.
    auto folder = PriceFile::open(temp / "FOLDER.VSL");
    EXPECT_EQ(folder.status, PriceFileStatus::Unreadable);
    EXPECT_FALSE(folder.error.empty());
    EXPECT_FALSE(folder.file.has_value());
}

TEST(PriceFileOpen, ADosNameIsFoundWithoutRegardToCase) {
    TempDir temp;
    // The drive C: is looked up as a folder named c below the context's current directory. Drive,
    // folder and file are all lower case here while the name asked for is upper case, so each part
    // of the path has to be matched without regard to case.
    fs::create_directories(temp / "c" / "vsl");
    writePriceFile(temp / "c" / "vsl" / "gm.vsl", std::vector<PriceRecord>{day(3, 4)}, nullptr);
    PathContext context;
    context.currentDirectory = temp.path();
    auto opened = openPriceFile(priceFileName("C:\\VSL\\", "GM", ".VSL"), context);
    ASSERT_EQ(opened.status, PriceFileStatus::Opened);
    EXPECT_EQ(opened.file->readRecord(1), day(3, 4));
    // Ignoring case must not turn into accepting any file: the folder is found, but it holds no
    // IBM file.
    EXPECT_EQ(openPriceFile("C:\\VSL\\IBM.VSL", context).status, PriceFileStatus::NotFound);
}

TEST(PriceFileRead, RecordsByNumberAndByBytePosition) {
    TempDir temp;
    // Days 12 and 13 are missing on purpose. Record numbers count places in the file, not days, so
    // record 3 is day 14.
    const std::vector<PriceRecord> records = {day(10, 5), day(11, 6), day(14, 7)};
    ASSERT_TRUE(writePriceFile(temp / "GM.VSL", records, nullptr));
    PriceFile file = openOrFail(temp / "GM.VSL");

    // Three records of 26 bytes make 78.
    EXPECT_EQ(file.lengthBytes(), 78);
    EXPECT_EQ(file.recordCount(), 3);
    EXPECT_EQ(file.trailingBytes(), 0);
    EXPECT_EQ(file.readRecord(1), records[0]);
    EXPECT_EQ(file.readRecord(3), records[2]);
    // Record numbers start at 1, so 0 and 4 both lie just outside the three records and give no
    // value instead of an error.
    EXPECT_EQ(file.readRecord(0), std::nullopt);
    EXPECT_EQ(file.readRecord(4), std::nullopt);
    // The last record starts at 1-based position length - 25.
    EXPECT_EQ(file.readRecordAtPosition(file.lengthBytes() - 25), records[2]);
    // Positions are 1-based too: record 1 fills bytes 1 to 26, so record 2 starts at 27.
    EXPECT_EQ(file.readRecordAtPosition(27), records[1]);
    // Position 78 - 24 = 54 would need bytes 54 to 79, one more than the file has, so there is no
    // whole record to return.
    EXPECT_EQ(file.readRecordAtPosition(file.lengthBytes() - 24), std::nullopt);
    EXPECT_EQ(file.readAll(), records);
    // The arguments are the first record number and a count, and the run is cut to the records
    // that exist. Asking for 10 from record 2 gives records 2 and 3. Asking for 2 from record 0
    // covers numbers 0 and 1, of which only 1 exists.
    EXPECT_EQ(file.readRecords(2, 10), (std::vector<PriceRecord>{records[1], records[2]}));
    EXPECT_EQ(file.readRecords(0, 2), (std::vector<PriceRecord>{records[0]}));
    EXPECT_TRUE(file.readRecords(4, 1).empty());
}

TEST(PriceFileRead, APartialRecordAtTheEndIsNotARecord) {
    TempDir temp;
    const std::vector<PriceRecord> records = {day(10, 5), day(11, 6)};
    // Two records and half of a third: 52 + 13 = 65 bytes. The count is the whole quotient 65 / 26
    // = 2, and the 13 left over are reported apart.
    writeFile(temp / "GM.VSL", encodePriceRecords(records) + std::string(13, '\x7f'));
    PriceFile file = openOrFail(temp / "GM.VSL");
    EXPECT_EQ(file.lengthBytes(), 65);
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_EQ(file.trailingBytes(), 13);
    EXPECT_EQ(file.readAll(), records);
    EXPECT_EQ(file.readRecord(3), std::nullopt);
    // Position length - 25 lies inside the records here; it is read as it stands.
    EXPECT_TRUE(file.readRecordAtPosition(40).has_value());
}

TEST(PriceFileRead, TheLargestFileAcceptedLoadsQuicklyAndExactly) {
    TempDir temp;
    // The size comes from the reader's own limit, so the test keeps to the largest accepted file
    // if that limit is changed.
    std::vector<PriceRecord> records(static_cast<std::size_t>(kLargestRecordCount));
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The remainder keeps the days within -30000 to 29999, inside the signed 16-bit day field.
        // Days repeat after 60000 records, which is harmless because readAll returns records by
        // place and does not merge days.
        records[i] = day(static_cast<int>(i % 60000) - 30000, static_cast<float>(i) * 0.25f, static_cast<float>(i));
    }
    ASSERT_TRUE(writePriceFile(temp / "BIG.VSL", records, nullptr));
    PriceFile file = openOrFail(temp / "BIG.VSL");
    // Only readAll is timed, not the writing or the opening. The steady clock cannot jump if the
    // system time is adjusted.
    const auto start = std::chrono::steady_clock::now();
    std::vector<PriceRecord> loaded = file.readAll();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(loaded, records);
    EXPECT_LT(seconds, 3.0);  // about 0.02 s in a release build; generous for sanitizers
}

// Each case makes one file that a reader must refuse at once, without reading it.
TEST(PriceFileOpen, PipesDevicesAndHugeFilesAreRefusedBeforeAnyRead) {
    TempDir temp;
    // Sparse files report their full length while taking up hardly any disk space, so even the
    // largest case is quick to make.
    auto sized = [&temp](const char* name, std::int64_t bytes) {
        return testing::makeSparseFile(temp / name, static_cast<std::uintmax_t>(bytes));
    };
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so an opener that waits would hang the test instead of failing it.
    testing::makeNamedPipe(temp / "PIPE.VSL");
    struct Case {
        const char* label;
        fs::path file;
        std::size_t recordSize;
        PriceFileStatus expected;
    };
    // The limit counts whole records, not bytes. The largest count plus 25 stray bytes is still
    // one byte short of another 26-byte record and opens, while one record more is too large. With
    // 32-byte records the same count allows a longer file. The LL in 50LL << 30 makes the shift
    // 64-bit, since the result does not fit an int.
    const Case cases[] = {
        {"a named pipe nobody writes to", temp / "PIPE.VSL", kPriceRecordSize, PriceFileStatus::NotAFile},
        {"a device", "/dev/zero", kPriceRecordSize, PriceFileStatus::NotAFile},
        {"a 50 GB sparse file", sized("HUGE.VSL", 50LL << 30), kPriceRecordSize, PriceFileStatus::TooLarge},
        {"one record more than the largest", sized("OVER.VSL", (kLargestRecordCount + 1) * 26), kPriceRecordSize,
         PriceFileStatus::TooLarge},
        {"the largest count, a partial record after it", sized("MOST.VSL", kLargestRecordCount * 26 + 25),
         kPriceRecordSize, PriceFileStatus::Opened},
        {"the largest count of 32-byte records", sized("MOST.FUT", kLargestRecordCount * 32), 32,
         PriceFileStatus::Opened},
        {"one 32-byte record more", sized("OVER.FUT", (kLargestRecordCount + 1) * 32), 32, PriceFileStatus::TooLarge},
    };
    for (const Case& c : cases) {
        OpenedDataFile opened = openDataFile(c.file, c.recordSize);
        EXPECT_EQ(opened.status, c.expected) << c.label;
        // A successful open hands over a raw descriptor that the caller must close. A negative one
        // means there is nothing to close.
        if (opened.descriptor >= 0) ::close(opened.descriptor);
        if (c.expected != PriceFileStatus::Opened) {
            EXPECT_FALSE(opened.error.empty()) << c.label;
        }
    }
    // The price file reader refuses them the same way.
    EXPECT_EQ(PriceFile::open(temp / "PIPE.VSL").status, PriceFileStatus::NotAFile);
    EXPECT_EQ(PriceFile::open(temp / "HUGE.VSL").status, PriceFileStatus::TooLarge);
}

TEST(PriceFileWrite, ReplacesTheWholeFile) {
    TempDir temp;
    // Three records first, then one: if the second write merely overwrote the start, 52 old bytes
    // would remain after it and the comparison would fail.
    ASSERT_TRUE(writePriceFile(temp / "GM.VSL", std::vector<PriceRecord>{day(1, 1), day(2, 2), day(3, 3)}, nullptr));
    ASSERT_TRUE(writePriceFile(temp / "GM.VSL", std::vector<PriceRecord>{day(9, 9)}, nullptr));
    EXPECT_EQ(readFile(temp / "GM.VSL"), encodePriceRecords(std::vector<PriceRecord>{day(9, 9)}));
    std::string error;
    // A missing parent folder is a failure with a reason, not something the writer creates. The
    // error pointer may be null, as in the writes above.
    EXPECT_FALSE(writePriceFile(temp / "NOFOLDER" / "GM.VSL", std::vector<PriceRecord>{day(9, 9)}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(DayStoreLoad, EachRecordGoesToItsOwnDayAndTheLaterDuplicateWins) {
    TempDir temp;
    const std::vector<PriceRecord> records = {day(100, 1), day(103, 2), day(103, 3), day(101, 4), day(110, 5)};
    writePriceFile(temp / "GM.VSL", records, nullptr);
    PriceFile file = openOrFail(temp / "GM.VSL");

    // The range asked for, 92 to 118, is wider than the days in the file, so the store keeps
    // exactly those bounds, while lowestDay and highestDay tell what the file really holds.
    DayStoreLoad load = loadDayStore(file, 92, 118);
    EXPECT_EQ(load.store.firstDay(), 92);
    EXPECT_EQ(load.store.lastDay(), 118);
    EXPECT_EQ(load.recordsRead, 5);
    // The second 103 counts as a repeat but not as out of order, since it does not go back in
    // time. The counts let a caller report that the file was not in a plain ascending state, even
    // though every record read was placed.
    EXPECT_EQ(load.duplicateDays, 1);
    EXPECT_EQ(load.outOfOrder, 1);  // 101 after 103
    EXPECT_EQ(load.trailingBytes, 0);
    EXPECT_EQ(load.lowestDay, 100);
    EXPECT_EQ(load.highestDay, 110);
    EXPECT_FALSE(load.clean());
    EXPECT_EQ(load.problemText(), "1 record out of order, 1 repeated day");

    EXPECT_EQ(load.store.at(103).close, 3);
    EXPECT_EQ(load.store.at(101).close, 4);
    EXPECT_FALSE(load.store.isPresent(102));
    // The day field is zero as well: a slot's position gives its day until a record is stored
    // there.
    EXPECT_EQ(load.store.at(92), PriceRecord{});  // untouched slots hold zeros
    EXPECT_EQ(load.store.at(118), PriceRecord{});
}

TEST(DayStoreLoad, TheStoreWidensToEveryRecordSoNothingReadIsLost) {
    TempDir temp;
    // Out of order: the first and last records do not bound the days.
    const std::vector<PriceRecord> records = {day(500, 1), day(-400, 2), day(32767, 3), day(600, 4)};
    writePriceFile(temp / "GM.VSL", records, nullptr);
    PriceFile file = openOrFail(temp / "GM.VSL");
    // The range given is a minimum. It grows from 300..800 to -400..32767 here; a store bounded by
    // the first and last records, 500 and 600, would have no slot for the other two.
    DayStoreLoad load = loadDayStore(file, 300, 800);
    EXPECT_EQ(load.store.firstDay(), -400);
    EXPECT_EQ(load.store.lastDay(), 32767);
    EXPECT_EQ(load.outOfOrder, 2);
    for (const auto& r : records) EXPECT_EQ(load.store.at(r.day), r) << r.day;

    // An inverted range is taken as the range between the two days.
    DayStoreLoad inverted = loadDayStore(file, 40000, -1000);
    EXPECT_EQ(inverted.store.firstDay(), -1000);
    EXPECT_EQ(inverted.store.lastDay(), 40000);
}

TEST(DayStoreLoad, ReportsTrailingBytesAndKeepsValuesThatAreNotFinite) {
    TempDir temp;
    PriceRecord odd = day(7, 10);
    odd.close = std::numeric_limits<float>::quiet_NaN();
    odd.volume = std::numeric_limits<float>::infinity();
    // Three loose bytes after two whole records become the trailing count and must not disturb the
    // records before them.
    writeFile(temp / "GM.VSL", encodePriceRecords(std::vector<PriceRecord>{day(5, 1), odd}) + "xyz");
    PriceFile file = openOrFail(temp / "GM.VSL");
    DayStoreLoad load = loadDayStore(file, 0, 10);
    EXPECT_EQ(load.recordsRead, 2);
    EXPECT_EQ(load.trailingBytes, 3);
    // Records are counted, not values: day 7 has two bad fields and still counts once.
    EXPECT_EQ(load.notFinite, 1);
    EXPECT_TRUE(std::isnan(load.store.at(7).close));
    EXPECT_TRUE(std::isinf(load.store.at(7).volume));
    EXPECT_TRUE(load.store.isPresent(7));  // NaN is not 0
    EXPECT_EQ(load.firstNotFiniteDay, 7);
    // The text shows the day as a calendar date instead of the store's day number, and joins the
    // findings with commas.
    EXPECT_EQ(load.problemText(), "1 record with an invalid value (the first on 01/07/83), 3 extra bytes at the end");
}

TEST(RewritePriceFile, WritesThePresentDaysOfTheRangeInDayOrder) {
    TempDir temp;
    const fs::path name = temp / "GM.VSL";
    // Two records for day 103 (the later wins), out of order, and a day with volume only.
    PriceRecord volumeOnly = day(104, 0, 1200);
    // The helper may place the other prices around the close, so they are cleared by hand. Without
    // any price the day is not present, and the save must leave it out despite its volume.
    volumeOnly.open = volumeOnly.high = volumeOnly.low = 0;
    const std::vector<PriceRecord> records = {day(100, 1), day(103, 2), day(103, 3),
                                              day(101, 4), volumeOnly,  day(110, 5)};
    writePriceFile(name, records, nullptr);
    // The reader is a temporary that is gone after this statement, so the loaded store has to hold
    // the records itself.
    DayStoreLoad load = loadDayStore(openOrFail(name), 90, 120);

    // A day typed in the grid: its slot's day field is set by the save.
    load.store.at(106).close = 12.345678f;
    std::string error;
    ASSERT_TRUE(rewritePriceFile(name, load.store, 100, 110, &error)) << error;
    PriceFile saved = openOrFail(name);
    // Saving walks the days upward, which sorts 101 ahead of 103, leaves a single 103 with the
    // later close of 3, and skips 104. The fourth entry starts as zeros because only the close was
    // typed for day 106.
    std::vector<PriceRecord> expected = {day(100, 1), day(101, 4), day(103, 3), PriceRecord{}, day(110, 5)};
    expected[3].day = 106;
    expected[3].close = 12.345678f;
    EXPECT_EQ(saved.readAll(), expected);

    // Days outside firstDay..lastDay are dropped (how the earliest data is shrunk away).
    ASSERT_TRUE(rewritePriceFile(name, load.store, 103, 200, &error)) << error;
    // Days 103, 106 and 110 remain. The end of the range, 200, lies past the store's last day of
    // 120, which is allowed and adds nothing.
    EXPECT_EQ(openOrFail(name).recordCount(), 3);
}

TEST(RewritePriceFile, ADayARecordCannotHoldFailsTheSaveAndKeepsTheFile) {
    TempDir temp;
    const fs::path name = temp / "GM.VSL";
    writePriceFile(name, std::vector<PriceRecord>{day(32760, 1)}, nullptr);
    const std::string before = readFile(name);
    DayStore store(32700, 32800);
    store.at(32760) = day(32760, 1);
    store.at(32768).close = 5;  // one day past the last 16-bit day
    std::string error;
    // The whole save is refused rather than day 32768 being skipped or wrapped to -32768 in the
    // 16-bit field. The error names the day, and the old file keeps its exact bytes.
    EXPECT_FALSE(rewritePriceFile(name, store, 32700, 32800, &error));
    EXPECT_NE(error.find("32768"), std::string::npos) << error;
    EXPECT_EQ(readFile(name), before);
    // Leaving that day out of the range saves the rest.
    EXPECT_TRUE(rewritePriceFile(name, store, 32700, 32767, &error)) << error;
    EXPECT_EQ(readFile(name), before);
}

}  // namespace
}  // namespace vsl
