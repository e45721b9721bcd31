// The arithmetic of a split adjustment, apart from its dialog.
#pragma once

#include <functional>

#include "shared/price_file.h"

namespace vsl::entry {

// Multiplies the open, high, low and close of every calendar day from startDay to endDay
// (with or without a record) by `factor`, in single precision; volume and open interest
// stay. `progress` is told the day on the 11th, 21st, 31st ... day of the range.
void adjustForSplit(DayStore& store, int startDay, int endDay, float factor,
                    const std::function<void(int day)>& progress = {});

// Whether a split by `factor` leaves every price of the days startDay .. endDay usable:
// the factor a finite positive number, and no finite price other than 0 made infinite or
// 0 (9E38 for 1E-9 would make every price 0, and the save would drop those days).
bool splitKeepsPricesUsable(const DayStore& store, int startDay, int endDay, float factor);

}  // namespace vsl::entry
