// The compressed image data of a PNG file: a zlib stream of the picture's rows, each
// behind its filter byte (0, no filter). Screens are long runs of one colour and rows
// that repeat the row above, so the only matches looked for are one pixel back (a run)
// and one row back; they are coded with deflate's fixed codes, which need no tables in
// the stream and no pass over the data to build them. Any inflater reads the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vsl {

class PngRowDeflater {
public:
    // Rows of `rowBytes` bytes (without the filter byte), pixels of `pixelBytes` bytes
    // (1 for palette images of 8 bits or fewer).
    PngRowDeflater(std::size_t rowBytes, std::size_t pixelBytes);

    // The buffer the next row is written into, `rowBytes` long; `addRow` compresses it.
    std::uint8_t* nextRow() { return window_.data() + stride_ + 1; }
    void addRow();

    // The whole zlib stream: header, one final fixed-code block, the Adler-32 check.
    std::vector<std::uint8_t> finish();

    // A code ready to write: its bits in stream order, and how many.
    struct Code {
        std::uint32_t bits = 0;
        unsigned count = 0;
    };

private:
    void putBits(std::uint64_t bits, unsigned count);
    void putLiteral(std::uint8_t byte);
    void putMatch(std::size_t length, Code distance);
    void addToAdler(const std::uint8_t* bytes, std::size_t count);

    std::size_t stride_;  // a row and its filter byte
    std::size_t pixelBytes_;
    // The only two distances a match has, coded once.
    Code pixelBack_;
    Code rowBack_;
    bool firstRow_ = true;
    // The previous row and the current one, each behind its filter byte, so both
    // distances reach back into bytes already in the stream.
    std::vector<std::uint8_t> window_;
    // The stream so far: its first `outSize_` bytes, the rest room to write into.
    std::vector<std::uint8_t> out_;
    std::size_t outSize_ = 0;
    std::uint64_t bitBuffer_ = 0;
    unsigned bitCount_ = 0;
    std::uint32_t adlerA_ = 1;
    std::uint32_t adlerB_ = 0;
};

}  // namespace vsl
