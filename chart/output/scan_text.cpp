/*
 * Turns scan matches into two layouts: comma-separated lines for a file, and fixed-column lines
 * shortened to fit a screen row. Both headings take their value columns from scanValueNames, while
 * the line functions walk match.values in stored order, so the values must come studies first and
 * then lines to stand under the right names.
 */
#include "chart/output/scan_text.h"

#include <cmath>

#include "chart/output/listing_text.h"
#include "shared/calendar.h"
#include "shared/number_text.h"
#include "shared/readable_number.h"

namespace vsl::chart {

namespace {

constexpr int kTickerColumn = 1;
constexpr int kDateColumn = 11;
constexpr int kCloseColumn = 21;
constexpr int kFirstValueColumn = 33;
constexpr int kValueSpacing = 12;
constexpr std::size_t kListingWidth = 78;

std::string isoDate(int day) {
    const CalendarDate date = calendarDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Values arrive as double even where the bar holds a float; narrowing a widened float gives back
// the same number, so the widening adds no digits. NaN and infinity become an empty field, which
// keeps the later columns in place.
std::string csvNumber(double value) {
    if (!std::isfinite(value)) return "";
    return shortestText(static_cast<float>(value));
}

std::string cut(std::string line) {
    // The test is needed because resize would also lengthen a short line, filling it with null
    // characters.
    if (line.size() > kListingWidth) line.resize(kListingWidth);
    return line;
}

}  // namespace

std::vector<std::string> scanValueNames(const ScanCondition& condition) {
    std::vector<std::string> names;
    for (const ScanStudyTerm& term : condition.studies) names.push_back(term.text);
    for (const int line : condition.lines) names.push_back("line(" + std::to_string(line) + ")");
    return names;
}

std::string scanCsvHeading(const ScanCondition& condition) {
    std::string heading = "Ticker,Date,Open,High,Low,Close,Volume";
    for (const std::string& name : scanValueNames(condition)) {
        // A name with a comma between its numbers is quoted, so it stays one column.
        heading += name.find(',') == std::string::npos ? "," + name : ",\"" + name + "\"";
    }
    return heading + "\n";
}

std::string scanCsvLine(const std::string& ticker, const ScanMatch& match) {
    std::string line = ticker + "," + isoDate(match.bar.day);
    for (float value : {match.bar.open, match.bar.high, match.bar.low, match.bar.close, match.bar.volume})
        line += "," + csvNumber(value);
    for (const double value : match.values) line += "," + csvNumber(value);
    return line + "\n";
}

std::string scanListingLine(const std::string& ticker, const ScanMatch& match) {
    std::string line;
    appendAtColumn(line, kTickerColumn, ticker);
    appendAtColumn(line, kDateColumn, listingDateText(match.bar.day));
    appendAtColumn(line, kCloseColumn, numberText(match.bar.close));
    int column = kFirstValueColumn;
    // The columns run 33, 45, 57, 69; a fifth value would start at 81 or later, beyond the 78
    // characters kept, and is cut off whole.
    for (const double value : match.values) {
        // A value in its column's width, large ones with K, M or B (a volume's 12.34568M).
        appendAtColumn(line, column, std::isfinite(value) ? readableNumber(value, kValueSpacing - 1) : "-");
        column += kValueSpacing;
    }
    return cut(line);
}

std::string scanListingHeading(const ScanCondition& condition) {
    std::string line;
    appendAtColumn(line, kTickerColumn, "Ticker");
    appendAtColumn(line, kDateColumn, "Date");
    appendAtColumn(line, kCloseColumn, "Close");
    int column = kFirstValueColumn;
    for (const std::string& name : scanValueNames(condition)) {
        // Eleven characters in a step of twelve leave a blank before the next name.
        appendAtColumn(line, column, name.substr(0, kValueSpacing - 1));
        column += kValueSpacing;
    }
    return cut(line);
}

}  // namespace vsl::chart
