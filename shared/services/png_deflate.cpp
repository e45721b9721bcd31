#include "shared/services/png_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vsl {
namespace {

constexpr std::size_t kShortestMatch = 3;
constexpr std::size_t kLongestMatch = 258;
constexpr std::size_t kFarthestDistance = 32768;
constexpr unsigned kEndOfBlock = 256;

// Deflate writes Huffman codes from their first bit on, into a stream read from each
// byte's lowest bit: a code goes out reversed.
constexpr std::uint32_t reversed(std::uint32_t code, unsigned bits) {
    std::uint32_t result = 0;
    for (unsigned i = 0; i < bits; ++i) result |= ((code >> i) & 1u) << (bits - 1 - i);
    return result;
}

// Ready to write: reversed code, then any extra bits.
using Code = PngRowDeflater::Code;

// The fixed literal/length code of a symbol 0-287.
constexpr Code fixedSymbol(unsigned symbol) {
    if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {reversed(symbol - 256, 7), 7};
    return {reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr std::array<Code, 256> kLiterals = [] {
    std::array<Code, 256> codes{};
    for (unsigned byte = 0; byte < 256; ++byte) codes[byte] = fixedSymbol(byte);
    return codes;
}();

// Length symbols 257-285: the shortest length of each, and its count of extra bits.
constexpr std::array<unsigned, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<unsigned, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// Every match length's symbol and extra bits, looked up rather than searched for.
constexpr std::array<Code, kLongestMatch + 1> kLengths = [] {
    std::array<Code, kLongestMatch + 1> codes{};
    unsigned symbol = 0;
    for (unsigned length = kShortestMatch; length <= kLongestMatch; ++length) {
        while (symbol + 1 < kLengthBase.size() && kLengthBase[symbol + 1] <= length) ++symbol;
        const Code code = fixedSymbol(257 + symbol);
        codes[length] = {code.bits | (length - kLengthBase[symbol]) << code.count, code.count + kLengthExtra[symbol]};
    }
    return codes;
}();

// A distance's five-bit code and extra bits.
Code distanceCode(std::size_t distance) {
    assert(distance >= 1 && distance <= kFarthestDistance);
    const auto d = static_cast<std::uint32_t>(distance - 1);
    if (d < 4) return {reversed(d, 5), 5};
    // Codes come in pairs per power of two: the top two bits of d choose the code.
    const unsigned top = static_cast<unsigned>(std::bit_width(d)) - 1;
    const unsigned extra = top - 1;
    const std::uint32_t symbol = 2 * top + ((d >> extra) & 1u);
    return {reversed(symbol, 5) | (d & ((1u << extra) - 1)) << 5, 5 + extra};
}

// The three bytes at `p` (a fourth read and dropped): equal for two places when a
// match of the shortest length starts there.
std::uint32_t firstThree(const std::uint8_t* p) {
    std::uint32_t word = 0;
    std::memcpy(&word, p, 4);
    return std::endian::native == std::endian::little ? word & 0xFFFFFFu : word >> 8;
}

// How many of the next `limit` bytes at `here` equal those at `back`: sixteen at a time
// with SSE2, then eight.
std::size_t matchLength(const std::uint8_t* here, const std::uint8_t* back, std::size_t limit) {
    std::size_t n = 0;
#if defined(__SSE2__)
    while (n + 16 <= limit) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here + n));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(back + n));
        const auto differ = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) ^ 0xFFFFu;
        if (differ != 0) return n + static_cast<std::size_t>(std::countr_zero(differ));
        n += 16;
    }
#endif
    while (n + 8 <= limit) {
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, here + n, 8);
        std::memcpy(&b, back + n, 8);
        if (a != b) return n + static_cast<std::size_t>(std::countr_zero(a ^ b)) / 8;
        n += 8;
    }
    while (n < limit && here[n] == back[n]) ++n;
    return n;
}

}  // namespace

PngRowDeflater::PngRowDeflater(std::size_t rowBytes, std::size_t pixelBytes)
    : stride_(rowBytes + 1),
      pixelBytes_(std::max<std::size_t>(pixelBytes, 1)),
      pixelBack_(distanceCode(pixelBytes_)),
      rowBack_(stride_ <= kFarthestDistance ? distanceCode(stride_) : Code{}),
      window_(2 * stride_ + 4),
      out_(stride_ * 8 + 64) {
    out_[outSize_++] = 0x78;  // deflate, 32 KiB window
    out_[outSize_++] = 0x01;  // no dictionary, header check bits
    putBits(0b011, 3);        // the last block, fixed codes
}

void PngRowDeflater::putBits(std::uint64_t bits, unsigned count) {
    bitBuffer_ |= bits << bitCount_;
    bitCount_ += count;
    if (bitCount_ >= 32) {
        if (outSize_ + 4 > out_.size()) out_.resize(2 * out_.size());  // rarely: the room doubles
        std::uint8_t* const at = out_.data() + outSize_;
        for (std::size_t i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bitBuffer_ >> (8 * i));
        outSize_ += 4;
        bitBuffer_ >>= 32;
        bitCount_ -= 32;
    }
}

void PngRowDeflater::putLiteral(std::uint8_t byte) { putBits(kLiterals[byte].bits, kLiterals[byte].count); }

void PngRowDeflater::putMatch(std::size_t length, Code distance) {
    const Code size = kLengths[length];
    putBits(size.bits | std::uint64_t{distance.bits} << size.count, size.count + distance.count);
}

void PngRowDeflater::addRow() {
    std::uint8_t* const window = window_.data();
    window[stride_] = 0;  // no filter
    const std::size_t end = 2 * stride_;
    // The first row has nothing before it in the stream; later ones reach into the last.
    const std::size_t earliest = firstRow_ ? stride_ : 0;
    const bool rowMatches = !firstRow_ && stride_ <= kFarthestDistance;
    std::size_t at = stride_;
    while (at < end) {
        const std::size_t limit = std::min(kLongestMatch, end - at);
        std::size_t length = 0;
        Code distance;
        // Most places start no match: three bytes compared at once tell, before counting.
        const std::uint32_t here = firstThree(window + at);
        if (limit >= kShortestMatch && at - earliest >= pixelBytes_ && firstThree(window + at - pixelBytes_) == here) {
            length = matchLength(window + at, window + at - pixelBytes_, limit);
            distance = pixelBack_;
        }
        if (rowMatches && limit >= kShortestMatch && length < limit && firstThree(window + at - stride_) == here) {
            const std::size_t up = matchLength(window + at, window + at - stride_, limit);
            if (up > length) {
                length = up;
                distance = rowBack_;
            }
        }
        if (length >= kShortestMatch) {
            putMatch(length, distance);
            at += length;
        } else {
            putLiteral(window[at]);
            ++at;
        }
    }
    addToAdler(window + stride_, stride_);
    std::memcpy(window, window + stride_, stride_);
    firstRow_ = false;
}

void PngRowDeflater::addToAdler(const std::uint8_t* bytes, std::size_t count) {
    // Up to 5,552 bytes cannot overflow the sums before they are reduced; longer runs are
    // taken in pieces. Within a piece, blocks of 16 bytes: a block adds 16 times the sum
    // so far, its bytes weighted 16 down to 1, to the second sum, and its bytes to the
    // first; that is what the byte-by-byte sums add, without a chain from byte to byte.
    constexpr std::size_t kLongestUnreduced = 5552;
    constexpr std::size_t kBlock = 16;
    constexpr std::uint32_t kModulus = 65521;
    while (count > 0) {
        const std::size_t piece = std::min(count, kLongestUnreduced);
        std::uint32_t a = adlerA_, b = adlerB_;
        std::size_t i = 0;
#if defined(__SSE2__)
        // Sixteen bytes a step: their sum by sum-of-differences from zero, their weighted
        // sum by multiply-adds of 16-bit halves, and the first sum at each block's start
        // (less the piece's own start) summed alongside.
        const __m128i zero = _mm_setzero_si128();
        const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
        const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
        __m128i sums = zero, sumsBefore = zero, weighted = zero;
        std::uint32_t blocks = 0;
        for (; i + kBlock <= piece; i += kBlock) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            sumsBefore = _mm_add_epi64(sumsBefore, sums);
            sums = _mm_add_epi64(sums, _mm_sad_epu8(block, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(block, zero), firstWeights));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(block, zero), lastWeights));
            ++blocks;
        }
        std::uint64_t sum[2], before[2];
        std::uint32_t weights[4];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sum), sums);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(before), sumsBefore);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(weights), weighted);
        b += static_cast<std::uint32_t>(kBlock) * (blocks * a + static_cast<std::uint32_t>(before[0] + before[1])) +
             weights[0] + weights[1] + weights[2] + weights[3];
        a += static_cast<std::uint32_t>(sum[0] + sum[1]);
#else
        for (; i + kBlock <= piece; i += kBlock) {
            std::uint32_t sum = 0, weighted = 0;
            for (std::size_t j = 0; j < kBlock; ++j) {
                sum += bytes[i + j];
                weighted += static_cast<std::uint32_t>(kBlock - j) * bytes[i + j];
            }
            b += static_cast<std::uint32_t>(kBlock) * a + weighted;
            a += sum;
        }
#endif
        for (; i < piece; ++i) {
            a += bytes[i];
            b += a;
        }
        adlerA_ = a % kModulus;
        adlerB_ = b % kModulus;
        bytes += piece;
        count -= piece;
    }
}

std::vector<std::uint8_t> PngRowDeflater::finish() {
    putBits(fixedSymbol(kEndOfBlock).bits, fixedSymbol(kEndOfBlock).count);
    out_.resize(outSize_);
    while (bitCount_ > 0) {
        out_.push_back(static_cast<std::uint8_t>(bitBuffer_));
        bitBuffer_ >>= 8;
        bitCount_ = bitCount_ >= 8 ? bitCount_ - 8 : 0;
    }
    const std::uint32_t adler = adlerB_ << 16 | adlerA_;
    for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<std::uint8_t>(adler >> shift));
    return std::move(out_);
}

}  // namespace vsl
