// The temporary folder a benchmark program writes its files to, made on first use, and the
// main that runs the program's benchmarks and then removes the folder.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "shared/freed_memory.h"

namespace vsl::bench {

inline const std::filesystem::path& benchDirectory() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vsl-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// Memory is kept for reuse as the chart program keeps it, so that the figures are its own.
inline int runBenchmarks(int argc, char** argv) {
    keepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(benchDirectory(), ignored);
    return 0;
}

}  // namespace vsl::bench
