// The browser's key events as the PC's keys. The page hands each keydown over at once
// and takes the answer back before the browser acts on the key, so the keys that mean
// nothing to a PC (Ctrl+C, a lone Shift, F12 ...) stay the browser's. Plain C++, so the
// whole table is tested natively beside the window's.
#pragma once

#include <optional>
#include <string_view>

#include "shared/services/keys.h"

namespace vsl {

struct DomKeyDown {
    std::string_view code;  // the key's place on the keyboard ("KeyQ", "Numpad8"; may be empty)
    std::string_view key;   // what it types ("q", "é") or its name ("ArrowUp", "Dead")
    bool alt = false;
    bool control = false;
    bool meta = false;
};

// The PC key of one keydown, or nothing when it means nothing to a PC.
std::optional<Key> translateDomKeyDown(const DomKeyDown& event);

// The page queues keys as numbers: character + 256 * scan code; a mouse event as
// 2^24 + action * 2^20 + y * 2^10 + x, which no key reaches.
int packedKey(const Key& key);
Key unpackedKey(int packed);

// A pointer event on the canvas, at (x, y) of its shown size width x height (CSS
// pixels), as the packed mouse event at the screen pixel under it; -1 outside.
// `action`: the MouseAction's number.
int packedMouse(int action, double x, double y, double width, double height);

}  // namespace vsl
