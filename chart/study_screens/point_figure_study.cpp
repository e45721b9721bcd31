#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "chart/display/chart_frames.h"
#include "chart/studies/point_figure.h"
#include "chart/studies/study_parameters.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/calendar.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// The narrowest column in which an X and an O can be told apart, and the widest mark.
constexpr int kNarrowestColumn = 3;
constexpr int kWidestMark = 11;

// One box's mark in the rectangle (left, top)-(right, bottom) of screen pixels: an X's two
// diagonals, an O's outline; a rectangle under three pixels high is a stroke of the
// column's colour, as the boxes then touch anyway.
void drawMark(Machine& machine, bool rising, int left, int top, int right, int bottom, int colour) {
    const auto l = static_cast<float>(left);
    const auto t = static_cast<float>(top);
    const auto r = static_cast<float>(right);
    const auto b = static_cast<float>(bottom);
    if (bottom - top < 2) {
        machine.line(l, t, r, t, colour);
        if (bottom != top) machine.line(l, b, r, b, colour);
    } else if (rising) {
        machine.line(l, t, r, b, colour);
        machine.line(l, b, r, t, colour);
    } else {
        machine.box(l, t, r, b, colour, BoxFill::Outline);
    }
}

// The columns across the whole cleared price pane (the latest ones when not all fit a
// column of three pixels), each box's mark as tall as the box and centred on its price's
// pixel row, a pixel apart where the boxes are tall enough.
void drawColumns(Machine& machine, const VistrelState& state, const PointAndFigure& study, double box) {
    const ChartScale& scale = state.chartScale;
    const Frame price = priceFrame(scale);
    const Viewport pane = price.viewport;
    machine.selectFrame(pixelFrame(pane));
    machine.clearViewport();
    const int paneWidth = pane.x2 - pane.x1 + 1;
    const std::size_t fit = static_cast<std::size_t>(paneWidth / kNarrowestColumn);
    const std::size_t first = study.columns.size() > fit ? study.columns.size() - fit : 0;
    const int shown = static_cast<int>(study.columns.size() - first);
    const int columnWidth = std::max(kNarrowestColumn, paneWidth / std::max(shown, 1));
    const int markWidth = std::min(columnWidth - 1, kWidestMark);
    const double boxPixels = box * (pane.y2 - pane.y1) / (scale.chartTop - scale.chartBottom);
    const int half = std::max(0, static_cast<int>(std::floor((boxPixels - 1) / 2)));
    const long long lowestShown = static_cast<long long>(std::ceil(scale.chartBottom / box));
    const long long highestShown = static_cast<long long>(std::floor(scale.chartTop / box));
    // The daily date labels do not belong under columns that are not days: each column
    // that starts a new month is labelled with it ("mm/yy"), where the label fits.
    const int dateRow = dateTextRow(scale);
    clearRow(machine, dateRow);
    int previousMonth = -1;
    int freeColumn = 1;
    for (std::size_t c = first; c < study.columns.size(); ++c) {
        const FigureColumn& column = study.columns[c];
        const int left = pane.x1 + static_cast<int>(c - first) * columnWidth + (columnWidth - 1 - markWidth) / 2;
        if (c < study.columnFirstDays.size()) {
            const std::string date = dayToText(state.day(study.columnFirstDays[c]).day);  // "mm/dd/yy"
            const int month = std::atoi(date.c_str()) * 100 + std::atoi(date.c_str() + 6);
            const int textColumn = left / kCellWidth + 1;
            if (month != previousMonth && textColumn >= freeColumn && textColumn + 4 <= kTextColumns) {
                machine.setForeground(state.colour(ColourItem::mainChartColor));
                printAt(machine, dateRow, textColumn, date.substr(0, 3) + date.substr(6, 2));
                freeColumn = textColumn + 6;
            }
            previousMonth = month;
            machine.selectFrame(pixelFrame(pane));
        }
        const int colour = state.colour(column.rising ? ColourItem::firstTechColor : ColourItem::secondTechColor);
        for (long long k = std::max(column.bottom, lowestShown); k <= std::min(column.top, highestShown); ++k) {
            const int row = price.map(0, static_cast<float>(static_cast<double>(k) * box)).y;
            drawMark(machine, column.rising, left, row - half, left + markWidth - 1, row + half, colour);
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
