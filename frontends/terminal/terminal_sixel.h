// Graphics mode as a sixel image, for terminals that say they draw them.
#pragma once

#include <optional>
#include <string>

#include "shared/services/display.h"

namespace vsl {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Whether this build can write sixel images (its encoder module loads; the first call
// loads it).
bool sixelEncoderAvailable();

// The largest picture of the original screen's 4:3 shape inside `area`, at least 1 x 1.
PixelSize sixelPictureSize(PixelSize area);

// The frame through the palette, scaled to `size`, as one sixel image (from its device
// control string to its string terminator) in the 16 colours. Nothing when this build
// has no encoder or the encoder fails.
std::optional<std::string> sixelImage(const Display& display, PixelSize size);

}  // namespace vsl
