// A rectangle of the frame as it is at one moment, copied only when the frame is about to
// change or the picture is first looked at. A chart keeps a picture of its price pane to
// put back after the data cursor, a menu or a line tool drew over it; most charts are
// drawn, saved and left without that, and the copy is some thirty fresh pages of memory,
// which cost more here than everything else the picture's capture does.
#pragma once

#include <memory>

#include "shared/services/graphics_types.h"

namespace vsl {

class Display;

class FrameSnapshot {
public:
    FrameSnapshot() = default;  // no picture

    explicit operator bool() const { return shared_ != nullptr; }
    // The pixels as they were when the snapshot was made.
    const PixelBlock& operator*() const;
    const PixelBlock* operator->() const { return &**this; }
    void reset() { shared_.reset(); }

    // A snapshot of pixels a to b (corners in either order) of the display's frame, the
    // copy left to the display.
    static FrameSnapshot of(const Display& display, PixelPoint a, PixelPoint b);
    // The copy, taken now; the display calls this before a write that may reach the
    // snapshot's rectangle, for every snapshot still waiting.
    void take() const;
    // Whether the snapshot's rectangle and `area` share a pixel.
    bool meets(const Viewport& area) const;

private:
    friend class Display;
    struct Shared {
        const Display* display = nullptr;  // set until the copy is taken
        PixelPoint a, b;
        PixelBlock block;
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace vsl
