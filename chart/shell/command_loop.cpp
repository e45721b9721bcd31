#include "chart/shell/command_loop.h"

#include <cassert>

#include "chart/core/messages.h"
#include "chart/display/chart_frames.h"
#include "chart/display/chart_screen.h"
#include "chart/display/data_cursor.h"
#include "chart/display/extreme_prices.h"
#include "chart/display/kept_lines.h"
#include "chart/display/line_tools.h"
#include "chart/display/line_tools_keep.h"
#include "chart/display/price_bars.h"
#include "chart/display/redraw_chart.h"
#include "chart/display/scan_marks.h"
#include "chart/loading/weekly_conversion.h"
#include "chart/output/print_menu.h"
#include "chart/output/screen_save.h"
#include "chart/shell/chart_mouse.h"
#include "chart/shell/folder_flip_command.h"
#include "chart/shell/view_command.h"
#include "chart/shell/vistrel_app.h"
#include "chart/study_screens/chart_build.h"
#include "chart/study_screens/study_panes.h"
#include "chart/study_screens/study_runs.h"
#include "chart/study_screens/study_sets.h"
#include "chart/study_screens/volume_pane.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// Op.Int.: the open interest pane, or why there is none.
Screen openInterestCommand(Machine& machine, VistrelState& state) {
    if (state.chartScale.largestOpenInterest != 0) {
        const int pane = paneForNextStudy(state);
        if (const Screen next = openStudyPanes(machine, state, pane); next != Screen::LoopTop) return next;
        drawOpenInterestPane(machine, state, pane);
        return Screen::LoopTop;
    }
    printAt(machine, 2, 1, "Sorry, no Open Interest data was found.");
    machine.beep();
    pauseThreeSeconds(machine);
    waitKeyOrTimeout(machine, 1);
    return Screen::LoopTop;
}

// Vol: the volume bars in their pane (in a new one after N).
Screen volumeCommand(Machine& machine, VistrelState& state) {
    const int pane = paneForVolume(state);
    const bool opening = pane > state.chartScale.studyPanes;
    if (const Screen next = openStudyPanes(machine, state, pane); next != Screen::LoopTop) return next;
    drawVolumePane(machine, state, pane);
    // The menu bar stays as it is, with the volume's message under it, unless the chart
    // was drawn anew for the new pane.
    return opening ? Screen::LoopTop : Screen::KeyWait;
}

// MVA: the moving average of volume over the volume bars' pane.
Screen volumeAverageCommand(Machine& machine, VistrelState& state) {
    clearRow(machine, 2);
    drawVolumeAveragePane(machine, state, paneForVolumeAverage(state));
    return Screen::LoopTop;
}

// Change: the typed price range, and the price pane drawn anew inside it.
Screen changeCommand(Machine& machine, VistrelState& state) {
    enterExtremePrices(machine, state);
    state.chartImage.reset();
    FrameSaver saver(machine);
    machine.selectFrame(Frame{changeClearArea(state.chartScale), std::nullopt});
    machine.clearViewport();
    return Screen::PartialBuild;
}

}  // namespace

void convertToChartPeriod(Machine& machine, VistrelState& state) {
    if (const std::optional<BarPeriod> period = chartFoldOf(state)) {
        machine.setColour(state.colour(ColourItem::helpScreenText), state.colour(ColourItem::helpBackground));
        machine.locate(12, 18);
        machine.print(*period == BarPeriod::Week ? "            Converting to weekly          "
                                                 : "            Converting to monthly         ");
    }
    foldIntoChartPeriod(state);
}

Screen fullBuild(Machine& machine, VistrelState& state) {
    convertToChartPeriod(machine, state);
    loadKeptLines(machine, state);
    // The chart is laid out with the panes its set names, so it is drawn only once.
    const ChartStudySet set = readChartStudySet(machine, state);
    state.chartScale.studyPanes = studyPanesOf(set);
    const Screen next = buildChartScreen(machine, state);
    if (next != Screen::LoopTop) return next;
    return drawStudySet(machine, state, set);
}

Screen changedBuild(Machine& machine, VistrelState& state) {
    const Screen next = partialBuild(machine, state);
    if (next != Screen::LoopTop) return next;
    // The chart is drawn anew in its new range: the studies of its set with it.
    state.studiesDrawn.clear();
    return drawStudySet(machine, state, readChartStudySet(machine, state));
}

Screen loopTop(Machine& machine, VistrelState& state) {
    machine.setForeground(state.colour(ColourItem::mainMenuText));
    machine.locate(1, 1);
    machine.printLine(kBlankLine);
    machine.print(kBlankLine);
    printAt(machine, 1, 1, kChartMenuText);
    printAt(machine, 1, 75, "<Esc>");
    // The volume pane's message would be gone with the blank rows before anyone saw it.
    if (state.noVolumeNotice) printAt(machine, 2, 1, kNoVolumeMessage);
    // A kept lines file that was skipped is said once; it takes the row over the no-volume
    // message, whose empty pane speaks for itself.
    if (!state.chartNotice.empty()) {
        clearRow(machine, 2);
        printAt(machine, 2, 1, state.chartNotice.substr(0, kBlankLine.size()));
        state.chartNotice.clear();
    }
    return Screen::KeyWait;
}

Screen keyWait(Machine& machine, VistrelState& state) {
    state.averageColour = 4;
    state.averagesShown.clear();
    Key key;
    {
        const MouseWanted mouse(machine);
        for (;;) {
            key = waitForKey(machine);
            if (!key.isMouse()) break;
            if (const std::optional<Screen> next = chartMenuMouse(machine, state, key)) return *next;
        }
    }
    if (state.noVolumeNotice) {
        clearRow(machine, 2);
        state.noVolumeNotice = false;
    }
    if (key.is(kEsc)) return Screen::LeaveChart;
    if (key.is(ScanCode::PgDn)) return flipChart(machine, state, FlipDirection::Next);
    if (key.is(ScanCode::PgUp)) return flipChart(machine, state, FlipDirection::Previous);
    if (const std::optional<ViewMove> move = viewMoveOf(key)) return moveView(machine, state, *move);
    if (key.isExtended()) return Screen::KeyWait;
    switch (key.character) {
        case 'T': return Screen::StudyMenu1;
        case 'S': return runStudy(machine, state, studyEntry(StudyId::SupportResistance), Screen::LoopTop);
        case 'V': return volumeCommand(machine, state);
        case 'M': return volumeAverageCommand(machine, state);
        case 'O': return openInterestCommand(machine, state);
        case 'R': state.returnMenu = ReturnMenu::CommandLoop; return redrawChart(machine, state);
        case 'D': showDataCursor(machine, state); return Screen::LoopTop;
        case 'L': return openLineTools(state, Screen::LoopTop);
        case 'P': openPrintMenu(machine, state); return Screen::LoopTop;
        case 'C': return changeCommand(machine, state);
        case 'G': return switchPriceScale(machine, state);
        case 'B':
            state.screenSaveBack = ReturnMenu::CommandLoop;
            saveScreen(machine, state);
            return screenSaveReturn(state);
        default: return Screen::KeyWait;
    }
}

Screen leaveChart(Machine& machine, VistrelState& state) {
    state.forgetChart();
    if (state.setupNotSaved.empty()) {
        state.chartMode = ChartMode::Daily;  // what missing settings are written with
        readSettingsAndColours(machine, state);
    } else {
        // The settings file holds an older setup than the one typed: that one stays for the run.
        clearToTextScreen(machine);
    }
    // A chart of a scan's match goes back to the listing of the matches.
    return state.scan.charting ? Screen::ScanListing : Screen::Setup;
}

}  // namespace vsl::chart
