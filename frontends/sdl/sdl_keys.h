// Keys of a modern keyboard as the PC's keys. Printable characters arrive as typed text
// (so Shift and the keyboard layout work as the person expects: keysOfTypedText);
// everything else comes from the key-down event. Pure functions, so the whole table is tested without a window.
#pragma once

#include <SDL_keyboard.h>

#include <optional>

#include "shared/services/keys.h"

namespace vsl {

struct KeyDownTranslation {
    std::optional<Key> key;     // nothing: the key types text, or means nothing to a PC
    bool suppressText = false;  // drop the text event this key-down may bring (Alt + key)
};

// One key-down: `keycode` as the layout names the key, `modifiers` held with it.
KeyDownTranslation translateKeyDown(SDL_Keycode keycode, Uint16 modifiers);

}  // namespace vsl
