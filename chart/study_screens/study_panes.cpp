/*
 * Chooses the pane for each pane study and records what every pane shows. Panes are numbered from
 * 1 at the top, and a pane number of 0 in the state means not shown. The paneFor functions only
 * read the state; the drawing functions draw first and then update the readouts, the volume, open
 * interest and average panes, and the pending request for a new pane. showInPane is the shared
 * step for a study that takes a pane over, while an average of volume is noted separately because
 * it shares the pane with the bars.
 */
#include "chart/study_screens/study_panes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "chart/display/redraw_chart.h"
#include "chart/study_screens/volume_pane.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

int openPanes(const VistrelState& state) { return std::clamp(state.chartScale.studyPanes, 1, kMostStudyPanes); }

// Pane numbers start at 1 and the array at 0; clamping keeps the index in range, so pane 0 gives
// the first readout.
PaneReadout& readoutOf(VistrelState& state, int pane) {
    return state.paneReadouts[static_cast<std::size_t>(std::clamp(pane, 1, kMostStudyPanes) - 1)];
}

}  // namespace

// With a new pane asked for, one open pane gives 2; with three open the answer stays 3 and the
// lowest pane is reused.
int paneForNextStudy(const VistrelState& state) {
    const int open = openPanes(state);
    return state.openNewPane && open < kMostStudyPanes ? open + 1 : open;
}

int paneForVolume(const VistrelState& state) {
    if (state.openNewPane || state.volumePane < 1) return paneForNextStudy(state);
    return std::min(state.volumePane, openPanes(state));
}

int paneForVolumeAverage(const VistrelState& state) {
    return state.volumePane >= 1 ? std::min(state.volumePane, openPanes(state)) : openPanes(state);
}

int volumePaneOfBuild(const VistrelState& state) {
    return state.volumePane >= 1 ? std::min(state.volumePane, openPanes(state)) : 1;
}

namespace {

// Pane `pane` shows `readout` now: what it showed before is no longer there.
void showInPane(VistrelState& state, int pane, PaneReadout readout) {
    readoutOf(state, pane) = std::move(readout);
    // Whatever was noted in this pane has been replaced. Callers that show volume or open interest
    // set their own pane number after this call, or it would be cleared here.
    if (state.volumePane == pane) state.volumePane = 0;
    LoopPaneStudies& loop = state.loopStudies;
    if (loop.openInterestPane == pane) loop.openInterestPane = 0;
    if (loop.volumeAveragePane == pane) loop.volumeAveragePane = 0;
    state.openNewPane = false;
}

// Does not go through showInPane, so volumePane stays set for the bars underneath and a pending
// new pane is not used up.
void noteVolumeAverage(VistrelState& state, int pane, int period) {
    readoutOf(state, pane) = PaneReadout{"MVA", state.studyValues};
    state.loopStudies.volumeAveragePane = pane;
    state.loopStudies.volumeAveragePeriod = period;
}

}  // namespace

void notePaneStudy(VistrelState& state, int pane, std::string_view name) {
    showInPane(state, pane, PaneReadout{std::string(name), state.studyValues});
}

void drawVolumeAveragePane(Machine& machine, VistrelState& state, int pane) {
    // A period of 0 means no average was drawn, and the pane keeps its earlier readout.
    if (const int period = drawVolumeAverage(machine, state, pane); period != 0) noteVolumeAverage(state, pane, period);
}

bool drawVolumePane(Machine& machine, VistrelState& state, int pane) {
    const bool drawn = drawVolumeBars(machine, state, pane);
    // Gives a PriceRecord member instead of study values, as the figures are those of the price
    // records. The pane is noted as the volume's even when drawVolumeBars returns false.
    showInPane(state, pane, PaneReadout{"Vol", {}, &PriceRecord::volume});
    state.volumePane = pane;
    return drawn;
}

void drawOpenInterestPane(Machine& machine, VistrelState& state, int pane) {
    drawOpenInterest(machine, state, pane);
    showInPane(state, pane, PaneReadout{"OI", {}, &PriceRecord::openInterest});
    state.loopStudies.openInterestPane = pane;
}

// Drawing open interest can clear volumeAveragePane in state.loopStudies, so the caller needs to
// pass a separate copy for both to be drawn. Panes beyond the open ones are skipped: a kept pane 3
// is ignored while two are open.
void drawLoopStudiesAgain(Machine& machine, VistrelState& state, const LoopPaneStudies& loop) {
    const int open = openPanes(state);
    if (loop.openInterestPane >= 1 && loop.openInterestPane <= open && state.chartScale.largestOpenInterest != 0)
        drawOpenInterestPane(machine, state, loop.openInterestPane);
    if (loop.volumeAveragePane >= 1 && loop.volumeAveragePane <= open) {
        // The average leaves its values in state.studyValues, which noteVolumeAverage copies into
        // the readout, so older values must go first.
        resetStudyValues(state);
        if (drawVolumeAverageLine(machine, state, loop.volumeAveragePane, loop.volumeAveragePeriod))
            noteVolumeAverage(state, loop.volumeAveragePane, loop.volumeAveragePeriod);
    }
}

void askForNewPane(Machine& machine, VistrelState& state) {
    clearRow(machine, 2);
    // Refuses only to switch the request on; a request already pending can still be taken back.
    if (!state.openNewPane && openPanes(state) >= kMostStudyPanes) {
        printAt(machine, 2, 1, "Sorry, three study panes are the most: the next study replaces the lowest.");
        return;
    }
    state.openNewPane = !state.openNewPane;
    printAt(machine, 2, 1,
            state.openNewPane ? "The next study opens a new pane." : "The next study replaces the lowest pane.");
}

bool drawsInStudyPane(StudyId id) {
    const StudyPane pane = studyEntry(id).pane();
    return pane == StudyPane::Scaled || pane == StudyPane::FixedRange;
}

}  // namespace vsl::chart
