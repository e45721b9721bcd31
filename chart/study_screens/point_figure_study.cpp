#include <algorithm>
#include <cmath>
#include <string>

#include "chart/display/chart_frames.h"
#include "chart/display/graphic_text.h"
#include "chart/studies/point_figure.h"
#include "chart/studies/study_parameters.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

constexpr int kColumnWidth = 8;  // pixels: a glyph and one between columns

// The columns over the cleared price pane, the latest ones when not all fit; each box's
// glyph centred on its price's pixel row. Boxes finer than a pixel row draw one glyph a
// row.
void drawColumns(Machine& machine, const VistrelState& state, const PointAndFigure& study, double box) {
    const ChartScale& scale = state.chartScale;
    const Frame price = priceFrame(scale);
    const Frame pixels = pixelFrame(kPricePane);
    machine.selectFrame(pixels);
    machine.clearViewport();
    const std::size_t fit = static_cast<std::size_t>((kPricePane.x2 - kPricePane.x1 + 1) / kColumnWidth);
    const std::size_t first = study.columns.size() > fit ? study.columns.size() - fit : 0;
    const double boxesPerRow = (scale.chartTop - scale.chartBottom) / (box * (kPricePane.y2 - kPricePane.y1));
    const long long step = std::max(1LL, static_cast<long long>(std::floor(boxesPerRow)));
    const long long lowestShown = static_cast<long long>(std::ceil(scale.chartBottom / box));
    const long long highestShown = static_cast<long long>(std::floor(scale.chartTop / box));
    for (std::size_t c = first; c < study.columns.size(); ++c) {
        const FigureColumn& column = study.columns[c];
        const float x = static_cast<float>(kPricePane.x1 - 1 + static_cast<int>(c - first) * kColumnWidth);
        const int colour = state.colour(column.rising ? ColourItem::firstTechColor : ColourItem::secondTechColor);
        for (long long k = std::max(column.bottom, lowestShown); k <= std::min(column.top, highestShown); k += step) {
            const int row = price.map(0, static_cast<float>(static_cast<double>(k) * box)).y;
            drawGlyphText(machine, column.rising ? "X" : "O", x, static_cast<float>(row - 4), colour,
                          FrameDirection::Downward);
        }
    }
}

}  // namespace

std::optional<DrawnStudy> askPointAndFigure(Machine& machine, VistrelState& state, const StudyEntry& entry) {
    showStudyTitle(machine, "Point & Figure");
    const float offered = static_cast<float>(defaultBoxSize(state.chartScale.chartBottom, state.chartScale.chartTop));
    const std::string offeredText = numberText(offered).substr(1);
    auto typed = askOnRowTwo(machine, state, "Box size? -", offeredText, 8);
    if (!typed) return std::nullopt;
    if (readSingle(*typed) == 0) *typed = offeredText;  // Enter takes the box offered
    const auto box = readStudyParameter(entry.id, 0, *typed, state.dayCount());
    if (!box) {
        clearRow(machine, 2);
        return std::nullopt;
    }
    const auto reversal = askStudyParameter(machine, state, entry.id, 1, {"Reversal boxes? -"});
    if (!reversal) return std::nullopt;
    showPleaseWait(machine);
    DrawnStudy study = drawnStudyOf(state, entry.id);
    study.parameters = StudyParameters::of({{*box, *reversal}});
    return study;
}

bool drawPointAndFigure(Machine& machine, VistrelState& state, const DrawnStudy& chosen, const StudyResult& result) {
    const auto& study = std::get<PointAndFigure>(result);
    if (study.columns.empty()) {  // the closes never moved a box
        clearRow(machine, 2);
        return false;
    }
    drawColumns(machine, state, study, chosen.parameters.at(0));
    storeDefinedLine(state, study.extremes);
    clearRow(machine, 2);
    return true;
}

}  // namespace vsl::chart
