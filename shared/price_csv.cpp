#include "shared/price_csv.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "shared/calendar.h"

namespace vsl {

namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = line.find(',', start);
        fields.push_back(trim(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

std::optional<int> digits(std::string_view text) {
    int value = 0;
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> isoDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto year = digits(text.substr(0, 4));
    auto month = digits(text.substr(5, 2));
    auto day = digits(text.substr(8, 2));
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) {
        return std::nullopt;
    }
    int number = dayNumber(CalendarDate{*year, *month, *day});
    if (number < kLowestDay || number > kHighestDay) return std::nullopt;
    return number;
}

std::optional<float> finiteValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

PriceCsvImport parsePriceCsv(std::string_view text) {
    PriceCsvImport result;
    const char* const names[] = {"Date", "Open", "High", "Low", "Close", "Volume", "OpenInterest"};
    int lineNumber = 0;
    std::size_t columns = 0;
    int previousDay = kLowestDay - 1;
    auto refuse = [&result, &lineNumber](const std::string& why) {
        result.records.clear();
        result.error = "line " + std::to_string(lineNumber) + ": " + why;
        return result;
    };

    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        if (trim(line).empty()) continue;
        std::vector<std::string_view> fields = splitFields(line);

        if (columns == 0) {
            if (fields.size() != 6 && fields.size() != 7) {
                return refuse("the heading must be Date,Open,High,Low,Close,Volume[,OpenInterest]");
            }
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (!sameName(fields[i], names[i])) {
                    return refuse("the heading must be Date,Open,High,Low,Close,Volume[,OpenInterest]");
                }
            }
            columns = fields.size();
            continue;
        }

        if (fields.size() != columns) {
            return refuse(std::to_string(fields.size()) + " fields where " + std::to_string(columns) + " belong");
        }
        auto day = isoDay(fields[0]);
        if (!day) return refuse("\"" + std::string(fields[0]) + "\" is not a date from 1893-04-13 to 2072-09-16");
        if (*day <= previousDay) return refuse(std::string(fields[0]) + " is not after the date of the row before");
        previousDay = *day;
        float values[6] = {0, 0, 0, 0, 0, 0};
        for (std::size_t i = 1; i < columns; ++i) {
            auto value = finiteValue(fields[i]);
            if (!value) return refuse(std::string(names[i]) + " \"" + std::string(fields[i]) + "\" is not a number");
            values[i - 1] = *value;
        }
        PriceRecord record{static_cast<std::int16_t>(*day), values[0], values[1], values[2], values[3], values[4],
                           values[5]};
        if (!isPresentDay(record)) return refuse("open, high, low and close are all 0");
        result.records.push_back(record);
    }
    if (columns == 0) {
        lineNumber = 1;
        return refuse("the heading must be Date,Open,High,Low,Close,Volume[,OpenInterest]");
    }
    if (result.records.empty()) return refuse("no rows of prices");
    return result;
}

}  // namespace vsl
