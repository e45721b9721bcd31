/*
 * Builds the text of the data listing without printing it. The heading and the day lines grow from
 * left to right through appendAtColumn, which pads but never cuts, so columns have to be appended
 * in rising order.
 */
#include "chart/output/listing_text.h"

#include "shared/calendar.h"
#include "shared/number_text.h"

namespace vsl::chart {
namespace {

// Two places with a blank, not a zero, before a single digit.
std::string blankPadded(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? " " + text : text;
}

}  // namespace

void appendAtColumn(std::string& line, int column, std::string_view text) {
    // Column 11 means a length of 10: after the 8-character date two blanks are added. A line
    // already 66 long skips the padding, and the text meant for column 66 starts at 67.
    const auto start = static_cast<std::size_t>(column - 1);
    if (line.size() < start) line.resize(start, ' ');
    line += text;
}

std::string listingHeading() {
    std::string line;
    appendAtColumn(line, 1, "Date");
    appendAtColumn(line, 11, "Open");
    appendAtColumn(line, 24, "High");
    appendAtColumn(line, 35, "Low");
    appendAtColumn(line, 46, "Close");
    appendAtColumn(line, 57, "Vol.");
    appendAtColumn(line, 68, "Op.Int.");
    return line;
}

std::string listingDateText(int day) {
    const CalendarDate date = calendarDate(day);
    // 2000 leaves 0, which needs the extra zero to give "00".
    const int year = date.year % 100;
    const std::string yearText = (year < 10 ? "0" : "") + std::to_string(year);
    return blankPadded(date.month) + "/" + blankPadded(date.day) + "/" + yearText;
}

std::string listingLine(const PriceRecord& record) {
    std::string line = listingDateText(record.day);
    appendAtColumn(line, 11, printedNumber(record.open));
    appendAtColumn(line, 22, printedNumber(record.high));
    appendAtColumn(line, 33, printedNumber(record.low));
    appendAtColumn(line, 44, printedNumber(record.close));
    appendAtColumn(line, 55, printedNumber(record.volume));
    appendAtColumn(line, 66, printedNumber(record.openInterest));
    return line;
}

}  // namespace vsl::chart
