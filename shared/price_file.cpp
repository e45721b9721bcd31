/*
 * Stores daily prices as packed little-endian records of 26 bytes and moves them between disk and
 * memory. PriceFile owns one open descriptor and reads records by a number that starts at 1.
 * loadDayStore reads the whole file into a DayStore, which has one slot for each day of a range,
 * and counts the irregularities it meets on the way. Going back, presentRecords picks the slots
 * that hold a price, and the file is then encoded in memory and replaced as a whole.
 */
#include "shared/price_file.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shared/atomic_file.h"
#include "shared/calendar.h"
#include "shared/link_outside.h"
#include "shared/read_at.h"

namespace vsl {

namespace {

// Floats go to the file as their raw bits, so the machine's own format must be the file's.
static_assert(std::numeric_limits<float>::is_iec559, "price files hold IEEE singles");

// Copies the bytes instead of casting the pointer: the floats of a packed record start at offsets
// such as 2 and 6, where a float may not be read directly.
template <typename T>
T fromLittleEndian(const std::uint8_t* bytes) {
    T value;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, bytes, sizeof value);
    } else {
        std::uint8_t reversed[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) reversed[i] = bytes[sizeof(T) - 1 - i];
        std::memcpy(&value, reversed, sizeof value);
    }
    return value;
}

template <typename T>
void toLittleEndian(T value, std::uint8_t* bytes) {
    std::memcpy(bytes, &value, sizeof value);
    if constexpr (std::endian::native != std::endian::little) {
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    }
}

// Records decoded into place as decodePriceRecord reads them. On a little-endian machine
// the six values lie in the record as in the file, after the day: two copies, where
// building the record field by field and copying it whole made the processor wait for
// each record's stores. The two bytes after the day are set to 0.
void decodeInto(const std::uint8_t* bytes, std::span<PriceRecord> records) {
    // 28 bytes are 2 for the day, 2 of padding and 24 for six floats. Filling a record through its
    // raw bytes is only defined for a trivially copyable type.
    static_assert(std::is_trivially_copyable_v<PriceRecord> && sizeof(PriceRecord) == 28);
    for (PriceRecord& record : records) {
        if constexpr (std::endian::native == std::endian::little) {
            static_assert(offsetof(PriceRecord, open) == 4 && offsetof(PriceRecord, high) == 8 &&
                          offsetof(PriceRecord, low) == 12 && offsetof(PriceRecord, close) == 16 &&
                          offsetof(PriceRecord, volume) == 20 && offsetof(PriceRecord, openInterest) == 24);
            // Unsigned, so that widening puts zeros in the upper half: day -1 becomes 0x0000FFFF.
            // A signed day would spread its sign into the padding.
            std::uint16_t day = 0;
            std::memcpy(&day, bytes, sizeof day);
            const std::uint32_t head = day;
            auto* place = reinterpret_cast<unsigned char*>(&record);
            std::memcpy(place, &head, sizeof head);
            // The 24 bytes from file offset 2 land at offset 4 and end exactly at the record's
            // 28th byte.
            std::memcpy(place + offsetof(PriceRecord, open), bytes + 2, kPriceRecordSize - 2);
        } else {
            record = decodePriceRecord(bytes);
        }
        bytes += kPriceRecordSize;
    }
}

// A signed size keeps position arithmetic signed: for a file shorter than one record, the last
// valid position comes out below 1 and not as a huge unsigned number.
constexpr std::int64_t kRecordBytes = static_cast<std::int64_t>(kPriceRecordSize);

}  // namespace

// Day at offset 0, then six floats from offset 2 in steps of 4, without padding. The caller
// provides kPriceRecordSize bytes. A change of order or offset here must also be made in
// decodePriceRecord and decodeInto.
void encodePriceRecord(const PriceRecord& record, std::uint8_t* bytes) {
    toLittleEndian(record.day, bytes);
    toLittleEndian(record.open, bytes + 2);
    toLittleEndian(record.high, bytes + 6);
    toLittleEndian(record.low, bytes + 10);
    toLittleEndian(record.close, bytes + 14);
    toLittleEndian(record.volume, bytes + 18);
    toLittleEndian(record.openInterest, bytes + 22);
}

PriceRecord decodePriceRecord(const std::uint8_t* bytes) {
    PriceRecord record;
    record.day = fromLittleEndian<std::int16_t>(bytes);
    record.open = fromLittleEndian<float>(bytes + 2);
    record.high = fromLittleEndian<float>(bytes + 6);
    record.low = fromLittleEndian<float>(bytes + 10);
    record.close = fromLittleEndian<float>(bytes + 14);
    record.volume = fromLittleEndian<float>(bytes + 18);
    record.openInterest = fromLittleEndian<float>(bytes + 22);
    return record;
}

// Index of the first record holding a NaN or an infinity, or the span's size when there is none.
std::size_t firstNotFinite(std::span<const PriceRecord> records) {
    std::size_t k = 0;
#if defined(__SSE2__)
    // allFinite of a record as two vector steps: its open to close in one load, its volume
    // and open interest in another; each value less itself, the two sums tested at once.
    static_assert(offsetof(PriceRecord, close) == offsetof(PriceRecord, open) + 12 &&
                  offsetof(PriceRecord, openInterest) == offsetof(PriceRecord, volume) + 4);
    const __m128 zero = _mm_setzero_ps();
    for (; k < records.size(); ++k) {
        const __m128 prices = _mm_loadu_ps(&records[k].open);
        // This load fills only the two lower lanes and zeroes the upper two, which then add
        // nothing to the sum.
        const __m128 counts = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&records[k].volume)));
        const __m128 zeros = _mm_add_ps(_mm_sub_ps(prices, prices), _mm_sub_ps(counts, counts));
        // A finite value less itself is 0, while NaN and infinity both give NaN. NaN survives the
        // addition and compares as not equal to 0, so one test covers all six values.
        if (_mm_movemask_ps(_mm_cmpneq_ps(zeros, zero)) != 0) break;
    }
#else
    while (k < records.size() && allFinite(records[k])) ++k;
#endif
    return k;
}

// Volume and open interest don't count: a day with only those is absent. A NaN price differs from
// 0 and so makes the day present.
bool isPresentDay(const PriceRecord& record) {
    return record.close != 0 || record.high != 0 || record.low != 0 || record.open != 0;
}

// The parts are joined as they stand: the path must bring its closing separator and the extension
// its dot.
std::string priceFileName(std::string_view path, std::string_view ticker, std::string_view extension) {
    std::string name;
    name.reserve(path.size() + ticker.size() + extension.size());
    name.append(path).append(ticker).append(extension);
    return name;
}

// ---- PriceFile

PriceFile::OpenResult PriceFile::open(const std::filesystem::path& hostFile) {
    OpenedDataFile opened = openDataFile(hostFile, kPriceRecordSize);
    OpenResult result;
    result.status = opened.status;
    result.error = std::move(opened.error);
    // The PriceFile takes over the descriptor and closes it in its destructor. The temporary moved
    // from here is left with -1 and closes nothing.
    if (opened.status == PriceFileStatus::Opened) result.file.emplace(PriceFile(opened.descriptor, opened.lengthBytes));
    return result;
}

PriceFile::PriceFile(PriceFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), lengthBytes_(std::exchange(other.lengthBytes_, 0)) {}

PriceFile& PriceFile::operator=(PriceFile&& other) noexcept {
    // Without this check, assigning a file to itself would close the descriptor it goes on using.
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        lengthBytes_ = std::exchange(other.lengthBytes_, 0);
    }
    return *this;
}

PriceFile::~PriceFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

PriceFile::OpenResult openPriceFile(std::string_view dosName, const PathContext& context) {
    return PriceFile::open(hostPath(dosName, context));
}

// The position is a byte counted from 1 and need not fall on a record boundary. In a file of 54
// bytes the last one accepted is 29, from which 26 bytes remain.
std::optional<PriceRecord> PriceFile::readRecordAtPosition(std::int64_t position) const {
    if (position < 1 || position > lengthBytes_ - kRecordBytes + 1) return std::nullopt;
    std::uint8_t bytes[kPriceRecordSize];
    if (!readExactlyAt(descriptor_, bytes, kPriceRecordSize, position - 1)) return std::nullopt;
    return decodePriceRecord(bytes);
}

std::optional<PriceRecord> PriceFile::readRecord(std::int64_t number) const {
    if (number < 1 || number > recordCount()) return std::nullopt;
    // Record 3 starts at position 26 * 3 - 26 + 1 = 53.
    return readRecordAtPosition(kRecordBytes * number - kRecordBytes + 1);
}

// Clips the range to the records that exist: first -2 with count 5 becomes first 1 with count 2. A
// failed read gives an empty vector, never a partial one.
std::vector<PriceRecord> PriceFile::readRecords(std::int64_t first, std::int64_t count) const {
    if (first < 1) {
        count += first - 1;
        first = 1;
    }
    count = std::min(count, recordCount() - first + 1);
    if (count <= 0) return {};
    std::vector<PriceRecord> records(static_cast<std::size_t>(count));
    if (!readRecordsInto(first, records)) return {};
    return records;
}

// Unlike readRecords this does not clip: a range beyond the file is refused. After a failed read,
// earlier slices may already have been decoded into the span.
bool PriceFile::readRecordsInto(std::int64_t first, std::span<PriceRecord> into) const {
    if (first < 1 || static_cast<std::int64_t>(into.size()) > recordCount() - first + 1) return false;
    // A slice of the file's bytes at a time, on the stack (so a thread of its own needs
    // no heap of its own), used again for the next. Read into a slice the kernel copies
    // to memory in the caches; read straight into the records' fresh pages it was slower.
    constexpr std::size_t kSliceRecords = 512;
    std::uint8_t slice[kSliceRecords * kPriceRecordSize];
    for (std::size_t done = 0; done < into.size();) {
        const std::size_t count = std::min(into.size() - done, kSliceRecords);
        // Offsets count from 0 here: with first 1 and 512 records done, the next slice starts at
        // byte 13312.
        if (!readExactlyAt(descriptor_, slice, count * kPriceRecordSize,
                           (first - 1 + static_cast<std::int64_t>(done)) * kRecordBytes))
            return false;
        decodeInto(slice, into.subspan(done, count));
        done += count;
    }
    return true;
}

// ---- writing

std::string encodePriceRecords(std::span<const PriceRecord> records) {
    std::string bytes(records.size() * kPriceRecordSize, '\0');
    auto* cursor = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (const PriceRecord& record : records) {
        encodePriceRecord(record, cursor);
        cursor += kPriceRecordSize;
    }
    return bytes;
}

bool writePriceFile(const std::filesystem::path& hostFile, std::span<const PriceRecord> records, std::string* error) {
    // Checked before the replacement starts, so a refused name never reaches it.
    if (refusedAsLinkOutside(hostFile, error)) return false;
    return replaceFileAtomically(hostFile, encodePriceRecords(records), error);
}

// ---- DayStore

DayStore::DayStore(int firstDay, int lastDay) : firstDay_(firstDay), lastDay_(lastDay) {
    assert(firstDay <= lastDay);
    // Every real range is the 16-bit days plus working margins; anything wider is a slip.
    assert(static_cast<long>(lastDay) - firstDay < (1L << 20));
    // Both ends are included: days 10 to 12 need three slots.
    slots_.resize(static_cast<std::size_t>(static_cast<long>(lastDay) - firstDay + 1));
}

PriceRecord& DayStore::at(int day) {
    assert(contains(day));
    return slots_[static_cast<std::size_t>(static_cast<long>(day) - firstDay_)];
}

const PriceRecord& DayStore::at(int day) const {
    assert(contains(day));
    return slots_[static_cast<std::size_t>(static_cast<long>(day) - firstDay_)];
}

// Empty when nothing was wrong; otherwise the parts are joined by commas, as in "2 repeated days,
// 1 extra byte at the end".
std::string DayStoreLoad::problemText() const {
    std::string text;
    auto add = [&text](std::int64_t count, const char* one, const char* many) {
        if (count == 0) return;
        if (!text.empty()) text += ", ";
        text += std::to_string(count) + " " + (count == 1 ? one : many);
    };
    if (readFailed) text = "file could not be read to the end";
    add(outOfOrder, "record out of order", "records out of order");
    add(duplicateDays, "repeated day", "repeated days");
    add(notFinite, "record with an invalid value", "records with invalid values");
    // Must directly follow the count of invalid values, since the bracket belongs to that part.
    if (firstNotFiniteDay) text += " (the first on " + dayToText(*firstNotFiniteDay) + ")";
    add(trailingBytes, "extra byte at the end", "extra bytes at the end");
    return text;
}

DayStoreLoad loadDayStore(const PriceFile& file, int firstDay, int lastDay) {
    DayStoreLoad load;
    load.trailingBytes = file.trailingBytes();
    std::vector<PriceRecord> records = file.readAll();
    // Fewer records than the file's length promises means that reading failed.
    if (records.size() != static_cast<std::size_t>(file.recordCount())) load.readFailed = true;
    load.recordsRead = static_cast<std::int64_t>(records.size());

    // The two days may come in either order. The range then widens to the file's own days: 100 to
    // 200 with records from 50 to 150 gives a store from 50 to 200, so every record has a slot
    // below.
    int low = std::min(firstDay, lastDay);
    int high = std::max(firstDay, lastDay);
    if (!records.empty()) {
        int lowest = records.front().day;
        int highest = lowest;
        for (const PriceRecord& record : records) {
            lowest = std::min<int>(lowest, record.day);
            highest = std::max<int>(highest, record.day);
        }
        load.lowestDay = lowest;
        load.highestDay = highest;
        low = std::min(low, lowest);
        high = std::max(high, highest);
    }
    load.store = DayStore(low, high);

    // One flag for each 16-bit day, shifted so that -32768 is index 0 and 32767 is 65535.
    std::vector<bool> seen(65536, false);
    int previous = std::numeric_limits<int>::min();
    for (const PriceRecord& record : records) {
        auto slot = static_cast<std::size_t>(record.day + 32768);
        if (seen[slot]) ++load.duplicateDays;
        seen[slot] = true;
        // Compared with the record just before, not the highest so far: days 5, 9, 3, 4 count
        // once. An equal day counts only as repeated.
        if (record.day < previous) ++load.outOfOrder;
        previous = record.day;
        if (!allFinite(record)) {
            ++load.notFinite;
            // Keeps the earliest such day by date, which need not be the first in the file.
            if (!load.firstNotFiniteDay || record.day < *load.firstNotFiniteDay) load.firstNotFiniteDay = record.day;
        }
        // For a repeated day the last record wins. Records with invalid values are stored too,
        // only counted.
        load.store.at(record.day) = record;
    }
    return load;
}

std::optional<std::vector<PriceRecord>> presentRecords(const DayStore& store, int firstDay, int lastDay,
                                                       std::string* error) {
    std::vector<PriceRecord> records;
    if (store.empty()) return records;
    // Clamping keeps at() within its range; when the days asked for miss the store, the loop
    // doesn't run and the result is empty, not an error.
    const int from = std::max(firstDay, store.firstDay());
    const int to = std::min(lastDay, store.lastDay());
    for (int day = from; day <= to; ++day) {
        const PriceRecord& slot = store.at(day);
        if (!isPresentDay(slot)) continue;
        // A store may reach beyond the 16-bit days. Empty slots out there were skipped above, so
        // only a day with a price fails.
        if (day < std::numeric_limits<std::int16_t>::min() || day > std::numeric_limits<std::int16_t>::max()) {
            if (error) *error = "Day " + std::to_string(day) + " cannot be stored in a price file";
            return std::nullopt;
        }
        PriceRecord record = slot;
        // The slot's place decides the day, whatever its own day field says.
        record.day = static_cast<std::int16_t>(day);
        records.push_back(record);
    }
    return records;
}

bool rewritePriceFile(const std::filesystem::path& hostFile, const DayStore& store, int firstDay, int lastDay,
                      std::string* error) {
    const std::optional<std::vector<PriceRecord>> records = presentRecords(store, firstDay, lastDay, error);
    // The file is replaced whole, so days outside firstDay to lastDay are dropped from it. If
    // presentRecords fails nothing is written, but an empty list still counts as a result and
    // writes a file without records.
    return records && writePriceFile(hostFile, *records, error);
}

}  // namespace vsl
