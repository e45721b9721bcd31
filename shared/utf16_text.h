// Text in UTF-16, as a spreadsheet's "Unicode text" export writes it, turned into UTF-8
// piece by piece: a piece may end inside a character, which the next one completes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vsl {

enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

// The encoding a text's first bytes name with a byte order mark, and the mark's length
// (the UTF-8 mark too); UTF-8 without a mark.
struct ByteOrderMark {
    TextEncoding encoding = TextEncoding::Utf8;
    std::size_t length = 0;
};
ByteOrderMark byteOrderMark(std::string_view start);

class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}
    // The UTF-8 of `bytes` appended to `out`; a character cut at the end waits for the
    // next piece. A lone surrogate becomes U+FFFD.
    void decode(std::string_view bytes, std::string& out);
    // The end of the text: a half character left becomes U+FFFD.
    void finish(std::string& out);

private:
    bool bigEndian_;
    int pendingByte_ = -1;             // the first byte of a code unit cut in two
    std::uint32_t highSurrogate_ = 0;  // waiting for its low half
};

}  // namespace vsl
