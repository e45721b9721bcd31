/*
 * Runs the chart program as a chain of screens, each handler returning the screen that follows it.
 * runVistrel owns the one state for the whole run and keeps stepping the batch run until a step
 * yields End. runScreen maps a screen value to its handler. Startup rebuilds the state, loads
 * colours and settings into it and hands on to the title, so the later screens find these values
 * already filled.
 */
#include "chart/shell/vistrel_app.h"

#include "chart/core/saved_settings.h"
#include "chart/display/line_tools.h"
#include "chart/output/autoprint.h"
#include "chart/output/colour_menu.h"
#include "chart/shell/boxes.h"
#include "chart/shell/command_loop.h"
#include "chart/shell/load_stage.h"
#include "chart/shell/scan_screens.h"
#include "chart/shell/setup_screen.h"
#include "chart/study_screens/study_menus.h"

namespace vsl::chart {

void readSettingsAndColours(Machine& machine, VistrelState& state) {
    // The directory has to be known first, because the path context for both the colour and the
    // settings files is built from it.
    state.configDir = configDirFrom(machine.environment("VISTREL"));
    state.startupProblem.clear();
    const PathContext context = machinePathContext(machine, state.configDir);
    const ColoursRead colours = readColours(context, 12, ProgramKind::Chart);
    state.colours = colours.colours;
    // Missing settings are written with the mode in use: 0 at start-up, before any is set.
    Settings defaults = defaultSettings(ProgramKind::Chart);
    defaults.chartMode = static_cast<int>(state.chartMode);
    const SettingsRead settings = readSettings(context, defaults, !state.settingsFileKept);
    state.reservedSetting = settings.settings.reserved;
    state.field(kDataPath) = settings.settings.dataPath;
    state.field(kTicker) = settings.settings.ticker;
    state.field(kBeginAt) = settings.settings.beginAt;
    state.field(kEndAt) = settings.settings.endAt;
    state.field(kExtension) = settings.settings.extension;
    // Unset can come through here as read; startUp replaces it with Daily after this function
    // returns.
    state.chartMode = ChartMode{settings.settings.chartMode};
    state.laterSettings = settings.settings.laterItems;
    const LaterChoices later = laterChoicesOf(state.laterSettings);
    state.studiesUseHistory = later.studiesUseHistory;
    state.logPriceScale = later.logPriceScale;
    // One message survives, and the later assignments win: a settings error replaces a colour
    // error, which replaces the notice. If both files fail, only the settings error is kept.
    state.startupProblem = keptFilesNotice(settings, colours);
    if (!colours.error.empty()) state.startupProblem = colours.error;
    if (!settings.error.empty()) state.startupProblem = settings.error;
    clearToTextScreen(machine);
}

void clearToTextScreen(Machine& machine) {
    machine.setTextMode();
    // Keeps the current foreground and changes only the other colour, to 0, ahead of the clear.
    machine.setColour(machine.foreground(), 0);
    machine.clearScreen();
}

namespace {

// Start-up, and the restart after the colour selection or a failed switch to graphics.
Screen startUp(Machine& machine, VistrelState& state) {
    // The assignment below puts every member back to its default, so this flag is carried across
    // by hand; the settings read then uses it.
    const bool settingsFileKept = state.settingsFileKept;
    state = VistrelState{};
    state.settingsFileKept = settingsFileKept;
    machine.clearScreen();
    readSettingsAndColours(machine, state);
    // Done after the read, so that defaults written for missing settings still carry the unset
    // mode and not Daily.
    if (state.chartMode == ChartMode::Unset) state.chartMode = ChartMode::Daily;
    return Screen::Title;
}

}  // namespace

// Every screen is one case, and there is no default: a screen added to the enum and not
// handled here is a compiler warning, and with the warnings as errors a failed build.
Screen runScreen(Screen screen, Machine& machine, VistrelState& state) {
    switch (screen) {
        case Screen::Startup: return startUp(machine, state);
        case Screen::Title: return titleScreen(machine, state);
        case Screen::Setup: return setupScreen(machine, state);
        case Screen::Help: return helpScreen(machine, state);
        case Screen::Elsewhere: return elsewhereMenu(machine, state);
        case Screen::ColourMenu: return selectColours(machine, state);
        case Screen::Autoprint: return autoprintCharts(machine, state);
        case Screen::Load: return loadStage(machine, state);
        case Screen::FullBuild: return fullBuild(machine, state);
        case Screen::PartialBuild: return changedBuild(machine, state);
        case Screen::LoopTop: return loopTop(machine, state);
        case Screen::KeyWait: return keyWait(machine, state);
        case Screen::LeaveChart: return leaveChart(machine, state);
        case Screen::StudyMenu1: return showStudyMenu1(machine, state);
        case Screen::StudyMenu2: return showStudyMenu2(machine, state);
        case Screen::LineTools: return lineTools(machine, state);
        case Screen::Scan: return scanFolder(machine, state);
        case Screen::ScanListing: return scanListing(machine, state);
        // End has no handler; it leaves the switch and returns itself, which stops the loop in
        // runVistrel.
        case Screen::End: break;
    }
    return Screen::End;
}

void runVistrel(Machine& machine, const ChartBatch& batch) {
    VistrelState state;
    // Held outside the state, so the reset in startUp does not touch it when the program restarts
    // midway through a batch.
    ChartBatchRun run(batch);
    Screen next = Screen::Startup;
    while (next != Screen::End) next = run.step(next, machine, state);
}

}  // namespace vsl::chart
