// The computations behind the volume and open interest panes, apart from any drawing.
#pragma once

#include <span>
#include <vector>

namespace vsl::chart {

// The grid step of the volume and open interest panes from half the largest value: by the
// length L of the number text of FIX(v) (leading blank counted), v stays for L <= 2, is cut
// to a multiple of 10 for L 3 to 5 and to a multiple of 10,000 for L 6 and more
// (7.5 stays, 1234.5 -> 1230, 12345 -> 10000, 876543 -> 870000).
float roundedGridStep(float value);

// Top of the volume pane's scale: largest + largest x 0.1 + 1 (0.1 in single precision).
float volumeScaleTop(float largestVolume);
// Top of the open interest pane's scale: largest + largest x 0.05.
float openInterestScaleTop(float largestOpenInterest);

// The moving average of volume over `period` days (1 <= period <= volumes.size()), one
// value per day (index 0 is day 1): day `period` holds the seed, the average of the
// first `period` days; each later day the running sum drops the day leaving the window
// and adds the new one, in that order, and is divided by the period. Earlier days hold 0.
// Empty when the period does not fit the series.
std::vector<float> movingVolumeAverage(std::span<const float> volumes, int period);

}  // namespace vsl::chart
