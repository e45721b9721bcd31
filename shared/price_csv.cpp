#include "shared/price_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "shared/calendar.h"
#include "shared/csv_fields.h"
#include "shared/csv_values.h"
#include "shared/number_text.h"

namespace vsl {

namespace {

// Where each value of a row is found; -1 for a column the file does not have.
struct Columns {
    int date = -1;
    int open = -1;
    int high = -1;
    int low = -1;
    int close = -1;
    int volume = -1;
    int openInterest = -1;
    // Fields a row must have: up to the last of date and prices. Volume and open
    // interest beyond a row's end read 0.
    std::size_t needed() const {
        return static_cast<std::size_t>(std::max({date, open, high, low, close})) + 1;
    }
};

enum class Role { Date, Open, High, Low, Close, Volume, OpenInterest, Ignored };

struct NamedRole {
    std::string_view name;  // as normalised: lower case, no blanks, quotes, underscores or <>
    Role role;
};

constexpr std::array kRoleNames = {
    NamedRole{"date", Role::Date},           NamedRole{"day", Role::Date},
    NamedRole{"timestamp", Role::Date},      NamedRole{"dtyyyymmdd", Role::Date},
    NamedRole{"open", Role::Open},           NamedRole{"high", Role::High},
    NamedRole{"low", Role::Low},             NamedRole{"close", Role::Close},
    NamedRole{"last", Role::Close},          NamedRole{"price", Role::Close},
    NamedRole{"volume", Role::Volume},       NamedRole{"vol", Role::Volume},
    NamedRole{"openinterest", Role::OpenInterest}, NamedRole{"oi", Role::OpenInterest},
    NamedRole{"openint", Role::OpenInterest},
};

std::string normalisedName(std::string_view field) {
    std::string name;
    for (char c : field) {
        if (c == ' ' || c == '\t' || c == '"' || c == '_') continue;
        name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    if (name.size() >= 2 && name.front() == '<' && name.back() == '>') name = name.substr(1, name.size() - 2);
    return name;
}

Role roleOf(std::string_view field) {
    const std::string name = normalisedName(field);
    for (const NamedRole& named : kRoleNames) {
        if (named.name == name) return named.role;
    }
    return Role::Ignored;
}

// The first column of each role counts; later ones of the same role are ignored.
Columns columnsFromHeading(const std::vector<std::string_view>& fields) {
    Columns columns;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        int* slot = nullptr;
        switch (roleOf(fields[i])) {
            case Role::Date: slot = &columns.date; break;
            case Role::Open: slot = &columns.open; break;
            case Role::High: slot = &columns.high; break;
            case Role::Low: slot = &columns.low; break;
            case Role::Close: slot = &columns.close; break;
            case Role::Volume: slot = &columns.volume; break;
            case Role::OpenInterest: slot = &columns.openInterest; break;
            case Role::Ignored: break;
        }
        if (slot != nullptr && *slot < 0) *slot = static_cast<int>(i);
    }
    return columns;
}

// Without a heading: date and close, or date, open, high, low, close [, volume [, open
// interest]]. Nothing for three or four columns, whose meaning cannot be guessed.
std::optional<Columns> columnsByCount(std::size_t count) {
    Columns columns;
    columns.date = 0;
    if (count == 2) {
        columns.close = 1;
        return columns;
    }
    if (count < 5) return std::nullopt;
    columns.open = 1;
    columns.high = 2;
    columns.low = 3;
    columns.close = 4;
    if (count >= 6) columns.volume = 5;
    if (count >= 7) columns.openInterest = 6;
    return columns;
}

std::string lineMessage(std::string_view what, std::int64_t line) {
    return std::string(what) + " in line " + std::to_string(line);
}

class RowReader {
public:
    RowReader(const Columns& columns, CsvNumberForm form) : columns_(columns), form_(form) {}

    enum class Outcome { Taken, WithoutPrices, BadDate, BadNumber, TooFewFields };

    Outcome read(const std::vector<std::string_view>& fields, PriceRecord& record) {
        if (fields.size() < columns_.needed()) return Outcome::TooFewFields;
        const std::optional<int> day = csvDateDay(fields[static_cast<std::size_t>(columns_.date)]);
        if (!day) return Outcome::BadDate;
        record.day = static_cast<std::int16_t>(*day);

        CsvValue close = value(fields, columns_.close);
        // A file without open, high or low gives each day the close for all four.
        CsvValue open = columns_.open < 0 ? close : value(fields, columns_.open);
        CsvValue high = columns_.high < 0 ? close : value(fields, columns_.high);
        CsvValue low = columns_.low < 0 ? close : value(fields, columns_.low);
        const CsvValue prices[] = {open, high, low, close};
        int missing = 0;
        for (const CsvValue& price : prices) {
            if (price.kind == CsvValue::Kind::Bad) return Outcome::BadNumber;
            if (price.kind == CsvValue::Kind::Missing) ++missing;
        }
        if (missing == 4) return Outcome::WithoutPrices;
        if (missing > 0) return Outcome::BadNumber;
        record.open = open.number;
        record.high = high.number;
        record.low = low.number;
        record.close = close.number;

        for (auto [column, target] : {std::pair{columns_.volume, &record.volume},
                                      std::pair{columns_.openInterest, &record.openInterest}}) {
            *target = 0;
            if (column < 0 || static_cast<std::size_t>(column) >= fields.size()) continue;
            const CsvValue amount = csvNumber(fields[static_cast<std::size_t>(column)], form_, buffer_);
            if (amount.kind == CsvValue::Kind::Bad) return Outcome::BadNumber;
            if (amount.kind == CsvValue::Kind::Number) *target = amount.number;
        }
        // A day of four zero prices cannot be stored: a price file holds only days with
        // a price, so such a row is a day without prices, like a null one.
        if (!isPresentDay(record)) return Outcome::WithoutPrices;
        return Outcome::Taken;
    }

private:
    CsvValue value(const std::vector<std::string_view>& fields, int column) {
        return csvNumber(fields[static_cast<std::size_t>(column)], form_, buffer_);
    }

    Columns columns_;
    CsvNumberForm form_;
    std::string buffer_;  // reused for numbers that need their separators taken out
};

PriceCsvRead refused(std::string_view what, std::int64_t line) {
    PriceCsvRead read;
    read.errorLine = line;
    read.error = line > 0 ? lineMessage(what, line) : std::string(what);
    return read;
}

// Ascending with one record per day: already so, newest first, or else each day taken
// from the last row that holds it (a day number has only 65,536 values, so one slot per
// possible day sorts in a single pass).
void putInDayOrder(PriceCsvRead& read) {
    std::vector<PriceRecord>& records = read.records;
    if (std::adjacent_find(records.begin(), records.end(), [](const PriceRecord& a, const PriceRecord& b) {
            return a.day >= b.day;
        }) == records.end())
        return;
    if (std::adjacent_find(records.begin(), records.end(), [](const PriceRecord& a, const PriceRecord& b) {
            return a.day <= b.day;
        }) == records.end()) {
        std::reverse(records.begin(), records.end());
        return;
    }
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> lastRowOfDay(65536, kNone);
    for (std::size_t i = 0; i < records.size(); ++i) lastRowOfDay[static_cast<std::size_t>(records[i].day + 32768)] = i;
    std::vector<PriceRecord> days;
    for (std::size_t row : lastRowOfDay) {
        if (row != kNone) days.push_back(records[row]);
    }
    read.repeatedDays = static_cast<std::int64_t>(records.size() - days.size());
    records = std::move(days);
}

}  // namespace

PriceCsvRead readPriceCsv(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // A NUL never belongs in a text file: this is some other kind of file.
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
        return refused("Bad character", 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }
    CsvLines lines(text);
    const char separator = detectCsvSeparator(text);
    const CsvNumberForm form = separator == ';' ? CsvNumberForm::DecimalComma : CsvNumberForm::DecimalPoint;

    PriceCsvRead read;
    read.records.reserve(text.size() / 32 + 1);  // a short row of prices is some 32 bytes
    std::vector<std::string_view> fields;
    std::optional<RowReader> rows;  // once the first line has given the columns
    std::string_view line;
    while (lines.next(line)) {
        splitCsvLine(line, separator, fields);
        if (std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); })) continue;
        if (!rows) {
            const bool heading = !csvDateDay(fields[0]);
            const std::optional<Columns> columns = heading ? columnsFromHeading(fields) : columnsByCount(fields.size());
            if (!columns) return refused("Too few fields", lines.number());
            if (columns->date < 0) return refused("No date column", lines.number());
            if (columns->close < 0) return refused("No close column", lines.number());
            rows.emplace(*columns, form);
            if (heading) continue;
        }
        PriceRecord record;
        switch (rows->read(fields, record)) {
            case RowReader::Outcome::Taken: read.records.push_back(record); break;
            case RowReader::Outcome::WithoutPrices: ++read.rowsWithoutPrices; break;
            case RowReader::Outcome::BadDate: return refused("Bad date", lines.number());
            case RowReader::Outcome::BadNumber: return refused("Bad number", lines.number());
            case RowReader::Outcome::TooFewFields: return refused("Too few fields", lines.number());
        }
    }
    if (read.records.empty()) return refused("No prices in the file", 0);
    putInDayOrder(read);
    return read;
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
