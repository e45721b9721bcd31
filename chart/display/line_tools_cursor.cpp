/*
 * Builds the crosshair image, turns keys into moves and keeps the corner inside the chart. A key
 * becomes a CursorKey, movedCorner works out the new corner from it, and moveCursor shifts the
 * drawn image there. Since drawing is exclusive-or, each toggle must use the same corner and image
 * as the one it undoes.
 */
#include "chart/display/line_tools_cursor.h"

#include <algorithm>

#include "chart/display/chart_frames.h"
#include "shared/services/frame_saver.h"

namespace vsl::chart {

namespace {

constexpr int kImageWidth = 11;
constexpr int kImageHeight = 10;

}  // namespace

PixelBlock crosshairImage(int colour) {
    PixelBlock image;
    image.width = kImageWidth;
    image.height = kImageHeight;
    // Zero pixels change nothing under exclusive-or, so the chart stays visible between the arms.
    image.pixels.assign(static_cast<std::size_t>(kImageWidth * kImageHeight), 0);
    const auto paint = [&](int x, int height) {
        const int row = kImageHeight - 1 - height;  // row 0 is the top of the image
        image.pixels[static_cast<std::size_t>(row * kImageWidth + x)] = static_cast<std::uint8_t>(colour);
    };
    for (int x = 0; x <= 10; ++x)
        if (x <= 3 || x >= 6) paint(x, 5);
    for (int height = 1; height <= 9; ++height)
        if (height != 5) paint(5, height);
    return image;
}

std::optional<CursorKey> cursorKeyOf(const Key& key) {
    if (key.is('+')) return CursorKey::Jump;
    // Plus is an ordinary character, so it has to be tested before this line turns away everything
    // but extended keys.
    if (!key.isExtended()) return std::nullopt;
    switch (key.scan) {
        case ScanCode::Up: return CursorKey::Up;
        case ScanCode::Down: return CursorKey::Down;
        case ScanCode::Left: return CursorKey::Left;
        case ScanCode::Right: return CursorKey::Right;
        case ScanCode::Home: return CursorKey::Home;
        case ScanCode::End: return CursorKey::End;
        case ScanCode::PgUp: return CursorKey::PgUp;
        case ScanCode::PgDn: return CursorKey::PgDn;
        default: return std::nullopt;
    }
}

LinePoint movedCorner(LinePoint corner, CursorKey key, int step) {
    const int side = kDiagonalFactor * step;
    switch (key) {
        case CursorKey::Up: corner.y += step; break;
        case CursorKey::Down: corner.y -= step; break;
        case CursorKey::Left: corner.x -= step; break;
        case CursorKey::Right: corner.x += step; break;
        case CursorKey::Home: corner.x -= side, corner.y += step; break;
        case CursorKey::End: corner.x -= side, corner.y -= step; break;
        case CursorKey::PgUp: corner.x += side, corner.y += step; break;
        case CursorKey::PgDn: corner.x += side, corner.y -= step; break;
        // Ignores the step: from 300 it goes to 620, from 620 to 1, and the height stays.
        case CursorKey::Jump: corner.x = corner.x >= kCursorRightmost ? 1 : kCursorRightmost; break;
    }
    // Each axis is held on its own, so a diagonal key at the top still slides sideways: PgUp with
    // step 10 from (300, 290) gives (320, 293).
    corner.x = std::clamp(corner.x, kCursorLeftmost, kCursorRightmost);
    corner.y = std::clamp(corner.y, kCursorLowest, kCursorHighest);
    return corner;
}

void toggleCursor(Machine& machine, const LineCursor& cursor) {
    FrameSaver saver(machine);
    selectLineToolFrame(machine);
    // The block is put by its top-left corner: the image's top row is 9 units above the corner.
    machine.put(static_cast<float>(cursor.corner.x), static_cast<float>(cursor.corner.y + kImageHeight - 1),
                cursor.image, PutMode::Xor);
}

void moveCursor(Machine& machine, LineCursor& cursor, CursorKey key) {
    const LinePoint next = movedCorner(cursor.corner, key, cursor.step);
    // The cursor must be on the screen here. It is removed at its old corner before the corner
    // changes, or the old image would stay behind.
    toggleCursor(machine, cursor);
    cursor.corner = next;
    toggleCursor(machine, cursor);
}

}  // namespace vsl::chart
