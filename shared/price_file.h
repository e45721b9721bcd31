// Price files: one 26-byte record per trading day, in ascending day order, no header.
// The name is data path + ticker + extension ("C:\VSL\" + "GM" + ".VSL"). A missing file
// and an empty file are the same case: there is no such price file. Reading never
// creates anything; every write replaces the whole file atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/data_file_open.h"
#include "shared/host_path.h"

namespace vsl {

struct PriceRecord {
    std::int16_t day = 0;  // day number (1 = 01/01/83)
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
    float volume = 0;
    float openInterest = 0;
    bool operator==(const PriceRecord&) const = default;
};

inline constexpr std::size_t kPriceRecordSize = 26;

// Little-endian, no padding: day (int16), open, high, low, close, volume, open interest
// (IEEE singles), at offsets 0, 2, 6, 10, 14, 18, 22.
void encodePriceRecord(const PriceRecord& record, std::uint8_t* bytes);
PriceRecord decodePriceRecord(const std::uint8_t* bytes);

// Every one of the six values is a finite number (no NaN, no infinity).
// A value less itself is 0 when it is finite and NaN when not (infinity or NaN), and a sum
// is NaN when one of its terms is: one test for all six, no branch for each.
inline bool allFinite(const PriceRecord& r) {
    const float zeros = (r.open - r.open) + (r.high - r.high) + (r.low - r.low) + (r.close - r.close) +
                        (r.volume - r.volume) + (r.openInterest - r.openInterest);
    return zeros == 0;
}

// The first of the records that is not allFinite, or records.size() when every one is.
std::size_t firstNotFinite(std::span<const PriceRecord> records);

// A day is stored only when one of its prices is not 0 (close, high, low, open tested).
bool isPresentDay(const PriceRecord& record);

// The three DOS texts joined with nothing between them.
std::string priceFileName(std::string_view path, std::string_view ticker, std::string_view extension);

// An open price file, read-only. Records are numbered from 1; record k starts at the
// 1-based byte position 26k - 25.
class PriceFile {
public:
    struct OpenResult;
    // Opens for reading; a missing or empty file is NotFound and nothing is created. A
    // pipe or device, or a file too large to be one, is refused as openDataFile says.
    static OpenResult open(const std::filesystem::path& hostFile);

    PriceFile(PriceFile&& other) noexcept;
    PriceFile& operator=(PriceFile&& other) noexcept;
    PriceFile(const PriceFile&) = delete;
    PriceFile& operator=(const PriceFile&) = delete;
    ~PriceFile();

    std::int64_t lengthBytes() const { return lengthBytes_; }
    // Whole records in the file (length / 26; bytes after the last whole record are not one).
    std::int64_t recordCount() const { return lengthBytes_ / static_cast<std::int64_t>(kPriceRecordSize); }
    // Bytes after the last whole record: 0 for a well-formed file.
    std::int64_t trailingBytes() const { return lengthBytes_ % static_cast<std::int64_t>(kPriceRecordSize); }

    // The 26 bytes at a 1-based byte position; nothing when they do not all lie in the file.
    std::optional<PriceRecord> readRecordAtPosition(std::int64_t position) const;
    // Record k (1-based).
    std::optional<PriceRecord> readRecord(std::int64_t number) const;
    // Records first .. first + count - 1 (1-based); the range is cut to the whole records
    // of the file. Empty on a read failure.
    std::vector<PriceRecord> readRecords(std::int64_t first, std::int64_t count) const;
    // Records first .. first + into.size() - 1 (1-based, all in the file) written into
    // place, each field as decodePriceRecord reads it; false on a read failure (the
    // records' contents are then not to be used). The file's bytes are read a slice at a
    // time, never held whole beside the records. Threads may each read records of their
    // own at once.
    bool readRecordsInto(std::int64_t first, std::span<PriceRecord> into) const;
    // Every whole record.
    std::vector<PriceRecord> readAll() const { return readRecords(1, recordCount()); }

private:
    PriceFile(int descriptor, std::int64_t lengthBytes) : descriptor_(descriptor), lengthBytes_(lengthBytes) {}
    int descriptor_ = -1;
    std::int64_t lengthBytes_ = 0;
};

struct PriceFile::OpenResult {
    PriceFileStatus status = PriceFileStatus::NotFound;
    std::optional<PriceFile> file;  // set when Opened
    std::string error;              // why, when Unreadable
};

// Opens the price file a DOS name gives ("C:\\VSL\\GM.VSL"), found as host_path.h says.
PriceFile::OpenResult openPriceFile(std::string_view dosName, const PathContext& context);

// The bytes of a price file holding these records, in the order given.
std::string encodePriceRecords(std::span<const PriceRecord> records);

// Replaces the file by these records (atomically). False with `error` on failure; the
// old file is then untouched. A link to a file outside the file's folder is refused
// (link_outside.h).
bool writePriceFile(const std::filesystem::path& hostFile, std::span<const PriceRecord> records, std::string* error);

// The data entry program's in-memory file: one record slot per calendar day of a range,
// each starting with six zero values. Day numbers are plain ints here; only days that a
// record can hold (signed 16 bits) are ever written.
class DayStore {
public:
    DayStore() = default;
    // Slots for firstDay .. lastDay inclusive (firstDay <= lastDay).
    DayStore(int firstDay, int lastDay);

    int firstDay() const { return firstDay_; }
    int lastDay() const { return lastDay_; }
    bool empty() const { return slots_.empty(); }
    bool contains(int day) const { return !slots_.empty() && day >= firstDay_ && day <= lastDay_; }
    // The slot of a day inside the range.
    PriceRecord& at(int day);
    const PriceRecord& at(int day) const;
    bool isPresent(int day) const { return contains(day) && isPresentDay(at(day)); }

private:
    int firstDay_ = 0;
    int lastDay_ = -1;
    std::vector<PriceRecord> slots_;
};

// What loading a file into a day store met, so the caller can tell the user. Nothing read
// is lost: the store is widened to hold every record's day.
struct DayStoreLoad {
    DayStore store;
    std::int64_t recordsRead = 0;
    std::int64_t trailingBytes = 0;        // length not a multiple of 26: these bytes were ignored
    std::int64_t outOfOrder = 0;           // records whose day is below the day before them
    std::int64_t duplicateDays = 0;        // records whose day an earlier record had: the later wins
    std::int64_t notFinite = 0;            // records holding a value that is not finite (kept as read)
    std::optional<int> firstNotFiniteDay;  // the earliest day of such a record
    std::optional<int> lowestDay;          // over every record read
    std::optional<int> highestDay;
    bool readFailed = false;  // the file could not be read to the end
    bool clean() const {
        return trailingBytes == 0 && outOfOrder == 0 && duplicateDays == 0 && notFinite == 0 && !readFailed;
    }
    // A short description of what was met, for a message line; empty when clean.
    std::string problemText() const;
};

// Reads every whole record of the file in order into a store for firstDay .. lastDay
// (widened to every record's day); each record goes into the slot of its own day, so a
// later record for the same day replaces an earlier one.
DayStoreLoad loadDayStore(const PriceFile& file, int firstDay, int lastDay);

// The data entry program's save: the present days of the store from firstDay to lastDay,
// in ascending order, each with its day field set, written as the whole file atomically.
// Days outside the store hold nothing. A present day that a record cannot hold (outside
// the signed 16-bit range) fails the save with a message and nothing is written.
bool rewritePriceFile(const std::filesystem::path& hostFile, const DayStore& store, int firstDay, int lastDay,
                      std::string* error);

// The present days of the store from firstDay to lastDay as records, in order; nothing,
// with `error` set, when one of them is a day no record can hold.
std::optional<std::vector<PriceRecord>> presentRecords(const DayStore& store, int firstDay, int lastDay,
                                                       std::string* error);

}  // namespace vsl
