/*
 * Scales the display's frame to a requested pixel size and hands it to an encoder that is loaded
 * as a module. A caller can fit a 4:3 picture into its area first, then ask for the image at that
 * size. The frame is sampled into colour indexes, which go to the encoder with a 16-entry palette.
 * The encoder's address is the only state kept between calls.
 */
#include "frontends/terminal/terminal_sixel.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frontends/terminal/frame_sampling.h"
#include "frontends/terminal/sixel/sixel_module.h"
#include "shared/services/module_loader.h"

namespace vsl {

namespace {

// The encoder, loaded the first time it is asked for; nothing in a build without it.
SixelEncodeFunction encoder() {
#ifdef VSL_HAVE_SIXEL
    // Looked up once per process, so a failed load is remembered too and is not tried again.
    static const ModuleSymbol encode = moduleSymbol(kSixelModule, kSixelEncodeSymbol);
    return reinterpret_cast<SixelEncodeFunction>(encode.address);
#else
    return nullptr;
#endif
}

}  // namespace

bool sixelEncoderAvailable() { return encoder() != nullptr; }

PixelSize sixelPictureSize(PixelSize area) {
    // Height leads, then width if that is too wide: 800 x 480 gives 640 x 480, while 600 x 480
    // first gives 640 x 480 and then 600 x 450.
    PixelSize size{area.height * 4 / 3, area.height};
    if (size.width > area.width) size = {area.width, area.width * 3 / 4};
    // Integer division can reach 0: an area of 1 x 5 gives 1 x 0 before this.
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

namespace {

// Colour index per pixel of the scaled picture, through the palette.
std::vector<unsigned char> scaledPicture(const Display& display, PixelSize size) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    std::vector<Span> columns(static_cast<std::size_t>(size.width));
    // The column spans are the same for every row, so they are worked out once.
    for (int x = 0; x < size.width; ++x) columns[static_cast<std::size_t>(x)] = spanOf(x, size.width, kScreenWidth);
    std::size_t at = 0;
    for (int y = 0; y < size.height; ++y) {
        const Span ys = spanOf(y, size.height, kScreenHeight);
        for (const Span& xs : columns) pixels[at++] = display.paletteEntry(mainColour(display.frame(), xs, ys));
    }
    return pixels;
}

}  // namespace

std::optional<std::string> sixelImage(const Display& display, PixelSize size) {
    const SixelEncodeFunction encode = encoder();
    if (encode == nullptr || size.width < 1 || size.height < 1) return std::nullopt;
    std::vector<unsigned char> pixels = scaledPicture(display, size);
    std::array<unsigned char, 16 * 3> palette{};
    for (int colour = 0; colour < 16; ++colour) {
        const std::uint32_t rgb = colourRgb(colour);
        // Three bytes per colour, highest first: 0x123456 is stored as 0x12, 0x34, 0x56.
        palette[static_cast<std::size_t>(colour * 3)] = static_cast<unsigned char>(rgb >> 16);
        palette[static_cast<std::size_t>(colour * 3 + 1)] = static_cast<unsigned char>(rgb >> 8);
        palette[static_cast<std::size_t>(colour * 3 + 2)] = static_cast<unsigned char>(rgb);
    }

    std::string text;
    if (!encode(pixels.data(), size.width, size.height, palette.data(), text)) return std::nullopt;
    return text;
}

}  // namespace vsl
