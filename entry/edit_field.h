// editField: the one input routine of the data entry program. Typing replaces the
// field's value as a whole; Enter on an untouched field keeps the old value; "+" or
// backspacing to empty cancel what was typed; Esc keeps what was typed and tells the
// caller to leave.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "entry/screen_text.h"
#include "shared/services/machine.h"

namespace vsl::entry {

// The navigation key a field was left with (0: Enter, or an extended key that is none
// of these).
enum DirectionKey : int {
    kNoDirection = 0,
    kUp = 1,
    kDown = 2,
    kLeft = 3,
    kRight = 4,
    kHome = 5,
    kEnd = 6,
    kPageUp = 7,
    kPageDown = 8,
};

struct FieldEdit {
    int row = 1;
    int column = 1;
    int width = 1;
    std::string text;                     // the field's value: in, and out when something was typed
    bool escaped = false;                 // out: the field was left with Esc
    int directionKey = kNoDirection;      // out
    std::optional<MouseEvent> clicked{};  // out: the field was left by this click (see ClickTaker)
};

// Whether a mouse press ends the edit (a click on another cell of a grid); empty: the
// editor takes no mouse.
using ClickTaker = std::function<bool(const MouseEvent& press)>;

// What a function key's handler wants from the editor that was waiting.
enum class KeyEventOutcome {
    Resume,   // go on waiting with what was typed, the cursor where it was
    Restart,  // the handler redrew the field the editor works on (it may have moved it
              // and changed its value in the FieldEdit): what was typed is dropped
    Leave,    // the prompt is over: the editor returns at once, changing nothing
};

// Serves an armed function key (1-10) pressed while the editor waits.
using FunctionKeyHandler = std::function<KeyEventOutcome(int functionKey, FieldEdit& field)>;

enum class EditEnd {
    Finished,  // Enter, Esc or a navigation key: see escaped and directionKey
    Left,      // a handler answered Leave
};

// Edits the field at (row, column), `width` characters, whose value the caller has
// already drawn in the highlight colours. `changed` is only ever set, when the field is
// left with something typed. An armed function key goes to the handler; without one it
// is held (nothing happens). A function key that is not armed ends the edit like Enter.
EditEnd editField(Machine& machine, FieldEdit& field, bool& changed, TextColours highlight,
                  const FunctionKeyHandler& handler = {}, const ClickTaker& takesClick = {});

// A key typed into a field: "-" or a character code from 46 to 123.
bool isFieldCharacter(std::uint8_t code);

}  // namespace vsl::entry
