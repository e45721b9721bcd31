/*
 * Replays recorded lines and fills onto a grid of dots, and packs 2 x 4 blocks of dots into
 * braille characters. rasteriseDrawings feeds the records in order to one DotCanvas, which keeps a
 * colour and a line column for each dot. Order matters: later records overwrite earlier ones, and
 * a short horizontal run looks at the columns left by lines before it. brailleCell then reads the
 * finished picture.
 */
#include "frontends/terminal/dot_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "shared/services/display.h"
#include "shared/services/raster.h"

namespace vsl {
namespace {

// The dots a rasterisation has lit, with the screen column of the vertical line that lit
// each one (or none), so that a tick drawn after its bar can step beside it.
class DotCanvas {
public:
    DotCanvas(int width, int height)
        : picture_(width, height), lineColumn_(static_cast<std::size_t>(width * height), kNoLine) {}

    void line(const DrawingRecord& d);
    void fill(const DrawingRecord& d);
    DotPicture take() { return std::move(picture_); }

private:
    static constexpr int kNoLine = -1;

    int dotX(int x) const { return dotOf(x, kScreenWidth, picture_.width); }
    int dotY(int y) const { return dotOf(y, kScreenHeight, picture_.height); }
    // Dots off the grid are dropped. Colour 0 puts a dot out and forgets its line too, so an
    // erased bar no longer pushes ticks aside.
    void set(int x, int y, std::uint8_t colour, int column) {
        if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
        const auto at = static_cast<std::size_t>(y * picture_.width + x);
        picture_.dots[at] = colour;
        lineColumn_[at] = colour == 0 ? kNoLine : column;
    }
    int lineColumnAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return kNoLine;
        return lineColumn_[static_cast<std::size_t>(y * picture_.width + x)];
    }
    void tick(PixelPoint a, PixelPoint b, std::uint8_t colour, const Viewport& clip);

    DotPicture picture_;
    // In screen pixels, not dots, so tick can tell which side of the bar a run lies on even when
    // both share a dot.
    std::vector<int> lineColumn_;
};

// A clip wholly off the screen comes back with its edges crossed, which the callers test as empty.
Viewport onScreen(const Viewport& clip) {
    return Viewport{std::max(clip.x1, 0), std::max(clip.y1, 0), std::min(clip.x2, kScreenWidth - 1),
                    std::min(clip.y2, kScreenHeight - 1)};
}

void DotCanvas::line(const DrawingRecord& d) {
    const Viewport clip = onScreen(d.clip);
    if (clip.x1 > clip.x2 || clip.y1 > clip.y2) return;
    double x0 = d.a.x, y0 = d.a.y, x1 = d.b.x, y1 = d.b.y;
    if (!clipSegment(x0, y0, x1, y1, clip)) return;
    const PixelPoint a{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0))};
    const PixelPoint b{static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))};
    // A horizontal run too short to span two dot columns could land on its bar's own dot, so it is
    // drawn as a tick.
    if (a.y == b.y && a.x != b.x && dotX(a.x) == dotX(b.x)) {
        tick(a, b, d.colour, clip);
        return;
    }
    // Only a vertical line leaves its column behind, since only it can act as a bar.
    const int column = a.x == b.x && a.y != b.y ? a.x : kNoLine;
    // Bresenham's method, with dy kept negative so that one error term serves both axes.
    const int ax = dotX(a.x), ay = dotY(a.y), bx = dotX(b.x), by = dotY(b.y);
    const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    const int steps = std::max(dx, -dy);
    const int pixelSteps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    int error = dx + dy, x = ax, y = ay;
    for (int step = 0;; ++step) {
        // The style bit of the pixel this dot stands for along the line.
        const int pixel = steps == 0 ? 0 : step * pixelSteps / steps;
        // The pattern repeats every 16 pixels from its top bit: with 40 pixels over 10 steps, step
        // 3 is pixel 12 and tests 0x0008.
        if (d.style & (0x8000u >> (pixel & 15))) set(x, y, d.colour, column);
        if (x == bx && y == by) break;
        const int twice = 2 * error;
        if (twice >= dy) error += dy, x += sx;
        if (twice <= dx) error += dx, y += sy;
    }
}

// A run across that falls within one dot column: beside the vertical line lit there, on
// the run's own side of it, where the clip allows.
void DotCanvas::tick(PixelPoint a, PixelPoint b, std::uint8_t colour, const Viewport& clip) {
    int x = dotX(a.x);
    const int y = dotY(a.y);
    const int column = lineColumnAt(x, y);
    if (column != kNoLine) {
        // Doubled to keep the middle whole: a bar at 100 with a run from 100 to 103 compares 203
        // with 200, so side is 1.
        const int twiceMiddle = a.x + b.x;
        const int side = twiceMiddle < 2 * column ? -1 : twiceMiddle > 2 * column ? 1 : 0;
        if (x + side >= dotX(clip.x1) && x + side <= dotX(clip.x2)) x += side;
    }
    // A tick that stepped aside gives way to another vertical line there; one that stayed put is
    // drawn over its own dot.
    if (lineColumnAt(x, y) == kNoLine || x == dotX(a.x)) set(x, y, colour, kNoLine);
}

void DotCanvas::fill(const DrawingRecord& d) {
    const Viewport clip = onScreen(d.clip);
    const int x1 = std::max(std::min(d.a.x, d.b.x), clip.x1), x2 = std::min(std::max(d.a.x, d.b.x), clip.x2);
    const int y1 = std::max(std::min(d.a.y, d.b.y), clip.y1), y2 = std::min(std::max(d.a.y, d.b.y), clip.y2);
    if (x1 > x2 || y1 > y2) return;
    for (int y = dotY(y1); y <= dotY(y2); ++y)
        for (int x = dotX(x1); x <= dotX(x2); ++x) set(x, y, d.colour, kNoLine);
}

}  // namespace

int dotOf(int pixel, int length, int dots) {
    // Scales the pixel's middle: pixel 4 of 640 on 160 dots gives 9 * 160 / 1280, dot 1.
    const long long dot = (2LL * pixel + 1) * dots / (2LL * length);
    return static_cast<int>(std::clamp<long long>(dot, 0, dots - 1));
}

DotPicture rasteriseDrawings(const std::vector<DrawingRecord>& drawings, int width, int height) {
    DotCanvas canvas(width, height);
    for (const DrawingRecord& d : drawings) {
        switch (d.kind) {
            case DrawingKind::Line: canvas.line(d); break;
            case DrawingKind::Fill: canvas.fill(d); break;
            case DrawingKind::Unrecorded: break;
        }
    }
    return canvas.take();
}

TerminalCell brailleCell(const DotPicture& picture, int x, int y, const std::uint8_t (&palette)[16]) {
    // Braille dots 1-3 and 7 down the left column, 4-6 and 8 down the right.
    static constexpr std::array<std::array<std::uint8_t, 4>, 2> kBits = {
        {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};
    std::array<int, 16> counts{};
    unsigned bits = 0;
    for (int dx = 0; dx < 2; ++dx) {
        for (int dy = 0; dy < 4; ++dy) {
            if (x + dx >= picture.width || y + dy >= picture.height) continue;
            const std::uint8_t colour = picture.at(x + dx, y + dy);
            if (colour == 0) continue;
            bits |= kBits[static_cast<std::size_t>(dx)][static_cast<std::size_t>(dy)];
            ++counts[colour & 15];
        }
    }
    if (bits == 0) return TerminalCell{U' ', palette[0], palette[0]};
    const auto most = static_cast<std::size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    // Unicode orders the braille block by these bits, so the top-left and bottom-right dots give
    // 0x81 and U+2881.
    return TerminalCell{static_cast<char32_t>(0x2800 + bits), palette[most], palette[0]};
}

}  // namespace vsl
