/*
 * Hands one image of colour indices to libsixel, whose write callback appends each piece of output
 * to the caller's string, then releases the encoder objects whether or not encoding succeeded.
 */
#include <sixel.h>

#include "frontends/terminal/sixel/sixel_module.h"

namespace {

int appendBytes(char* data, int size, void* text) {
    static_cast<std::string*>(text)->append(data, static_cast<std::size_t>(size));
    return size;
}

}  // namespace

extern "C" bool vslEncodeSixel(const unsigned char* pixels, int width, int height, const unsigned char* palette,
                               std::string& text) {
    sixel_output_t* output = nullptr;
    sixel_dither_t* dither = nullptr;
    bool encoded = false;
    // The && stops at the first failure, so the dither can still be null below while the output
    // needs releasing.
    if (SIXEL_SUCCEEDED(sixel_output_new(&output, appendBytes, &text, nullptr)) &&
        SIXEL_SUCCEEDED(sixel_dither_new(&dither, 16, nullptr))) {
        sixel_dither_set_palette(dither, const_cast<unsigned char*>(palette));
        sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
        encoded = SIXEL_SUCCEEDED(sixel_encode(const_cast<unsigned char*>(pixels), width, height, 8, dither, output));
    }
    if (dither != nullptr) sixel_dither_unref(dither);
    if (output != nullptr) sixel_output_unref(output);
    return encoded;
}
