#include "frontends/terminal/terminal_sixel.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frontends/terminal/frame_sampling.h"

#ifdef VSL_HAVE_SIXEL
#include <sixel.h>
#endif

namespace vsl {

bool sixelEncoderAvailable() {
#ifdef VSL_HAVE_SIXEL
    return true;
#else
    return false;
#endif
}

PixelSize sixelPictureSize(PixelSize area) {
    PixelSize size{area.height * 4 / 3, area.height};
    if (size.width > area.width) size = {area.width, area.width * 3 / 4};
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

#ifdef VSL_HAVE_SIXEL
namespace {

int appendBytes(char* data, int size, void* text) {
    static_cast<std::string*>(text)->append(data, static_cast<std::size_t>(size));
    return size;
}

// Colour index per pixel of the scaled picture, through the palette.
std::vector<unsigned char> scaledPicture(const Display& display, PixelSize size) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    std::vector<Span> columns(static_cast<std::size_t>(size.width));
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
    if (size.width < 1 || size.height < 1) return std::nullopt;
    std::vector<unsigned char> pixels = scaledPicture(display, size);
    std::array<unsigned char, 16 * 3> palette{};
    for (int colour = 0; colour < 16; ++colour) {
        const std::uint32_t rgb = colourRgb(colour);
        palette[static_cast<std::size_t>(colour * 3)] = static_cast<unsigned char>(rgb >> 16);
        palette[static_cast<std::size_t>(colour * 3 + 1)] = static_cast<unsigned char>(rgb >> 8);
        palette[static_cast<std::size_t>(colour * 3 + 2)] = static_cast<unsigned char>(rgb);
    }

    std::string text;
    sixel_output_t* output = nullptr;
    sixel_dither_t* dither = nullptr;
    bool encoded = false;
    if (SIXEL_SUCCEEDED(sixel_output_new(&output, appendBytes, &text, nullptr)) &&
        SIXEL_SUCCEEDED(sixel_dither_new(&dither, 16, nullptr))) {
        sixel_dither_set_palette(dither, palette.data());
        sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
        encoded = SIXEL_SUCCEEDED(sixel_encode(pixels.data(), size.width, size.height, 8, dither, output));
    }
    if (dither != nullptr) sixel_dither_unref(dither);
    if (output != nullptr) sixel_output_unref(output);
    if (!encoded) return std::nullopt;
    return text;
}
#else
std::optional<std::string> sixelImage(const Display&, PixelSize) { return std::nullopt; }
#endif

}  // namespace vsl
