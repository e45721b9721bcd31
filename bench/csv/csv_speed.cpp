// The CSV reader's cost on a million rows, for bench/csv/run:
//   csv_speed write FOLDER   the three layouts of csv_layouts.h, into FOLDER
//   csv_speed read FILE N    our reader (readPriceCsvFile), N timed loads after one more;
//                            prints the median wall time and the median processor time
//                            of the whole process (the reader's threads too)
//   csv_speed loop FILE N    the floor: the plainest fast_float loop over ISO rows
//   csv_speed peak FILE      one load, then this process's peak resident memory
// Times are the median of the loads, in milliseconds, printed alone on one line.
#include <fast_float/fast_float.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bench/csv/csv_layouts.h"
#include "shared/price_csv.h"

namespace {

using namespace vsl;

// What a hand-written reader of the ISO layout does and no more: the file read whole,
// each line's date taken digit by digit and its six numbers by fast_float, every row
// kept in file order (no checks, no repeated days folded, no other layout).
std::size_t fastFloatLoop(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) std::exit(1);
    std::fseek(file, 0, SEEK_END);
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::fseek(file, 0, SEEK_SET);
    if (std::fread(text.data(), 1, text.size(), file) != text.size()) std::exit(1);
    std::fclose(file);
    std::vector<PriceRecord> rows;
    const char* at = static_cast<const char*>(std::memchr(text.data(), '\n', text.size())) + 1;
    const char* const end = text.data() + text.size();
    auto digits = [](const char* p, int n) {
        int v = 0;
        for (int k = 0; k < n; ++k) v = v * 10 + (p[k] - '0');
        return v;
    };
    while (at < end) {
        PriceRecord r;
        r.day = static_cast<std::int16_t>(dayNumber(CalendarDate{digits(at, 4), digits(at + 5, 2), digits(at + 8, 2)}));
        at += 11;
        for (float* value : {&r.open, &r.high, &r.low, &r.close, &r.volume, &r.openInterest})
            at = fast_float::from_chars(at, end, *value).ptr + 1;
        rows.push_back(r);
    }
    return rows.size();
}

std::size_t ourReader(const char* path) {
    const PriceCsvFile file = readPriceCsvFile(path);
    if (!file.read.ok()) {
        std::fprintf(stderr, "csv_speed: %s: %s\n", path, file.read.error.c_str());
        std::exit(1);
    }
    return file.read.records.size();
}

double processorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Medians {
    double wall;
    double processor;
};

Medians medianMilliseconds(std::size_t (*load)(const char*), const char* path, int runs) {
    load(path);  // warm-up: the file in the page cache, the allocator's pools made
    std::vector<double> walls;
    std::vector<double> processors;
    for (int k = 0; k < runs; ++k) {
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = processorMilliseconds();
        load(path);
        processors.push_back(processorMilliseconds() - processorStart);
        walls.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(walls.begin(), walls.end());
    std::sort(processors.begin(), processors.end());
    return {walls[walls.size() / 2], processors[processors.size() / 2]};
}

double peakMebibytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 2 ? argv[1] : "";
    if (what == "write") {
        vsl::bench::writeCsvLayouts(argv[2]);
    } else if (what == "read" && argc == 4) {
        const Medians medians = medianMilliseconds(ourReader, argv[2], std::atoi(argv[3]));
        std::printf("%.2f %.2f\n", medians.wall, medians.processor);
    } else if (what == "loop" && argc == 4) {
        std::printf("%.2f\n", medianMilliseconds(fastFloatLoop, argv[2], std::atoi(argv[3])).wall);
    } else if (what == "peak") {
        ourReader(argv[2]);
        std::printf("%.1f\n", peakMebibytes());
    } else {
        std::fprintf(stderr, "usage: csv_speed write FOLDER | read FILE RUNS | loop FILE RUNS | peak FILE\n");
        return 2;
    }
    return 0;
}
