/*
 * Recognises a byte order mark and turns UTF-16 into UTF-8. The decoder joins bytes into 16-bit
 * units and surrogate units into characters, carrying an odd byte or a waiting high surrogate from
 * one decode call to the next, so finish has to follow the last piece. It does not drop a mark:
 * the caller skips the length byteOrderMark reports, or U+FEFF lands in the output.
 */
#include "shared/utf16_text.h"

namespace vsl {

namespace {

// The shortest form for the code: U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr std::uint32_t kReplacement = 0xFFFD;

}  // namespace

ByteOrderMark byteOrderMark(std::string_view start) {
    if (start.starts_with("\xEF\xBB\xBF")) return {TextEncoding::Utf8, 3};
    if (start.starts_with("\xFF\xFE")) return {TextEncoding::Utf16LittleEndian, 2};
    if (start.starts_with("\xFE\xFF")) return {TextEncoding::Utf16BigEndian, 2};
    return {};
}

void Utf16Decoder::decode(std::string_view bytes, std::string& out) {
    // A two-byte unit becomes at most three UTF-8 bytes, hence 3/2; the 4 leaves room for a
    // character begun in the piece before.
    out.reserve(out.size() + bytes.size() * 3 / 2 + 4);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (pendingByte_ < 0) {
            pendingByte_ = byte;
            continue;
        }
        const std::uint32_t unit =
            bigEndian_ ? (static_cast<std::uint32_t>(pendingByte_) << 8 | byte)
                       : (static_cast<std::uint32_t>(byte) << 8 | static_cast<std::uint32_t>(pendingByte_));
        pendingByte_ = -1;
        if (highSurrogate_ != 0) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                appendUtf8(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00), out);
                highSurrogate_ = 0;
                continue;
            }
            // The high half had no partner. The current unit is still handled below, so D83D 0041
            // yields U+FFFD and then "A".
            appendUtf8(kReplacement, out);
            highSurrogate_ = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            appendUtf8(kReplacement, out);
        } else {
            appendUtf8(unit, out);
        }
    }
}

void Utf16Decoder::finish(std::string& out) {
    // One U+FFFD stands for the cut character even when both a high half and an odd byte are left.
    // Clearing both fields lets the decoder start on another text.
    if (highSurrogate_ != 0 || pendingByte_ >= 0) appendUtf8(kReplacement, out);
    highSurrogate_ = 0;
    pendingByte_ = -1;
}

}  // namespace vsl
