#include "chart/study_screens/study_runs.h"

#include <algorithm>
#include <vector>

#include "chart/loading/history_load.h"
#include "chart/studies/study_compute.h"
#include "chart/studies/study_window.h"
#include "chart/study_screens/chart_build.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_panes.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screen_table.h"
#include "chart/study_screens/study_screens.h"
#include "chart/study_screens/table_drawing.h"
#include "shared/host_path.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

std::optional<DrawnStudy> askTableQuestions(Machine& machine, VistrelState& state, const StudyEntry& entry) {
    showStudyTitle(machine, entry.prompts.title);
    if (entry.prompts.needsVolume && state.chartScale.largestVolume == 0) {
        printAt(machine, 2, 1, "Sorry no volume data was found.");
        return std::nullopt;
    }
    DrawnStudy study = drawnStudyOf(state, entry.id);
    for (std::size_t k = 0; k < static_cast<std::size_t>(entry.parameterCount); ++k) {
        const auto value = askStudyParameter(machine, state, entry.id, k, entry.prompts.questions[k]);
        if (!value) return std::nullopt;
        study.parameters.values[k] = *value;
    }
    study.parameters.count = entry.parameterCount;
    showPleaseWait(machine);
    return study;
}

Screen runStudy(Machine& machine, VistrelState& state, const StudyEntry& entry, Screen back) {
    const StudyScreen screen = studyScreen(entry.id);
    const std::optional<DrawnStudy> study =
        screen.ask != nullptr ? screen.ask(machine, state, entry) : askTableQuestions(machine, state, entry);
    if (!study) return back;
    if (const Screen next = openStudyPanes(machine, state, study->pane); next != Screen::LoopTop) return next;
    drawStudy(machine, state, *study);
    return back;
}

StudyResult chartStudyResult(Machine& machine, VistrelState& state, const StudyEntry& entry,
                             const StudyParameters& parameters, const StudyContext& context) {
    // The histogram counts the days shown, and point and figure columns are not days.
    const bool fromHistory = entry.id != StudyId::SupportResistance && entry.id != StudyId::PointAndFigure &&
                             studiesFromHistory(machinePathContext(machine, state.configDir), state);
    if (!fromHistory) return computeStudy(entry, loadedDays(state), parameters, context);
    const ChartView& view = state.history.view;
    return windowedResult(computeStudy(entry, state.history.barsUpTo(view.last()), parameters, context), view.first - 1,
                          view.count);
}

bool drawStudy(Machine& machine, VistrelState& state, const DrawnStudy& study, bool quietly) {
    // Every drawing selects the frames it draws in; the one it found is put back after it.
    const FrameSaver saver(machine);
    const StudyEntry& entry = studyEntry(study.study);
    StudyContext context = studyContextOf(state);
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
        kept.pane = std::clamp(study.pane, 1, state.chartScale.studyPanes);
        notePaneStudy(state, kept.pane, entry.menuWord);
    }
    state.studiesDrawn.push_back(kept);
    return true;
}

}  // namespace vsl::chart
