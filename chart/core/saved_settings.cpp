/*
 * Copies the chart program's current choices into a settings record and writes it to disk, and
 * switches the setup function keys on or off.
 */
#include "chart/core/saved_settings.h"

namespace vsl::chart {

void saveSettings(Machine& machine, VistrelState& state) {
    // Cleared in the running state as well, so memory and the written settings agree.
    if (state.field(kEndAt) == "0") state.field(kEndAt).clear();
    Settings settings;
    settings.menuText = state.colour(ColourItem::mainMenuText);
    settings.menuBackground = state.colour(ColourItem::menuBackground);
    settings.reserved = state.reservedSetting;
    settings.dataPath = state.field(kDataPath);
    settings.ticker = state.field(kTicker);
    settings.beginAt = state.field(kBeginAt);
    settings.endAt = state.field(kEndAt);
    settings.extension = state.field(kExtension);
    settings.chartMode = static_cast<int>(state.chartMode);
    std::string error;
    // A failed write leaves its message in startupProblem; success leaves that field untouched.
    if (!writeSettings(machinePathContext(machine, state.configDir), settings, &error)) state.startupProblem = error;
}

void setSetupKeysArmed(Machine& machine, bool armed) { machine.setFunctionKeysArmed({1, 2, 3, 6, 10}, armed); }

}  // namespace vsl::chart
