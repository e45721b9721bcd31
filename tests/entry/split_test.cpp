// The split adjustment's arithmetic and its progress counter.
#include "entry/split_adjust.h"

#include <gtest/gtest.h>

#include <limits>

#include "shared/calendar.h"

namespace vsl::testing {
namespace {

// The text must be a valid date, because the result of textToDay is dereferenced unchecked.
int day(const char* text) { return *textToDay(text); }

TEST(SplitAdjust, PricesOfTheRangeScaleAndVolumesStay) {
    const int first = day("01/01/90");
    // The store reaches past the seven days filled below, so first + 7 and first + 8 are inside it
    // but hold no record.
    DayStore store(first - 10, first + 20);
    for (int d = first; d <= first + 6; ++d)
        store.at(d) = PriceRecord{static_cast<std::int16_t>(d), 10, 12, 9, 11, 1000, 50};
    entry::adjustForSplit(store, day("01/02/90"), day("01/05/90"), 1.0f / 2.0f);
    for (int d = first; d <= first + 6; ++d) {
        const PriceRecord& r = store.at(d);
        // Both ends of the range belong to it: first + 1 to first + 4 are scaled, while first,
        // first + 5 and first + 6 must stay as written.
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
    // The first day lay outside the earlier range, so its open is still 10. The expected product
    // is written in float too, because one worked out in double could round to other bits.
    entry::adjustForSplit(store, first, first, 1.0f / 3.0f);
    EXPECT_EQ(store.at(first).open, 10.0f * (1.0f / 3.0f));
}

TEST(SplitAdjust, ARatioThatWouldSpoilAPriceIsRefused) {
    const int first = day("01/02/90");
    DayStore store(first - 10, first + 20);
    store.at(first) = PriceRecord{static_cast<std::int16_t>(first), 10, 12, 9, 11, 1000, 50};
    // Doubling 3e38 gives 6e38, past the largest float of about 3.4e38, so factor 2 is refused
    // here though it is fine on the day before.
    store.at(first + 1) = PriceRecord{static_cast<std::int16_t>(first + 1), 0, 3e38f, 0, 2e38f, 0, 0};
    // 1e-38 x 1e-10 is 1e-48, below the smallest float above 0, so the price would turn into 0.
    store.at(first + 2) = PriceRecord{static_cast<std::int16_t>(first + 2), 0, 1e-38f, 0, 1e-38f, 0, 0};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* label;
        int from, to;
        float factor;
        bool usable;
    } cases[] = {
        {"a 2 for 1 split", first, first, 0.5f, true},
        {"1E-9 for 9E38: infinite", first, first, std::numeric_limits<float>::infinity(), false},
        {"9E38 for 1E-9: 0", first, first, 0.0f, false},
        {"so large every price overflows", first, first, 1e38f, false},
        {"not a number", first, first, nan, false},
        {"negative", first, first, -2, false},
        {"a huge price made infinite", first + 1, first + 1, 2, false},
        {"the same factor on a day without them", first, first, 2, true},
        {"a tiny price made 0", first + 2, first + 2, 1e-10f, false},
        {"days outside the store are no price", first + 30, first + 40, 2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entry::splitKeepsPricesUsable(store, c.from, c.to, c.factor), c.usable) << c.label;
}

TEST(SplitAdjust, ProgressShowsEveryTenthDayAfterTheFirstTen) {
    const struct {
        int days;
        std::vector<int> shownAt;  // positions in the range, 1 = its first day
    } cases[] = {{10, {}}, {11, {11}}, {25, {11, 21}}, {31, {11, 21, 31}}};
    for (const auto& c : cases) {
        DayStore store(0, 100);
        std::vector<int> shown;
        // The callback receives a day number, turned here into a position. For 25 days the range
        // is 10 to 34 and the calls come at days 20 and 30, positions 11 and 21. The store is
        // empty, so the count is of days, not of records.
        entry::adjustForSplit(store, 10, 10 + c.days - 1, 0.5f, [&shown](int d) { shown.push_back(d - 10 + 1); });
        EXPECT_EQ(shown, c.shownAt) << c.days;
    }
}

}  // namespace
}  // namespace vsl::testing
