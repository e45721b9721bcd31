#include "shared/services/raster.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "shared/services/display.h"

namespace vsl {
namespace {

// Ends this far out are clipped before stepping, so a line from 1e9 costs nothing;
// nearer ones are stepped whole so their pixels are exactly Bresenham's.
constexpr int kNearLimit = 4096;

bool near(PixelPoint p) { return std::abs(p.x) <= kNearLimit && std::abs(p.y) <= kNearLimit; }

}  // namespace

// Liang-Barsky in double.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, const Viewport& v) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - v.x1, v.x2 - x0, y0 - v.y1, v.y2 - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = nx0;
    y0 = ny0;
    return true;
}

void Raster::line(PixelPoint a, PixelPoint b, std::uint8_t colour, std::uint16_t style) {
    if (near(a) && near(b)) {
        plainLine(a, b, colour, style, 0);
        return;
    }
    double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    if (!clipSegment(x0, y0, x1, y1, clip_)) return;
    const PixelPoint ca{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0))};
    const PixelPoint cb{static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))};
    // Keep the style where the whole line would have it: the steps skipped count.
    const double skipped = std::max(std::abs(x0 - a.x), std::abs(y0 - a.y));
    const int phase = static_cast<int>(std::fmod(std::floor(skipped + 0.5), 16.0));
    plainLine(ca, cb, colour, style, phase);
}

void Raster::plainLine(PixelPoint a, PixelPoint b, std::uint8_t colour, std::uint16_t style, int phase) {
    // A solid line straight up or across sets every pixel between its ends, as the steps
    // below would: a rectangle one pixel wide (the bars of a long history, thousands).
    if (style == 0xFFFF && (a.x == b.x || a.y == b.y)) {
        fillRect(a, b, colour);
        return;
    }
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    int x = a.x, y = a.y;
    int bit = phase & 15;
    for (;;) {
        if (style & (0x8000u >> bit)) plot(x, y, colour);
        bit = (bit + 1) & 15;
        if (x == b.x && y == b.y) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void Raster::put(PixelPoint topLeft, const PixelBlock& block, PutMode mode) {
    // Clip once: only the block's columns and rows that land inside the viewport.
    const long left = std::max<long>(0, static_cast<long>(clip_.x1) - topLeft.x);
    const long top = std::max<long>(0, static_cast<long>(clip_.y1) - topLeft.y);
    const long right = std::min<long>(block.width, static_cast<long>(clip_.x2) - topLeft.x + 1);
    const long bottom = std::min<long>(block.height, static_cast<long>(clip_.y2) - topLeft.y + 1);
    if (left >= right || top >= bottom) return;
    for (long by = top; by < bottom; ++by) {
        std::uint8_t* row = pixels_ + static_cast<std::size_t>(topLeft.y + by) * kScreenWidth +
                            static_cast<std::size_t>(topLeft.x + left);
        const std::uint8_t* source = block.pixels.data() + static_cast<std::size_t>(by) * block.width + left;
        for (long i = 0; i < right - left; ++i) row[i] = combine(row[i], source[i], mode);
    }
}

PixelBlock captureBlock(const std::vector<std::uint8_t>& frame, PixelPoint a, PixelPoint b) {
    // Corners far off the screen are pulled in so the block stays a sane size.
    auto clampX = [](int x) { return std::clamp(x, -kScreenWidth, 2 * kScreenWidth - 1); };
    auto clampY = [](int y) { return std::clamp(y, -kScreenHeight, 2 * kScreenHeight - 1); };
    const int x1 = clampX(std::min(a.x, b.x)), x2 = clampX(std::max(a.x, b.x));
    const int y1 = clampY(std::min(a.y, b.y)), y2 = clampY(std::max(a.y, b.y));
    PixelBlock block{x2 - x1 + 1, y2 - y1 + 1, {}};
    const auto at = [&](int x, int y) {
        return frame.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * kScreenWidth + x);
    };
    if (x1 >= 0 && y1 >= 0 && x2 < kScreenWidth && y2 < kScreenHeight) {
        // All on the screen, nearly always: row after row copied, no byte written twice.
        block.pixels.reserve(static_cast<std::size_t>(block.width) * block.height);
        for (int y = y1; y <= y2; ++y) block.pixels.insert(block.pixels.end(), at(x1, y), at(x2 + 1, y));
        return block;
    }
    block.pixels.assign(static_cast<std::size_t>(block.width) * block.height, 0);
    const int left = std::max(x1, 0), right = std::min(x2, kScreenWidth - 1);
    for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y)
        if (left <= right)
            std::copy(at(left, y), at(right + 1, y),
                      block.pixels.begin() +
                          static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y - y1) * block.width + (left - x1)));
    return block;
}

}  // namespace vsl
