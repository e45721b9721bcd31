// The split adjustment's arithmetic and its progress counter.
#include "entry/split_adjust.h"

#include <gtest/gtest.h>

#include "shared/calendar.h"

namespace vsl::testing {
namespace {

int day(const char* text) { return *textToDay(text); }

TEST(SplitAdjust, PricesOfTheRangeScaleAndVolumesStay) {
    const int first = day("01/01/90");
    DayStore store(first - 10, first + 20);
    for (int d = first; d <= first + 6; ++d)
        store.at(d) = PriceRecord{static_cast<std::int16_t>(d), 10, 12, 9, 11, 1000, 50};
    entry::adjustForSplit(store, day("01/02/90"), day("01/05/90"), 1.0f / 2.0f);
    for (int d = first; d <= first + 6; ++d) {
        const PriceRecord& r = store.at(d);
        const bool inRange = d >= day("01/02/90") && d <= day("01/05/90");
        EXPECT_EQ(r.open, inRange ? 5 : 10) << dayToText(d);
        EXPECT_EQ(r.high, inRange ? 6 : 12) << dayToText(d);
        EXPECT_EQ(r.low, inRange ? 4.5f : 9) << dayToText(d);
        EXPECT_EQ(r.close, inRange ? 5.5f : 11) << dayToText(d);
        EXPECT_EQ(r.volume, 1000) << dayToText(d);
        EXPECT_EQ(r.openInterest, 50) << dayToText(d);
    }
    // Days without a record stay empty; single-precision products.
    entry::adjustForSplit(store, first + 7, first + 8, 3.0f);
    EXPECT_FALSE(store.isPresent(first + 7));
    entry::adjustForSplit(store, first, first, 1.0f / 3.0f);
    EXPECT_EQ(store.at(first).open, 10.0f * (1.0f / 3.0f));
}

TEST(SplitAdjust, ProgressShowsEveryTenthDayAfterTheFirstTen) {
    const struct {
        int days;
        std::vector<int> shownAt;  // positions in the range, 1 = its first day
    } cases[] = {{10, {}}, {11, {11}}, {25, {11, 21}}, {31, {11, 21, 31}}};
    for (const auto& c : cases) {
        DayStore store(0, 100);
        std::vector<int> shown;
        entry::adjustForSplit(store, 10, 10 + c.days - 1, 0.5f, [&shown](int d) { shown.push_back(d - 10 + 1); });
        EXPECT_EQ(shown, c.shownAt) << c.days;
    }
}

}  // namespace
}  // namespace vsl::testing
