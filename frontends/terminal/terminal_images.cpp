/*
 * Builds the escape sequences that show the display's frame as a picture. framePng samples the
 * frame into palette indices and packs them as a PNG; kittyImage or itermImage puts those bytes,
 * as base64, into its protocol's escape, and tmuxPassthrough can wrap the result. The functions
 * share no state and return their bytes instead of writing them.
 */
#include "frontends/terminal/terminal_images.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frontends/terminal/frame_sampling.h"
#include "shared/services/png_file.h"

namespace vsl {
namespace {

constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The protocol's largest chunk of base64 text in one escape.
constexpr std::size_t kKittyChunk = 4096;

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string base64(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups of four digits: 4 bytes make 2 groups, so 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int shift : {18, 12, 6, 0}) out += kBase64Digits[(group >> shift) & 63];
    }
    const std::size_t left = bytes.size() - i;
    // One byte left gives two digits and "==" ("M", 0x4D, becomes "TQ=="); two give three digits
    // and one "=".
    if (left > 0) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (left == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
        out += kBase64Digits[(group >> 18) & 63];
        out += kBase64Digits[(group >> 12) & 63];
        out += left == 2 ? kBase64Digits[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string framePng(const Display& display, PixelSize size) {
    // Also keeps a negative size from turning into a huge allocation in the casts below.
    if (size.width < 1 || size.height < 1) return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    std::vector<Span> columns(static_cast<std::size_t>(size.width));
    // The column spans are the same for every row, so they are worked out once.
    for (int x = 0; x < size.width; ++x) columns[static_cast<std::size_t>(x)] = spanOf(x, size.width, kScreenWidth);
    std::size_t at = 0;
    for (int y = 0; y < size.height; ++y) {
        const Span ys = spanOf(y, size.height, kScreenHeight);
        for (const Span& xs : columns) pixels[at++] = mainColour(display.frame(), xs, ys);
    }
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) colours[static_cast<std::size_t>(i)] = colourRgb(display.paletteEntry(i));
    const std::vector<std::uint8_t> png = indexedPngBytes(pixels, size.width, size.height, colours);
    return std::string(png.begin(), png.end());
}

std::string kittyImage(std::string_view png) {
    const std::string text = base64(bytesOf(png));
    std::string out;
    std::size_t at = 0;
    // Runs at least once, so an empty `png` still gives one complete escape with "m=0". 10000
    // characters go out as 4096, 4096 and 1808.
    do {
        const std::size_t length = std::min(kKittyChunk, text.size() - at);
        const bool more = at + length < text.size();
        out += "\x1b_G";
        // Only the first chunk carries the picture's settings. "q=2" silences the terminal's
        // replies, which would otherwise arrive among the keys.
        if (at == 0) out += "a=T,f=100,i=1,p=1,q=2,C=1,";
        out += more ? "m=1;" : "m=0;";
        out.append(text, at, length);
        out += "\x1b\\";
        at += length;
    } while (at < text.size());
    return out;
}

std::string itermImage(std::string_view png, PixelSize size) {
    // "size" counts the PNG's bytes before base64; "preserveAspectRatio=0" lets the picture
    // stretch to both measures.
    return "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) + ";width=" + std::to_string(size.width) +
           "px;height=" + std::to_string(size.height) + "px;preserveAspectRatio=0:" + base64(bytesOf(png)) + "\x07";
}

std::string tmuxPassthrough(std::string_view escape) {
    std::string out = "\x1bPtmux;";
    for (char c : escape) {
        if (c == '\x1b') out += '\x1b';
        out += c;
    }
    out += "\x1b\\";
    return out;
}

bool environmentOffersItermImages(std::string_view termProgram, std::string_view lcTerminal) {
    return termProgram == "iTerm.app" || termProgram == "WezTerm" || lcTerminal == "iTerm2" || lcTerminal == "WezTerm";
}

}  // namespace vsl
