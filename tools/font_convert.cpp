// Converts console fonts (uncompressed PSF1 or PSF2 with a Unicode table) into the
// display's two code page 437 fonts, written as shared/services/font_data.cpp.
//
//   font_convert OUT.cpp --8x14 FONT.psf [MORE.psf ...] --8x8 FONT.psf [MORE.psf ...]
//
// Each code page 437 character takes the glyph of its Unicode code point from the
// first font of its size that has it; later fonts only fill gaps, and a few signs
// no VGA-shaped font carries are drawn here by hand. Codes 0 and 32 are blank. Characters found in no font are listed and the program fails, so a
// font with holes never reaches the build.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shared/services/cp437.h"

namespace {

struct ConsoleFont {
    int width = 0;
    int height = 0;
    std::vector<std::vector<std::uint8_t>> glyphs;  // one row of bytes per pixel row
    std::map<char32_t, std::size_t> glyphOf;        // Unicode code point -> glyph
    std::string name;
};

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Decodes one UTF-8 sequence of a PSF2 table; false on a malformed one.
bool nextUtf8(const std::vector<std::uint8_t>& b, std::size_t& at, std::size_t end, char32_t& out) {
    const std::uint8_t lead = b[at];
    int extra = 0;
    if (lead < 0x80) {
        out = lead;
        extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
        out = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        out = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        out = lead & 0x07;
        extra = 3;
    } else return false;
    if (at + 1 + static_cast<std::size_t>(extra) > end) return false;
    for (int i = 1; i <= extra; ++i) out = (out << 6) | (b[at + static_cast<std::size_t>(i)] & 0x3F);
    at += 1 + static_cast<std::size_t>(extra);
    return true;
}

std::optional<ConsoleFont> readFont(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return std::nullopt;
    }
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ConsoleFont font;
    font.name = path;
    std::size_t glyphCount = 0, glyphBytes = 0, offset = 0;
    bool hasTable = false, psf2 = false;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        glyphCount = (b[2] & 0x01) ? 512 : 256;
        hasTable = (b[2] & 0x02) != 0;
        glyphBytes = b[3];
        font.width = 8;
        font.height = b[3];
        offset = 4;
    } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572u) {
        psf2 = true;
        offset = le32(b, 8);
        hasTable = (le32(b, 12) & 1) != 0;
        glyphCount = le32(b, 16);
        glyphBytes = le32(b, 20);
        font.height = static_cast<int>(le32(b, 24));
        font.width = static_cast<int>(le32(b, 28));
    } else {
        error = path + ": not a PSF font (is it still compressed?)";
        return std::nullopt;
    }
    if (font.width != 8 || font.height <= 0 || glyphBytes != static_cast<std::size_t>(font.height) ||
        offset + glyphCount * glyphBytes > b.size()) {
        error = path + ": only complete fonts 8 pixels wide are supported";
        return std::nullopt;
    }
    if (!hasTable) {
        error = path + ": the font has no Unicode table";
        return std::nullopt;
    }
    for (std::size_t g = 0; g < glyphCount; ++g) {
        auto first = b.begin() + static_cast<std::ptrdiff_t>(offset + g * glyphBytes);
        font.glyphs.emplace_back(first, first + static_cast<std::ptrdiff_t>(glyphBytes));
    }
    std::size_t at = offset + glyphCount * glyphBytes;
    for (std::size_t g = 0; g < glyphCount && at < b.size(); ++g) {
        // Single code points come before the first sequence marker; sequences are skipped.
        bool inSequence = false;
        if (!psf2) {
            while (at + 1 < b.size()) {
                const auto v = static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
                at += 2;
                if (v == 0xFFFF) break;
                if (v == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
                if (!inSequence) font.glyphOf.emplace(v, g);
            }
        } else {
            while (at < b.size()) {
                if (b[at] == 0xFF) {
                    ++at;
                    break;
                }
                if (b[at] == 0xFE) {
                    ++at;
                    inSequence = true;
                    continue;
                }
                char32_t cp = 0;
                if (!nextUtf8(b, at, b.size(), cp)) {
                    error = path + ": bad Unicode table";
                    return std::nullopt;
                }
                if (!inSequence) font.glyphOf.emplace(cp, g);
            }
        }
    }
    return font;
}

// Some fonts give the pointing triangles under their other code points.
char32_t alternateOf(char32_t cp) {
    switch (cp) {
        case U'\u25BA': return U'\u25B6';
        case U'\u25C4': return U'\u25C0';
        default: return 0;
    }
}

// Our own drawings of the few signs no packaged VGA-shaped font draws right, in both
// sizes. A drawing here is used whenever no font has a glyph of its own for the sign;
// those listed in `kDrawingsFirst` replace what the fonts claim to have.
std::optional<std::vector<std::uint8_t>> ownDrawing(int code, int height) {
    if (height == 8) {
        switch (code) {
            case 158: return std::vector<std::uint8_t>{0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7};  // peseta
            case 169: return std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00};  // reversed not
            case 236: return std::vector<std::uint8_t>{0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00};  // infinity
            case 239: return std::vector<std::uint8_t>{0x00, 0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00};  // intersection
            case 240:
                return std::vector<std::uint8_t>{0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00};  // identical to
            // The packaged 8 x 8 faces show these Greek letters with other characters' glyphs.
            case 227: return std::vector<std::uint8_t>{0x00, 0xFE, 0x6C, 0x6C, 0x6C, 0x6C, 0x6C, 0x00};  // pi
            case 228: return std::vector<std::uint8_t>{0xFE, 0xC6, 0x60, 0x30, 0x60, 0xC6, 0xFE, 0x00};  // Sigma
            case 229: return std::vector<std::uint8_t>{0x00, 0x00, 0x7E, 0xD8, 0xD8, 0xD8, 0x70, 0x00};  // sigma
            case 231: return std::vector<std::uint8_t>{0x00, 0x76, 0xDC, 0x18, 0x18, 0x18, 0x18, 0x00};  // tau
            case 232: return std::vector<std::uint8_t>{0xFC, 0x30, 0x78, 0xCC, 0xCC, 0x78, 0x30, 0xFC};  // Phi
            case 233: return std::vector<std::uint8_t>{0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0x6C, 0x38, 0x00};  // Theta
            case 235: return std::vector<std::uint8_t>{0x1C, 0x30, 0x18, 0x7C, 0xCC, 0xCC, 0x78, 0x00};  // delta
            case 238: return std::vector<std::uint8_t>{0x1C, 0x30, 0x60, 0x7C, 0x60, 0x30, 0x1C, 0x00};  // epsilon
            case 224: return std::vector<std::uint8_t>{0x00, 0x00, 0x76, 0xDC, 0xC8, 0xDC, 0x76, 0x00};  // alpha
            case 226: return std::vector<std::uint8_t>{0xFE, 0xC6, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x00};  // Gamma
            case 234: return std::vector<std::uint8_t>{0x38, 0x6C, 0xC6, 0xC6, 0x6C, 0x6C, 0xEE, 0x00};  // Omega
            case 237: return std::vector<std::uint8_t>{0x06, 0x0C, 0x7E, 0xDB, 0xDB, 0x7E, 0x60, 0xC0};  // phi
            default: return std::nullopt;
        }
    }
    if (height == 14) {
        switch (code) {
            case 158:
                return std::vector<std::uint8_t>{0x00, 0x00, 0xF8, 0xCC, 0xCC, 0xF8, 0xC4,
                                                 0xCC, 0xDE, 0xCC, 0xCC, 0xC6, 0x00, 0x00};
            case 169:
                return std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x00, 0x00, 0xFE, 0xC0,
                                                 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00, 0x00};
            case 236:
                return std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x00, 0x00, 0x7E, 0xDB,
                                                 0xDB, 0x7E, 0x00, 0x00, 0x00, 0x00, 0x00};
            case 239:
                return std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x7C, 0xC6, 0xC6, 0xC6,
                                                 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00};
            case 240:
                return std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x00, 0xFE, 0x00, 0x00,
                                                 0xFE, 0x00, 0x00, 0xFE, 0x00, 0x00, 0x00};
            // The 8 x 14 faces list the superscript n under a copyright sign.
            case 252:
                return std::vector<std::uint8_t>{0x00, 0xD8, 0x6C, 0x6C, 0x6C, 0x6C, 0x00,
                                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
            default: return std::nullopt;
        }
    }
    return std::nullopt;
}

struct Drawn {
    int code, height;
};
// The 8 x 8 Greek letters the fonts list but draw as other signs, and the 8 x 14
// superscript n they draw as a copyright sign.
constexpr Drawn kDrawingsFirst[] = {{224, 8}, {226, 8}, {227, 8}, {228, 8}, {229, 8}, {231, 8}, {232, 8},
                                    {233, 8}, {234, 8}, {235, 8}, {237, 8}, {238, 8}, {252, 14}};

bool drawingFirst(int code, int height) {
    for (const Drawn& d : kDrawingsFirst)
        if (d.code == code && d.height == height) return true;
    return false;
}

// The glyph a font shows for a code page 437 character, if it has one.
std::optional<std::size_t> glyphFor(const ConsoleFont& font, char32_t cp) {
    auto it = font.glyphOf.find(cp);
    if (it == font.glyphOf.end() && alternateOf(cp) != 0) it = font.glyphOf.find(alternateOf(cp));
    if (it == font.glyphOf.end()) return std::nullopt;
    return it->second;
}

// Fonts that lack a character often list it under a look-alike's glyph (double box
// lines drawn single, the arrow for the triangle, one Greek letter for another). A
// glyph that looks exactly like another code page 437 character's is suspect: it is
// taken only when no font has one of the character's own. Strictest first:
enum class Strictness {
    OwnLook,   // no other character of the font looks the same
    OwnGlyph,  // no other character of the font is listed under the same glyph
    Any,
};

bool acceptable(const ConsoleFont& font, std::size_t glyph, int code, Strictness strictness) {
    if (strictness == Strictness::Any) return true;
    for (int other = 1; other < 255; ++other) {
        if (other == code || other == 32) continue;
        auto g = glyphFor(font, vsl::cp437ToUnicode(static_cast<std::uint8_t>(other)));
        if (!g) continue;
        if (*g == glyph) return false;
        if (strictness == Strictness::OwnLook && font.glyphs[*g] == font.glyphs[glyph]) return false;
    }
    return true;
}

bool blankGlyph(const std::vector<std::uint8_t>& rows) {
    for (auto r : rows)
        if (r) return false;
    return true;
}

// Fills the glyphs of one size; returns the codes no font had.
std::vector<int> collect(const std::vector<ConsoleFont>& fonts, int height, std::vector<std::vector<std::uint8_t>>& out,
                         std::vector<std::string>& notes) {
    std::vector<int> missing;
    out.assign(256, std::vector<std::uint8_t>(static_cast<std::size_t>(height), 0));
    for (int code = 0; code < 256; ++code) {
        if (code == 0 || code == 32) continue;  // blank in every font
        const char32_t cp = vsl::cp437ToUnicode(static_cast<std::uint8_t>(code));
        bool found = false;
        auto useDrawing = [&] {
            if (auto own = ownDrawing(code, height)) {
                out[static_cast<std::size_t>(code)] = *own;
                found = true;
                notes.push_back("code " + std::to_string(code) + " drawn by hand (8x" + std::to_string(height) + ")");
            }
        };
        if (drawingFirst(code, height)) useDrawing();
        // Glyphs of the character's own first, then our drawing, then a stand-in.
        for (Strictness strictness : {Strictness::OwnLook, Strictness::OwnGlyph, Strictness::Any}) {
            if (found) break;
            if (strictness == Strictness::Any) {
                useDrawing();
                if (found) break;
            }
            for (std::size_t f = 0; f < fonts.size() && !found; ++f) {
                auto glyph = glyphFor(fonts[f], cp);
                if (!glyph || !acceptable(fonts[f], *glyph, code, strictness)) continue;
                if (code != 255 && blankGlyph(fonts[f].glyphs[*glyph])) continue;  // listed but never drawn
                out[static_cast<std::size_t>(code)] = fonts[f].glyphs[*glyph];
                found = true;
                if (f > 0 || strictness != Strictness::OwnLook)
                    notes.push_back("code " + std::to_string(code) + " taken from " + fonts[f].name +
                                    (strictness == Strictness::Any ? " (a shared stand-in glyph)" : ""));
            }
        }
        if (!found) missing.push_back(code);
    }
    return missing;
}

void writeTable(std::ostream& out, const char* name, int height, const std::vector<std::vector<std::uint8_t>>& glyphs) {
    out << "const std::array<Glyph"
        << "8x" << height << ", 256> " << name << " = {{\n";
    for (int code = 0; code < 256; ++code) {
        out << "    {{";
        for (int r = 0; r < height; ++r) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X",
                          glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(r)]);
            out << (r ? ", " : "") << hex;
        }
        out << "}},  // " << code << "\n";
    }
    out << "}};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: font_convert OUT.cpp --8x14 FONT.psf... --8x8 FONT.psf...\n";
        return 2;
    }
    const std::string outPath = argv[1];
    std::vector<ConsoleFont> fonts14, fonts8;
    std::vector<ConsoleFont>* target = nullptr;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--8x14") {
            target = &fonts14;
            continue;
        }
        if (arg == "--8x8") {
            target = &fonts8;
            continue;
        }
        if (!target) {
            std::cerr << "font_convert: say --8x14 or --8x8 before " << arg << "\n";
            return 2;
        }
        std::string error;
        auto font = readFont(arg, error);
        if (!font) {
            std::cerr << "font_convert: " << error << "\n";
            return 1;
        }
        const int wanted = target == &fonts14 ? 14 : 8;
        if (font->height != wanted) {
            std::cerr << "font_convert: " << arg << " is 8x" << font->height << ", wanted 8x" << wanted << "\n";
            return 1;
        }
        target->push_back(std::move(*font));
    }
    if (fonts14.empty() || fonts8.empty()) {
        std::cerr << "font_convert: both sizes are needed\n";
        return 2;
    }

    std::vector<std::vector<std::uint8_t>> glyphs14, glyphs8;
    std::vector<std::string> notes;
    auto missing14 = collect(fonts14, 14, glyphs14, notes);
    auto missing8 = collect(fonts8, 8, glyphs8, notes);
    for (const auto& n : notes) std::cerr << "font_convert: " << n << "\n";
    if (!missing14.empty() || !missing8.empty()) {
        for (int c : missing14) std::cerr << "font_convert: 8x14 lacks code " << c << "\n";
        for (int c : missing8) std::cerr << "font_convert: 8x8 lacks code " << c << "\n";
        return 1;
    }

    std::ostringstream text;
    text << "// Generated by tools/make-fonts.sh from Debian console fonts (see FONTS.md); do not edit.\n"
         << "#include \"shared/services/font_data.h\"\n\nnamespace vsl {\n\n";
    writeTable(text, "kFont8x14", 14, glyphs14);
    text << "\n";
    writeTable(text, "kFont8x8", 8, glyphs8);
    text << "\n}  // namespace vsl\n";

    // Written beside the target and renamed, so a failed run leaves the old file whole.
    const std::string temp = outPath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text.str();
        if (!out.flush()) {
            std::cerr << "font_convert: cannot write " << temp << "\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), outPath.c_str()) != 0) {
        std::cerr << "font_convert: cannot replace " << outPath << "\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
