// The folder the flip benchmarks page through: 500 walks of 7,500 days, each from its own
// seed, named T000 .. T499, written once per benchmark program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/bench_folder.h"
#include "shared/price_file.h"
#include "tests/support/random_walk.h"

namespace vsl::bench {

inline std::filesystem::path walksFolder() {
    const std::filesystem::path folder = benchDirectory() / "WALKS";
    if (std::filesystem::exists(folder)) return folder;
    std::filesystem::create_directories(folder);
    for (int k = 0; k < 500; ++k) {
        const std::vector<PriceRecord> days =
            vsl::testing::randomWalk(7500, static_cast<std::uint32_t>(1983 + k), vsl::testing::QuietDays::None);
        char name[16];
        std::snprintf(name, sizeof name, "T%03d.VSL", k);
        if (!writePriceFile(folder / name, days, nullptr)) std::abort();
    }
    return folder;
}

}  // namespace vsl::bench
