#include "shared/price_csv_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "shared/csv_fields.h"
#include "shared/csv_float.h"
#include "shared/csv_headings.h"

namespace vsl {

namespace {

// The values of a row, in the order the quick read stores them.
enum Slot : signed char {
    kDateSlot,
    kOpenSlot,
    kHighSlot,
    kLowSlot,
    kCloseSlot,
    kAdjustedSlot,
    kVolumeSlot,
    kOpenInterestSlot,
    kSlots,
    kNoSlot = -1
};

// The first column of each role counts; later ones of the same role are ignored. The
// heading's language is another than English when any name it uses is only another's.
CsvColumns columnsFromHeading(const std::vector<std::string_view>& fields, bool& english) {
    CsvColumns columns;
    int timestamp = -1;
    english = true;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const CsvHeadingWord word = csvHeadingWord(fields[i]);
        int* slot = nullptr;
        switch (word.role) {
            case CsvRole::Date: slot = &columns.date; break;
            case CsvRole::Timestamp: slot = &timestamp; break;
            case CsvRole::Open: slot = &columns.open; break;
            case CsvRole::High: slot = &columns.high; break;
            case CsvRole::Low: slot = &columns.low; break;
            case CsvRole::Close: slot = &columns.close; break;
            case CsvRole::AdjustedClose: slot = &columns.adjustedClose; break;
            case CsvRole::Volume: slot = &columns.volume; break;
            case CsvRole::OpenInterest: slot = &columns.openInterest; break;
            case CsvRole::Ignored: break;
        }
        if (slot != nullptr && *slot < 0) *slot = static_cast<int>(i);
        if (slot != nullptr && !word.english) english = false;
    }
    // A time column counts only where no column holds the date.
    if (columns.date < 0 && timestamp >= 0) {
        columns.date = timestamp;
        columns.dateIsTimestamp = true;
    }
    return columns;
}

// Without a heading: date and close, or date, open, high, low, close [, volume [, open
// interest]]. Nothing for three or four columns, whose meaning cannot be guessed.
std::optional<CsvColumns> columnsByCount(std::size_t count) {
    CsvColumns columns;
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The two digits at `at`, as a number.
int twoDigits(const char* at) { return (at[0] - '0') * 10 + (at[1] - '0'); }
bool areDigits(const char* at, int count) {
    for (int k = 0; k < count; ++k) {
        if (!isDigit(at[k])) return false;
    }
    return true;
}

// The date forms most files use, at the start of a field: YYYY-MM-DD, MM/DD/YYYY (both
// readings) and DD.MM.YYYY. Anything else, or anything after them, is the full reader's.
bool quickDate(const char*& at, const char* end, CsvDate& date, CsvMonthDays& months, CsvMonthDays& dayFirstMonths) {
    if (end - at < 10) return false;
    const char* p = at;
    if (p[4] == '-' && p[7] == '-' && areDigits(p, 4) && areDigits(p + 5, 2) && areDigits(p + 8, 2)) {
        const int day = months.dayOf(twoDigits(p) * 100 + twoDigits(p + 2), twoDigits(p + 5), twoDigits(p + 8));
        date = {day, day};
    } else if ((p[2] == '/' || p[2] == '.') && p[5] == p[2] && areDigits(p, 2) && areDigits(p + 3, 2) &&
               areDigits(p + 6, 4)) {
        const int year = twoDigits(p + 6) * 100 + twoDigits(p + 8);
        const int dayFirst = dayFirstMonths.dayOf(year, twoDigits(p + 3), twoDigits(p));
        date = {p[2] == '.' ? dayFirst : months.dayOf(year, twoDigits(p), twoDigits(p + 3)), dayFirst};
    } else {
        return false;
    }
    if (!date.isDate()) return false;
    at += 10;
    return true;
}

}  // namespace

PriceCsvRead PriceCsvReader::refusal(std::string_view what, std::int64_t line) {
    PriceCsvRead read;
    read.errorLine = line;
    read.error = line > 0 ? std::string(what) + " in line " + std::to_string(line) : std::string(what);
    return read;
}

bool PriceCsvReader::refuse(std::string_view what, std::int64_t line) {
    if (!refusal_) refusal_ = Refusal{std::string(what), line};
    rows_.reset();
    dayFirstRows_.reset();
    return false;
}

void PriceCsvReader::refuseLine(std::string_view what, std::int64_t number) {
    if (sampling_ && !refusal_) startRows();
    refuse(what, number);
}

bool PriceCsvReader::takeLine(std::string_view line, std::int64_t number) {
    if (refusal_) return false;
    if (!sampling_) return columns_ ? row(line, number) : firstLine(line, number);
    if (isBlankLine(line)) return true;
    samples_.emplace_back(std::string(line), number);
    if (samples_.size() == kSeparatorSampleLines) startRows();
    return !refusal_;
}

// The separator is known from the samples: they are read as the lines they are.
void PriceCsvReader::startRows() {
    sampling_ = false;
    std::vector<std::string_view> lines;
    for (const auto& sample : samples_) lines.push_back(sample.first);
    separator_ = detectCsvSeparator(lines);
    form_ = separator_ == ';' ? CsvNumberForm::DecimalComma : CsvNumberForm::DecimalPoint;
    dayFirstByDefault_ = separator_ == ';';
    const auto samples = std::move(samples_);
    samples_.clear();
    const bool quotes = quotesPossible_;
    quotesPossible_ = true;
    for (const auto& [line, number] : samples) {
        if (!takeLine(line, number)) break;
    }
    quotesPossible_ = quotes;
}

bool PriceCsvReader::firstLine(std::string_view line, std::int64_t number) {
    splitCsvLine(line, separator_, fields_);
    if (std::all_of(fields_.begin(), fields_.end(), [](std::string_view f) { return f.empty(); })) return true;
    const bool heading = !csvDate(fields_[0]).isDate();
    bool english = true;
    const std::optional<CsvColumns> columns =
        heading ? columnsFromHeading(fields_, english) : columnsByCount(fields_.size());
    if (!columns) return refuse("Too few fields", number);
    if (columns->date < 0) return refuse("No date column", number);
    if (columns->close < 0) return refuse("No close column", number);
    if (!english) dayFirstByDefault_ = true;
    columns_ = columns;
    const std::pair<int, Slot> placed[] = {
        {columns->date, kDateSlot},     {columns->open, kOpenSlot},
        {columns->high, kHighSlot},     {columns->low, kLowSlot},
        {columns->close, kCloseSlot},   {columns->adjustedClose, kAdjustedSlot},
        {columns->volume, kVolumeSlot}, {columns->openInterest, kOpenInterestSlot},
    };
    for (const auto& [column, slot] : placed) lastField_ = std::max(lastField_, column);
    fieldValue_.assign(static_cast<std::size_t>(lastField_) + 1, kNoSlot);
    for (const auto& [column, slot] : placed) {
        if (column >= 0) fieldValue_[static_cast<std::size_t>(column)] = slot;
    }
    rows_.emplace(columns->adjustedClose >= 0);
    if (heading) return true;
    return row(line, number);
}

CsvDate PriceCsvReader::dateOf(std::string_view field) {
    if (!columns_->dateIsTimestamp) return csvDate(field);
    // A timestamp column holds dates or Unix times, as its first row shows.
    if (dateForm_ == DateForm::Undecided) dateForm_ = csvDate(field).isDate() ? DateForm::Text : DateForm::UnixTime;
    if (dateForm_ == DateForm::Text) return csvDate(field);
    const std::optional<int> day = unixTimeDay(field);
    return day ? CsvDate{*day, *day} : CsvDate{};
}

// The row as most files write it: no quotes, the common date forms, plain numbers,
// every field present. False for anything else, which the full reader then reads.
bool PriceCsvReader::quickRow(std::string_view line, PriceRecord& record, CsvDate& date, float& adjusted) {
    if (columns_->dateIsTimestamp) return false;
    const char* at = line.data();
    const char* const end = at + line.size();
    const char separator = separator_;
    const char mark = form_ == CsvNumberForm::DecimalComma ? ',' : '.';
    const bool tabs = separator == '\t';
    // Most fields have no blank around them: one comparison tells.
    auto skipBlanks = [&] {
        while (at != end && static_cast<unsigned char>(*at) <= ' ' && (*at == ' ' || (*at == '\t' && !tabs))) ++at;
    };
    float values[kSlots] = {};
    for (int field = 0;; ++field) {
        skipBlanks();
        const Slot slot = static_cast<Slot>(fieldValue_[static_cast<std::size_t>(field)]);
        if (slot == kDateSlot) {
            if (!quickDate(at, end, date, months_, dayFirstMonths_)) return false;
        } else if (slot == kNoSlot) {
            const void* next = std::memchr(at, separator, static_cast<std::size_t>(end - at));
            at = next == nullptr ? end : static_cast<const char*>(next);
        } else {
            // A price may follow a dollar sign.
            if (at != end && *at == '$' && slot <= kAdjustedSlot) ++at;
            const char* after = parsedFloat(at, end, mark, values[slot]);
            if (after == nullptr || std::isnan(values[slot])) return false;
            at = after;
        }
        skipBlanks();
        if (at != end && *at != separator) return false;
        if (field == lastField_) break;
        if (at == end) return false;
        ++at;
    }
    const CsvColumns& columns = *columns_;
    record.close = values[kCloseSlot];
    record.open = columns.open < 0 ? record.close : values[kOpenSlot];
    record.high = columns.high < 0 ? record.close : values[kHighSlot];
    record.low = columns.low < 0 ? record.close : values[kLowSlot];
    record.volume = values[kVolumeSlot];
    record.openInterest = values[kOpenInterestSlot];
    adjusted = values[kAdjustedSlot];
    return true;  // four zero prices too: keepRow counts such a day as one without prices
}

PriceCsvReader::Outcome PriceCsvReader::slowRow(const std::vector<std::string_view>& fields, PriceRecord& record,
                                                CsvDate& date, float& adjusted) {
    const CsvColumns& columns = *columns_;
    if (fields.size() < columns.needed()) return Outcome::TooFewFields;
    date = dateOf(fields[static_cast<std::size_t>(columns.date)]);
    if (!date.isDate()) return Outcome::BadDate;

    auto price = [&](int column) {
        return csvNumber(fields[static_cast<std::size_t>(column)], form_, CsvQuantity::Price, buffer_);
    };
    const CsvValue close = price(columns.close);
    // A file without open, high or low gives each day the close for all four.
    const CsvValue open = columns.open < 0 ? close : price(columns.open);
    const CsvValue high = columns.high < 0 ? close : price(columns.high);
    const CsvValue low = columns.low < 0 ? close : price(columns.low);
    const CsvValue prices[] = {open, high, low, close};
    int missing = 0;
    for (const CsvValue& value : prices) {
        if (value.kind == CsvValue::Kind::Bad) return Outcome::BadNumber;
        if (value.kind == CsvValue::Kind::Missing) ++missing;
    }
    if (missing == 4) return Outcome::WithoutPrices;
    if (missing > 0) return Outcome::BadNumber;
    record.open = open.number;
    record.high = high.number;
    record.low = low.number;
    record.close = close.number;

    for (auto [column, target] :
         {std::pair{columns.volume, &record.volume}, std::pair{columns.openInterest, &record.openInterest}}) {
        *target = 0;
        if (column < 0 || static_cast<std::size_t>(column) >= fields.size()) continue;
        const CsvValue amount =
            csvNumber(fields[static_cast<std::size_t>(column)], form_, CsvQuantity::Amount, buffer_);
        if (amount.kind == CsvValue::Kind::Bad) return Outcome::BadNumber;
        if (amount.kind == CsvValue::Kind::Number) *target = amount.number;
    }
    // The adjusted close only matters to an import that asks for it: a day without a
    // readable one keeps its prices as traded there, and a chart never looks.
    adjusted = NAN;
    if (columns.adjustedClose >= 0 && static_cast<std::size_t>(columns.adjustedClose) < fields.size()) {
        const CsvValue value = price(columns.adjustedClose);
        if (value.kind == CsvValue::Kind::Number) adjusted = value.number;
    }
    // A day of four zero prices cannot be stored: a price file holds only days with
    // a price, so such a row is a day without prices, like a null one.
    if (!isPresentDay(record)) return Outcome::WithoutPrices;
    return Outcome::Taken;
}

bool PriceCsvReader::row(std::string_view line, std::int64_t number) {
    PriceRecord record;
    CsvDate date;
    float adjusted = NAN;
    const bool plain = !quotesPossible_ || std::memchr(line.data(), '"', line.size()) == nullptr;
    if (plain && quickRow(line, record, date, adjusted)) {
        if (!keepRow(record, date, adjusted, number)) return refuse("Bad date", number);
        return true;
    }
    splitCsvLine(line, separator_, fields_);
    if (std::all_of(fields_.begin(), fields_.end(), [](std::string_view f) { return f.empty(); })) return true;
    switch (slowRow(fields_, record, date, adjusted)) {
        case Outcome::Taken:
            if (!keepRow(record, date, adjusted, number)) return refuse("Bad date", number);
            return true;
        case Outcome::WithoutPrices:
            // Its date still tells how the file writes dates.
            if (!keepRow(record, date, NAN, number)) return refuse("Bad date", number);
            return true;
        case Outcome::BadDate: return refuse("Bad date", number);
        case Outcome::BadNumber: return refuse("Bad number", number);
        case Outcome::TooFewFields: return refuse("Too few fields", number);
    }
    return true;
}

// The row under each reading of its date that still stands; false when none does.
bool PriceCsvReader::keepRow(PriceRecord record, const CsvDate& date, float adjusted, std::int64_t number) {
    if (monthFirstStands() && date.monthFirst == kNoDay) {
        monthFirstFellAt_ = number;
        if (dayFirstRows_) {
            rows_ = std::move(dayFirstRows_);
            dayFirstRows_.reset();
        }
    }
    if (dayFirstStands() && date.dayFirst == kNoDay) {
        dayFirstFellAt_ = number;
        dayFirstRows_.reset();
    }
    if (!monthFirstStands() && !dayFirstStands()) return false;
    const bool withPrices = isPresentDay(record);
    if (!withPrices) ++rowsWithoutPrices_;
    if (monthFirstStands() && dayFirstStands()) {
        if (date.monthFirst != date.dayFirst && !dayFirstRows_) dayFirstRows_ = rows_;
        if (dayFirstRows_ && withPrices) {
            record.day = static_cast<std::int16_t>(date.dayFirst);
            dayFirstRows_->add(record, adjusted);
        }
    }
    if (!withPrices) return true;
    record.day = static_cast<std::int16_t>(monthFirstStands() ? date.monthFirst : date.dayFirst);
    rows_->add(record, adjusted);
    return true;
}

bool PriceCsvReader::settled() const {
    return !sampling_ && columns_ && !refusal_ && (!columns_->dateIsTimestamp || dateForm_ != DateForm::Undecided);
}

PriceCsvReader PriceCsvReader::laterPart() const {
    PriceCsvReader later;
    later.sampling_ = false;
    later.separator_ = separator_;
    later.form_ = form_;
    later.columns_ = columns_;
    later.fieldValue_ = fieldValue_;
    later.lastField_ = lastField_;
    later.dateForm_ = dateForm_;
    later.dayFirstByDefault_ = dayFirstByDefault_;
    later.rows_.emplace(columns_->adjustedClose >= 0);
    return later;
}

void PriceCsvReader::expectRows(std::size_t rows) {
    if (rows_) rows_->reserve(rows_->size() + rows);
}

void PriceCsvReader::takeLater(PriceCsvReader&& later, std::int64_t linesBefore) {
    if (refusal_) return;  // every line of the later part comes after the refusal's
    auto shifted = [linesBefore](std::int64_t line) { return line == 0 ? 0 : line + linesBefore; };
    const std::int64_t monthFell = monthFirstStands() ? shifted(later.monthFirstFellAt_) : monthFirstFellAt_;
    const std::int64_t dayFell = dayFirstStands() ? shifted(later.dayFirstFellAt_) : dayFirstFellAt_;
    // Both readings fallen, one here and one there, or both there: the line where the
    // second fell refuses, unless the later part was refused before it.
    std::optional<Refusal> refusal;
    if (later.refusal_) refusal = Refusal{later.refusal_->what, shifted(later.refusal_->line)};
    if (monthFell != 0 && dayFell != 0 && (!refusal || std::max(monthFell, dayFell) < refusal->line))
        refusal = Refusal{"Bad date", std::max(monthFell, dayFell)};
    if (refusal) {
        refuse(refusal->what, refusal->line);
        return;
    }
    // Each reading that still stands, joined from both parts: a part without rows of its
    // own for the day-first reading holds them in rows_ (every date it read the same
    // both ways, or month first had already fallen there).
    auto dayRows = [](PriceCsvReader& part) -> CsvDayRows& {
        return part.dayFirstRows_ ? *part.dayFirstRows_ : *part.rows_;
    };
    const bool twoReadings = monthFell == 0 && dayFell == 0 && (dayFirstRows_ || later.dayFirstRows_);
    if (twoReadings) {
        if (!dayFirstRows_) dayFirstRows_ = rows_;
        CsvDayRows laterDays = later.dayFirstRows_ ? std::move(*later.dayFirstRows_) : *later.rows_;
        dayFirstRows_->append(std::move(laterDays));
        rows_->append(std::move(*later.rows_));
    } else if (monthFell == 0) {
        rows_->append(std::move(*later.rows_));
        dayFirstRows_.reset();  // day first fallen, or never read differently
    } else {
        // Month first has fallen here or there: the rows by day first.
        CsvDayRows days = std::move(dayRows(*this));
        days.append(std::move(dayRows(later)));
        rows_ = std::move(days);
        dayFirstRows_.reset();
    }
    monthFirstFellAt_ = monthFell;
    dayFirstFellAt_ = dayFell;
    rowsWithoutPrices_ += later.rowsWithoutPrices_;
}

PriceCsvRead PriceCsvReader::finish() {
    if (sampling_ && !refusal_) startRows();
    if (refusal_) return refusal(refusal_->what, refusal_->line);
    if (!rows_) return refusal("No prices in the file", 0);
    CsvDayRows& rows = dayFirstRows_ && dayFirstByDefault_ ? *dayFirstRows_ : *rows_;
    CsvDayRows::Days days = rows.takeDays();
    if (days.records.empty()) return refusal("No prices in the file", 0);
    PriceCsvRead read;
    read.records = std::move(days.records);
    read.adjustedCloses = std::move(days.adjustedCloses);
    read.repeatedDays = days.repeatedDays;
    read.rowsWithoutPrices = rowsWithoutPrices_;
    return read;
}

}  // namespace vsl
