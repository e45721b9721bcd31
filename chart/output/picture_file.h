// Picture files: one saved screen is four files, name + "1.pic" to name + "4.pic", one
// per horizontal strip, in the program directory. Each file is a memory image:
//
//   offset 0  1 byte   253 (0xFD), the memory-image mark
//          1  2 bytes  segment the image came from (0xA000, the display's memory; not used)
//          3  2 bytes  offset within it (0; not used)
//          5  2 bytes  length of the image: 29000
//          7  29000    width (640) and height (88 or 87) as 16-bit values, then each row
//                      as four colour planes of 80 bytes, leftmost pixel in the top bit;
//                      zeros after the last row
//
// All numbers little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/services/graphics_types.h"

namespace vsl::chart {

inline constexpr std::uint8_t kMemoryImageMark = 0xFD;
inline constexpr std::size_t kPictureHeaderSize = 7;
inline constexpr std::size_t kPictureImageLength = 29000;
inline constexpr std::size_t kPictureFileSize = kPictureHeaderSize + kPictureImageLength;
inline constexpr int kPictureWidth = 640;

struct PictureStrip {
    int number;    // 1-4, the last character of the name before ".pic"
    int firstRow;  // screen row of its top
    int rows;
};
inline constexpr std::array<PictureStrip, 4> kPictureStrips{{{1, 0, 88}, {2, 88, 88}, {3, 176, 87}, {4, 263, 87}}};

// The file's bytes for a strip of the screen (at most 29000 bytes of image).
std::vector<std::uint8_t> pictureFileBytes(const PixelBlock& strip);

struct PictureRead {
    std::optional<PixelBlock> strip;
    std::string problem;  // why the bytes are not a picture file, when strip is empty
};

// The strip a file's bytes hold: the mark, a length that fits the file, a width of 640
// and a height of 1 to 350 whose rows fit the length.
PictureRead readPictureBytes(std::span<const std::uint8_t> bytes);
PictureRead readPictureFile(const std::filesystem::path& file);

// The name a typed picture name is saved under: digits at its end removed one by one;
// when nothing is left (or nothing was typed), the ticker. Letters are upper-cased, as
// the file names of the system are.
std::string pictureName(std::string_view typed, std::string_view ticker);

// A name the four files can be made of: a plain name (no separator, drive or ".."),
// without ".", "*" or "?", which would make it something else in a listing or a pattern.
bool isPictureName(std::string_view name);

}  // namespace vsl::chart
