// The CSV reader's one pass: it is given the text's lines in turn and keeps only the
// rows it takes, so that a driver can hand it a whole text or a file piece by piece.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/csv_day_rows.h"
#include "shared/csv_values.h"
#include "shared/price_csv.h"

namespace vsl {

// Where each value of a row is found; -1 for a column the file does not have.
struct CsvColumns {
    int date = -1;
    int open = -1;
    int high = -1;
    int low = -1;
    int close = -1;
    int adjustedClose = -1;
    int volume = -1;
    int openInterest = -1;
    bool dateIsTimestamp = false;  // the date comes from a timestamp column
    // Fields a row must have: up to the last of date and prices. Later columns beyond a
    // row's end read 0 (volume, open interest) or nothing (the adjusted close).
    std::size_t needed() const { return static_cast<std::size_t>(std::max({date, open, high, low, close})) + 1; }
};

class PriceCsvReader {
public:
    // The next line, without its line end; `number` counts from 1. False once the text
    // is refused: no later line changes the outcome (but a NUL, which the driver
    // looks for in the whole text).
    bool takeLine(std::string_view line, std::int64_t number);
    // Whether the lines to come may hold a double quote; false lets rows be read
    // without looking for one.
    void setQuotesPossible(bool possible) { quotesPossible_ = possible; }

    // Refuses the text at a line that cannot be taken at all (one too long); the lines
    // before it are read first, so that an earlier refusal stands.
    void refuseLine(std::string_view what, std::int64_t number);

    bool refused() const { return refusal_.has_value(); }
    // Whether the file's layout is learnt from its first lines (separator, number form,
    // columns, the form of a timestamp column's dates), so that the lines to come may be
    // read in parts, each by a laterPart of this reader.
    bool settled() const;
    // A reader of the same layout for a part of the lines after those given here, its
    // lines numbered from 1 at the part's start; nothing taken yet.
    PriceCsvReader laterPart() const;
    // Room for about `rows` rows to come.
    void expectRows(std::size_t rows);
    // What `later` took, as if its lines had been given here next, its line 1 being
    // this reader's line `linesBefore` + 1.
    void takeLater(PriceCsvReader&& later, std::int64_t linesBefore);

    // The outcome once every line has been given.
    PriceCsvRead finish();

    static PriceCsvRead refusal(std::string_view what, std::int64_t line);

private:
    enum class Outcome { Taken, WithoutPrices, BadDate, BadNumber, TooFewFields };
    enum class DateForm { Undecided, Text, UnixTime };

    bool refuse(std::string_view what, std::int64_t line);
    void startRows();
    bool firstLine(std::string_view line, std::int64_t number);
    bool row(std::string_view line, std::int64_t number);
    bool quickRow(std::string_view line, PriceRecord& record, CsvDate& date, float& adjusted);
    Outcome slowRow(const std::vector<std::string_view>& fields, PriceRecord& record, CsvDate& date, float& adjusted);
    CsvDate dateOf(std::string_view field);
    bool keepRow(PriceRecord record, const CsvDate& date, float adjusted, std::int64_t number);

    // Until the separator is known: the first lines that are not blank, kept.
    std::vector<std::pair<std::string, std::int64_t>> samples_;
    bool sampling_ = true;
    char separator_ = ',';
    CsvNumberForm form_ = CsvNumberForm::DecimalPoint;
    bool quotesPossible_ = true;

    std::optional<CsvColumns> columns_;    // once the first line has given them
    std::vector<signed char> fieldValue_;  // for the quick read: which value each field holds
    int lastField_ = 0;
    DateForm dateForm_ = DateForm::Undecided;
    bool dayFirstByDefault_ = false;  // when every slash date fits both readings

    // Both readings of slash dates stand until a date fits only one (the line where it
    // fell, 0 while it stands); rows_ holds the rows month first (or by the one reading
    // left), dayFirstRows_ the day-first reading once some date reads differently.
    std::int64_t monthFirstFellAt_ = 0;
    std::int64_t dayFirstFellAt_ = 0;
    bool monthFirstStands() const { return monthFirstFellAt_ == 0; }
    bool dayFirstStands() const { return dayFirstFellAt_ == 0; }
    std::optional<CsvDayRows> rows_;
    std::optional<CsvDayRows> dayFirstRows_;
    std::int64_t rowsWithoutPrices_ = 0;

    // The month of the last quick date, under each reading.
    CsvMonthDays months_;
    CsvMonthDays dayFirstMonths_;
    std::vector<std::string_view> fields_;
    std::string buffer_;  // reused for numbers that need their separators taken out
    struct Refusal {
        std::string what;
        std::int64_t line;
    };
    std::optional<Refusal> refusal_;
};

}  // namespace vsl
