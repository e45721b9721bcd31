#include "chart/shell/vistrel_app.h"

#include "chart/output/autoprint.h"
#include "chart/output/colour_menu.h"
#include "chart/shell/boxes.h"
#include "chart/shell/load_stage.h"
#include "chart/shell/setup_screen.h"

namespace vsl::chart {

void ReadSettingsAndColors(Machine& machine, VistrelState& state) {
    state.configDir = configDirFrom(machine.environment("VISTREL"));
    state.startupProblem.clear();
    const PathContext context = machinePathContext(machine, state.configDir);
    const ColoursRead colours = readColours(context, 12, ProgramKind::Chart);
    state.colours = colours.colours;
    // Missing settings are written with the mode in use: 0 at start-up, before any is set.
    Settings defaults = defaultSettings(ProgramKind::Chart);
    defaults.chartMode = state.chartMode;
    const SettingsRead settings = readSettings(context, defaults);
    state.reservedSetting = settings.settings.reserved;
    state.field(kDataPath) = settings.settings.dataPath;
    state.field(kTicker) = settings.settings.ticker;
    state.field(kBeginAt) = settings.settings.beginAt;
    state.field(kEndAt) = settings.settings.endAt;
    state.field(kExtension) = settings.settings.extension;
    state.chartMode = settings.settings.chartMode;
    if (!colours.error.empty()) state.startupProblem = colours.error;
    if (!settings.error.empty()) state.startupProblem = settings.error;
    machine.setTextMode();
    machine.setColour(machine.foreground(), 0);
    machine.clearScreen();
}

namespace {

// Start-up, and the restart after the colour selection or a failed switch to graphics.
Screen startUp(Machine& machine, VistrelState& state) {
    state = VistrelState{};
    machine.clearScreen();
    ReadSettingsAndColors(machine, state);
    if (state.chartMode == 0) state.chartMode = 1;
    return Screen::Title;
}

}  // namespace

void runVistrel(Machine& machine) {
    VistrelState state;
    Screen next = Screen::Startup;
    while (next != Screen::End) {
        switch (next) {
            case Screen::Startup: next = startUp(machine, state); break;
            case Screen::Title: next = TitleScreen(machine, state); break;
            case Screen::SetupFull: next = SetupScreen(machine, state, SetupEntry::Full); break;
            case Screen::SetupReentry: next = SetupScreen(machine, state, SetupEntry::Reentry); break;
            case Screen::Help: next = HelpScreen(machine, state); break;
            case Screen::Elsewhere: next = ElsewhereMenu(machine, state); break;
            case Screen::ColourMenu: next = selectColours(machine, state); break;
            case Screen::Autoprint: next = AutoprintCharts(machine, state); break;
            case Screen::Load: next = LoadStage(machine, state); break;
            default: next = runChartScreen(next, machine, state); break;
        }
    }
}

}  // namespace vsl::chart
