// PNG files of 0xRRGGBB pixels (screenshots, printer dumps), as palette images when
// they hold 256 colours or fewer (the screens hold 16), RGB otherwise. The picture is written
// beside its target and renamed into place, so a failure never leaves half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vsl {

// `rgb` holds width x height pixels row by row. False, with `error` set when given,
// when the file cannot be written.
bool writePng(const std::filesystem::path& path, const std::vector<std::uint32_t>& rgb, int width, int height,
              std::string* error);

}  // namespace vsl
