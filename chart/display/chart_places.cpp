#include "chart/display/chart_places.h"

#include <algorithm>
#include <cmath>

#include "chart/display/chart_frames.h"
#include "shared/services/raster.h"

namespace vsl::chart {

namespace {

// The whole chart frame: lines drawn with the line tools can reach anywhere in it.
constexpr Viewport kChartFrameArea{1, 45, 638, 348};

}  // namespace

namespace {

// The price of a pixel row on a logarithmic axis: evenly spaced in log terms.
double logPriceOfRow(const WorldWindow& w, const Viewport& v, double py) {
    const double bottom = std::log10(static_cast<double>(w.y1)), top = std::log10(static_cast<double>(w.y2));
    return std::pow(10.0, bottom + (v.y2 - py) * (top - bottom) / (v.y2 - v.y1));
}

}  // namespace

WorldPlace worldOfPlace(const ChartAxes& axes, ChartPlace place) {
    return {barPositionOfDay(axes.bars, place.day) * axes.scale.barSpacing, place.price};
}

ChartPlace placeOfPixel(const ChartAxes& axes, double px, double py) {
    const Frame frame = priceFrame(axes.scale);
    const Viewport& v = frame.viewport;
    const WorldWindow& w = *frame.window;
    const double wx = w.x1 + (px - v.x1) * (static_cast<double>(w.x2) - w.x1) / (v.x2 - v.x1);
    const double wy = w.logarithmicY ? logPriceOfRow(w, v, py)
                                     : w.y1 + (v.y2 - py) * (static_cast<double>(w.y2) - w.y1) / (v.y2 - v.y1);
    double position = axes.scale.barSpacing > 0 ? wx / axes.scale.barSpacing : 0;
    // A point put on a bar's own column is that bar's day exactly, so it lands on the same
    // day whatever chart of the ticker draws it again.
    if (!axes.bars.empty()) {
        const double nearest = std::clamp(std::round(position), 1.0, static_cast<double>(axes.bars.size()));
        if (frame.map(axes.scale.barX(static_cast<int>(nearest)), 0).x == std::lround(px)) position = nearest;
    }
    return {dayOfBarPosition(axes.bars, position), wy};
}

std::optional<KeptLine> keptSegmentOf(const ChartAxes& axes, double ax, double ay, double bx, double by, int colour) {
    double x0 = ax, y0 = ay, x1 = bx, y1 = by;
    if (!clipSegment(x0, y0, x1, y1, kChartFrameArea)) return std::nullopt;
    double px0 = x0, py0 = y0, px1 = x1, py1 = y1;
    if (!clipSegment(px0, py0, px1, py1, pricePane(axes.scale))) return std::nullopt;
    KeptLine line;
    line.kind = KeptLineKind::Segment;
    line.from = placeOfPixel(axes, x0, y0);
    line.to = placeOfPixel(axes, x1, y1);
    line.colour = colour;
    return line;
}

}  // namespace vsl::chart
