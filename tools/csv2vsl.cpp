// csv2vsl INPUT.csv OUTPUT.VSL: turns a price history in CSV text, in any of the layouts
// the programs read (see shared/price_csv.h), into a price file. A field that cannot be
// read refuses the whole conversion with its line number, and nothing is written; the
// output replaces an older file only once it is complete. vsl2csv goes the other way.
#include <cstdio>
#include <cstring>
#include <string>

#include "shared/price_csv.h"
#include "shared/price_file.h"

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("usage: csv2vsl INPUT.csv OUTPUT.VSL\n"
                    "Converts a CSV price history (separated by commas, semicolons or tabs; a heading\n"
                    "naming date, open, high, low, close, volume and open interest, or none; dates\n"
                    "as YYYY-MM-DD, YYYYMMDD, YYYY/MM/DD, M/D/YYYY, M/D/YY or D.M.YYYY; any order)\n"
                    "into a price file of 26-byte day records.\n");
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: csv2vsl INPUT.csv OUTPUT.VSL\n");
        return 2;
    }
    const vsl::PriceCsvFile input = vsl::readPriceCsvFile(argv[1]);
    if (input.status != vsl::FileText::Status::Read) {
        const std::string why = input.status == vsl::FileText::Status::NotFound   ? "no file " + std::string(argv[1])
                                : input.status == vsl::FileText::Status::TooLarge ? std::string(argv[1]) + " is too large"
                                : input.status == vsl::FileText::Status::NotAFile ? std::string(argv[1]) + " is not a file"
                                                                                   : input.error;
        std::fprintf(stderr, "csv2vsl: %s\n", why.c_str());
        return 1;
    }
    const vsl::PriceCsvRead& read = input.read;
    if (!read.ok()) {
        std::fprintf(stderr, "csv2vsl: %s: %s; nothing written\n", argv[1], read.error.c_str());
        return 1;
    }
    std::string error;
    if (!vsl::writePriceFile(argv[2], read.records, &error)) {
        std::fprintf(stderr, "csv2vsl: %s\n", error.c_str());
        return 1;
    }
    const std::string notes = vsl::priceCsvNotes(read);
    std::printf("%s: %zu days%s%s\n", argv[2], read.records.size(), notes.empty() ? "" : "; ", notes.c_str());
    return 0;
}
