/*
 * Compresses rows of several kinds with PngRowDeflater and has zlib inflate the result, so an
 * independent decoder judges the stream. Generators make the raw rows; each is copied into the
 * buffer from nextRow, committed with addRow, and finish then returns the whole stream. The
 * expected output is the same rows with a filter byte of 0 before each. A last test sets a bound
 * on the compressed size.
 */
#include "shared/services/png_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace vsl {
namespace {

// Rows of one kind of picture, `rows` of `rowBytes` bytes.
using RowMaker = std::vector<std::uint8_t> (*)(std::size_t rowBytes, std::size_t rows);

std::vector<std::uint8_t> noise(std::size_t rowBytes, std::size_t rows) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(rowBytes * rows);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

std::vector<std::uint8_t> blank(std::size_t rowBytes, std::size_t rows) {
    return std::vector<std::uint8_t>(rowBytes * rows, 0x44);
}

// Runs of every length around the longest match, a few single bytes between them, and
// every third row a copy of the one above.
std::vector<std::uint8_t> screenLike(std::size_t rowBytes, std::size_t rows) {
    std::vector<std::uint8_t> bytes(rowBytes * rows);
    std::size_t run = 1;
    std::uint8_t colour = 1;
    for (std::size_t y = 0; y < rows; ++y) {
        std::uint8_t* row = bytes.data() + y * rowBytes;
        if (y % 3 == 2) {
            // The row above exists, since the first row to get here is y = 2.
            std::memcpy(row, row - rowBytes, rowBytes);
            continue;
        }
        for (std::size_t x = 0; x < rowBytes;) {
            // The run is clipped at the row's end, so a row never writes into the next one.
            const std::size_t length = std::min(run, rowBytes - x);
            std::memset(row + x, colour, length);
            x += length;
            // Lengths go 1, 8, 15 and on in steps of 7 up to 302, then wrap to 9, passing on both
            // sides of 258, the longest deflate match.
            run = run % 300 + 7;
            colour = static_cast<std::uint8_t>(colour * 5 + 3);
        }
    }
    return bytes;
}

// Each row its filter byte (0) and its bytes: what a PNG reader inflates.
std::vector<std::uint8_t> filtered(const std::vector<std::uint8_t>& bytes, std::size_t rowBytes) {
    std::vector<std::uint8_t> out;
    // The size of `bytes` must be a multiple of `rowBytes`, or the last slice would run past the
    // end.
    for (std::size_t at = 0; at < bytes.size(); at += rowBytes) {
        out.push_back(0);
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + rowBytes));
    }
    return out;
}

TEST(PngDeflate, EveryPictureInflatesBackToItsRowsWithZlib) {
    struct Case {
        const char* label;
        RowMaker rows;
        std::size_t rowBytes, rowCount, pixelBytes;
    };
    // The two last cases cross limits of the format. An Adler-32 sum in 32 bits must be reduced at
    // least every 5552 bytes, and these rows have 7000. Rows of 40000 bytes lie beyond the 32768
    // bytes a match can reach back, so copying from the row above is impossible.
    const Case cases[] = {
        {"a 4-bit screen", screenLike, 320, 350, 1},
        {"an RGB picture", screenLike, 1920, 40, 3},
        {"noise, nothing to match", noise, 320, 60, 1},
        {"one colour", blank, 320, 350, 1},
        {"one byte a row", screenLike, 1, 50, 1},
        {"one row", screenLike, 640, 1, 1},
        {"rows longer than the Adler-32 sums hold unreduced", noise, 7000, 5, 3},
        {"rows farther apart than a match reaches", screenLike, 40000, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<std::uint8_t> bytes = c.rows(c.rowBytes, c.rowCount);
        PngRowDeflater deflater(c.rowBytes, c.pixelBytes);
        for (std::size_t y = 0; y < c.rowCount; ++y) {
            // The buffer takes the raw row alone; the filter byte is not part of `rowBytes`.
            std::memcpy(deflater.nextRow(), bytes.data() + y * c.rowBytes, c.rowBytes);
            deflater.addRow();
        }
        const std::vector<std::uint8_t> stream = deflater.finish();
        const std::vector<std::uint8_t> expected = filtered(bytes, c.rowBytes);
        // The 16 spare bytes let a slightly too long stream inflate, so it shows up as a
        // difference in content instead of a bare buffer error.
        std::vector<std::uint8_t> inflated(expected.size() + 16);
        // Holds the room available on the way in and the inflated length on the way out.
        uLongf size = inflated.size();
        // uncompress checks the zlib header and the Adler-32 sum as well as the codes.
        ASSERT_EQ(uncompress(inflated.data(), &size, stream.data(), stream.size()), Z_OK);
        inflated.resize(size);
        EXPECT_EQ(inflated, expected);
    }
}

TEST(PngDeflate, AScreenOfRunsAndRepeatedRowsShrinksTenfold) {
    const std::vector<std::uint8_t> bytes = screenLike(320, 350);
    PngRowDeflater deflater(320, 1);
    for (std::size_t y = 0; y < 350; ++y) {
        std::memcpy(deflater.nextRow(), bytes.data() + y * 320, 320);
        deflater.addRow();
    }
    // The rows are 320 * 350 = 112000 bytes, so the stream must stay below 11200.
    EXPECT_LT(deflater.finish().size(), bytes.size() / 10);
}

}  // namespace
}  // namespace vsl
