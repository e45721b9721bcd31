// Graphics mode as an image for terminals that draw PNG pictures: the kitty graphics
// protocol (kitty, WezTerm, Ghostty, Konsole) and iTerm2's inline images (iTerm2,
// WezTerm). Each picture is the frame through the palette, scaled to the pixels it is
// shown at and sent as a PNG file in base64. Pure text building, so every escape is
// tested against the protocols' texts without a terminal.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "frontends/terminal/terminal_sixel.h"
#include "shared/services/display.h"

namespace vsl {

// How a terminal is asked for pictures, best first; Cells: none, the picture is drawn
// with characters.
enum class ImageProtocol { Kitty, Iterm, Sixel, Cells };

// RFC 4648 base64, with padding.
std::string base64(std::span<const std::uint8_t> bytes);

// The frame through the palette at `size`, as the bytes of a PNG file.
std::string framePng(const Display& display, PixelSize size);

// The kitty question whether it draws pictures: a 1 x 1 picture to be checked and not
// kept, answered with "Esc _ G i=31 ; OK Esc \" by a terminal that does.
inline constexpr char kKittyQuery[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";

// A kitty command that shows `png` at the cursor as image 1 (replacing the one shown
// before, so a new picture never piles up over the old), the cursor left where it was:
// the base64 text in chunks of 4096 bytes, each in its own escape, "m=1" on all but the
// last.
std::string kittyImage(std::string_view png);

// An iTerm2 inline image of `png`, shown at exactly `size` pixels.
std::string itermImage(std::string_view png, PixelSize size);

// An escape wrapped for tmux to pass to the terminal outside it (tmux 3.3 and later,
// with allow-passthrough on): each Esc inside doubled.
std::string tmuxPassthrough(std::string_view escape);

// Whether the environment names a terminal that draws iTerm2's inline images (also
// when tmux or ssh stand between, which keep LC_TERMINAL).
bool environmentOffersItermImages(std::string_view termProgram, std::string_view lcTerminal);

}  // namespace vsl
