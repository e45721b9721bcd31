// A line kept with its chart: two points by date and price, and its colour.
#pragma once

namespace vsl::chart {

// A point of a chart: a day number with a fraction for places between two bars, and a
// price.
struct ChartPlace {
    double day = 0;
    double price = 0;
    bool operator==(const ChartPlace&) const = default;
};

enum class KeptLineKind {
    Segment,    // a straight line between the two points
    Fibonacci,  // retracement levels from the first point's price to the second's
    Sectors,    // bandCount equal bands between the two prices
};

struct KeptLine {
    KeptLineKind kind = KeptLineKind::Segment;
    ChartPlace from;
    ChartPlace to;
    int bandCount = 0;  // Sectors only
    int colour = 1;
    bool operator==(const KeptLine&) const = default;
};

}  // namespace vsl::chart
