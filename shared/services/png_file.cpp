#include "shared/services/png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <iterator>
#include <cstdio>
#include <system_error>

namespace vsl {
namespace {

// Both screens hold 16 colours: a picture of up to 16 is written as 4-bit palette
// indices, one of up to 256 as 8-bit ones, anything else as RGB. The fewer bytes a row
// has, the less the compressor has to look at.
constexpr std::size_t kLargestPalette = 256;
constexpr std::size_t kLargestSmallPalette = 16;

// A screen's runs of one colour compress well at the fastest level already, and
// unfiltered rows skip the filter search that would cost more than it saves here.
constexpr int kCompressionLevel = 1;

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

std::size_t rowBytes(int width, RowForm form) {
    const auto count = static_cast<std::size_t>(width);
    switch (form) {
    case RowForm::FourBitIndex:
        return (count + 1) / 2;
    case RowForm::ByteIndex:
        return count;
    case RowForm::Rgb:
        break;
    }
    return count * 3;
}

// libpng reports failures by long jump; this function keeps only plain data on its
// stack (`formRow` holds references only), and the row buffer is the caller's, so the
// jump skips no destructor. `formRow(y, row)` fills row y in the file's form.
template <typename FormRow>
bool encode(std::FILE* file, int width, int height, RowForm form, const Palette& palette, std::uint8_t* row,
            const FormRow& formRow) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, kCompressionLevel);
    // A screen is long runs of one colour: run-length matching finds them at a fraction of
    // the cost of the general search, for files of much the same size.
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 form == RowForm::FourBitIndex ? 4 : 8, form == RowForm::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[kLargestPalette];
    if (form != RowForm::Rgb) {
        for (std::size_t i = 0; i < palette.size; ++i) {
            colours[i].red = static_cast<png_byte>(palette.colours[i] >> 16);
            colours[i].green = static_cast<png_byte>(palette.colours[i] >> 8);
            colours[i].blue = static_cast<png_byte>(palette.colours[i]);
        }
        png_set_PLTE(png, info, colours, static_cast<int>(palette.size));
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        formRow(y, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Writes through `write(file)` beside `path`, then renames into place.
template <typename Write>
bool writeBeside(const std::filesystem::path& path, std::string* error, const Write& write) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return fail(error, "cannot write " + temp.string());
    const bool encoded = write(file);
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (!encoded || !closed) {
        std::filesystem::remove(temp, ec);
        return fail(error, "cannot write " + path.string());
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return fail(error, "cannot replace " + path.string());
    }
    return true;
}

}  // namespace

bool writePng(const std::filesystem::path& path, const std::vector<std::uint32_t>& rgb, int width, int height,
              std::string* error) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return fail(error, "bad picture size for " + path.string());
    Palette palette;
    const RowForm form = !collectPalette(rgb.data(), rgb.size(), palette) ? RowForm::Rgb
                         : palette.size <= kLargestSmallPalette      ? RowForm::FourBitIndex
                                                                     : RowForm::ByteIndex;
    std::vector<std::uint8_t> row(rowBytes(width, form));
    const auto stride = static_cast<std::size_t>(width);
    return writeBeside(path, error, [&](std::FILE* file) {
        return encode(file, width, height, form, palette, row.data(), [&](int y, std::uint8_t* out) {
            formRow(rgb.data() + stride * static_cast<std::size_t>(y), width, form, palette, out);
        });
    });
}

bool writeIndexedPng(const std::filesystem::path& path, std::span<const std::uint8_t> indices, int width, int height,
                     const std::array<std::uint32_t, 16>& colours, std::string* error) {
    if (width <= 0 || height <= 0 || indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return fail(error, "bad picture size for " + path.string());
    Palette palette;
    for (std::uint32_t colour : colours) palette.colours[palette.size++] = colourOf(colour);
    std::vector<std::uint8_t> row(rowBytes(width, RowForm::FourBitIndex));
    const auto count = static_cast<std::size_t>(width);
    return writeBeside(path, error, [&](std::FILE* file) {
        return encode(file, width, height, RowForm::FourBitIndex, palette, row.data(), [&](int y, std::uint8_t* out) {
            const std::uint8_t* in = indices.data() + count * static_cast<std::size_t>(y);
            for (std::size_t x = 0; x + 1 < count; x += 2)
                out[x / 2] = static_cast<std::uint8_t>((in[x] & 0x0F) << 4 | (in[x + 1] & 0x0F));
            if (count % 2 != 0) out[count / 2] = static_cast<std::uint8_t>((in[count - 1] & 0x0F) << 4);
        });
    });
}

}  // namespace vsl
