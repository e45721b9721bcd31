// Day lines handed back to the thread that let go of them: a block is only ever given to a
// line of its own size, the oldest spare goes back to the allocator when too many are kept,
// and a thread's spares are freed when it ends (the sanitized build reports any leak).
#include "chart/studies/day_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace vsl::chart {
namespace {

TEST(SpareLines, ALineLetGoOfIsHandedBackOnlyForALineOfItsSize) {
    const float* shortBlock = nullptr;
    const float* longBlock = nullptr;
    {
        DayValues shortLine(151), longLine(7501);
        shortBlock = shortLine.data();
        longBlock = longLine.data();
    }
    // Each line is written in full: a block smaller than its line would be caught by the
    // sanitized build.
    DayValues other(152);
    std::fill(other.begin(), other.end(), 1.0f);
    EXPECT_NE(other.data(), shortBlock);
    EXPECT_NE(other.data(), longBlock);
    DayValues longAgain(7501), shortAgain(151);
    std::fill(longAgain.begin(), longAgain.end(), 2.0f);
    std::fill(shortAgain.begin(), shortAgain.end(), 3.0f);
    EXPECT_EQ(longAgain.data(), longBlock);
    EXPECT_EQ(shortAgain.data(), shortBlock);
}

TEST(SpareLines, TheLinesLetGoOfLastAreKept) {
    std::vector<const float*> blocks;
    {
        std::vector<DayValues> lines;
        for (std::size_t k = 0; k < kSpareLines + 4; ++k) lines.emplace_back(1000 + k);
        for (const DayValues& line : lines) blocks.push_back(line.data());
    }  // freed first to last
    std::vector<DayValues> again;
    for (std::size_t k = blocks.size(); k-- > blocks.size() - kSpareLines;) {
        again.emplace_back(1000 + k);
        std::fill(again.back().begin(), again.back().end(), 1.0f);
        EXPECT_EQ(again.back().data(), blocks[k]) << "line " << k;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// A kept block is not the allocator's, yet the sanitized build still reports a line used
// after it was let go of.
TEST(SpareLinesDeathTest, ALineUsedAfterItWasLetGoOfIsReported) {
    EXPECT_DEATH(
        {
            float* stale = nullptr;
            {
                DayValues line(200);
                std::fill(line.begin(), line.end(), 1.0f);
                stale = line.data();
            }
            volatile float read = stale[100];
            (void)read;
        },
        "use-after-poison");
}
#endif

TEST(SpareLines, AThreadsSparesAreFreedWhenItEnds) {
    // Run sanitized, the leak check fails this test when the worker's spare outlives it.
    std::thread worker([] {
        DayValues line(300);
        std::fill(line.begin(), line.end(), 1.0f);
    });
    worker.join();
    DayValues line(300);  // a block of this thread's, not the worker's
    std::fill(line.begin(), line.end(), 2.0f);
}

}  // namespace
}  // namespace vsl::chart
