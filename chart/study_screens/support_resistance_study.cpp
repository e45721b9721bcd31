#include <string>

#include "chart/core/messages.h"
#include "chart/display/chart_frames.h"
#include "chart/studies/support_resistance.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_screens.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// The typed increment stops where row 2 ends: "Increment = " starts at column 60, so
// nine characters fill it to column 80 without running onto the next row.
constexpr std::size_t kIncrementLength = 9;

void finish(Machine& machine, const VistrelState& state) {
    machine.setForeground(state.colour(ColourItem::mainMenuText));
    clearRow(machine, 2);
}

// The bars' colour: red for closes counted, light red for closes weighted by volume.
int fillOf(HistogramMode mode) { return mode == HistogramMode::Simple ? 4 : 12; }

}  // namespace

std::optional<DrawnStudy> askSupportResistance(Machine& machine, VistrelState& state, const StudyEntry& entry) {
    clearRow(machine, 2);
    printAt(machine, 2, 1, "Simple  or  Volume Weighted? (Hit S or V)...");
    printAt(machine, 2, 60, "Increment =" + printedNumber(1));
    std::string typed;
    HistogramMode mode = HistogramMode::Simple;
    for (;;) {
        const Key key = waitForKey(machine);
        if (key.is('S')) {
            mode = HistogramMode::Simple;
            break;
        }
        if (key.is('V')) {
            mode = HistogramMode::VolumeWeighted;
            break;
        }
        if (key.is(kEsc)) {
            finish(machine, state);
            return std::nullopt;
        }
        if (key.isExtended()) continue;
        if ((key.character >= '0' && key.character <= '9') || key.character == '.') {
            if (typed.size() >= kIncrementLength) continue;
            typed += static_cast<char>(key.character);
            printAt(machine, 2, 60, "Increment = " + typed);
        } else if (key.is(kBackspace) && !typed.empty()) {
            typed.pop_back();
            printAt(machine, 2, 60, "Increment = " + typed + " ");
        }
    }

    clearRow(machine, 2, 50);
    printAt(machine, 2, 1, "... Please Wait ...");
    DrawnStudy study = drawnStudyOf(state, entry.id);
    study.parameters = StudyParameters::of({{histogramIncrement(typed)}});
    study.parameters.histogram = mode;
    study.colour = fillOf(mode);
    return study;
}

bool drawSupportResistance(Machine& machine, VistrelState& state, const DrawnStudy& chosen, const StudyResult& result) {
    const auto& histogram = std::get<Histogram>(result);
    const HistogramMode mode = chosen.parameters.histogram;
    if (histogram.largest == 0) {
        // Nothing to scale the bars by. Without any volume the user is told so, as the
        // volume pane does; closes that all lie outside the price range draw nothing.
        if (mode == HistogramMode::VolumeWeighted) {
            printAt(machine, 2, 1, "Sorry no volume data was found.");
            machine.beep();
            pauseThreeSeconds(machine);
            waitKeyOrTimeout(machine, 1);
        }
        finish(machine, state);
        return false;
    }
    const ChartScale& scale = state.chartScale;
    machine.selectFrame(Frame::of(Viewport{4, 48, 300, pricePane(scale).y2},
                                  WorldWindow{0, scale.chartBottom, histogram.largest, scale.chartTop,
                                              FrameDirection::Upward, scale.logarithmic}));
    for (int bucket = 0; bucket < histogram.bucketCount; ++bucket) {
        const float bottom = histogram.bucketBottom(bucket);
        machine.box(0, bottom, histogram.buckets[static_cast<std::size_t>(bucket)], bottom + histogram.increment,
                    fillOf(mode), BoxFill::Filled);
    }
    // The chart goes back over the bars, every pixel of it showing through.
    machine.selectFrame(chartImageFrame(state.chartScale));
    if (state.chartImage) machine.put(2, 46, *state.chartImage, PutMode::Or);
    finish(machine, state);
    return true;
}

}  // namespace vsl::chart
