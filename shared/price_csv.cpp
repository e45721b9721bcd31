/*
 * Turns CSV text held in memory into price records, and price records back into CSV text. Reading
 * goes by the byte order mark: UTF-16 is first decoded to UTF-8, then one path feeds the whole
 * text through a line feeder into the reader. The notes are put together from the counts and the
 * adjustment note in the result.
 */
#include "shared/price_csv.h"

#include <algorithm>
#include <charconv>

#include "shared/calendar.h"
#include "shared/csv_line_feeder.h"
#include "shared/number_text.h"
#include "shared/utf16_text.h"

namespace vsl {

namespace {

PriceCsvRead readUtf8(std::string_view text) {
    PriceCsvReader reader;
    CsvLineFeeder feeder(reader);
    // True says that no text follows, so a last line without a line break is not held back as cut.
    feeder.feed(text, true);
    return feeder.outcome();
}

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
    // Nothing below checks for room. A finite value takes at most 15 characters (sign, nine
    // digits, point, four of exponent), so six with their commas take 96, which leaves ample space
    // for the date and line end.
    char line[160];
    for (const PriceRecord& record : records) {
        const CalendarDate date = calendarDate(record.day);
        char* at = line;
        // The year is written without padding; month and day always get two digits, 7 becoming 07.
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
