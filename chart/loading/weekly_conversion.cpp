#include "chart/loading/weekly_conversion.h"

#include "chart/core/vistrel_state.h"
#include "shared/calendar.h"

namespace vsl::chart {

WeeklySeries foldIntoWeeks(std::span<const PriceRecord> days, float largestVolume) {
    WeeklySeries result;
    result.largestVolume = largestVolume;
    if (days.empty()) return result;

    int friday = days.front().day - weekday(days.front().day) + 5;
    if (friday < days.front().day) friday += 7;  // a Saturday belongs to the week it starts
    result.weeks.reserve(days.size() / 5 + 2);
    result.weeks.emplace_back();
    bool weekHasClose = false;
    auto finishWeek = [&](const PriceRecord& lastDay) {
        if (!weekHasClose) result.weeks.back().day = lastDay.day;
    };
    const PriceRecord* previous = nullptr;
    for (const PriceRecord& day : days) {
        if (day.day > friday) {
            finishWeek(*previous);
            friday += 7;
            while (day.day > friday) friday += 7;
            result.weeks.emplace_back();
            weekHasClose = false;
        }
        PriceRecord& week = result.weeks.back();
        if (week.open == 0) week.open = day.open;
        if (week.high < day.high) week.high = day.high;
        if (week.low == 0) week.low = day.low;
        if (week.low > day.low && day.low > 0) week.low = day.low;
        if (day.close != 0) {
            week.close = day.close;
            week.day = day.day;
            weekHasClose = true;
        }
        if (day.openInterest != 0) week.openInterest = day.openInterest;
        week.volume = week.volume + day.volume;
        if (result.largestVolume < week.volume) result.largestVolume = week.volume;
        previous = &day;
    }
    finishWeek(*previous);
    return result;
}

void convertToWeekly(Machine& machine, VistrelState& state) {
    if (state.chartMode == ChartMode::Daily || state.dayCount() < kFewestDaysForWeeks) return;
    machine.setColour(state.colour(ColourItem::helpScreenText), state.colour(ColourItem::helpBackground));
    machine.locate(12, 18);
    machine.print("            Converting to weekly          ");

    const std::span<const PriceRecord> days(state.priceSeries.data() + 1, static_cast<std::size_t>(state.dayCount()));
    WeeklySeries weekly = foldIntoWeeks(days, state.chartScale.largestVolume);
    std::vector<PriceRecord> series;
    series.reserve(weekly.weeks.size() + 1);
    series.push_back(PriceRecord{});
    series.insert(series.end(), weekly.weeks.begin(), weekly.weeks.end());
    state.priceSeries = std::move(series);
    state.chartScale.dayCount = static_cast<int>(weekly.weeks.size());
    state.chartScale.largestVolume = weekly.largestVolume;
}

}  // namespace vsl::chart
