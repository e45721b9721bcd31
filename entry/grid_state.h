// The values the week grid keeps while a price file is open: the file, its days in a
// store indexed by day number, the working range, the page and the highlighted cell.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "shared/price_file.h"

namespace vsl::entry {

struct GridState {
    std::string fileName;            // data path + ticker + extension, as the user's path
    std::filesystem::path hostFile;  // where that is on the host
    DayStore store;                  // workStart - 8 .. workEnd + 8
    std::int64_t recordCount = 0;    // whole records read
    int firstDay = 0;                // earliest day of the file
    int lastDay = 0;                 // latest day of the file
    int margin = 200;                // days of the working range beside the file's days
    int workStart = 0;               // S
    int workEnd = 0;                 // E
    int lowDay = 0;                  // the save writes lowDay .. highDay
    int highDay = 0;
    int pageAnchor = 0;                 // a Monday
    int pageOffset = 0;                 // a multiple of 7
    int row = 1;                        // 1-7: day pageStart() + row - 1
    int col = 1;                        // 1-6: open, high, low, close, volume, open interest
    int currentDay = 0;                 // always pageStart() + row - 1
    std::array<std::string, 7> fields;  // 1..6: the current day's values as text
    std::array<bool, 7> typed{};        // 1..6: typed into since the day's fields were loaded;
                                        // only these go back into the store
    bool changed = false;               // something was typed or a split applied
    bool inDisorder = false;            // the file was not in good order: Esc writes it in order
    bool csvText = false;               // a CSV file (a .CSV or .TXT setup), read and saved as CSV
    bool advance = false;               // set by Enter, carries Enter past the last column

    int pageStart() const { return pageAnchor + pageOffset; }
};

}  // namespace vsl::entry
