/*
 * Converts a block of one-byte colour indices to and from a layout of four one-bit planes. The
 * bytes start with width and height, 16 bits each, low byte first; each row then holds its four
 * planes in turn, padded to whole bytes. Writer and reader compute the same offsets separately, so
 * a layout change must be made in both.
 */
#include "shared/services/graphics_types.h"

#include <cstddef>

namespace vsl {
namespace {

constexpr int kPlanes = 4;
// The largest block the display can hold; anything bigger read from a file is damage.
constexpr int kMaxBlockSide = 4096;

// Rounds up to whole bytes: a width of 9 gives 16 / 8 = 2.
std::size_t planeBytes(int width) { return static_cast<std::size_t>((width + 7) / 8); }

}  // namespace

std::vector<std::uint8_t> PixelBlock::toPlanar() const {
    const std::size_t rowBytes = planeBytes(width) * kPlanes;
    std::vector<std::uint8_t> out(4 + rowBytes * static_cast<std::size_t>(height), 0);
    out[0] = static_cast<std::uint8_t>(width & 0xFF);
    out[1] = static_cast<std::uint8_t>((width >> 8) & 0xFF);
    out[2] = static_cast<std::uint8_t>(height & 0xFF);
    out[3] = static_cast<std::uint8_t>((height >> 8) & 0xFF);
    const std::size_t plane = planeBytes(width);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out.data() + 4 + rowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t colour = at(x, y);
            // The leftmost pixel takes the highest bit: x = 10 lands in byte 1 under mask 0x20.
            const auto bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
            const std::size_t byte = static_cast<std::size_t>(x >> 3);
            // Plane p takes bit p, so colour 5 marks planes 0 and 2; bits above the low four are
            // dropped.
            for (int p = 0; p < kPlanes; ++p)
                if (colour & (1u << p)) row[plane * static_cast<std::size_t>(p) + byte] |= bit;
        }
    }
    return out;
}

std::optional<PixelBlock> PixelBlock::fromPlanar(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) return std::nullopt;
    const int width = bytes[0] | (bytes[1] << 8);
    const int height = bytes[2] | (bytes[3] << 8);
    if (width <= 0 || height <= 0 || width > kMaxBlockSide || height > kMaxBlockSide) return std::nullopt;
    const std::size_t plane = planeBytes(width);
    const std::size_t rowBytes = plane * kPlanes;
    // The earlier size check keeps this subtraction from wrapping. A 9 by 2 block needs 16 bytes
    // here; surplus bytes are ignored.
    if (bytes.size() - 4 < rowBytes * static_cast<std::size_t>(height)) return std::nullopt;

    PixelBlock block{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bytes.data() + 4 + rowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            const auto bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
            const std::size_t byte = static_cast<std::size_t>(x >> 3);
            std::uint8_t colour = 0;
            for (int p = 0; p < kPlanes; ++p)
                if (row[plane * static_cast<std::size_t>(p) + byte] & bit) colour |= static_cast<std::uint8_t>(1u << p);
            block.pixels[static_cast<std::size_t>(y) * width + x] = colour;
        }
    }
    return block;
}

}  // namespace vsl
