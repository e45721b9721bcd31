/*
 * Follows a file that a user adds from a first check of its name and size, through reading it, to
 * writing it as a price file in the data folder. readAddedFile turns the bytes into records or a
 * refusal and counts the days of a file already there; addFile then acts on the user's choice and
 * returns the sentence to show. The tests compare these sentences word for word and read the
 * written file back. Data and settings paths resolve inside a temporary folder that serves as the
 * current directory.
 */
#include "shared/added_price_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/data_file_open.h"
#include "shared/price_csv.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

using testing::TempDir;

// addedFileRefusal sees just a name and a size, so an unusable file can be turned away before it
// is read. A name needs one to eight characters, one dot and a three-character extension; blanks,
// path parts, a drive letter and accented letters are refused.
TEST(AddedPriceFile, NamesAndSizesRefusedBeforeAByteIsRead) {
    const std::uintmax_t largestCsv = kLargestCsvBytes;
    // The limit comes from whole records. The 6656 KB named in the message are 6,815,744 bytes, or
    // 262,144 records of 26 bytes.
    const std::uintmax_t largestPriceFile = static_cast<std::uintmax_t>(kLargestRecordCount) * kPriceRecordSize;
    struct Case {
        const char* name;
        std::uintmax_t size;
        const char* refusal;  // empty: taken
    };
    const char* notAName = "Sorry, that is not the name of a price file.";
    // Both limits are tested at the last size taken and at one byte more. QUOTES.DAT and
    // QUOTES.FUT have well-formed names, so they are refused for their kind with a message of its
    // own.
    const std::vector<Case> cases = {
        {"msft.csv", 1000, ""},
        {"GOOG.VSL", 26, ""},
        {"gm.Vsl", 26, ""},
        {"T1.ABC", 26, ""},
        {"12345678.csv", 1000, ""},
        {"msft.csv", largestCsv, ""},
        {"GOOG.VSL", largestPriceFile, ""},
        // No ticker field can type these, so the file could never be opened again.
        {"..csv", 10, notAName},
        {".VSL", 26, notAName},
        {"a b.csv", 10, notAName},
        {"goog.2024.csv", 10, notAName},
        {"123456789.csv", 10, notAName},
        {"C:GOOG.csv", 10, notAName},
        {"../GOOG.csv", 10, notAName},
        {"sub\\GOOG.csv", 10, notAName},
        {"caf\xC3\xA9.csv", 10, notAName},
        {"GOOG", 26, notAName},
        {"notes.txt2", 1, notAName},
        {"QUOTES.DAT", 48, "Sorry, only price files of 26-byte records (like .VSL) and CSV files can be added."},
        {"QUOTES.FUT", 48, "Sorry, only price files of 26-byte records (like .VSL) and CSV files can be added."},
        {"msft.csv", largestCsv + 1, "Sorry, that file is too large (more than 256 MB)."},
        {"GOOG.VSL", largestPriceFile + 1, "Sorry, that file is too large (more than 6656 KB)."},
    };
    for (const Case& c : cases) EXPECT_EQ(addedFileRefusal(c.name, c.size), c.refusal) << c.name << " " << c.size;
}

class AddedPriceFileWrites : public ::testing::Test {
protected:
    void SetUp() override {
        context.currentDirectory = temp.path();
        settings = defaultSettings(ProgramKind::Chart);
        settings.dataPath = "DATA\\";
        settings.extension = ".VSL";
    }
    std::filesystem::path received(const std::string& bytes) {
        // The bytes are stored under a fixed neutral name, so the name of the added file can come
        // only from the name passed to readAddedFile.
        const auto file = temp / "received";
        testing::writeFile(file, bytes);
        return file;
    }
    AddedFile read(const std::string& name, const std::string& bytes) {
        return readAddedFile(name, received(bytes), settings, context);
    }
    std::vector<PriceRecord> recordsOf(const std::filesystem::path& file) {
        return PriceFile::open(file).file->readAll();
    }
    TempDir temp;
    PathContext context;
    Settings settings;
};

const char* kThreeDays =
    "Date,Open,High,Low,Close,Volume\n2008-10-14,1,2,1,2,100\n2008-10-15,2,3,2,3,200\n"
    "2008-10-16,3,4,3,4,300\n";
// Shares 16 October with the three days above and adds the 17th. Its close of 9 differs from the
// earlier 4, which shows whose record wins in a merge.
const char* kTwoLaterDays = "Date,Close\n2008-10-16,9\n2008-10-17,10\n";

TEST_F(AddedPriceFileWrites, ANewFileIsWrittenAndAnExistingOneOnlyAsChosen) {
    const AddedFile first = read("goog.csv", kThreeDays);
    ASSERT_EQ(first.refusal, "");
    EXPECT_EQ(first.dosName, "DATA\\GOOG.VSL");
    // Minus one stands for no file there yet, as distinct from a file with no days in it.
    EXPECT_EQ(first.daysThere, -1);
    // Even Cancel writes the file here: the choice counts only when a file would be overwritten,
    // and there is none.
    EXPECT_EQ(addFile(first, AddChoice::Cancel), "goog.csv: added as DATA\\GOOG.VSL, 3 days.");
    const auto target = temp / "DATA" / "GOOG.VSL";
    const std::string written = testing::readFile(target);
    ASSERT_EQ(written.size(), 3 * kPriceRecordSize);

    // The same ticker again: the file there is counted, and each answer does what it says.
    const AddedFile again = read("GOOG.csv", kTwoLaterDays);
    ASSERT_EQ(again.refusal, "");
    EXPECT_EQ(again.daysThere, 3);
    EXPECT_EQ(addChoiceQuestion(again), "GOOG.csv: DATA\\GOOG.VSL exists (3 days). Merge, Replace or Cancel?");
    // Reading and asking must not touch the file already there; its bytes are compared with the
    // first copy after the refusal.
    EXPECT_EQ(addFile(again, AddChoice::Cancel), "GOOG.csv: not added; DATA\\GOOG.VSL is as it was.");
    EXPECT_EQ(testing::readFile(target), written);

    // Three old days and two new ones with one in common give 3 + 2 - 1 = 4, sorted by date.
    EXPECT_EQ(addFile(again, AddChoice::Merge), "GOOG.csv: merged into DATA\\GOOG.VSL, now 4 days.");
    const std::vector<PriceRecord> merged = recordsOf(target);
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[1].close, 3.0f) << "a day only the old file had is kept";
    EXPECT_EQ(merged[2].close, 9.0f) << "a day in both is the new file's";
    EXPECT_EQ(merged[3].close, 10.0f);

    // The same AddedFile answers a third time, since addFile leaves it unchanged. Only its own two
    // days are left, not the four of the merge.
    EXPECT_EQ(addFile(again, AddChoice::Replace), "GOOG.csv: added as DATA\\GOOG.VSL in place of the old one, 2 days.");
    EXPECT_EQ(recordsOf(target).size(), 2u);
}

TEST_F(AddedPriceFileWrites, ABadFileIsRefusedAndNothingIsWritten) {
    PriceRecord day{};
    day.day = 10;
    day.close = 5;
    PriceRecord earlier = day;
    earlier.day = 9;
    // Day 10 stands before day 9, so the size is a whole number of records and only the order is
    // at fault.
    const std::string outOfOrder = encodePriceRecords(std::vector<PriceRecord>{day, earlier});
    struct Case {
        const char* name;
        std::string bytes;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {"notes.csv", "Buy low, sell high.\n", "This file was not in good order: No date column in line 1."},
        {"EMPTY.VSL", "", "Sorry, that file cannot be read."},
        {"DISORDER.VSL", outOfOrder, "This file was not in good order: "},
    };
    for (const Case& c : cases) {
        const AddedFile added = read(c.name, c.bytes);
        // Tests for a prefix: rfind from position 0 can match only at the start. The message for
        // the disordered file goes on with details that are not fixed here.
        EXPECT_EQ(added.refusal.rfind(c.refusal, 0), 0u) << c.name << ": " << added.refusal;
        // A refused file passed on to addFile yields its refusal again, even with Replace, so a
        // caller need not check first to keep the data folder untouched.
        EXPECT_EQ(addFile(added, AddChoice::Replace), std::string(c.name) + ": " + added.refusal);
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "DATA")) << "nothing written for a refused file";
}

// The extension in the settings applies to files converted from CSV. A file that already holds
// price records keeps its own, in upper case: gm.abc becomes GM.ABC while gm.csv becomes GM.PRC.
TEST_F(AddedPriceFileWrites, APriceFileKeepsItsExtensionAndACsvTakesTheSettings) {
    settings.extension = ".PRC";
    PriceRecord day{};
    day.day = 10;
    day.close = 5;
    const AddedFile priceFile = read("gm.abc", encodePriceRecords(std::vector<PriceRecord>{day}));
    EXPECT_EQ(priceFile.dosName, "DATA\\GM.ABC");
    EXPECT_EQ(addFile(priceFile, AddChoice::Replace), "gm.abc: added as DATA\\GM.ABC, 1 day.");
    EXPECT_EQ(read("gm.csv", kThreeDays).dosName, "DATA\\GM.PRC");
}

TEST_F(AddedPriceFileWrites, SettingsComeFromTheSettingsFileOrTheChartDefaults) {
    context.configDir = "";
    // No settings file has been written yet, so the chart program's defaults must come back.
    EXPECT_EQ(settingsForAddedFiles(context).dataPath, defaultSettings(ProgramKind::Chart).dataPath);
    // The fourth field is the data path and the eighth the extension. The backslash before the
    // closing quote belongs to the path and does not escape the quote.
    testing::writeFile(temp / "vistrel.cfg", "15,1,0,\"PRICES\\\",\"GOOG\",\"\",\"\",\".PRC\",1\r\n");
    const Settings read = settingsForAddedFiles(context);
    EXPECT_EQ(read.dataPath, "PRICES\\");
    EXPECT_EQ(read.extension, ".PRC");
}

}  // namespace
}  // namespace vsl
