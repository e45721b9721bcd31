// Price, ".DAT" and ".FUT" files as both programs read them: the chart program's range
// load for a begin and end text, the weekly fold of what it loaded, and the data entry
// program's load into a day store. The first byte chooses the kind; two lines give the
// begin and end texts; the rest is the file.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "chart/loading/load_series.h"
#include "chart/loading/weekly_conversion.h"
#include "shared/price_file.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

const std::string& scratchFile() {
    static const std::string file = "/tmp/vsl-price-fuzz-" + std::to_string(::getpid());
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vsl::fuzz::FuzzInput input(data, size);
    using vsl::chart::FileKind;
    const FileKind kinds[] = {FileKind::Price, FileKind::ForeignDaily, FileKind::ForeignFutures};
    const FileKind kind = kinds[input.byte() % 3];
    const std::string begin(input.line());
    const std::string end(input.line());
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(input.rest().data(), static_cast<std::streamsize>(input.rest().size()));
    }
    const vsl::chart::SeriesLoad load = vsl::chart::readSeriesFile(scratchFile(), kind, begin, end, "FUZZ");
    if (load.ok()) {
        if (load.series.size() != static_cast<std::size_t>(load.scale.dayCount) + 1) std::abort();
        const std::span<const vsl::PriceRecord> days(load.series.data() + 1, load.series.size() - 1);
        const vsl::chart::WeeklySeries weeks = vsl::chart::foldIntoWeeks(days, 0);
        if (weeks.weeks.size() > days.size()) std::abort();
    }
    if (kind == FileKind::Price) {
        vsl::PriceFile::OpenResult opened = vsl::PriceFile::open(scratchFile());
        if (opened.file) {
            const vsl::DayStoreLoad store = vsl::loadDayStore(*opened.file, 0, 0);
            if (store.recordsRead != opened.file->recordCount()) std::abort();
        }
    }
    return 0;
}
