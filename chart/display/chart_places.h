// Places of the chart (a date and a price) and the pixels of the price pane that show
// them; a place's date stands among the bars as chart/studies/bar_positions.h says, so a
// place off either end of the chart still has a direction to be drawn toward.
#pragma once

#include <optional>
#include <span>

#include "chart/core/chart_scale.h"
#include "chart/loading/kept_lines_file.h"
#include "chart/studies/bar_positions.h"
#include "shared/price_file.h"
#include "shared/services/graphics_types.h"

namespace vsl::chart {

// What a chart's places are measured against: its bars (1..n, without entry 0) and scale.
struct ChartAxes {
    std::span<const PriceRecord> bars;
    ChartScale scale;
};

// A point of the price frame's world: x bar position x barSpacing, y the price.
struct WorldPlace {
    double x = 0;
    double y = 0;
};
WorldPlace worldOfPlace(const ChartAxes& axes, ChartPlace place);

// The place a screen pixel of the price frame stands for (also beyond the pane); a pixel
// in a bar's own column stands for that bar's day.
ChartPlace placeOfPixel(const ChartAxes& axes, double px, double py);

// A straight line drawn on the screen from a to b (screen pixels), kept as the part of it
// within the chart frame; nothing when no part of it crosses the price pane.
std::optional<KeptLine> keptSegmentOf(const ChartAxes& axes, double ax, double ay, double bx, double by, int colour);

}  // namespace vsl::chart
