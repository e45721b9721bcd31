/*
 * Copies a rectangle of the display's frame lazily: of() registers shared state with the display,
 * and take() fills the block once, at the first look or before a write.
 */
#include "shared/services/frame_snapshot.h"

#include <algorithm>

#include "shared/services/display.h"
#include "shared/services/raster.h"

namespace vsl {

FrameSnapshot FrameSnapshot::of(const Display& display, PixelPoint a, PixelPoint b) {
    FrameSnapshot snapshot;
    snapshot.shared_ = std::make_shared<Shared>(Shared{&display, a, b, {}});
    display.waitingSnapshots_.push_back(snapshot.shared_);
    return snapshot;
}

void FrameSnapshot::take() const {
    Shared& shared = *shared_;
    // A null display marks the copy as taken, so later calls keep the first pixels.
    if (shared.display == nullptr) return;
    shared.block = captureBlock(shared.display->frame(), shared.a, shared.b);
    shared.display = nullptr;
}

bool FrameSnapshot::meets(const Viewport& area) const {
    const Shared& shared = *shared_;
    // Edges are inclusive: a rectangle ending at x 10 meets an area starting there.
    return std::max(shared.a.x, shared.b.x) >= area.x1 && std::min(shared.a.x, shared.b.x) <= area.x2 &&
           std::max(shared.a.y, shared.b.y) >= area.y1 && std::min(shared.a.y, shared.b.y) <= area.y2;
}

const PixelBlock& FrameSnapshot::operator*() const {
    take();  // the frame is still as it was: any change would have taken the copy first
    return shared_->block;
}

}  // namespace vsl
