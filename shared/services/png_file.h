// PNG files of 0xRRGGBB pixels (screenshots, printer dumps), as palette images when
// they hold 256 colours or fewer (the screens hold 16), RGB otherwise. The picture takes
// its name's place whole, as any output file does (atomic_file.h), so a failure never
// leaves half a file and two writers of one picture never tear it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vsl {

// `rgb` holds width x height pixels row by row. False, with `error` set when given,
// when the file cannot be written.
bool writePng(const std::filesystem::path& path, const std::vector<std::uint32_t>& rgb, int width, int height,
              std::string* error);

// A picture of colour indices 0-15 (width x height, row by row) with the 0xRRGGBB colour
// of each index: written as a 4-bit palette image straight from the indices, so a screen
// needs no RGB copy on its way to the file.
bool writeIndexedPng(const std::filesystem::path& path, std::span<const std::uint8_t> indices, int width, int height,
                     const std::array<std::uint32_t, 16>& colours, std::string* error);

// The same picture as the bytes of a PNG file, for a sink that is no file (a terminal's
// image); empty when the size does not match the indices.
std::vector<std::uint8_t> indexedPngBytes(std::span<const std::uint8_t> indices, int width, int height,
                                          const std::array<std::uint32_t, 16>& colours);

}  // namespace vsl
