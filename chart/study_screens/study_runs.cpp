/*
 * Takes a study from its menu key to its drawing. The questions, the study's own or the table's,
 * yield a DrawnStudy; its panes are then opened and it is drawn. Nothing is drawn or opened until
 * every question has an answer.
 */
#include "chart/study_screens/study_runs.h"

#include <optional>

#include "chart/study_screens/chart_build.h"
#include "chart/study_screens/chosen_study.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screen_table.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

std::optional<DrawnStudy> askTableQuestions(Machine& machine, VistrelState& state, const StudyEntry& entry) {
    showStudyTitle(machine, entry.prompts.title);
    if (entry.prompts.needsVolume && state.chartScale.largestVolume == 0) {
        printAt(machine, 2, 1, "Sorry no volume data was found.");
        return std::nullopt;
    }
    // Starts from the study's pane and colour in the current state; the answers then fill in its
    // parameters in table order.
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
    // LoopTop here means carry on, and other values replace `back`. The panes come first because
    // opening one draws the chart again.
    if (const Screen next = openStudyPanes(machine, state, study->pane); next != Screen::LoopTop) return next;
    drawStudy(machine, state, *study);
    return back;
}

}  // namespace vsl::chart
