#include "shared/services/png_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "shared/atomic_file.h"
#include "shared/services/png_deflate.h"

namespace vsl {
namespace {

// Both screens hold 16 colours: a picture of up to 16 is written as 4-bit palette
// indices, one of up to 256 as 8-bit ones, anything else as RGB. The fewer bytes a row
// has, the less the compressor has to look at.
constexpr std::size_t kLargestPalette = 256;
constexpr std::size_t kLargestSmallPalette = 16;

enum class RowForm { FourBitIndex, ByteIndex, Rgb };

struct Palette {
    std::uint32_t colours[kLargestPalette] = {};
    std::size_t size = 0;

    // The index of `colour`, or `size` when it is not in the palette.
    std::size_t find(std::uint32_t colour) const {
        std::size_t index = 0;
        while (index < size && colours[index] != colour) ++index;
        return index;
    }
};

std::uint32_t colourOf(std::uint32_t pixel) { return pixel & 0xFFFFFFu; }

// Palette entries past the palette's size hold this: a pixel, its top byte cleared,
// never equals it, so the 16 entries can all be compared with no test of the size.
constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;

// The index of `colour` among the first 16 entries (0 when absent), and whether it is
// there: every entry compared, no branch, so the compiler can keep several pixels in
// flight (or in vector lanes) at once.
inline std::uint8_t smallIndex(std::uint32_t colour, const std::uint32_t* entries, std::uint32_t& found) {
    std::uint32_t index = 0;
    for (std::uint32_t k = 0; k < kLargestSmallPalette; ++k) {
        const std::uint32_t hit = colour == entries[k] ? 1u : 0u;
        index |= hit * k;
        found |= hit;
    }
    return static_cast<std::uint8_t>(index);
}

// The picture's colours in the order they first appear; false when there are more than
// a palette holds. Blocks whose pixels are all in the palette so far, nearly all of a
// screen, are checked without a branch per pixel; only a block with a new colour is
// searched pixel by pixel.
bool collectPalette(const std::uint32_t* pixels, std::size_t count, Palette& palette) {
    constexpr std::size_t kBlock = 32;
    std::fill(std::begin(palette.colours), std::end(palette.colours), kNoColour);
    std::size_t i = 0;
    while (i < count) {
        const std::size_t end = std::min(count, i + kBlock);
        if (palette.size <= kLargestSmallPalette) {
            std::uint32_t allFound = 1;
            for (std::size_t j = i; j < end; ++j) {
                std::uint32_t found = 0;
                (void)smallIndex(colourOf(pixels[j]), palette.colours, found);
                allFound &= found;
            }
            if (allFound != 0) {
                i = end;
                continue;
            }
        }
        for (std::size_t j = i; j < end; ++j) {
            const std::uint32_t colour = colourOf(pixels[j]);
            if (palette.find(colour) == palette.size) {
                if (palette.size == kLargestPalette) return false;
                palette.colours[palette.size++] = colour;
            }
        }
        i = end;
    }
    return true;
}

// One row of `width` pixels in the file's form, into `out`.
void formRow(const std::uint32_t* pixels, int width, RowForm form, const Palette& palette, std::uint8_t* out) {
    const auto count = static_cast<std::size_t>(width);
    if (form == RowForm::Rgb) {
        for (std::size_t x = 0; x < count; ++x) {
            out[3 * x] = static_cast<std::uint8_t>(pixels[x] >> 16);
            out[3 * x + 1] = static_cast<std::uint8_t>(pixels[x] >> 8);
            out[3 * x + 2] = static_cast<std::uint8_t>(pixels[x]);
        }
        return;
    }
    // Runs of one colour, most of a row, are looked up once.
    std::uint32_t last = colourOf(pixels[0]);
    auto lastIndex = static_cast<std::uint8_t>(palette.find(last));
    auto indexOf = [&](std::uint32_t pixel) {
        const std::uint32_t colour = colourOf(pixel);
        if (colour != last) {
            last = colour;
            lastIndex = static_cast<std::uint8_t>(palette.find(colour));
        }
        return lastIndex;
    };
    if (form == RowForm::ByteIndex) {
        for (std::size_t x = 0; x < count; ++x) out[x] = indexOf(pixels[x]);
        return;
    }
    for (std::size_t x = 0; x + 1 < count; x += 2) {
        const std::uint8_t high = indexOf(pixels[x]);
        out[x / 2] = static_cast<std::uint8_t>(high << 4 | indexOf(pixels[x + 1]));
    }
    if (count % 2 != 0) out[count / 2] = static_cast<std::uint8_t>(indexOf(pixels[count - 1]) << 4);
}

// A row of `count` indices 0-15, two to a byte, the first in the high half. With SSE2,
// 32 indices a step: in each 16-bit lane of two indices, the first moved up a half and
// the second down a byte, then the lanes packed to bytes. Otherwise, on a little-endian
// machine, eight at a time within one 64-bit word the same way.
void packFourBitRow(const std::uint8_t* in, std::size_t count, std::uint8_t* out) {
    std::size_t x = 0;
#if defined(__SSE2__)
    const __m128i lowHalf = _mm_set1_epi16(0x000F);
    const auto pairs = [&](const std::uint8_t* at) {
        const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_or_si128(_mm_slli_epi16(_mm_and_si128(lanes, lowHalf), 4),
                            _mm_and_si128(_mm_srli_epi16(lanes, 8), lowHalf));
    };
    for (; x + 32 <= count; x += 32)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x / 2), _mm_packus_epi16(pairs(in + x), pairs(in + x + 16)));
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 8 <= count; x += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, in + x, 8);
            word = ((word << 4) & 0x00F000F000F000F0u) | ((word >> 8) & 0x000F000F000F000Fu);
            word = (word | word >> 8) & 0x0000FFFF0000FFFFu;
            const auto packed = static_cast<std::uint32_t>(word | word >> 16);
            std::memcpy(out + x / 2, &packed, 4);
        }
    }
    for (; x + 1 < count; x += 2) out[x / 2] = static_cast<std::uint8_t>((in[x] & 0x0F) << 4 | (in[x + 1] & 0x0F));
    if (count % 2 != 0) out[count / 2] = static_cast<std::uint8_t>((in[count - 1] & 0x0F) << 4);
}

std::size_t rowBytes(int width, RowForm form) {
    const auto count = static_cast<std::size_t>(width);
    switch (form) {
        case RowForm::FourBitIndex: return (count + 1) / 2;
        case RowForm::ByteIndex: return count;
        case RowForm::Rgb: break;
    }
    return count * 3;
}

// The CRC-32 of PNG chunks (and of zip and gzip). Table k gives the remainder of a byte
// followed by k zero bytes, so eight bytes are taken a step, each looked up on its own,
// with no chain from byte to byte within the step.
constexpr std::array<std::array<std::uint32_t, 256>, 8> kCrcTables = [] {
    std::array<std::array<std::uint32_t, 256>, 8> tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (std::size_t n = 0; n < 256; ++n)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFFu];
    return tables;
}();

std::uint32_t littleEndianWord(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint32_t crc32Of(const std::uint8_t* bytes, std::size_t count) {
    const auto& t = kCrcTables;
    std::uint32_t crc = 0xFFFFFFFFu;
    for (; count >= 8; bytes += 8, count -= 8) {
        const std::uint32_t low = crc ^ littleEndianWord(bytes);
        const std::uint32_t high = littleEndianWord(bytes + 4);
        crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
              t[3][high & 0xFFu] ^ t[2][(high >> 8) & 0xFFu] ^ t[1][(high >> 16) & 0xFFu] ^ t[0][high >> 24];
    }
    for (; count > 0; ++bytes, --count) crc = t[0][(crc ^ *bytes) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void putBigEndian(std::vector<std::uint8_t>& file, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: its length, its four-letter type, the data and the CRC of type and data.
void putChunk(std::vector<std::uint8_t>& file, const char (&type)[5], std::span<const std::uint8_t> data) {
    putBigEndian(file, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    putBigEndian(file, crc32Of(file.data() + typeAt, file.size() - typeAt));
}

// The whole file in memory, so it goes to the disk in one write. `formRow(y, row)` fills
// row y in the file's form.
template <typename FormRow>
std::vector<std::uint8_t> encode(int width, int height, RowForm form, const Palette& palette, const FormRow& formRow) {
    PngRowDeflater deflater(rowBytes(width, form), form == RowForm::Rgb ? 3 : 1);
    for (int y = 0; y < height; ++y) {
        formRow(y, deflater.nextRow());
        deflater.addRow();
    }
    const std::vector<std::uint8_t> compressed = deflater.finish();

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.reserve(compressed.size() + 3 * palette.size + 128);
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    const std::uint8_t bitDepth = form == RowForm::FourBitIndex ? 4 : 8;
    const std::uint8_t colourType = form == RowForm::Rgb ? 2 : 3;  // RGB, or palette indices
    header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});  // deflate, row filters, no interlace
    putChunk(file, "IHDR", header);
    if (form != RowForm::Rgb) {
        std::vector<std::uint8_t> colours;
        for (std::size_t i = 0; i < palette.size; ++i) {
            colours.push_back(static_cast<std::uint8_t>(palette.colours[i] >> 16));
            colours.push_back(static_cast<std::uint8_t>(palette.colours[i] >> 8));
            colours.push_back(static_cast<std::uint8_t>(palette.colours[i]));
        }
        putChunk(file, "PLTE", colours);
    }
    putChunk(file, "IDAT", compressed);
    putChunk(file, "IEND", {});
    return file;
}

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool writeBeside(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return replaceFileAtomically(path, contents, error, FileUse::Output);
}

}  // namespace

bool writePng(const std::filesystem::path& path, const std::vector<std::uint32_t>& rgb, int width, int height,
              std::string* error) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return fail(error, "bad picture size for " + path.string());
    Palette palette;
    const RowForm form = !collectPalette(rgb.data(), rgb.size(), palette) ? RowForm::Rgb
                         : palette.size <= kLargestSmallPalette           ? RowForm::FourBitIndex
                                                                          : RowForm::ByteIndex;
    const auto stride = static_cast<std::size_t>(width);
    return writeBeside(path,
                       encode(width, height, form, palette,
                              [&](int y, std::uint8_t* out) {
                                  formRow(rgb.data() + stride * static_cast<std::size_t>(y), width, form, palette, out);
                              }),
                       error);
}

std::vector<std::uint8_t> indexedPngBytes(std::span<const std::uint8_t> indices, int width, int height,
                                          const std::array<std::uint32_t, 16>& colours) {
    if (width <= 0 || height <= 0 ||
        indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    Palette palette;
    for (std::uint32_t colour : colours) palette.colours[palette.size++] = colourOf(colour);
    const auto count = static_cast<std::size_t>(width);
    return encode(width, height, RowForm::FourBitIndex, palette, [&](int y, std::uint8_t* out) {
        packFourBitRow(indices.data() + count * static_cast<std::size_t>(y), count, out);
    });
}

bool writeIndexedPng(const std::filesystem::path& path, std::span<const std::uint8_t> indices, int width, int height,
                     const std::array<std::uint32_t, 16>& colours, std::string* error) {
    std::vector<std::uint8_t> bytes = indexedPngBytes(indices, width, height, colours);
    if (bytes.empty()) return fail(error, "bad picture size for " + path.string());
    return writeBeside(path, bytes, error);
}

}  // namespace vsl
