/*
 * Handles a moving average in two halves, the prompts and the drawing. askMovingAverage turns the
 * typed text into a DrawnStudy; drawMovingAverage takes it with the computed line and draws over
 * the price bars. Successive averages build up a list, carried partly in state (averagesShown,
 * lastReadout, averageColour) and partly on the screen, where the first character of row 2 tells
 * whether a list has begun.
 */
#include <string>

#include "chart/core/line_entry_field.h"
#include "chart/display/chart_frames.h"
#include "chart/display/graphic_text.h"
#include "chart/study_screens/average_colour.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_labels.h"
#include "chart/study_screens/study_screens.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// The screen serves the three rows of the averages typed with a count.
AverageKind averageKindOf(StudyId id) {
    // Any other id counts as Simple, so a further kind of average needs a case here.
    return id == StudyId::ExponentialAverage ? AverageKind::Exponential
           : id == StudyId::DisplacedAverage ? AverageKind::Displaced
                                             : AverageKind::Simple;
}

}  // namespace

std::optional<DrawnStudy> askMovingAverage(Machine& machine, VistrelState& state, const StudyEntry& entry) {
    const AverageKind kind = averageKindOf(entry.id);
    // The colour moves on before the first prompt, so an abandoned request uses one up.
    state.averageColour = nextMovingAverageColour(state.averageColour);
    clearRow(machine, 1, 78);
    printAt(machine, 1, 1, "Enter the number of periods in moving average - ");
    std::string typed;
    // The prompt is 48 characters long, which puts the field at column 49 right behind it.
    if (lineEntryField(machine, 1, 49, 10, typed).escaped) return std::nullopt;
    const auto request = readAverageRequest(typed, kind, studyDayLimit(machine, state));
    if (!request) return std::nullopt;

    float displacement = 0;
    if (kind == AverageKind::Displaced) {
        clearRow(machine, 1, 78);
        printAt(machine, 1, 1, "Displace how many periods? - ");
        std::string displaceText;
        if (lineEntryField(machine, 1, 33, 10, displaceText).escaped) return std::nullopt;
        displacement = averageDisplacement(displaceText);
    }
    clearRow(machine, 1, 78);
    printAt(machine, 1, 1, " ...Please Wait... ");

    DrawnStudy study = drawnStudyOf(state, entry.id);
    // Both values are filled in for every kind, with displacement 0 unless the average is
    // displaced; the count then comes from the table row.
    study.parameters = StudyParameters::of({{static_cast<float>(request->period), displacement}});
    study.parameters.count = entry.parameterCount;
    study.parameters.price = request->price;
    study.parameters.label = request->label;
    study.colour = static_cast<int>(state.averageColour);
    return study;
}

bool drawMovingAverage(Machine& machine, VistrelState& state, const DrawnStudy& study, const StudyResult& result) {
    // Row 2 holds "Averages Shown ..." while a list is being built.
    const bool firstOfList = machine.characterAt(2, 1) != 'A';
    if (firstOfList) printAt(machine, 2, 1, "Averages Shown ..." + std::string(50, ' '));

    const int colour = study.colour;
    machine.setForeground(colour);
    selectPriceFrame(machine, state.chartScale);
    const auto& line = std::get<StudyLine>(result);
    if (!line.computed()) return false;
    const float displacement = study.parameters.at(1);
    drawStudyLine(machine, state, line, colour, displacement);
    storeStudyLine(state, line);
    const float last = line.last();
    const auto lastDay = static_cast<float>(state.dayCount());
    if (lastDay + displacement < lastDay) {
        // Shifted left, the average ends short of the last day: a flat line joins them.
        const float spacing = state.chartScale.barSpacing;
        // With 250 days, a displacement of -5 and a spacing of 2, the line runs from x = 490 to
        // 500 at the average's last value.
        machine.line((lastDay + displacement) * spacing, last, lastDay * spacing, last, colour);
    }

    const std::string& label = study.parameters.label;
    // The column is taken from the list's length before this label is added: with two-character
    // labels the lengths seen are 0, 3 and 6.
    printAt(machine, 2, averageLabelColumn(state.averagesShown.size()), label);
    state.averagesShown += label + " ";
    machine.setForeground(state.colour(ColourItem::mainMenuText));
    clearRow(machine, 1, 78);

    machine.selectFrame(priceReadoutFrame(state.chartScale));
    const std::string readout = averageReadout(label, last);
    // Redrawing the old text in colour 0 at the same spot blanks it, so lastReadout must hold
    // exactly what was drawn.
    if (!firstOfList) drawGraphicText(machine, state.lastReadout, 6, 229, 0);
    drawGraphicText(machine, readout, 6, 229, colour);
    state.lastReadout = readout;
    return true;
}

}  // namespace vsl::chart
