// CSV files that cannot be charted or imported, with the reason the reader gives: one
// table for the reader's own tests and for both programs, which show the reason in their
// own words around it. An empty file is not here: the chart program takes it as missing.
#pragma once

#include <string>
#include <vector>

namespace vsl::testing {

struct BadCsvFile {
    const char* label;
    std::string text;
    const char* reason;
};

inline std::vector<BadCsvFile> badCsvFiles() {
    const std::string heading = "Date,Open,High,Low,Close,Volume\n";
    const std::string good = "2004-08-19,1,2,0.5,1.5,100\n2004-08-20,1,2,0.5,1.5,100\n";
    return {
        {"a bad number", heading + good + "2004-08-23,1,2,x,1.5,100\n", "Bad number in line 4"},
        {"a bad date", heading + good + "2004-02-30,1,2,0.5,1.5,100\n", "Bad date in line 4"},
        {"a heading alone", heading, "No prices in the file"},
        {"only rows without prices", heading + "2004-08-19,null,null,null,null,null\n2004-08-20,,,,,\n",
         "No prices in the file"},
        {"a binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Bad character in line 3"},
        {"a line of a million characters", heading + "2004-08-19,1,2,0.5,1.5," + std::string(1'000'000, '7') + "\n",
         "Line too long in line 2"},
    };
}

}  // namespace vsl::testing
