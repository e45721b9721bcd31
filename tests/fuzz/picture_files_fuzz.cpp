// Picture files: any bytes are a strip that fits the screen or a refusal with its reason,
// and a strip read writes back as a file that reads to the same strip.
#include <cstdlib>
#include <span>

#include "chart/output/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vsl::chart::PictureRead read = vsl::chart::readPictureBytes(std::span<const std::uint8_t>(data, size));
    if (!read.strip) {
        if (read.problem.empty()) std::abort();
        return 0;
    }
    if (read.strip->width != 640 || read.strip->height < 1 || read.strip->height > 350) std::abort();
    const std::vector<std::uint8_t> bytes = vsl::chart::pictureFileBytes(*read.strip);
    const vsl::chart::PictureRead again = vsl::chart::readPictureBytes(bytes);
    if (!again.strip || again.strip->pixels != read.strip->pixels) std::abort();
    return 0;
}
