// The graphics screen: mode, palette, frames, lines, boxes, points, capture and put.
// Every drawing maps world coordinates through the current frame and is clipped to
// its viewport by the raster.
#include <algorithm>
#include <cassert>

#include "shared/services/font_data.h"
#include "shared/services/machine.h"
#include "shared/services/raster.h"

namespace vsl {
namespace {

std::uint8_t colourIndex(int colour) {
    assert(colour >= 0 && colour <= 15);
    return static_cast<std::uint8_t>(colour & 0x0F);
}

}  // namespace

bool Machine::setGraphicsMode() {
    display_.mode_ = ScreenMode::Graphics;
    std::fill(display_.frame_.begin(), display_.frame_.end(), std::uint8_t{0});
    display_.graphicsText_.fill(TextCell{});
    for (int i = 0; i < 16; ++i) display_.palette_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    display_.cursorRow_ = 1;
    display_.cursorColumn_ = 1;
    wrapPending_ = false;
    frame_ = Frame::fullScreen();
    display_.touch();
    return true;
}

void Machine::setPaletteEntry(int index, int colour) {
    assert(index >= 0 && index <= 15);
    display_.palette_[static_cast<std::size_t>(index & 0x0F)] = colourIndex(colour);
    display_.touch();
}

void Machine::selectFrame(const Frame& frame) {
    assert(frame.viewport.x1 <= frame.viewport.x2 && frame.viewport.y1 <= frame.viewport.y2);
    frame_ = frame;
}

void Machine::clearViewport() {
    Raster(display_.frame_, frame_.viewport)
        .fillRect({frame_.viewport.x1, frame_.viewport.y1}, {frame_.viewport.x2, frame_.viewport.y2}, 0);
    display_.touch();
}

void Machine::line(float x1, float y1, float x2, float y2, int colour, std::uint16_t style) {
    Raster(display_.frame_, frame_.viewport).line(frame_.map(x1, y1), frame_.map(x2, y2), colourIndex(colour), style);
    display_.touch();
}

void Machine::box(float x1, float y1, float x2, float y2, int colour, BoxFill fill) {
    Raster raster(display_.frame_, frame_.viewport);
    const PixelPoint a = frame_.map(x1, y1), b = frame_.map(x2, y2);
    const std::uint8_t c = colourIndex(colour);
    if (fill == BoxFill::Filled) {
        raster.fillRect(a, b, c);
    } else {
        raster.line(a, {b.x, a.y}, c, 0xFFFF);
        raster.line({b.x, a.y}, b, c, 0xFFFF);
        raster.line(b, {a.x, b.y}, c, 0xFFFF);
        raster.line({a.x, b.y}, a, c, 0xFFFF);
    }
    display_.touch();
}

void Machine::setPoint(float x, float y, int colour) {
    const PixelPoint p = frame_.map(x, y);
    Raster(display_.frame_, frame_.viewport).plot(p.x, p.y, colourIndex(colour));
    display_.touch();
}

void Machine::resetPoint(float x, float y) { setPoint(x, y, 0); }

int Machine::pointColour(float x, float y) const {
    const PixelPoint p = frame_.map(x, y);
    if (!frame_.contains(p) || p.x < 0 || p.x >= kScreenWidth || p.y < 0 || p.y >= kScreenHeight) return -1;
    return display_.pixel(p.x, p.y);
}

PixelBlock Machine::capture(float x1, float y1, float x2, float y2) const {
    return captureBlock(display_.frame_, frame_.map(x1, y1), frame_.map(x2, y2));
}

void Machine::put(float x, float y, const PixelBlock& block, PutMode mode) {
    assert(block.pixels.size() == static_cast<std::size_t>(block.width) * block.height);
    Raster(display_.frame_, frame_.viewport).put(frame_.map(x, y), block, mode);
    display_.touch();
}

void Machine::plotPixel(int x, int y, int colour) {
    Raster(display_.frame_, frame_.viewport).plot(x, y, colourIndex(colour));
    display_.touch();
}

const std::array<std::uint8_t, 8>& Machine::glyph8x8(std::uint8_t code) { return glyph8x8Of(code); }

}  // namespace vsl
