// A reader for the X window dump files that `xwd` writes, so a test can look at what a
// real window shows. Handles the true-colour pictures of a 24-bit screen (24 or 32 bits
// a pixel, either byte order); anything else is refused with a reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vsl::testing {

// Pixels are stored row after row with no gaps, so (x, y) sits at y * width + x. at() does no
// range check: x must be in 0 to width - 1 and y in 0 to height - 1, or it reads the wrong pixel
// or runs past the vector.
struct XwdImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Either image is set and error is empty, or image is empty and error holds the reason.
struct XwdResult {
    std::optional<XwdImage> image;
    std::string error;
};

namespace xwd_detail {

// The caller must make sure that at + 4 bytes exist. The cast to unsigned char matters where char
// is signed: a byte of 0xFF would otherwise widen to 0xFFFFFFFF and overwrite the bytes already
// gathered.
inline std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

// 0x00FF00 gives 8. A zero mask gives 32, too far to shift a 32-bit value, so channel() returns
// before calling this for one.
inline int lowestBit(std::uint32_t mask) {
    int shift = 0;
    while (shift < 32 && ((mask >> shift) & 1u) == 0) ++shift;
    return shift;
}

// The mask's value scaled to 0-255.
inline std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = lowestBit(mask);
    const std::uint32_t maximum = mask >> shift;
    // Adding half the maximum rounds to nearest: 16 under a 5-bit mask (maximum 31) gives (4080 +
    // 15) / 31 = 132. The product is 64 bits wide so that a wide mask cannot overflow it.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>((pixel & mask) >> shift) * 255 + maximum / 2) /
                                      maximum);
}

}  // namespace xwd_detail

inline XwdResult readXwd(std::string_view bytes) {
    using xwd_detail::bigEndian32;
    constexpr std::size_t kHeaderFields = 25;
    constexpr std::size_t kColourEntryBytes = 12;
    constexpr std::uint32_t kZPixmap = 2;
    XwdResult result;
    // Must come before any call of field(), which reads without a check; 100 bytes cover indexes 0
    // to 24.
    if (bytes.size() < kHeaderFields * 4) {
        result.error = "shorter than a window dump header";
        return result;
    }
    auto field = [&](std::size_t index) { return bigEndian32(bytes, index * 4); };
    const std::uint32_t headerSize = field(0);
    const std::uint32_t version = field(1);
    const std::uint32_t format = field(2);
    const std::uint32_t width = field(4);
    const std::uint32_t height = field(5);
    const std::uint32_t byteOrder = field(7);  // 0: least significant byte first
    const std::uint32_t bitsPerPixel = field(11);
    const std::uint32_t bytesPerLine = field(12);
    const std::uint32_t redMask = field(14);
    const std::uint32_t greenMask = field(15);
    const std::uint32_t blueMask = field(16);
    const std::uint32_t colourCount = field(19);
    if (version != 7 || format != kZPixmap) {
        result.error = "not a version 7 pixel dump";
        return result;
    }
    if (bitsPerPixel != 24 && bitsPerPixel != 32) {
        result.error = "unsupported " + std::to_string(bitsPerPixel) + " bits a pixel";
        return result;
    }
    // The limit of 16384 also keeps width * 4 within 32 bits and both sizes within int. A row may
    // be longer than its pixels, as padding is allowed.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || bytesPerLine < width * (bitsPerPixel / 8)) {
        result.error = "implausible picture size";
        return result;
    }
    // The pixels follow the header, whose stated size may exceed the 100 bytes of fields, and the
    // colour table. Summing in 64 bits keeps large header values from wrapping round and passing
    // the next check.
    const std::uint64_t dataStart =
        static_cast<std::uint64_t>(headerSize) + std::uint64_t{colourCount} * kColourEntryBytes;
    if (headerSize < kHeaderFields * 4 || dataStart + std::uint64_t{bytesPerLine} * height > bytes.size()) {
        result.error = "shorter than its header says";
        return result;
    }
    XwdImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    const std::size_t pixelBytes = bitsPerPixel / 8;
    for (std::uint32_t y = 0; y < height; ++y) {
        // Rows are bytesPerLine apart, not width * pixelBytes, which steps over any padding.
        const std::size_t row = static_cast<std::size_t>(dataStart) + static_cast<std::size_t>(y) * bytesPerLine;
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint32_t value = 0;
            for (std::size_t k = 0; k < pixelBytes; ++k) {
                const auto byte = static_cast<unsigned char>(bytes[row + x * pixelBytes + k]);
                // Bytes AA 55 00 become 0x0055AA with order 0 and 0xAA5500 with any other value.
                if (byteOrder == 0) value |= std::uint32_t{byte} << (8 * k);
                else value = (value << 8) | byte;
            }
            // The masks decide where each colour is taken from, so the result is 0xRRGGBB whatever
            // the dump's own layout, and bits outside the masks are dropped.
            image.pixels[static_cast<std::size_t>(y) * width + x] = (xwd_detail::channel(value, redMask) << 16) |
                                                                    (xwd_detail::channel(value, greenMask) << 8) |
                                                                    xwd_detail::channel(value, blueMask);
        }
    }
    result.image = std::move(image);
    return result;
}

}  // namespace vsl::testing
