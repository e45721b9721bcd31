/*
 * Runs workInParts with no, one and several parts and with parts that throw, then checks that
 * partsWorthStarting gives at least one part and otherwise stays within the work, the caller's
 * limit and the processors.
 */
#include "shared/work_in_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vsl {
namespace {

// One part starts no thread; several each get one, none left to the calling thread.
TEST(WorkInParts, EveryPartRunsOnceAndOnePartOnTheCallingThread) {
    for (std::size_t parts : {0u, 1u, 2u, 7u}) {
        std::vector<std::atomic<int>> runs(parts);
        // Each part writes only its own element, so no lock is needed; the reads below rely on
        // workInParts returning after every part has ended.
        std::vector<std::thread::id> ranOn(parts);
        workInParts(parts, [&](std::size_t part) {
            runs[part].fetch_add(1);
            ranOn[part] = std::this_thread::get_id();
        });
        for (std::size_t part = 0; part < parts; ++part) {
            EXPECT_EQ(runs[part].load(), 1) << parts << " parts";
            EXPECT_EQ(ranOn[part] == std::this_thread::get_id(), parts == 1) << part << " of " << parts;
        }
    }
}

TEST(WorkInParts, TheLowestFailingPartsExceptionComesBackAfterAllEnded) {
    std::atomic<int> ended{0};
    try {
        workInParts(4, [&](std::size_t part) {
            ended.fetch_add(1);
            // Parts 2 and 3 both throw, in whatever order their threads run, so expecting "part 2"
            // ties the choice to the part number.
            if (part >= 2) throw std::runtime_error("part " + std::to_string(part));
        });
        FAIL() << "nothing thrown";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "part 2");
    }
    EXPECT_EQ(ended.load(), 4);
}

TEST(WorkInParts, PartsWorthStartingFollowTheWorkAndTheLimits) {
    const std::size_t processors = usableProcessors();
    ASSERT_GE(processors, 1u);
    EXPECT_EQ(partsWorthStarting(0, 1000, 8), 1u);
    EXPECT_EQ(partsWorthStarting(999, 1000, 8), 1u);
    // 2000 units at 1000 a part are worth 2 parts, or 1 on a single processor.
    EXPECT_EQ(partsWorthStarting(2000, 1000, 8), std::min<std::size_t>(2, processors));
    EXPECT_EQ(partsWorthStarting(1000000, 1000, 3), std::min<std::size_t>(3, processors));
    EXPECT_EQ(partsWorthStarting(1000000, 1000, 0), 1u);
}

}  // namespace
}  // namespace vsl
