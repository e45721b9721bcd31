// The vertical scale of a pane study whose values may all be equal: a window needs two
// different ends, so an empty range is opened up around its value.
#pragma once

namespace vsl::chart {

struct PaneScale {
    float bottom = 0;
    float top = 0;
};

// The range as given when top > bottom. Otherwise the range is opened 5% of the value
// either way, or by 1 either way when that is less than 1 (a value of 0 gets -1 to 1).
PaneScale openedScale(float bottom, float top);

}  // namespace vsl::chart
