// The header line, one open-high-low-close bar per day and the date labels under them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/core/chart_scale.h"
#include "shared/price_file.h"
#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

// "TICKER  mm/dd/yy to mm/dd/yy", with "  Weekly" when weekly mode is set.
std::string headerText(std::string_view ticker, int firstDay, int lastDay, bool weekly);
// " Hi = ...   Low = ...   Last = ..." in number text; printed only when shorter than 55.
std::string extremesText(float highest, float lowest, float lastClose);

// Labels appear at the first bar, then at the first bar past each further 65 world units.
class DateLabelPacer {
public:
    bool due(float x) const { return x > threshold_; }
    void labelled() { threshold_ += 65; }

private:
    float threshold_ = 0;
};

// The days that get a date label for a series of `dayCount` days at the spacing
// 566 / dayCount; the last day always does (even when it repeats the one before).
std::vector<int> labelledDays(int dayCount);
// "mm/dd" of a day.
std::string dateLabelText(int day);
// The text column of the label of a bar at world x: x / 7.7 + 1 rounded, at least 2.
int dateLabelColumn(float x);

enum class BarsOutcome { Drawn, Abandoned };

// Header, bars and date labels in mainChartColor (the current colour after the grid).
// Esc pressed while the bars are drawn stops the drawing at once: Abandoned.
BarsOutcome drawHeaderAndBars(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
