// The header line, one open-high-low-close bar per day and the date labels under them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/core/chart_scale.h"
#include "chart/core/vistrel_state.h"
#include "shared/price_file.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// "TICKER  mm/dd/yy to mm/dd/yy", then two blanks and the period word when there is one
// ("Weekly", "Monthly").
std::string headerText(std::string_view ticker, int firstDay, int lastDay, std::string_view periodWord);
// The header with "  Log" after it on the logarithmic scale, when the row has room for it.
std::string withScaleWord(std::string header, bool logarithmic);
// The header's word for the chart mode: empty for daily. A short series stays daily in
// weekly or monthly mode and is headed by the mode's word all the same.
std::string_view periodWordOf(ChartMode mode);
// " Hi = ...   Low = ...   Last = ..." in number text, to end in column 78 beside a
// left-hand text of `leftLength` characters: nothing when the whole text is 55 characters
// or longer; when it would meet the left-hand text, "Last =" and then "Low =" are left
// off until a blank stays between them (nothing when even "Hi =" alone would meet it).
std::string extremesText(float highest, float lowest, float lastClose, std::size_t leftLength);

// Labels appear at the first bar, then at the first bar past each further 65 world units.
class DateLabelPacer {
public:
    bool due(float x) const { return x > threshold_; }
    void labelled() { threshold_ += 65; }

private:
    float threshold_ = 0;
};

// The days that get a date label for a series of `dayCount` days at the spacing
// 566 / dayCount, in the order they are drawn; the last day always does, once more when
// the pacing labelled it already. A label that would touch the one before it (no blank
// between them) is left out; of the last two, the last day's stays.
std::vector<int> labelledDays(int dayCount);

// How a date label reads: "mm/dd", or "mm/yy" for charts of months or that span years.
enum class DateLabelForm { MonthDay, MonthYear };
// MonthYear in monthly mode, or when the last day is more than two years after the first;
// else MonthDay.
DateLabelForm dateLabelFormFor(ChartMode mode, int firstDay, int lastDay);
// The label of a day in that form.
std::string dateLabelText(int day, DateLabelForm form = DateLabelForm::MonthDay);
// The text column of the label of a bar at world x: x / 7.7 + 1 rounded, at least 2.
int dateLabelColumn(float x);

enum class BarsOutcome { Drawn, Abandoned };

// Header, bars and date labels in mainChartColor (the current colour after the grid).
// Esc pressed while the bars are drawn stops the drawing at once: Abandoned.
BarsOutcome drawHeaderAndBars(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
