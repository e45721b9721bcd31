/*
 * Maps a world point to its pixel, column and row separately.
 */
#include "shared/services/frame_axes.h"

namespace vsl {

PixelPoint Frame::map(float wx, float wy) const {
    const FrameAxes axes(*this);
    return PixelPoint{axes.column(wx), axes.row(wy)};
}

}  // namespace vsl
