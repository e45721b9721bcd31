// csv2vsl [--adjusted] INPUT.csv OUTPUT.VSL: turns a price history in CSV text, in any of
// the layouts the programs read (see shared/price_csv.h), into a price file; with
// --adjusted, its prices adjusted for splits and dividends. A field that cannot be
// read refuses the whole conversion with its line number, and nothing is written; the
// output replaces an older file only once it is complete. vsl2csv goes the other way.
#include <cstdio>
#include <cstring>
#include <string>

#include "shared/price_adjustment.h"
#include "shared/price_csv.h"
#include "shared/price_file.h"
#include "tools/tool_main.h"

namespace {

int convert(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "usage: csv2vsl [--adjusted] INPUT.csv OUTPUT.VSL\n"
            "Converts a CSV price history into a price file of 26-byte day records: separated\n"
            "by commas, semicolons or tabs, in UTF-8, Latin-1 or UTF-16; a heading naming\n"
            "date (or a Unix timestamp), open, high, low, close, volume and open interest in\n"
            "English, German, French, Spanish, Italian, Dutch or Portuguese, or none; dates as\n"
            "YYYY-MM-DD, YYYYMMDD, YYYY/MM/DD, M/D/YYYY or D/M/YYYY (decided for the whole\n"
            "file), M/D/YY, D.M.YYYY, 19-Sep-2003, Sep 19, 2003 or 19 Sep 2003; prices may\n"
            "carry a currency sign, volumes a K, M or B; rows in any order.\n"
            "--adjusted: prices adjusted for splits and dividends by the adjusted close column.\n");
        return 0;
    }
    const bool adjusted = argc == 4 && std::strcmp(argv[1], "--adjusted") == 0;
    if (adjusted) {
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: csv2vsl [--adjusted] INPUT.csv OUTPUT.VSL\n");
        return 2;
    }
    vsl::PriceCsvFile input = vsl::readPriceCsvFile(argv[1]);
    if (input.status != vsl::FileText::Status::Read) {
        const std::string why =
            input.status == vsl::FileText::Status::NotFound   ? "no file " + std::string(argv[1])
            : input.status == vsl::FileText::Status::TooLarge ? std::string(argv[1]) + " is too large"
            : input.status == vsl::FileText::Status::NotAFile ? std::string(argv[1]) + " is not a file"
                                                              : input.error;
        std::fprintf(stderr, "csv2vsl: %s\n", why.c_str());
        return 1;
    }
    vsl::PriceCsvRead read = std::move(input.read);
    if (!read.ok()) {
        std::fprintf(stderr, "csv2vsl: %s: %s; nothing written\n", argv[1], read.error.c_str());
        return 1;
    }
    if (adjusted && !read.hasAdjustedCloses()) {
        std::fprintf(stderr, "csv2vsl: %s has no adjusted close column; nothing written\n", argv[1]);
        return 1;
    }
    if (adjusted) {
        vsl::adjustForSplitsAndDividends(read);
    } else if (read.hasAdjustedCloses()) {
        vsl::keepPricesAsTraded(read);
    }
    std::string error;
    if (!vsl::writePriceFile(argv[2], read.records, &error)) {
        std::fprintf(stderr, "csv2vsl: %s\n", error.c_str());
        return 1;
    }
    const std::string notes = vsl::priceCsvNotes(read);
    const std::size_t days = read.records.size();
    std::printf("%s: %zu %s%s%s\n", argv[2], days, days == 1 ? "day" : "days", notes.empty() ? "" : "; ",
                notes.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return vsl::runTool("csv2vsl", convert, argc, argv); }
