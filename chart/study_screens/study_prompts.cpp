/*
 * Asks study questions on row 2 and turns the answers into parameter values. askStudyParameter
 * builds the default's text, has askOnRowTwo read the field, and passes the typed text to
 * readStudyParameter with the current day limit. An empty optional means the study is to be given
 * up, whereas an empty string is a valid answer.
 */
#include "chart/study_screens/study_prompts.h"

#include "chart/core/line_entry_field.h"
#include "chart/studies/study_parameters.h"
#include "chart/study_screens/study_drawing.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void showStudyTitle(Machine& machine, std::string_view title) {
    clearRow(machine, 1);
    clearRow(machine, 2);
    printAt(machine, 1, 1, title);
}

std::optional<std::string> askOnRowTwo(Machine& machine, const VistrelState& state, std::string_view question,
                                       std::string_view shownDefault, int width) {
    clearRow(machine, 2);
    printAt(machine, 2, 1, question);
    machine.setForeground(4);
    machine.print(shownDefault);  // the visible default, under the field
    machine.setForeground(state.colour(ColourItem::mainMenuText));
    std::string typed;
    // The field begins on the default's first column: a question of 20 characters puts both at
    // column 21.
    if (lineEntryField(machine, 2, static_cast<int>(question.size()) + 1, width, typed).escaped) {
        clearRow(machine, 2);
        return std::nullopt;
    }
    return typed;
}

std::optional<float> askStudyParameter(Machine& machine, VistrelState& state, StudyId id, std::size_t index,
                                       StudyQuestion question) {
    const StudyParameter& parameter = studyEntry(id).parameters[index];
    const std::string shown =
        question.showsDefault ? numberText(parameter.whenEmpty).substr(parameter.whenEmpty < 0 ? 0 : 1) : "";
    const auto typed = askOnRowTwo(machine, state, question.text, shown, question.width);
    if (!typed) return std::nullopt;
    const auto value = readStudyParameter(parameter, *typed, studyDayLimit(machine, state));
    if (!value) clearRow(machine, 2);
    return value;
}

void showPleaseWait(Machine& machine) {
    clearRow(machine, 2);
    printAt(machine, 2, 1, "... Please Wait ...");
}

}  // namespace vsl::chart
