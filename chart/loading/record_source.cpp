/*
 * Opens a file of any FileKind and hands out its records as PriceRecords through the RecordSource
 * interface. openRecordSource chooses the way by kind: price files are read through PriceFile, CSV
 * text is held in memory as a vector of days, and foreign files stay open and are decoded at each
 * read. Record numbers count from 1 in all of them, and read does not check its range, so callers
 * must keep within recordCount().
 */
#include "chart/loading/record_source.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "shared/calendar.h"
#include "shared/file_text.h"
#include "shared/price_csv.h"
#include "shared/read_at.h"

namespace vsl::chart {

namespace {

// Records read in one go: large enough for speed, small enough to keep memory near the
// size of the series itself.
constexpr std::size_t kChunkRecords = 65536;

// Builds the value from its lowest byte upward, so neither the host's byte order nor the alignment
// of the bytes matters. The bytes 00 00 80 3F become 0x3F800000, which is 1.0.
float singleAt(const std::uint8_t* bytes) {
    std::uint32_t bits = 0;
    for (int k = 3; k >= 0; --k) bits = (bits << 8) | bytes[k];
    return std::bit_cast<float>(bits);
}

class PriceFileRecords final : public RecordSource {
public:
    explicit PriceFileRecords(PriceFile file) : file_(std::move(file)) {}
    std::int64_t recordCount() const override { return file_.recordCount(); }
    ReadProblem read(std::int64_t first, std::span<PriceRecord> into) const override {
        // The problem carries the first record asked for, not the one at which the read failed.
        if (!file_.readRecordsInto(first, into)) return ReadProblem{ReadProblem::Kind::Failed, first};
        return {};
    }

private:
    PriceFile file_;
};

// The days of a CSV file, already read, sorted and checked.
class CsvRecords final : public RecordSource {
public:
    explicit CsvRecords(std::vector<PriceRecord> days) : days_(std::move(days)) {}
    std::int64_t recordCount() const override { return static_cast<std::int64_t>(days_.size()); }
    ReadProblem read(std::int64_t first, std::span<PriceRecord> into) const override {
        // Record 1 is days_[0], hence first - 1.
        std::copy_n(days_.begin() + static_cast<std::ptrdiff_t>(first - 1), into.size(), into.begin());
        return {};
    }

private:
    std::vector<PriceRecord> days_;
};

OpenedSource openCsvSource(const std::filesystem::path& hostFile) {
    OpenedSource opened;
    PriceCsvFile file = readPriceCsvFile(hostFile);
    // The status is still NotFound here, the value OpenedSource starts with, so an empty file is
    // reported just like a missing one.
    if (file.status == FileText::Status::NotFound || (file.status == FileText::Status::Read && file.bytes == 0))
        return opened;
    // Stands for the failures below that set no status of their own, including text that was read
    // but refused.
    opened.status = PriceFileStatus::Unreadable;
    if (file.status == FileText::Status::TooLarge || file.status == FileText::Status::NotAFile) {
        opened.status =
            file.status == FileText::Status::TooLarge ? PriceFileStatus::TooLarge : PriceFileStatus::NotAFile;
        return opened;
    }
    if (file.status != FileText::Status::Read) {
        opened.error = std::move(file.error);
        return opened;
    }
    if (!file.read.ok()) {
        opened.refusal = std::move(file.read.error);
        return opened;
    }
    opened.status = PriceFileStatus::Opened;
    opened.source = std::make_unique<CsvRecords>(std::move(file.read.records));
    return opened;
}

// Reads the fixed-size foreign records straight from an open descriptor, which the object owns
// from construction to destruction. The kind must be one with a record size above 0, since the
// constructor divides by it.
class ForeignFileRecords final : public RecordSource {
public:
    ForeignFileRecords(int descriptor, std::int64_t lengthBytes, FileKind kind)
        : descriptor_(descriptor),
          kind_(kind),
          recordSize_(static_cast<std::int64_t>(recordSizeOf(kind))),
          recordCount_(lengthBytes / recordSize_) {}
    ~ForeignFileRecords() override { ::close(descriptor_); }
    // A copy would close the same descriptor a second time; with copying deleted there is no
    // implicit move either.
    ForeignFileRecords(const ForeignFileRecords&) = delete;
    ForeignFileRecords& operator=(const ForeignFileRecords&) = delete;

    std::int64_t recordCount() const override { return recordCount_; }

    ReadProblem read(std::int64_t first, std::span<PriceRecord> into) const override {
        // The buffer is local to the call, so threads reading at once share no buffer; each read
        // also names its own file offset.
        std::vector<std::uint8_t> bytes;
        for (std::size_t done = 0; done < into.size();) {
            const std::size_t chunk = std::min(into.size() - done, kChunkRecords);
            bytes.resize(chunk * static_cast<std::size_t>(recordSize_));
            const std::int64_t number = first + static_cast<std::int64_t>(done);
            // Record numbers start at 1 and offsets at 0: with 24-byte records, record 3 starts at
            // byte 48.
            if (!readExactlyAt(descriptor_, bytes.data(), bytes.size(),
                               static_cast<std::uint64_t>((number - 1) * recordSize_)))
                return ReadProblem{ReadProblem::Kind::Failed, number};
            for (std::size_t k = 0; k < chunk; ++k) {
                const auto record =
                    decodeForeignRecord(bytes.data() + k * static_cast<std::size_t>(recordSize_), kind_);
                // Names the exact record: the chunk's first number plus the place in the chunk.
                // Entries before it have already been written to the caller's span.
                if (!record) return ReadProblem{ReadProblem::Kind::BadDate, number + static_cast<std::int64_t>(k)};
                into[done + k] = *record;
            }
            done += chunk;
        }
        return {};
    }

private:
    int descriptor_;
    FileKind kind_;
    // Must stay declared before recordCount_: members are initialised in this order, and the count
    // is the file length divided by this size. A length of 100 bytes with 24-byte records gives 4,
    // the odd 4 bytes being left out.
    std::int64_t recordSize_;
    std::int64_t recordCount_;
};

}  // namespace

FileKind fileKindOf(std::string_view extension) {
    if (extension == ".DAT") return FileKind::ForeignDaily;
    if (extension == ".FUT") return FileKind::ForeignFutures;
    if (isCsvExtension(extension)) return FileKind::Csv;
    return FileKind::Price;
}

// The foreign sizes must agree with the offsets used in decodeForeignRecord: 8 date bytes plus
// four 4-byte values make 24, plus six make 32.
std::size_t recordSizeOf(FileKind kind) {
    switch (kind) {
        case FileKind::ForeignDaily: return 24;
        case FileKind::ForeignFutures: return 32;
        case FileKind::Csv: return 0;
        case FileKind::Price: break;
    }
    return kPriceRecordSize;
}

std::optional<PriceRecord> decodeForeignRecord(const std::uint8_t* bytes, FileKind kind) {
    // The text has no terminator when it fills its 8 bytes, so the view is given its length.
    std::string_view date(reinterpret_cast<const char*>(bytes), 8);
    // A text shorter than its 8 bytes may be ended by NULs.
    if (const auto end = date.find('\0'); end != std::string_view::npos) date = date.substr(0, end);
    const std::optional<int> day = textToDay(date);
    if (!day) return std::nullopt;
    PriceRecord record;
    record.day = static_cast<std::int16_t>(*day);
    if (kind == FileKind::ForeignFutures) {
        record.open = singleAt(bytes + 8);
        record.high = singleAt(bytes + 12);
        record.low = singleAt(bytes + 16);
        record.close = singleAt(bytes + 20);
        record.volume = singleAt(bytes + 24);
        record.openInterest = singleAt(bytes + 28);
    } else {
        // Without an open, each value sits 4 bytes earlier than in a futures record: the high is
        // at 8, not 12. The open and open interest keep what a new PriceRecord holds.
        record.high = singleAt(bytes + 8);
        record.low = singleAt(bytes + 12);
        record.close = singleAt(bytes + 16);
        record.volume = singleAt(bytes + 20);
    }
    return record;
}

OpenedSource openRecordSource(const std::filesystem::path& hostFile, FileKind kind) {
    OpenedSource opened;
    if (kind == FileKind::Price) {
        PriceFile::OpenResult result = PriceFile::open(hostFile);
        opened.status = result.status;
        opened.error = result.error;
        if (result.file) opened.source = std::make_unique<PriceFileRecords>(std::move(*result.file));
        return opened;
    }
    // Has to come before openDataFile, which is given a record size, and a CSV file has none.
    if (kind == FileKind::Csv) return openCsvSource(hostFile);
    OpenedDataFile file = openDataFile(hostFile, recordSizeOf(kind));
    opened.status = file.status;
    opened.error = std::move(file.error);
    if (file.status != PriceFileStatus::Opened) return opened;
    // From here the source owns the descriptor and closes it when destroyed.
    opened.source = std::make_unique<ForeignFileRecords>(file.descriptor, file.lengthBytes, kind);
    return opened;
}

}  // namespace vsl::chart
