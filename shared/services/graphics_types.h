// Frames (viewport + world window), pixel blocks and write modes of the graphics screen.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vsl {

enum class FrameDirection { Upward, Downward };
enum class PutMode { Replace, Xor, Or };
enum class BoxFill { Outline, Filled };

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct Viewport {
    int x1 = 0, y1 = 0, x2 = 639, y2 = 349;  // inclusive pixel rectangle
};

struct WorldWindow {
    float x1 = 0, y1 = 0, x2 = 639, y2 = 349;
    FrameDirection direction = FrameDirection::Downward;
    // y on a logarithmic axis: y1, y2 and every y mapped are taken as their common
    // logarithms first (all above 0; a y of 0 or below maps far beyond y1's edge).
    bool logarithmicY = false;
};

// A viewport and the world window mapped onto it. Without a window, world
// coordinates are the screen's own pixels.
struct Frame {
    Viewport viewport;
    std::optional<WorldWindow> window;

    static Frame fullScreen() { return Frame{}; }
    static Frame of(Viewport v, WorldWindow w) { return Frame{v, w}; }

    // px = vx1 + (wx - wx1) * (vx2 - vx1) / (wx2 - wx1), and for y upward
    // py = vy2 - (wy - wy1) * (vy2 - vy1) / (wy2 - wy1) (downward: vy1 + ...), each a
    // single-precision step, rounded to the nearest pixel with halves to even.
    // Results far off the screen are clamped to +-1e9 so they stay representable. On a
    // logarithmic y axis, wy, wy1 and wy2 are their log10 in that formula.
    PixelPoint map(float wx, float wy) const;
    bool contains(PixelPoint p) const {
        return p.x >= viewport.x1 && p.x <= viewport.x2 && p.y >= viewport.y1 && p.y <= viewport.y2;
    }
};

// A captured rectangle of colour indices (as drawn, before the palette), row by row.
struct PixelBlock {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }

    // The 16-colour display's memory form: width and height as two little-endian
    // 16-bit values, then each row as four colour planes (bit 0 plane first) of
    // (width + 7) / 8 bytes, the leftmost pixel in the most significant bit.
    std::vector<std::uint8_t> toPlanar() const;
    // Reads that form back; nothing when the bytes are too short or the sizes are bad.
    static std::optional<PixelBlock> fromPlanar(std::span<const std::uint8_t> bytes);
};

}  // namespace vsl
