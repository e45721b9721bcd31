// vsl2csv INPUT.VSL OUTPUT.csv: writes a price file's days as CSV text with the heading
// Date,Open,High,Low,Close,Volume,OpenInterest, ISO dates in ascending order and each value
// in the shortest text that reads back to the same number, so that csv2vsl turns the
// output into the same price file again. The output is replaced only once it is complete.
#include <cstdio>
#include <cstring>
#include <string>

#include "shared/price_csv_export.h"
#include "shared/price_file.h"
#include "tools/tool_main.h"

namespace {

int convert(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "usage: vsl2csv INPUT.VSL OUTPUT.csv\n"
            "Writes the days of a price file as CSV: Date,Open,High,Low,Close,Volume,OpenInterest.\n");
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: vsl2csv INPUT.VSL OUTPUT.csv\n");
        return 2;
    }
    vsl::PriceFile::OpenResult opened = vsl::PriceFile::open(argv[1]);
    if (opened.status != vsl::PriceFileStatus::Opened) {
        std::fprintf(stderr, "vsl2csv: %s\n",
                     opened.status == vsl::PriceFileStatus::NotFound ? (std::string("no price file ") + argv[1]).c_str()
                                                                     : opened.error.c_str());
        return 1;
    }
    const vsl::PriceCsvExport exported = vsl::exportPriceCsv(*opened.file, argv[2]);
    if (!exported.ok()) {
        std::fprintf(stderr, "vsl2csv: %s: %s\n", argv[1], exported.error.c_str());
        return 1;
    }
    std::printf("%s: %lld %s\n", argv[2], static_cast<long long>(exported.days), exported.days == 1 ? "day" : "days");
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return vsl::runTool("vsl2csv", convert, argc, argv); }
