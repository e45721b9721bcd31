/*
 * Computes a chosen study, draws it and lists it on the chart. drawStudy gathers what the
 * computation needs, including the days of a second series, and gets the result from
 * chartStudyResult, which picks the days shown or the longer history. The study's own draw
 * function takes the result, or the table drawing when it has none. Only a study that was drawn
 * enters studiesDrawn.
 */
#include "chart/study_screens/chosen_study.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "chart/loading/history_load.h"
#include "chart/studies/study_compute.h"
#include "chart/studies/study_window.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_panes.h"
#include "chart/study_screens/study_screen_table.h"
#include "chart/study_screens/study_screens.h"
#include "chart/study_screens/table_drawing.h"
#include "shared/host_path.h"
#include "shared/services/frame_saver.h"

namespace vsl::chart {

StudyResult chartStudyResult(Machine& machine, VistrelState& state, const StudyEntry& entry,
                             const StudyParameters& parameters, const StudyContext& context) {
    // The histogram counts the days shown, and point and figure columns are not days.
    const bool fromHistory = entry.id != StudyId::SupportResistance && entry.id != StudyId::PointAndFigure &&
                             studiesFromHistory(machinePathContext(machine, state.configDir), state);
    if (!fromHistory) return computeStudy(entry, loadedDays(state), parameters, context);
    // view.first counts from 1 and the window offset from 0: when the first bar shown is 101 and
    // 250 are shown, the result is cut from index 100 for 250 values.
    const ChartView& view = state.history.view;
    return windowedResult(computeStudy(entry, state.history.barsUpTo(view.last()), parameters, context), view.first - 1,
                          view.count);
}

bool drawStudy(Machine& machine, VistrelState& state, const DrawnStudy& study, bool quietly) {
    // Every drawing selects the frames it draws in; the one it found is put back after it.
    const FrameSaver saver(machine);
    const StudyEntry& entry = studyEntry(study.study);
    StudyContext context = studyContextOf(state);
    // Declared outside the branch so the second series' bars are still alive when the result is
    // computed.
    std::vector<PriceRecord> otherDays;
    if (entry.input == StudyInput::ClosesOfTwoSeries) {
        auto other = otherSeries(machine, state, study.parameters.otherTicker, !quietly);
        if (!other) return false;
        otherDays = std::move(*other);
        context.otherDays = otherDays;
    }
    const StudyResult result = chartStudyResult(machine, state, entry, study.parameters, context);
    const StudyScreen screen = studyScreen(study.study);
    const bool drawn = screen.draw != nullptr ? screen.draw(machine, state, study, result)
                                              : drawTableOutputs(machine, state, study, result);
    if (!drawn) return false;
    DrawnStudy kept = study;
    if (drawsInStudyPane(study.study)) {
        // With two panes open, a study asking for pane 3 is listed in pane 2, and one with pane 0
        // in pane 1.
        kept.pane = std::clamp(study.pane, 1, state.chartScale.studyPanes);
        notePaneStudy(state, kept.pane, entry.menuWord);
    }
    state.studiesDrawn.push_back(kept);
    return true;
}

}  // namespace vsl::chart
