#include "chart/display/price_bars.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/column_parts.h"
#include "chart/display/price_bar_fold.h"
#include "chart/display/straight_line_batch.h"
#include "chart/loading/weekly_conversion.h"
#include "shared/calendar.h"
#include "shared/number_text.h"
#include "shared/services/frame_saver.h"

namespace vsl::chart {

std::string headerText(std::string_view ticker, int firstDay, int lastDay, std::string_view periodWord) {
    std::string text(ticker);
    text += "  " + dayToText(firstDay) + " to " + dayToText(lastDay);
    if (!periodWord.empty()) text += "  " + std::string(periodWord);
    return text;
}

std::string withScaleWord(std::string header, bool logarithmic) {
    constexpr std::string_view kLogWord = "  Log";
    constexpr std::size_t kHeaderRoom = 78;
    if (logarithmic && header.size() + kLogWord.size() <= kHeaderRoom) header += kLogWord;
    return header;
}

std::string_view periodWordOf(ChartMode mode) {
    const std::optional<BarPeriod> period = barPeriodOf(mode);
    if (!period) return {};
    return *period == BarPeriod::Month ? "Monthly" : "Weekly";
}

std::string extremesText(float highest, float lowest, float lastClose, std::size_t leftLength) {
    constexpr std::size_t kLongest = 54;
    constexpr std::size_t kLastColumn = 78;
    const std::string items[] = {" Hi =" + numberText(highest), "   Low =" + numberText(lowest),
                                 "   Last =" + numberText(lastClose)};
    std::string whole;
    for (const std::string& item : items) whole += item;
    if (whole.size() > kLongest) return {};
    // Ending in column 78, the text starts in column 79 - length; one blank column stays
    // after the left-hand text.
    const std::size_t room = kLastColumn - std::min(leftLength + 1, kLastColumn);
    for (std::size_t kept = std::size(items); kept >= 1; --kept) {
        std::string text;
        for (std::size_t k = 0; k < kept; ++k) text += items[k];
        if (text.size() <= room) return text;
    }
    return {};
}

std::vector<int> labelledDays(int dayCount) {
    ChartScale scale;
    scale.dayCount = dayCount;
    scale.setBarSpacing();
    // Labels are five characters wide: one starting within five columns of the one
    // before would run into it ("12/1512/29"), as wide bars of weeks or months can pace
    // them; such a label is left out, and the last day's label wins over the one before.
    constexpr int kLabelWidth = 5;
    auto touches = [&scale](int day, int before) {
        return dateLabelColumn(scale.barX(day)) <= dateLabelColumn(scale.barX(before)) + kLabelWidth;
    };
    DateLabelPacer pacer;
    // A bar's x grows with its day, so the days not yet due come before the first one that
    // is: on a long chart that day is found by galloping, not by trying every day.
    auto firstDue = [&](int from) {
        int notDue = from - 1;  // the last day known not to be due
        int step = 1;
        while (notDue + step <= dayCount && !pacer.due(scale.barX(notDue + step))) {
            notDue += step;
            step *= 2;
        }
        int due = std::min(notDue + step, dayCount + 1);  // due, or past the end
        while (due - notDue > 1) {
            const int middle = notDue + (due - notDue) / 2;
            if (pacer.due(scale.barX(middle))) {
                due = middle;
            } else {
                notDue = middle;
            }
        }
        return due;
    };
    std::vector<int> days;
    for (int i = firstDue(1); i <= dayCount; i = firstDue(i + 1)) {
        pacer.labelled();
        if (!days.empty() && touches(i, days.back())) continue;
        days.push_back(i);
    }
    if (dayCount < 1) return days;
    if (!days.empty() && touches(dayCount, days.back())) days.pop_back();
    days.push_back(dayCount);
    return days;
}

DateLabelForm dateLabelFormFor(ChartMode mode, int firstDay, int lastDay) {
    if (barPeriodOf(mode) == BarPeriod::Month) return DateLabelForm::MonthYear;
    const CalendarDate first = calendarDate(firstDay);
    const CalendarDate last = calendarDate(lastDay);
    // Later than the same month and day two years on (02/29 two years on is after 02/28).
    const bool moreThanTwoYears =
        std::tuple(last.year, last.month, last.day) > std::tuple(first.year + 2, first.month, first.day);
    return moreThanTwoYears ? DateLabelForm::MonthYear : DateLabelForm::MonthDay;
}

std::string dateLabelText(int day, DateLabelForm form) {
    const std::string date = dayToText(day);  // mm/dd/yy
    return date.substr(0, 2) + "/" + date.substr(form == DateLabelForm::MonthYear ? 6 : 3, 2);
}

int dateLabelColumn(float x) {
    float column = x / 7.7f + 1.0f;
    if (column < 2) column = 2;
    return static_cast<int>(roundHalfEven(column));
}

namespace {

// Esc is looked for once a bar while each day has a world unit of its own (the bars span
// 566 units), and once every 256th day on a longer chart, all before the bars are gathered:
// a key typed meanwhile is taken (and any but Esc dropped) as often as a bar would be drawn
// one by one, and the gathering itself takes under a millisecond on the longest chart.
constexpr int kDaysWithTheirOwnUnit = 566;
constexpr int kDaysPerKeyCheck = 256;

void drawDateLabel(Machine& machine, const VistrelState& state, int day, DateLabelForm form, int colour) {
    const float x = state.chartScale.barX(day);
    FrameSaver saver(machine);
    selectDateTickFrame(machine, state.chartScale);
    machine.line(x, 0, x, 2, colour);
    machine.locate(dateTextRow(state.chartScale), dateLabelColumn(x));
    machine.print(dateLabelText(state.day(day).day, form));
}

}  // namespace

BarsOutcome drawHeaderAndBars(Machine& machine, VistrelState& state) {
    const int n = state.dayCount();
    const int colour = state.colour(ColourItem::mainChartColor);
    ChartScale& scale = state.chartScale;

    machine.locate(3, 1);
    const std::string header = withScaleWord(
        headerText(state.field(kTicker), state.day(1).day, state.day(n).day, periodWordOf(state.chartMode)),
        scale.logarithmic);
    machine.print(header);
    const std::string extremes = extremesText(scale.highest, scale.lowest, state.day(n).close, header.size());
    if (!extremes.empty()) {
        machine.locate(3, 79 - static_cast<int>(extremes.size()));
        machine.print(extremes);
    }

    scale.setBarSpacing();
    FrameSaver saver(machine);
    selectPriceFrame(machine, scale);
    // Bars, ticks and date ticks share one colour, so the bars can be gathered and painted
    // once at the end without changing a pixel.
    StraightLineBatch bars(priceFrame(scale));
    const DateLabelForm form = dateLabelFormFor(state.barsMode, state.day(1).day, state.day(n).day);
    const std::vector<int> labelled = labelledDays(n);
    // The date labels go under the bars, which are painted after them all.
    const int daysPerKeyCheck = n > kDaysWithTheirOwnUnit ? kDaysPerKeyCheck : 1;
    std::size_t nextLabel = 0;  // the last label comes after all the bars
    for (int i = 1; i <= n; i += daysPerKeyCheck) {
        if (const auto key = machine.pollKey(); key && key->is(kEsc)) return BarsOutcome::Abandoned;
        for (; nextLabel + 1 < labelled.size() && labelled[nextLabel] < i + daysPerKeyCheck; ++nextLabel)
            drawDateLabel(machine, state, labelled[nextLabel], form, colour);
    }
    // A long history's columns are gathered in parts at once.
    const FrameAxes axes(bars.frame());
    gatherInColumnParts(bars, axes, scale, 1, n, columnPartsWorthStarting(n),
                        [&](int first, int last, StraightLineBatch& into) {
                            foldPriceBars(state.priceSeries, axes, scale, first, last, into);
                        });
    bars.paint(machine, colour);
    drawDateLabel(machine, state, n, form, colour);
    return BarsOutcome::Drawn;
}

}  // namespace vsl::chart
