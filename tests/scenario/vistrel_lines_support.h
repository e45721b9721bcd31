// The line tools run headless on the sample chart: key scripts that open them from the
// chart menu, and the pixel sets the checks compare (the crosshair, what changed).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/scenario/vistrel_chart_support.h"

namespace vsl::testing {

// Default colours on the sample chart: lines in 1 (the background is 0), the crosshair
// and anchor dots in the menu colour 15, the sector anchor in red.
constexpr int kLineColour = 1;
constexpr int kCursorColour = 15;
constexpr int kRed = 4;

using Pixels = std::vector<std::uint8_t>;
using PixelSet = std::set<std::pair<int, int>>;

// `key` written `count` times into a script.
inline std::string times(int count, const std::string& key) {
    std::string keys;
    for (int k = 0; k < count; ++k) keys += key;
    return keys;
}

// The screen pixel of a point of the line-tool frame.
inline std::pair<int, int> toolPixel(int x, int y) { return {1 + x, 348 - y}; }

// The crosshair's pixels with its lower-left corner at (x, y) of the line-tool frame.
inline PixelSet crosshairAt(int x, int y) {
    PixelSet pixels;
    for (int dx : {0, 1, 2, 3, 6, 7, 8, 9, 10}) pixels.insert(toolPixel(x + dx, y + 5));
    for (int dy : {1, 2, 3, 4, 6, 7, 8, 9}) pixels.insert(toolPixel(x + 5, y + dy));
    return pixels;
}

// Every pixel of the graphics frame (rows 45 down) that differs, with its new colour.
inline std::map<std::pair<int, int>, int> changedPixels(const Pixels& before, const Pixels& after) {
    std::map<std::pair<int, int>, int> changed;
    for (int y = 45; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            if (pixelAt(before, x, y) != pixelAt(after, x, y)) changed[{x, y}] = pixelAt(after, x, y);
    return changed;
}

inline PixelSet keysOf(const std::map<std::pair<int, int>, int>& pixels) {
    PixelSet keys;
    for (const auto& [at, colour] : pixels) keys.insert(at);
    return keys;
}

// The chart picture's rectangle (2,46)-(630,251), the part a redraw puts back.
inline Pixels chartPictureArea(const Pixels& pixels) {
    Pixels area;
    for (int y = 46; y <= 251; ++y)
        for (int x = 2; x <= 630; ++x) area.push_back(static_cast<std::uint8_t>(pixelAt(pixels, x, y)));
    return area;
}

// The GOOG sample chart with the line tools at hand: `pixels` returns the dump at the
// end of "{F10}" + keys, `dump` one taken mid-script with {pixels NAME}.
struct LinesRun : ChartRun {
    LinesRun() : ChartRun(chartSettings("GOOG")) {}
    Pixels dump(const std::string& name) const {
        const std::string bytes = file(name);
        return Pixels(bytes.begin(), bytes.end());
    }
    // The chart as built, before any tool.
    Pixels chart() { return pixels("{F10}"); }
};

}  // namespace vsl::testing
