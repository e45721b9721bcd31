#include <string>

#include "chart/core/line_entry_field.h"
#include "chart/display/chart_frames.h"
#include "chart/display/graphic_text.h"
#include "chart/studies/average_colour.h"
#include "chart/studies/study_compute.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_screens.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// The screen serves the three rows of the averages typed with a count.
AverageKind averageKindOf(StudyId id) {
    return id == StudyId::ExponentialAverage ? AverageKind::Exponential
           : id == StudyId::DisplacedAverage ? AverageKind::Displaced
                                             : AverageKind::Simple;
}

}  // namespace

void runMovingAverage(Machine& machine, VistrelState& state, StudyId id) {
    const AverageKind kind = averageKindOf(id);
    // The colour moves on before the first prompt, so an abandoned request uses one up.
    state.averageColour = nextMovingAverageColour(state.averageColour);
    clearRow(machine, 1, 78);
    printAt(machine, 1, 1, "Enter the number of periods in moving average - ");
    std::string typed;
    if (lineEntryField(machine, 1, 49, 10, typed).escaped) return;
    const auto request = readAverageRequest(typed, kind, state.dayCount());
    if (!request) return;

    float displacement = 0;
    if (kind == AverageKind::Displaced) {
        clearRow(machine, 1, 78);
        printAt(machine, 1, 1, "Displace how many periods? - ");
        std::string displaceText;
        if (lineEntryField(machine, 1, 33, 10, displaceText).escaped) return;
        displacement = averageDisplacement(displaceText);
    }
    clearRow(machine, 1, 78);
    printAt(machine, 1, 1, " ...Please Wait... ");

    // Row 2 holds "Averages Shown ..." while a list is being built.
    const bool firstOfList = machine.characterAt(2, 1) != 'A';
    if (firstOfList) printAt(machine, 2, 1, "Averages Shown ..." + std::string(50, ' '));

    const int colour = static_cast<int>(state.averageColour);
    machine.setForeground(colour);
    selectPriceFrame(machine, state.chartScale);
    StudyParameters chosen = StudyParameters::of({{static_cast<float>(request->period), displacement}});
    chosen.count = studyEntry(id).parameterCount;
    chosen.price = request->price;
    chosen.typed = typed;
    const StudyResult result = computeStudy(studyEntry(id), loadedDays(state), chosen, studyContextOf(state));
    const auto& line = std::get<StudyLine>(result);
    if (!line.computed()) return;
    drawStudyLine(machine, state, line, colour, displacement);
    storeStudyLine(state, line);
    noteStudyDrawn(state, id, std::move(chosen), colour);
    const float last = line.last();
    const auto lastDay = static_cast<float>(state.dayCount());
    if (lastDay + displacement < lastDay) {
        // Shifted left, the average ends short of the last day: a flat line joins them.
        const float spacing = state.chartScale.barSpacing;
        machine.line((lastDay + displacement) * spacing, last, lastDay * spacing, last, colour);
    }

    printAt(machine, 2, averageLabelColumn(state.averagesShown.size()), request->label);
    state.averagesShown += request->label + " ";
    machine.setForeground(state.colour(ColourItem::mainMenuText));
    clearRow(machine, 1, 78);

    machine.selectFrame(priceReadoutFrame());
    const std::string readout = averageReadout(request->label, last);
    if (!firstOfList) drawGraphicText(machine, state.lastReadout, 6, 229, 0);
    drawGraphicText(machine, readout, 6, 229, colour);
    state.lastReadout = readout;
}

}  // namespace vsl::chart
