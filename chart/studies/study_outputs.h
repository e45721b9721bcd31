// What a study's result is made of and how the chart shows it, as a row of the study
// table describes it: the pane it draws in, each of its outputs (a line, a band, bars
// from zero, the parabolic stops, or a drawing of the study's own), the output the data
// cursor reads and the caption. The numbers of a result come out as series in the order
// the row lists its outputs (outputSeries), so the drawing, the data cursor and the tests
// read every result the same way.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "chart/studies/study_result.h"

namespace vsl::chart {

// Where a study draws and how that pane is scaled.
enum class StudyPane : std::uint8_t {
    None,        // a menu entry without a computation
    Price,       // over the price bars, on the chart's own price scale
    Scaled,      // the study pane, from the lowest to the highest value of the outputs
    FixedRange,  // the study pane on a fixed range
};

// How one output is drawn.
enum class OutputKind : std::uint8_t {
    Line,       // one series: a segment from each day to the next where both have a value
    Band,       // two series, upper and lower, each a line, in one colour
    Histogram,  // one series: a bar from 0 to each day's value, its colour by the sign
    Marks,      // the parabolic stops: a segment while a side holds, a point where it turns
    Own,        // drawn by the study's own screen (the averages, candles in place of the
                // bars, point and figure, the support/resistance histogram, ...)
};

// The colour file's roles an output is drawn in.
enum class OutputColour : std::uint8_t { FirstTech, SecondTech, MainChart };

struct StudyOutput {
    OutputKind kind = OutputKind::Line;
    OutputColour colour = OutputColour::FirstTech;
    OutputColour otherColour = OutputColour::FirstTech;  // bars below 0; stops on the falling side
};

// How a row's result is shown. The reference levels are dotted lines with their labels:
// on a fixed range all of them, on a scaled pane those inside its range.
//
// The caption is a template: on a pane study it is written under the pane's top edge, on
// a price pane study on row 2. {counts} stands for the number text of each numeric
// parameter followed by " per. " (nothing without parameters), {short} and {whole} for
// the last value of the stored output in the data cursor's short form and as a whole
// number, {printed0} and {printed1} for the last value of the first and second series as
// the text screen prints numbers, {other} for the ticker a spread is taken against and
// "R" or "D".
struct StudyDrawing {
    StudyPane pane = StudyPane::None;
    float bottom = 0;  // a fixed range
    float top = 0;
    std::array<float, 3> levels{};
    int levelCount = 0;
    std::array<StudyOutput, 3> outputs{};
    int outputCount = 0;
    int stored = -1;  // the series the data cursor reads; -1 when it reads none
    std::string_view caption;

    constexpr std::span<const float> referenceLevels() const {
        return {levels.data(), static_cast<std::size_t>(levelCount)};
    }
    constexpr std::span<const StudyOutput> outputList() const {
        return {outputs.data(), static_cast<std::size_t>(outputCount)};
    }
    // How many series the outputs take: a band two, every other output one.
    constexpr int seriesCount() const {
        int count = 0;
        for (const StudyOutput& output : outputList()) count += output.kind == OutputKind::Band ? 2 : 1;
        return count;
    }
};

// One series of a result: values by day (0..N), drawn from firstDay on (a line's first
// segment ends the day after it), read by the data cursor from firstStoredDay on; a day
// without a value (NaN) draws nothing and reads 0. The parabolic stops carry their marks.
struct OutputSeries {
    std::span<const float> values;
    int firstDay = 1;
    int firstStoredDay = 1;
    std::span<const StopMark> marks = {};
};

// The series of a result, in the order of its row's outputs; none for a result that
// computed nothing.
std::vector<OutputSeries> outputSeries(const StudyResult& result);

// What the data cursor reads from a result for days 0..dayCount: the stored series of the
// row, 0 on the days it has no value and everywhere when the row stores none.
std::vector<float> storedValuesOf(const StudyDrawing& drawing, const StudyResult& result, int dayCount);

}  // namespace vsl::chart
