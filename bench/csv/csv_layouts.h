// The three CSV layouts the reader is timed on, a million rows each, from one seeded
// random walk: ISO dates with commas (the export's own form); semicolons with decimal
// commas and day-first dates under a German heading (a European bank's download); and an
// exchange's download, newest first, month-first dates and prices after a dollar sign.
// The walk's 16-bit day numbers repeat, so later rows win, as in any such read.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shared/calendar.h"
#include "shared/number_text.h"
#include "shared/price_csv.h"
#include "tests/support/random_walk.h"

namespace vsl::bench {

struct CsvLayout {
    const char* file;
    const char* description;
};

inline constexpr CsvLayout kCsvLayouts[] = {
    {"iso.csv", "ISO dates, commas"},
    {"european.csv", "semicolons, decimal commas, day-first dates"},
    {"exchange.csv", "exchange download: newest first, $ prices, month-first dates"},
};

inline constexpr std::size_t kCsvRows = 1'000'000;

inline std::string withDecimalComma(float value) {
    std::string text = shortestText(value);
    for (char& c : text) c = c == '.' ? ',' : c;
    return text;
}

inline std::string slashDate(int day, bool dayFirst) {
    const CalendarDate date = calendarDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", dayFirst ? date.day : date.month,
                  dayFirst ? date.month : date.day, date.year);
    return text;
}

// Writes the three files into `folder`.
inline void writeCsvLayouts(const std::filesystem::path& folder) {
    const std::vector<PriceRecord> days = vsl::testing::randomWalk(kCsvRows, 1983, vsl::testing::QuietDays::None);
    std::ofstream(folder / kCsvLayouts[0].file, std::ios::binary) << priceCsvText(days);

    std::string european = "Datum;Eröffnung;Hoch;Tief;Schlusskurs;Volumen\n";
    for (const PriceRecord& r : days) {
        european += slashDate(r.day, true) + ";" + withDecimalComma(r.open) + ";" + withDecimalComma(r.high) + ";" +
                    withDecimalComma(r.low) + ";" + withDecimalComma(r.close) + ";" + shortestText(r.volume) + "\n";
    }
    std::ofstream(folder / kCsvLayouts[1].file, std::ios::binary) << european;

    std::string exchange = "Date,Close/Last,Volume,Open,High,Low\n";
    for (auto r = days.rbegin(); r != days.rend(); ++r) {
        exchange += slashDate(r->day, false) + ",$" + shortestText(r->close) + "," + shortestText(r->volume) + ",$" +
                    shortestText(r->open) + ",$" + shortestText(r->high) + ",$" + shortestText(r->low) + "\n";
    }
    std::ofstream(folder / kCsvLayouts[2].file, std::ios::binary) << exchange;
}

}  // namespace vsl::bench
