#include "chart/shell/load_stage.h"

#include "chart/core/messages.h"
#include "chart/core/saved_settings.h"
#include "chart/core/vistrel_state.h"
#include "chart/loading/load_messages.h"
#include "chart/loading/load_series.h"
#include "shared/host_path.h"

namespace vsl::chart {

Screen loadStage(Machine& machine, VistrelState& state) {
    state.messageLines[1] = "Thinking about the data.  Please wait...";
    machine.setCursorVisible(false);
    machine.setColour(state.colour(ColourItem::helpScreenText), state.colour(ColourItem::helpBackground));
    showTextBox(machine, 1, state.messageLines);
    saveSettings(machine, state);
    machine.setColour(state.colour(ColourItem::helpScreenText), state.colour(ColourItem::helpBackground));

    std::string refusal;
    const std::string& ticker = state.field(kTicker);
    if (!isPlainName(ticker)) {
        refusal = kMessageBadTicker;
    } else {
        const std::filesystem::path hostFile =
            hostPath(priceFileName(state.field(kDataPath), ticker, state.field(kExtension)),
                     machinePathContext(machine, state.configDir));
        SeriesLoad load = readSeriesFile(hostFile, fileKindOf(state.field(kExtension)), state.field(kBeginAt),
                                     state.field(kEndAt), ticker);
        if (load.notFound) removeEmptyStandIn(hostFile);
        if (load.ok()) {
            state.priceSeries = std::move(load.series);
            state.chartScale = load.scale;
            setSetupKeysArmed(machine, false);
            return Screen::FullBuild;
        }
        refusal = std::move(load.refusal);
    }
    machine.locate(12, 20);
    machine.print(boxMessage(refusal));
    pauseThreeSeconds(machine);
    return Screen::SetupReentry;
}


}  // namespace vsl::chart
