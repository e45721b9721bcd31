/*
 * Checks the one-line text form of a window placement, then saving it to a file and loading it
 * back. Compiled only when VSL_HAVE_SDL is non-zero.
 */
#if VSL_HAVE_SDL

#include "frontends/sdl/window_placement.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

TEST(WindowPlacement, ReadsWhatItWritesAndRefusesAnythingElse) {
    // A negative position is valid and must survive the round trip.
    const WindowPlacement placement{-40, 25, 1100, 720, true};
    EXPECT_EQ(windowPlacementText(placement), "-40 25 1100 720 1\n");
    EXPECT_EQ(parseWindowPlacement(windowPlacementText(placement)), placement);
    EXPECT_EQ(parseWindowPlacement("10 20 800 600 0\r\n"), (WindowPlacement{10, 20, 800, 600, false}));
    // Refused are missing or extra fields, a flag other than 0 or 1, a zero or oversized
    // dimension, fractions, and stray characters even after a complete line.
    for (const char* bad : {"", "10 20 800 600", "10 20 800 600 0 7", "10 20 800 600 2", "10 20 0 600 0",
                            "10 20 800 99999 0", "10 20 800.5 600 0", "x 20 800 600 0", "10 20 800 600 0x"})
        EXPECT_EQ(parseWindowPlacement(bad), std::nullopt) << '"' << bad << '"';
}

TEST(WindowPlacement, KeptInAFileAndAbsentWhenTheFileIsNot) {
    testing::TempDir dir;
    const auto file = dir / kWindowPlacementFile;
    EXPECT_EQ(loadWindowPlacement(file), std::nullopt);
    ASSERT_TRUE(saveWindowPlacement(file, {5, 6, 700, 600, false}));
    EXPECT_EQ(loadWindowPlacement(file), (WindowPlacement{5, 6, 700, 600, false}));
    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(saveWindowPlacement(dir / "missing" / "folder" / kWindowPlacementFile, {5, 6, 700, 600, false}));
}

}  // namespace
}  // namespace vsl

#endif  // VSL_HAVE_SDL
