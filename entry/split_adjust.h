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

}  // namespace vsl::entry
