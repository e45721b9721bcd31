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

// An assert stops a value outside 0 to 15 in a debug build; with asserts off, the low four bits
// are kept, so 17 is drawn as 1.
std::uint8_t colourIndex(int colour) {
    assert(colour >= 0 && colour <= 15);
    return static_cast<std::uint8_t>(colour & 0x0F);
}

// Kept texts looked through for ones drawn over once there are more than this: a chart
// redrawn again and again keeps only what is on the screen.
constexpr std::size_t kDrawnTextsBeforePruning = 64;

// Beyond this many drawings since the last clear (a chart drawn over and over without
// clearing) the records give up: the whole screen is marked unrecorded, so a picture
// made from them samples the frame instead, and recording costs nothing further.
constexpr std::size_t kMostDrawingsKept = 1u << 18;

// The pixels a drawing can have touched: its rectangle within its clip.
Viewport reach(const DrawingRecord& d) {
    return Viewport{std::max(std::min(d.a.x, d.b.x), d.clip.x1), std::max(std::min(d.a.y, d.b.y), d.clip.y1),
                    std::min(std::max(d.a.x, d.b.x), d.clip.x2), std::min(std::max(d.a.y, d.b.y), d.clip.y2)};
}

bool within(const Viewport& inner, const Viewport& outer) {
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

constexpr Viewport kWholeScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};

}  // namespace

void Machine::recordDrawing(DrawingKind kind, PixelPoint a, PixelPoint b, std::uint8_t colour, std::uint16_t style,
                            std::optional<Viewport> clip) {
    if (!recordsDrawings_) return;
    std::vector<DrawingRecord>& kept = display_.drawings_;
    if (kept.size() >= kMostDrawingsKept) {
        if (kept.size() == 1 && kept.front().kind == DrawingKind::Unrecorded) return;
        kept.assign(
            1, DrawingRecord{
                   DrawingKind::Unrecorded, {0, 0}, {kScreenWidth - 1, kScreenHeight - 1}, kWholeScreen, 0, 0xFFFF});
        return;
    }
    kept.push_back(DrawingRecord{kind, a, b, clip.value_or(frame_.viewport), colour, style});
}

void Machine::recordClear(const Viewport& cleared) {
    if (!recordsDrawings_) return;
    std::vector<DrawingRecord>& kept = display_.drawings_;
    if (within(kWholeScreen, cleared)) {
        kept.clear();
        return;
    }
    std::erase_if(kept, [&cleared](const DrawingRecord& d) {
        const Viewport r = reach(d);
        return r.x1 > r.x2 || r.y1 > r.y2 || within(r, cleared);
    });
    kept.push_back(DrawingRecord{DrawingKind::Fill, {cleared.x1, cleared.y1}, {cleared.x2, cleared.y2}, cleared, 0});
}

void Machine::forgetDrawings() { display_.drawings_.clear(); }

Raster Machine::viewportRaster() { return Raster(display_.drawableFrame(frame_.viewport), frame_.viewport); }

bool Machine::setGraphicsMode() {
    display_.mode_ = ScreenMode::Graphics;
    if (!display_.frameBlank_) display_.clearFrame();
    display_.graphicsText_.fill(TextCell{});
    display_.drawnTexts_.clear();
    forgetDrawings();
    for (int i = 0; i < 16; ++i) display_.palette_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    display_.cursorRow_ = 1;
    display_.cursorColumn_ = 1;
    wrapPending_ = false;
    frame_ = Frame::fullScreen();
    display_.touch();
    return true;
}

// Changes the table alone; the pixels in the frame keep their indices.
void Machine::setPaletteEntry(int index, int colour) {
    assert(index >= 0 && index <= 15);
    display_.palette_[static_cast<std::size_t>(index & 0x0F)] = colourIndex(colour);
    display_.touch();
}

// Affects later drawing and reading, not what is already on the screen, so there is no touch()
// here. The viewport corners must come in ascending order.
void Machine::selectFrame(const Frame& frame) {
    assert(frame.viewport.x1 <= frame.viewport.x2 && frame.viewport.y1 <= frame.viewport.y2);
    frame_ = frame;
}

void Machine::clearViewport() {
    viewportRaster().fillRect({frame_.viewport.x1, frame_.viewport.y1}, {frame_.viewport.x2, frame_.viewport.y2}, 0);
    recordClear(frame_.viewport);
    display_.touch();
}

void Machine::line(float x1, float y1, float x2, float y2, int colour, std::uint16_t style) {
    const PixelPoint a = frame_.map(x1, y1), b = frame_.map(x2, y2);
    viewportRaster().line(a, b, colourIndex(colour), style);
    recordDrawing(DrawingKind::Line, a, b, colourIndex(colour), style);
    display_.touch();
}

void Machine::straightPixelLine(PixelPoint a, PixelPoint b, int colour) {
    assert(a.x == b.x || a.y == b.y);
    // What the raster makes of a solid line straight up or across, near ends or far.
    viewportRaster().fillRect(a, b, colourIndex(colour));
    recordDrawing(DrawingKind::Line, a, b, colourIndex(colour));
    display_.touch();
}

void Machine::box(float x1, float y1, float x2, float y2, int colour, BoxFill fill) {
    Raster raster = viewportRaster();
    const PixelPoint a = frame_.map(x1, y1), b = frame_.map(x2, y2);
    const std::uint8_t c = colourIndex(colour);
    if (fill == BoxFill::Filled) {
        raster.fillRect(a, b, c);
        recordDrawing(DrawingKind::Fill, a, b, c);
    } else {
        const PixelPoint corners[] = {a, {b.x, a.y}, b, {a.x, b.y}, a};
        for (int i = 0; i < 4; ++i) {
            raster.line(corners[i], corners[i + 1], c, 0xFFFF);
            recordDrawing(DrawingKind::Line, corners[i], corners[i + 1], c);
        }
    }
    display_.touch();
}

void Machine::setPoint(float x, float y, int colour) {
    const PixelPoint p = frame_.map(x, y);
    viewportRaster().plot(p.x, p.y, colourIndex(colour));
    recordDrawing(DrawingKind::Line, p, p, colourIndex(colour));
    display_.touch();
}

void Machine::resetPoint(float x, float y) { setPoint(x, y, 0); }

// Gives -1 for a point outside the viewport. The screen bounds are tested as well, because
// display_.pixel() must not be asked for a position beyond the frame when a viewport reaches past
// the screen.
int Machine::pointColour(float x, float y) const {
    const PixelPoint p = frame_.map(x, y);
    if (!frame_.contains(p) || p.x < 0 || p.x >= kScreenWidth || p.y < 0 || p.y >= kScreenHeight) return -1;
    return display_.pixel(p.x, p.y);
}

// The frame serves here only to map the two corners; its viewport is not passed on, unlike in the
// drawing methods.
PixelBlock Machine::capture(float x1, float y1, float x2, float y2) const {
    return captureBlock(display_.frame_, frame_.map(x1, y1), frame_.map(x2, y2));
}

FrameSnapshot Machine::snapshot(float x1, float y1, float x2, float y2) const {
    return FrameSnapshot::of(display_, frame_.map(x1, y1), frame_.map(x2, y2));
}

void Machine::put(float x, float y, const PixelBlock& block, PutMode mode) {
    assert(block.pixels.size() == static_cast<std::size_t>(block.width) * block.height);
    const PixelPoint topLeft = frame_.map(x, y);
    viewportRaster().put(topLeft, block, mode);
    if (block.width > 0 && block.height > 0)
        recordDrawing(DrawingKind::Unrecorded, topLeft, {topLeft.x + block.width - 1, topLeft.y + block.height - 1}, 0);
    display_.touch();
}

void Machine::plotPixel(int x, int y, int colour) {
    viewportRaster().plot(x, y, colourIndex(colour));
    recordDrawing(DrawingKind::Line, {x, y}, {x, y}, colourIndex(colour));
    display_.touch();
}

const std::array<std::uint8_t, 8>& Machine::glyph8x8(std::uint8_t code) { return glyph8x8Of(code); }

float Machine::drawGlyphText(std::string_view text, float x, float y, int colour, FrameDirection rows) {
    const float rowStep = rows == FrameDirection::Downward ? 1.0f : -1.0f;
    const std::uint8_t c = colourIndex(colour);
    DrawnText drawn{std::string(text), c, frame_.map(x + 4, y + 3.5f * rowStep), {}};
    Raster raster = viewportRaster();
    for (const char ch : text) {
        const auto& pattern = glyph8x8Of(static_cast<std::uint8_t>(ch));
        for (int r = 0; r < 8; ++r) {
            const std::uint8_t bits = pattern[static_cast<std::size_t>(r)];
            if (bits == 0) continue;
            const float rowY = y + static_cast<float>(r) * rowStep;
            for (int column = 0; column < 7; ++column) {
                if (!(bits & (0x80 >> column))) continue;
                const PixelPoint p = frame_.map(x + static_cast<float>(column + 1), rowY);
                raster.plot(p.x, p.y, c);
                if (recordsDrawings_ && frame_.contains(p) && p.x >= 0 && p.x < kScreenWidth && p.y >= 0 &&
                    p.y < kScreenHeight)
                    drawn.pixels.push_back(static_cast<std::uint32_t>(p.y * kScreenWidth + p.x));
            }
        }
        x += 7;
    }
    display_.touch();
    // Drawing in colour 0 is how the programs wipe a text: no text to keep, but the
    // pixels it cleared, which may have been a line's.
    if (c == 0) {
        for (const std::uint32_t at : drawn.pixels) {
            const PixelPoint p{static_cast<int>(at % kScreenWidth), static_cast<int>(at / kScreenWidth)};
            recordDrawing(DrawingKind::Line, p, p, 0);
        }
    } else if (!drawn.pixels.empty()) {
        keepDrawnText(std::move(drawn));
    }
    return x;
}

void Machine::keepDrawnText(DrawnText text) {
    std::vector<DrawnText>& kept = display_.drawnTexts_;
    std::erase(kept, text);  // the same text drawn again in the same place
    // This is no upper limit: texts still on the screen survive the pruning, so the list can grow
    // past 64.
    if (kept.size() >= kDrawnTextsBeforePruning)
        std::erase_if(kept, [this](const DrawnText& old) { return !display_.stillDrawn(old); });
    kept.push_back(std::move(text));
}

}  // namespace vsl
