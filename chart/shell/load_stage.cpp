/*
 * Turns the setup fields into a loaded series and picks the screen that follows. saveSettings is
 * called before the load is tried, so the call does not depend on how the load ends. A refusal
 * leaves the series, scale and first record in the state as they were.
 */
#include "chart/shell/load_stage.h"

#include "chart/core/messages.h"
#include "chart/core/saved_settings.h"
#include "chart/core/vistrel_state.h"
#include "chart/loading/load_messages.h"
#include "chart/loading/load_series.h"
#include "shared/host_path.h"

namespace vsl::chart {

Screen loadStage(Machine& machine, VistrelState& state, std::string* shownRefusal) {
    machine.setCursorVisible(false);
    machine.setColour(state.colour(ColourItem::helpScreenText), state.colour(ColourItem::helpBackground));
    constexpr std::string_view kThinking[] = {"Thinking about the data.  Please wait..."};
    showTextBox(machine, kThinking);
    saveSettings(machine, state);
    // Set a second time so that the refusal printed below has the help colours, whatever was set
    // since the box was drawn.
    machine.setColour(state.colour(ColourItem::helpScreenText), state.colour(ColourItem::helpBackground));

    SeriesLoad load =
        loadTickerSeries(machinePathContext(machine, state.configDir), state.field(kDataPath), state.field(kTicker),
                         state.field(kExtension), state.field(kBeginAt), state.field(kEndAt));
    if (load.ok()) {
        state.priceSeries = std::move(load.series);
        state.chartScale = load.scale;
        state.firstRecord = load.firstRecord;
        setSetupKeysArmed(machine, false);
        if (shownRefusal != nullptr) shownRefusal->clear();
        return Screen::FullBuild;
    }
    machine.locate(12, 20);
    machine.print(boxMessage(load.refusal));
    // The caller gets the refusal as the loader worded it; only the screen gets the form
    // boxMessage makes of it.
    if (shownRefusal != nullptr) *shownRefusal = load.refusal;
    pauseThreeSeconds(machine);
    // A match of a scan that cannot be charted leaves its listing up.
    return state.scan.charting ? Screen::ScanListing : Screen::Setup;
}

}  // namespace vsl::chart
