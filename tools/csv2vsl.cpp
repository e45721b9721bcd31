// csv2vsl INPUT.csv OUTPUT.VSL: turns a price history in comma-separated text
// (Date,Open,High,Low,Close,Volume with ISO dates, optionally OpenInterest) into a price
// file. A bad row refuses the whole conversion with its line number, and nothing is
// written; the output replaces an older file only once it is complete.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "shared/price_csv.h"
#include "shared/price_file.h"

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("usage: csv2vsl INPUT.csv OUTPUT.VSL\n"
                    "Converts Date,Open,High,Low,Close,Volume[,OpenInterest] rows (dates as YYYY-MM-DD,\n"
                    "ascending) into a price file of 26-byte day records.\n");
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: csv2vsl INPUT.csv OUTPUT.VSL\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "csv2vsl: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    const vsl::PriceCsvImport imported = vsl::parsePriceCsv(text.str());
    if (!imported.ok()) {
        std::fprintf(stderr, "csv2vsl: %s %s; nothing written\n", argv[1], imported.error.c_str());
        return 1;
    }
    std::string error;
    if (!vsl::writePriceFile(argv[2], imported.records, &error)) {
        std::fprintf(stderr, "csv2vsl: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu days\n", argv[2], imported.records.size());
    return 0;
}
