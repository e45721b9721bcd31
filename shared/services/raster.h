// Pixel work on the 640 x 350 frame of colour indices, clipped to a viewport. The
// machine maps world coordinates first; everything here is in screen pixels.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

#include "shared/services/display.h"
#include "shared/services/graphics_types.h"

namespace vsl {

class Raster {
public:
    // Inline: the machine makes one for every drawing, and a chart draws thousands.
    Raster(std::vector<std::uint8_t>& frame, const Viewport& clip) : pixels_(frame.data()), clip_(clip) {
        assert(frame.size() == static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
        // The viewport can never reach beyond the screen.
        clip_.x1 = std::max(clip_.x1, 0);
        clip_.y1 = std::max(clip_.y1, 0);
        clip_.x2 = std::min(clip_.x2, kScreenWidth - 1);
        clip_.y2 = std::min(clip_.y2, kScreenHeight - 1);
    }

    bool inside(int x, int y) const { return x >= clip_.x1 && x <= clip_.x2 && y >= clip_.y1 && y <= clip_.y2; }
    void plot(int x, int y, std::uint8_t colour) {
        if (inside(x, y)) pixels_[static_cast<std::size_t>(y) * kScreenWidth + x] = colour;
    }
    // Bresenham from a to b; bit 15 of the style first, a 0 bit leaves its pixel alone.
    void line(PixelPoint a, PixelPoint b, std::uint8_t colour, std::uint16_t style);
    // Inline, as the constructor: a long history's bars are thousands of one-pixel columns.
    void fillRect(PixelPoint a, PixelPoint b, std::uint8_t colour) {
        const int x1 = std::max(std::min(a.x, b.x), clip_.x1), x2 = std::min(std::max(a.x, b.x), clip_.x2);
        const int y1 = std::max(std::min(a.y, b.y), clip_.y1), y2 = std::min(std::max(a.y, b.y), clip_.y2);
        if (x1 > x2 || y1 > y2) return;
        if (x1 == x2) {
            // A column, the bars of a long history: one store a row, no fill call for one byte,
            // four rows a step.
            std::uint8_t* pixel = pixels_ + static_cast<std::size_t>(y1) * kScreenWidth + x1;
            int rows = y2 - y1 + 1;
            for (; rows >= 4; rows -= 4, pixel += 4 * kScreenWidth) {
                pixel[0] = colour;
                pixel[kScreenWidth] = colour;
                pixel[2 * kScreenWidth] = colour;
                pixel[3 * kScreenWidth] = colour;
            }
            for (; rows > 0; --rows, pixel += kScreenWidth) *pixel = colour;
            return;
        }
        for (int y = y1; y <= y2; ++y)
            std::fill_n(pixels_ + static_cast<std::size_t>(y) * kScreenWidth + x1, x2 - x1 + 1, colour);
    }
    void put(PixelPoint topLeft, const PixelBlock& block, PutMode mode);

private:
    // Both ends already within reach of int arithmetic; style phase given.
    void plainLine(PixelPoint a, PixelPoint b, std::uint8_t colour, std::uint16_t style, int phase);

    std::uint8_t* pixels_;
    Viewport clip_;
};

// The part of the segment (x0,y0)-(x1,y1) inside the inclusive rectangle, written back
// into the four values; false when none of it is (the values are then left as they were).
bool clipSegment(double& x0, double& y0, double& x1, double& y1, const Viewport& v);

// The pixels between two points, corners included, in any order; pixels off the
// screen read as colour 0.
PixelBlock captureBlock(const std::vector<std::uint8_t>& frame, PixelPoint a, PixelPoint b);

// The write mode applied to one colour index.
inline std::uint8_t combine(std::uint8_t screen, std::uint8_t block, PutMode mode) {
    switch (mode) {
        case PutMode::Xor: return static_cast<std::uint8_t>((screen ^ block) & 0x0F);
        case PutMode::Or: return static_cast<std::uint8_t>((screen | block) & 0x0F);
        case PutMode::Replace: break;
    }
    return static_cast<std::uint8_t>(block & 0x0F);
}

}  // namespace vsl
