// A CSV file read as readPriceCsv reads its text: its first lines in turn, to learn the
// layout, then the rest in parts of whole lines, each part on a processor of its own
// with a reader of that layout, the parts' rows and refusals joined in line order.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "shared/csv_line_feeder.h"
#include "shared/price_csv.h"
#include "shared/price_csv_reader.h"
#include "shared/read_at.h"
#include "shared/utf16_text.h"
#include "shared/work_in_parts.h"

namespace vsl {

namespace {

// The text comes in pieces of this size, into a buffer used again for each: only the
// pages of one piece are ever touched, however long the file. A line may be cut
// between two pieces.
constexpr std::size_t kPieceBytes = std::size_t{32} << 10;
// The start of the file, read first: its lines tell the layout.
constexpr std::size_t kHeadBytes = 4096;
// A part's text: a part of fewer bytes does not repay the thread it starts.
constexpr std::size_t kBytesPerPart = std::size_t{256} << 10;
// Less text than this is read in one pass, however many processors: on a busy machine a
// thread can take as long to start as reading this much takes, and the parts' rows are
// copied into fresh pages when they are joined.
constexpr std::uint64_t kBytesInOnePass = std::uint64_t{1} << 20;
// Parts at once: more would add little speed and more processor time.
constexpr std::size_t kMostParts = 8;
// The text read by the parts of one round: each part holds its rows until the round's
// parts are joined, so this bounds the memory held for rows, whatever the file's length.
constexpr std::uint64_t kRoundBytes = std::uint64_t{8} << 20;
// A part starts at the first line that starts this close after its share of the bytes;
// where none does, its text is left to the part before.
constexpr std::size_t kCutWindow = 4096;
// The end of a range that runs to the end of the file, however long it has grown.
constexpr std::uint64_t kToTheEnd = UINT64_MAX;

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

struct RangeRead {
    std::uint64_t bytes = 0;
    int error = 0;  // errno of a failed read
};

// The lines of [begin, end) to `feeder`, begin starting a line; `end` ends one or is the
// end of the file.
RangeRead feedRange(int descriptor, std::uint64_t begin, std::uint64_t end, CsvLineFeeder& feeder) {
    // A piece and the start of a line cut at its end.
    const std::unique_ptr<char[]> buffer(new char[kPieceBytes + kLongestCsvLine + 2]);
    RangeRead range;
    std::size_t held = 0;  // bytes of a cut line at the buffer's start
    for (bool atEnd = false; !atEnd && !feeder.settled();) {
        const std::uint64_t at = begin + range.bytes;
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, end - at));
        const ssize_t got = readAt(descriptor, buffer.get() + held, want, at);
        if (got < 0) {
            range.error = errno;
            return range;
        }
        range.bytes += static_cast<std::uint64_t>(got);
        atEnd = static_cast<std::size_t>(got) < want || begin + range.bytes == end;
        if (begin + range.bytes > kLargestCsvBytes) return range;  // it grew since it was opened
        const std::string_view text(buffer.get(), held + static_cast<std::size_t>(got));
        const std::size_t used = feeder.feed(text, atEnd);
        held = text.size() - used;
        std::memmove(buffer.get(), text.data() + used, held);
    }
    return range;
}

// A text in UTF-16, from `begin` (after its byte order mark), decoded as it is read.
RangeRead feedUtf16(int descriptor, std::uint64_t begin, bool bigEndian, CsvLineFeeder& feeder) {
    const std::unique_ptr<char[]> buffer(new char[kPieceBytes]);
    Utf16Decoder decoder(bigEndian);
    std::string decoded;  // from the last cut line on
    RangeRead range;
    for (bool atEnd = false; !atEnd && !feeder.settled();) {
        const ssize_t got = readAt(descriptor, buffer.get(), kPieceBytes, begin + range.bytes);
        if (got < 0) {
            range.error = errno;
            return range;
        }
        range.bytes += static_cast<std::uint64_t>(got);
        atEnd = static_cast<std::size_t>(got) < kPieceBytes;
        if (begin + range.bytes > kLargestCsvBytes) return range;
        decoder.decode(std::string_view(buffer.get(), static_cast<std::size_t>(got)), decoded);
        if (atEnd) decoder.finish(decoded);
        decoded.erase(0, feeder.feed(decoded, atEnd));
    }
    return range;
}

// Where each part of [begin, end) starts: `begin` and, for each further part, the first
// line that starts after its share, within kCutWindow of it (no part where none does).
std::vector<std::uint64_t> partStarts(int descriptor, std::uint64_t begin, std::uint64_t end, std::size_t parts) {
    std::vector<std::uint64_t> starts{begin};
    char window[kCutWindow];
    for (std::size_t k = 1; k < parts; ++k) {
        const std::uint64_t share = begin + (end - begin) * k / parts;
        if (share <= starts.back()) continue;
        const ssize_t got = readAt(descriptor, window, sizeof window, share - 1);
        if (got <= 0) break;
        const void* newline = std::memchr(window, '\n', static_cast<std::size_t>(got));
        if (newline == nullptr) continue;
        const std::uint64_t start = share + static_cast<std::uint64_t>(static_cast<const char*>(newline) - window);
        if (start > starts.back() && start < end) starts.push_back(start);
    }
    return starts;
}

// The first line start at or after `at` (before `size`), looked for over the longest
// line; kToTheEnd when there is none: the rest is then one stretch.
std::uint64_t lineStartAfter(int descriptor, std::uint64_t at, std::uint64_t size) {
    char window[kCutWindow];
    for (std::uint64_t from = at - 1; from < at + kLongestCsvLine && from < size; from += sizeof window) {
        const ssize_t got = readAt(descriptor, window, sizeof window, from);
        if (got <= 0) break;
        if (const void* newline = std::memchr(window, '\n', static_cast<std::size_t>(got))) {
            const std::uint64_t start =
                from + 1 + static_cast<std::uint64_t>(static_cast<const char*>(newline) - window);
            return start < size ? start : kToTheEnd;
        }
    }
    return kToTheEnd;
}

// A part other than the first: its own reader of the layout, its lines and its bytes,
// each on cache lines of its own, or the parts' threads would take the lines from each
// other at every line counted.
struct alignas(64) LaterPart {
    explicit LaterPart(PriceCsvReader partReader) : reader(std::move(partReader)), feeder(reader) {}
    LaterPart(const LaterPart&) = delete;
    LaterPart& operator=(const LaterPart&) = delete;
    PriceCsvReader reader;
    CsvLineFeeder feeder;
    RangeRead range;
};

// About the rows in `bytes` of text, from the lines the head held: a little more, so
// that they rarely outgrow it.
std::size_t rowsExpected(std::uint64_t bytes, std::uint64_t headBytes, std::int64_t headLines) {
    if (headLines <= 0 || headBytes == 0) return 0;
    return static_cast<std::size_t>(bytes * static_cast<std::uint64_t>(headLines) / headBytes * 9 / 8 + 16);
}

}  // namespace

PriceCsvFile readPriceCsvFile(const std::filesystem::path& file) { return readPriceCsvFile(file, 0); }

PriceCsvFile readPriceCsvFile(const std::filesystem::path& file, std::size_t parts) {
    PriceCsvFile result;
    OpenedTextFile opened = openTextFile(file, kLargestCsvBytes);
    result.status = opened.status;
    result.error = std::move(opened.error);
    if (opened.status != FileText::Status::Read) return result;
    const Descriptor descriptor(opened.descriptor);
    const int fd = descriptor.get();
    const std::uint64_t size = opened.bytes;
    auto unreadable = [&](int error) {
        result.status = FileText::Status::Unreadable;
        result.error = cannotReadText(file, std::strerror(error));
        return result;
    };

    char head[kHeadBytes];
    const ssize_t got = readAt(fd, head, sizeof head, 0);
    if (got < 0) return unreadable(errno);
    std::string_view headText(head, static_cast<std::size_t>(got));
    const ByteOrderMark mark = byteOrderMark(headText);
    PriceCsvReader reader;
    CsvLineFeeder feeder(reader);
    std::uint64_t total = 0;
    std::int64_t nulLine = 0;
    if (mark.encoding != TextEncoding::Utf8) {
        const RangeRead range = feedUtf16(fd, mark.length, mark.encoding == TextEncoding::Utf16BigEndian, feeder);
        if (range.error != 0) return unreadable(range.error);
        total = mark.length + range.bytes;
        nulLine = feeder.nulLine();
    } else {
        headText.remove_prefix(mark.length);
        const std::uint64_t begin = mark.length + feeder.feedUntilSettled(headText);
        const std::uint64_t rest = size - std::min(size, begin);
        if (parts == 0) parts = rest < kBytesInOnePass ? 1 : partsWorthStarting(rest, kBytesPerPart, kMostParts);
        if (!reader.settled()) parts = 1;
        auto expected = [&](std::uint64_t from, std::uint64_t to) {
            return rowsExpected(std::min(to, size) - std::min(from, size), begin - mark.length, feeder.lines());
        };
        // The first part's rows are joined by the others': room for all of them.
        reader.expectRows(expected(begin, size));
        // The text in rounds of `parts` parts, each part's rows joined after its round, so
        // that the rows held at once stay bounded however long the file.
        const std::uint64_t roundBytes =
            parts > 1 ? std::max<std::uint64_t>(kRoundBytes, parts * kBytesPerPart) : kToTheEnd;
        total = begin;
        std::int64_t linesBefore = 0;  // lines before the next part joined
        for (std::uint64_t at = begin; at != kToTheEnd && nulLine == 0;) {
            const bool first = at == begin;
            const std::uint64_t end =
                size - std::min(size, at) <= roundBytes ? kToTheEnd : lineStartAfter(fd, at + roundBytes, size);
            std::vector<std::uint64_t> starts = partStarts(fd, at, std::min(end, size), parts);
            starts.push_back(end);
            const std::size_t count = starts.size() - 1;
            std::vector<std::unique_ptr<LaterPart>> later;
            for (std::size_t k = first ? 1 : 0; k < count; ++k) {
                later.push_back(std::make_unique<LaterPart>(reader.laterPart()));
                later.back()->reader.expectRows(expected(starts[k], starts[k + 1]));
            }
            RangeRead firstRange;
            workInParts(count, [&](std::size_t k) {
                if (first && k == 0) {
                    firstRange = feedRange(fd, starts[0], starts[1], feeder);
                } else {
                    LaterPart& part = *later[k - (first ? 1 : 0)];
                    part.range = feedRange(fd, starts[k], starts[k + 1], part.feeder);
                }
            });
            if (first) {
                if (firstRange.error != 0) return unreadable(firstRange.error);
                total += firstRange.bytes;
                nulLine = feeder.nulLine();
                linesBefore = feeder.lines();
            }
            // The parts in line order: the first NUL outweighs every refusal, so nothing
            // after it is joined; otherwise each part's rows and refusal join the first's.
            for (const auto& part : later) {
                if (part->range.error != 0) return unreadable(part->range.error);
                total += part->range.bytes;
                if (nulLine == 0 && part->feeder.nulLine() != 0) nulLine = linesBefore + part->feeder.nulLine();
                if (nulLine == 0) reader.takeLater(std::move(part->reader), linesBefore);
                linesBefore += part->feeder.lines();
            }
            at = end;
        }
    }
    if (total > kLargestCsvBytes) {
        result.status = FileText::Status::TooLarge;  // it grew since it was opened
        return result;
    }
    result.bytes = total;
    result.read = nulLine != 0 ? PriceCsvReader::refusal("Bad character", nulLine) : reader.finish();
    return result;
}

}  // namespace vsl
