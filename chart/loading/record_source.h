// The files a series is read from, behind one interface: the system's own price files,
// the two foreign layouts (".DAT" daily files and ".FUT" futures files) and CSV text
// (".CSV" and ".TXT"), each read as whole records numbered from 1 and handed out as
// PriceRecords.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/price_file.h"

namespace vsl::chart {

enum class FileKind {
    Price,           // 26-byte PriceRecords
    ForeignDaily,    // ".DAT": date text (8 bytes), high, low, close, volume: 24 bytes
    ForeignFutures,  // ".FUT": date text, open, high, low, close, volume, open interest: 32
    Csv,             // ".CSV" or ".TXT": CSV text, read whole by the shared CSV reader; its
                     // days in ascending order are the records
};

// The kind named by the extension, compared exactly (".dat" is a price file).
FileKind fileKindOf(std::string_view extension);
// The bytes of one record of a binary kind (a CSV file has no fixed record: 0).
std::size_t recordSizeOf(FileKind kind);
// In a foreign file the last record takes no part in any range.
inline bool isForeign(FileKind kind) { return kind == FileKind::ForeignDaily || kind == FileKind::ForeignFutures; }

// A foreign record as a PriceRecord: the day from its "mm/dd/yy" text, the values copied
// (a daily file has no open and no open interest). Nothing when the date cannot be read.
std::optional<PriceRecord> decodeForeignRecord(const std::uint8_t* bytes, FileKind kind);

struct ReadProblem {
    enum class Kind { None, Failed, BadDate };
    Kind kind = Kind::None;
    std::int64_t record = 0;  // the record whose date could not be read
    explicit operator bool() const { return kind != Kind::None; }
};

class RecordSource {
public:
    virtual ~RecordSource() = default;
    // Whole records in the file; bytes after the last whole record are not one.
    virtual std::int64_t recordCount() const = 0;
    // Records first .. first + into.size() - 1 (within 1..recordCount()) written into
    // place; on a problem the records' contents are not to be used. Threads may each read
    // records of their own at once.
    virtual ReadProblem read(std::int64_t first, std::span<PriceRecord> into) const = 0;
};

struct OpenedSource {
    PriceFileStatus status = PriceFileStatus::NotFound;
    std::unique_ptr<RecordSource> source;  // set when Opened
    std::string error;
    // A CSV file that was read but does not read as prices (status Unreadable): the
    // reader's reason, naming its line ("Bad number in line 8").
    std::string refusal;
};

// Opens a file of the kind for reading. A missing or empty file is NotFound; nothing is
// created. A CSV file is read whole at once, so its refusal comes here.
OpenedSource openRecordSource(const std::filesystem::path& hostFile, FileKind kind);

}  // namespace vsl::chart
