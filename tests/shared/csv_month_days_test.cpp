// The kept month must give every date the day csvDayOf gives it, whichever date came
// before: the quick row reader takes its days from it.
#include <gtest/gtest.h>

#include <random>

#include "shared/csv_values.h"

namespace vsl {
namespace {

TEST(CsvMonthDays, GiveTheDayOfEveryDateAsCsvDayOf) {
    CsvMonthDays months;
    // In order, as a file runs: each month learnt once, with the days past its end, 0 and
    // the months that are none.
    for (int year = 1885; year <= 2075; ++year) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                ASSERT_EQ(months.dayOf(year, month, day), csvDayOf(year, month, day))
                    << year << "-" << month << "-" << day;
            }
        }
    }
    // Out of order: a month learnt again after another.
    std::mt19937 random(28);
    for (int k = 0; k < 100'000; ++k) {
        const int year = 1880 + static_cast<int>(random() % 200);
        const int month = static_cast<int>(random() % 14);
        const int day = static_cast<int>(random() % 33);
        ASSERT_EQ(months.dayOf(year, month, day), csvDayOf(year, month, day)) << year << "-" << month << "-" << day;
    }
}

}  // namespace
}  // namespace vsl
