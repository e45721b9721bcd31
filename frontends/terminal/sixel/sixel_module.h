// The sixel encoding module (vsl_sixel.so): colour indices through a 16-colour palette
// encoded by libsixel, loaded the first time a terminal says it draws sixel images.
#pragma once

#include <string>

namespace vsl {

inline constexpr const char* kSixelModule = "vsl_sixel";
inline constexpr const char* kSixelEncodeSymbol = "vslEncodeSixel";

// `pixels`: width x height colour indices row by row; `palette`: 16 R, G, B triples.
// Appends the image, from its device control string to its string terminator, to
// `text`; false when the encoder fails.
using SixelEncodeFunction = bool (*)(const unsigned char* pixels, int width, int height, const unsigned char* palette,
                                     std::string& text);

}  // namespace vsl

extern "C" bool vslEncodeSixel(const unsigned char* pixels, int width, int height, const unsigned char* palette,
                               std::string& text);
