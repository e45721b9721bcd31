/*
 * Gives a pane two different ends, centring an empty or reversed range on top.
 */
#include "chart/studies/study_scale.h"

#include <cmath>

namespace vsl::chart {

PaneScale openedScale(float bottom, float top) {
    if (top > bottom) return {bottom, top};
    float spread = std::fabs(top) * 0.05f;
    // A top of 10 gives 0.5, hence 9 to 11.
    if (!(spread >= 1)) spread = 1;
    return {top - spread, top + spread};
}

}  // namespace vsl::chart
