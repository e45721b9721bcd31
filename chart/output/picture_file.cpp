/*
 * Converts strips of the screen to and from the bytes of a picture file, and settles the names
 * such files may have. Reading checks the mark, then the stored length, then the picture's size,
 * each step making the next one's reads stay inside the data. A failed read leaves the strip empty
 * and gives the reason in problem.
 */
#include "chart/output/picture_file.h"

#include <cassert>
#include <iterator>

#include "shared/ascii_case.h"
#include "shared/file_bytes.h"
#include "shared/host_path.h"

namespace vsl::chart {
namespace {

constexpr std::uint16_t kDisplaySegment = 0xA000;

void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    // Low byte first: 29000 is 0x7148 and is stored as 0x48, 0x71.
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::size_t get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::size_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

std::vector<std::uint8_t> pictureFileBytes(const PixelBlock& strip) {
    const std::vector<std::uint8_t> image = strip.toPlanar();
    assert(image.size() <= kPictureImageLength);
    // An 88-row strip needs 4 + 88 * 320 = 28164 bytes, so the zero fill supplies the rest of the
    // fixed length.
    std::vector<std::uint8_t> bytes(kPictureFileSize, 0);
    bytes[0] = kMemoryImageMark;
    put16(bytes, 1, kDisplaySegment);
    put16(bytes, 3, 0);
    put16(bytes, 5, static_cast<std::uint16_t>(kPictureImageLength));
    std::copy(image.begin(), image.end(), bytes.begin() + kPictureHeaderSize);
    return bytes;
}

PictureRead readPictureBytes(std::span<const std::uint8_t> bytes) {
    PictureRead result;
    // The 4 extra bytes are the width and height; this test also keeps the subtraction below from
    // wrapping around.
    if (bytes.size() < kPictureHeaderSize + 4 || bytes[0] != kMemoryImageMark) {
        result.problem = "not a saved screen";
        return result;
    }
    const std::size_t length = get16(bytes, 5);
    if (length < 4 || length > bytes.size() - kPictureHeaderSize) {
        result.problem = "shorter than its length says";
        return result;
    }
    const auto image = bytes.subspan(kPictureHeaderSize, length);
    const std::size_t width = get16(image, 0);
    const std::size_t height = get16(image, 2);
    if (width != static_cast<std::size_t>(kPictureWidth) || height < 1 || height > 350) {
        result.problem = "not a strip of the screen";
        return result;
    }
    result.strip = PixelBlock::fromPlanar(image);
    if (!result.strip) result.problem = "shorter than its picture";
    return result;
}

PictureRead readPictureFile(const std::filesystem::path& file) {
    // Nothing bigger than a picture file is read in whole: the rest cannot matter.
    const std::optional<std::string> text = readFileBytes(file, kPictureFileSize + 1);
    if (!text) return {std::nullopt, "cannot be read"};
    return readPictureBytes({reinterpret_cast<const std::uint8_t*>(text->data()), text->size()});
}

// The trailing digits go because the strip number is appended later: "AB12" becomes "AB", and
// "123" falls back to the ticker. The ticker's own digits are kept.
std::string pictureName(std::string_view typed, std::string_view ticker) {
    while (!typed.empty() && typed.back() >= '0' && typed.back() <= '9') typed.remove_suffix(1);
    return upperCasedAscii(typed.empty() ? ticker : typed);
}

bool isPictureName(std::string_view name) {
    return isPlainName(name) && name.find_first_of(".*?") == std::string_view::npos;
}

}  // namespace vsl::chart
