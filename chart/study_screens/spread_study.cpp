#include <string>
#include <vector>

#include "chart/core/messages.h"
#include "chart/loading/load_series.h"
#include "chart/loading/period_fold.h"
#include "chart/loading/weekly_conversion.h"
#include "chart/studies/spread.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/host_path.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// A refusal of the second series on row 2, with a beep, for three seconds.
void refuseOtherSeries(Machine& machine, std::string_view message) {
    clearRow(machine, 2);
    printAt(machine, 2, 1, message);
    machine.beep();
    pauseThreeSeconds(machine);
    clearRow(machine, 2);
}

// Whether some day of the chart lies within the other series' dates: only there has the
// spread a value (spread.h).
bool sharesDates(const VistrelState& state, const std::vector<PriceRecord>& other) {
    if (other.empty()) return false;
    for (int t = 1; t <= state.dayCount(); ++t)
        if (state.day(t).day >= other.front().day && state.day(t).day <= other.back().day) return true;
    return false;
}

}  // namespace

std::optional<std::vector<PriceRecord>> otherSeries(Machine& machine, const VistrelState& state,
                                                    const std::string& ticker, bool showRefusal) {
    const auto refuse = [&machine, showRefusal](std::string_view message) {
        if (showRefusal) refuseOtherSeries(machine, message);
    };
    if (!isPlainName(ticker)) {
        refuse("Bad ticker symbol");
        return std::nullopt;
    }
    const std::filesystem::path hostFile =
        hostPath(priceFileName(state.field(kDataPath), ticker, state.field(kExtension)),
                 machinePathContext(machine, state.configDir));
    SeriesLoad load = readWholeSeriesFile(hostFile, fileKindOf(state.field(kExtension)), ticker);
    if (load.notFound) {  // an empty file too; it is left as it is
        refuse("File not found");
        return std::nullopt;
    }
    if (!load.ok()) {
        refuse("File cannot be read");
        return std::nullopt;
    }
    std::vector<PriceRecord> days(load.series.begin() + 1, load.series.end());
    // Folded into the chart's own bars, so each bar meets the other file's bar of its period.
    // The chart's last bar ends with its last day, which may come before the end of its week
    // or month: the other file's days after it stay out of that period's bar.
    if (const auto period = barPeriodOf(state.barsMode)) {
        const int lastCharted = state.day(state.dayCount()).day;
        std::erase_if(days, [lastCharted](const PriceRecord& day) { return day.day > lastCharted; });
        days = foldIntoPeriods(days, 0, *period).bars;
    }
    return days;
}

std::optional<DrawnStudy> askSpread(Machine& machine, VistrelState& state, const StudyEntry& entry) {
    showStudyTitle(machine, "Spread");
    auto ticker = askOnRowTwo(machine, state, "Spread against which ticker? -", "", 8);
    if (!ticker) return std::nullopt;
    if (ticker->empty()) {
        clearRow(machine, 2);
        return std::nullopt;
    }
    const std::optional<std::vector<PriceRecord>> other = otherSeries(machine, state, *ticker);
    if (!other) return std::nullopt;
    if (!sharesDates(state, *other)) {
        refuseOtherSeries(machine, "No dates in common with " + *ticker);
        return std::nullopt;
    }
    const auto kind = askOnRowTwo(machine, state, "Difference or Ratio (D/R)? -", "D", 1);
    if (!kind) return std::nullopt;
    if (!kind->empty() && *kind != "D" && *kind != "R") {
        clearRow(machine, 2);
        return std::nullopt;
    }
    showPleaseWait(machine);
    DrawnStudy study = drawnStudyOf(state, entry.id);
    study.parameters.otherTicker = *ticker;
    study.parameters.ratio = *kind == "R";
    return study;
}

}  // namespace vsl::chart
