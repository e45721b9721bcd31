#include "shared/price_csv.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>

#include "shared/calendar.h"
#include "shared/number_text.h"
#include "shared/price_csv_reader.h"
#include "shared/utf16_text.h"

namespace vsl {

namespace {

// The text of a file comes in pieces of this size; a line may be cut between two.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

// Hands the reader the lines of a text given piece by piece, numbering them, and looks
// for the NUL that makes any text no CSV (and which outweighs every other refusal,
// wherever it stands).
class LineFeeder {
public:
    explicit LineFeeder(PriceCsvReader& reader) : reader_(reader) {}

    // The complete lines of `text`, and with `atEnd` its last, unended one; returns how
    // many bytes it took: the rest starts a line that the next piece completes.
    std::size_t feed(std::string_view text, bool atEnd) {
        if (nul_) return text.size();
        if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
            const auto at = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
            nul_ = PriceCsvReader::refusal(
                "Bad character",
                lines_ + 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
            return text.size();
        }
        if (reader_.refused()) {
            lines_ += std::count(text.begin(), text.end(), '\n');
            return text.size();
        }
        reader_.setQuotesPossible(std::memchr(text.data(), '"', text.size()) != nullptr);
        std::size_t at = 0;
        while (at < text.size()) {
            const void* newline = std::memchr(text.data() + at, '\n', text.size() - at);
            if (newline == nullptr) break;
            const auto end = static_cast<std::size_t>(static_cast<const char*>(newline) - text.data());
            take(text.substr(at, end - at));
            at = end + 1;
            if (reader_.refused()) {
                lines_ += std::count(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), '\n');
                return text.size();
            }
        }
        const std::size_t rest = text.size() - at;
        if (atEnd && rest > 0) {
            take(text.substr(at));
            return text.size();
        }
        // A line that has not ended within the longest length (and its CR) never will.
        if (rest > kLongestCsvLine + 1) {
            reader_.refuseLine("Line too long", lines_ + 1);
            return text.size();
        }
        return at;
    }

    bool settled() const { return nul_.has_value(); }

    PriceCsvRead outcome() { return nul_ ? std::move(*nul_) : reader_.finish(); }

private:
    void take(std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lines_;
        if (line.size() > kLongestCsvLine) {
            reader_.refuseLine("Line too long", lines_);
            return;
        }
        reader_.takeLine(line, lines_);
    }

    PriceCsvReader& reader_;
    std::int64_t lines_ = 0;  // lines given so far, each but the last ended by a newline
    std::optional<PriceCsvRead> nul_;
};

PriceCsvRead readUtf8(std::string_view text) {
    PriceCsvReader reader;
    LineFeeder feeder(reader);
    feeder.feed(text, true);
    return feeder.outcome();
}

// Up to `size` bytes, fewer only at the file's end; -1 on an error.
ssize_t readFully(int descriptor, char* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t count = ::read(descriptor, into + got, size - got);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return -1;
        if (count == 0) break;
        got += static_cast<std::size_t>(count);
    }
    return static_cast<ssize_t>(got);
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() { ::close(descriptor_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

}  // namespace

bool isCsvExtension(std::string_view extension) { return extension == ".CSV" || extension == ".TXT"; }

PriceCsvRead readPriceCsv(std::string_view text) {
    const ByteOrderMark mark = byteOrderMark(text);
    text.remove_prefix(mark.length);
    if (mark.encoding == TextEncoding::Utf8) return readUtf8(text);
    Utf16Decoder decoder(mark.encoding == TextEncoding::Utf16BigEndian);
    std::string utf8;
    decoder.decode(text, utf8);
    decoder.finish(utf8);
    return readUtf8(utf8);
}

PriceCsvFile readPriceCsvFile(const std::filesystem::path& file) {
    PriceCsvFile result;
    OpenedTextFile opened = openTextFile(file, kLargestCsvBytes);
    result.status = opened.status;
    result.error = std::move(opened.error);
    if (opened.status != FileText::Status::Read) return result;
    const Descriptor descriptor(opened.descriptor);

    // A piece and the start of a line cut at its end.
    const std::size_t room = kPieceBytes + kLongestCsvLine + 2;
    const std::unique_ptr<char[]> buffer(new char[room]);
    PriceCsvReader reader;
    LineFeeder feeder(reader);
    std::uintmax_t total = 0;
    std::size_t held = 0;  // bytes of a cut line at the buffer's start
    bool first = true;
    std::optional<Utf16Decoder> utf16;
    std::string decoded;  // the UTF-8 of a UTF-16 file, from its last cut line on
    for (bool atEnd = false; !atEnd && !feeder.settled();) {
        char* const into = utf16 ? buffer.get() : buffer.get() + held;
        const ssize_t got = readFully(descriptor.get(), into, kPieceBytes);
        if (got < 0) {
            result.status = FileText::Status::Unreadable;
            result.error = cannotReadText(file, std::strerror(errno));
            return result;
        }
        atEnd = static_cast<std::size_t>(got) < kPieceBytes;
        total += static_cast<std::uintmax_t>(got);
        if (total > kLargestCsvBytes) {
            result.status = FileText::Status::TooLarge;  // it grew since it was opened
            return result;
        }
        std::string_view piece(into, static_cast<std::size_t>(got));
        if (first) {
            first = false;
            const ByteOrderMark mark = byteOrderMark(piece);
            piece.remove_prefix(mark.length);
            if (mark.encoding != TextEncoding::Utf8) utf16.emplace(mark.encoding == TextEncoding::Utf16BigEndian);
        }
        if (utf16) {
            utf16->decode(piece, decoded);
            if (atEnd) utf16->finish(decoded);
            decoded.erase(0, feeder.feed(decoded, atEnd));
            continue;
        }
        const std::string_view text(piece.data() - held, held + piece.size());
        const std::size_t used = feeder.feed(text, atEnd);
        held = text.size() - used;
        std::memmove(buffer.get(), text.data() + used, held);
    }
    result.bytes = total;
    result.read = feeder.outcome();
    return result;
}

std::string priceCsvNotes(const PriceCsvRead& read) {
    std::string notes;
    auto add = [&notes](std::int64_t count, std::string_view one, std::string_view many) {
        if (count == 0) return;
        if (!notes.empty()) notes += "; ";
        notes += countText(count) + " " + std::string(count == 1 ? one : many);
    };
    add(read.rowsWithoutPrices, "row without prices skipped", "rows without prices skipped");
    add(read.repeatedDays, "repeated day, the later row kept", "repeated days, the later rows kept");
    if (!read.adjustmentNote.empty()) notes += (notes.empty() ? "" : "; ") + read.adjustmentNote;
    return notes;
}

std::string priceCsvText(std::span<const PriceRecord> records) {
    std::string text = "Date,Open,High,Low,Close,Volume,OpenInterest\n";
    text.reserve(text.size() + records.size() * 64);
    char line[160];
    for (const PriceRecord& record : records) {
        const CalendarDate date = calendarDate(record.day);
        char* at = line;
        at = std::to_chars(at, line + sizeof line, date.year).ptr;
        *at++ = '-';
        *at++ = static_cast<char>('0' + date.month / 10);
        *at++ = static_cast<char>('0' + date.month % 10);
        *at++ = '-';
        *at++ = static_cast<char>('0' + date.day / 10);
        *at++ = static_cast<char>('0' + date.day % 10);
        for (float value : {record.open, record.high, record.low, record.close, record.volume, record.openInterest}) {
            const std::string number = shortestText(value);
            *at++ = ',';
            at = std::copy(number.begin(), number.end(), at);
        }
        *at++ = '\n';
        text.append(line, at);
    }
    return text;
}

}  // namespace vsl
