/*
 * Steps from the charted ticker to its neighbour in a list of names, loading each candidate until
 * one charts or the list runs out. The list is taken once per call, from the scan's matches or
 * from a search of the data folder, and only `current` moves along it. The chart's state is
 * changed only after a load has succeeded, so running off the end leaves the old chart whole.
 */
#include "chart/shell/folder_flip_command.h"

#include <string>
#include <vector>

#include "chart/core/saved_settings.h"
#include "chart/loading/load_messages.h"
#include "chart/loading/load_series.h"
#include "chart/shell/setup_screen.h"
#include "shared/file_search.h"
#include "shared/host_path.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

constexpr double kSkipMessageSeconds = 2;

// "MSFT skipped: Error - File cannot be read": the loading box's message without its
// indent and padding.
std::string skipText(const std::string& ticker, const std::string& refusal) {
    return ticker + " skipped: " + unpaddedMessage(refusal);
}

}  // namespace

Screen flipChart(Machine& machine, VistrelState& state, FlipDirection direction) {
    const PathContext context = machinePathContext(machine, state.configDir);
    // A chart of a scan's match flips through the matches alone.
    const std::vector<std::string> names =
        state.scan.charting ? state.scan.tickers()
                            : findMatchingNames(state.field(kDataPath) + "*" + state.field(kExtension), context);
    std::string current = state.field(kTicker);
    for (;;) {
        const std::optional<std::string> next = neighbourTicker(names, current, direction);
        if (!next) {
            machine.beep();
            return Screen::KeyWait;
        }
        SeriesLoad load = loadTickerSeries(context, state.field(kDataPath), *next, state.field(kExtension),
                                           state.field(kBeginAt), state.field(kEndAt));
        if (load.ok()) {
            state.forgetChart();
            state.lineColor = setupLineColour(state);
            // The ticker goes into the setup field before saveSettings, so the settings saved are
            // those of the new chart.
            state.field(kTicker) = *next;
            if (state.scan.charting) state.scan.highlightTicker(*next);
            saveSettings(machine, state);
            state.priceSeries = std::move(load.series);
            state.chartScale = load.scale;
            state.firstRecord = load.firstRecord;
            return Screen::FullBuild;
        }
        machine.setForeground(state.colour(ColourItem::mainMenuText));
        clearRow(machine, 2);
        printWithinRowAt(machine, 2, 1, skipText(*next, load.refusal));
        machine.pause(kSkipMessageSeconds);
        clearRow(machine, 2);
        // The refused name becomes the new starting point: going on from A with B refused, the
        // next pass asks for the neighbour of B. Without this step B would be tried for ever.
        current = *next;
    }
}

}  // namespace vsl::chart
