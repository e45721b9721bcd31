/*
 * Runs a one-field input loop on the text screen: each pass reads one key, then ends the edit,
 * hands control to a handler, or changes the typed text and redraws the field. Typed characters
 * gather in a local buffer beside a copy of the value shown on entry, and the caller's field text
 * is written only after the loop. The exit reason travels back in the field's flags, which are
 * reset at the start.
 */
#include "entry/edit_field.h"

#include <algorithm>

#include "entry/key_reader.h"

namespace vsl::entry {
namespace {

// An extended key outside this list gives kNoDirection, yet still ends the edit, so the caller
// sees it as Enter.
int directionOf(ScanCode scan) {
    switch (scan) {
        case ScanCode::Up: return kUp;
        case ScanCode::Down: return kDown;
        case ScanCode::Left: return kLeft;
        case ScanCode::Right: return kRight;
        case ScanCode::Home: return kHome;
        case ScanCode::End: return kEnd;
        case ScanCode::PgUp: return kPageUp;
        case ScanCode::PgDn: return kPageDown;
        default: return kNoDirection;
    }
}

}  // namespace

bool isFieldCharacter(std::uint8_t code) { return code == '-' || (code >= 46 && code <= 123); }

EditEnd editField(Machine& machine, FieldEdit& field, bool& changed, TextColours highlight,
                  const FunctionKeyHandler& handler, const ClickTaker& takesClick) {
    std::string typed;
    std::string entryValue = field.text;
    field.escaped = false;
    field.directionKey = kNoDirection;
    field.clicked.reset();
    // Read once: a handler that restarts the edit may move the field, but the width stays.
    const auto width = static_cast<std::size_t>(field.width);

    auto draw = [&](std::string_view text) {
        printWithinRowAt(machine, field.row, field.column, fitted(text, width), highlight);
    };
    auto cursorAfterTyped = [&] {
        // With width 10 at column 68, three characters put the cursor at 71; the tenth hides it,
        // as no cell is left.
        machine.locate(field.row, std::min(field.column + static_cast<int>(typed.size()), kTextColumns));
        machine.setCursorVisible(typed.size() < width);
    };

    machine.locate(field.row, field.column);
    machine.setCursorVisible(true);
    for (;;) {
        // Saved before the wait, because a handler may draw elsewhere and Resume must put the
        // cursor back.
        const bool cursorWasVisible = machine.display().cursorVisible();
        const int cursorRow = machine.cursorRow();
        const int cursorColumn = machine.cursorColumn();
        const Key key = [&] {
            std::optional<MouseWanted> mouse;
            if (takesClick) mouse.emplace(machine);
            return readKey(machine);
        }();
        if (key.isMouse()) {
            if (key.mouse.action != MouseAction::Press || !takesClick(key.mouse)) continue;
            machine.setCursorVisible(false);
            field.clicked = key.mouse;
            break;
        }

        if (key.functionKeyEvent) {
            const KeyEventOutcome outcome = handler ? handler(functionKeyNumber(key), field) : KeyEventOutcome::Resume;
            // Returns past the final store, so typed text is dropped and `changed` stays as it
            // was.
            if (outcome == KeyEventOutcome::Leave) return EditEnd::Left;
            if (outcome == KeyEventOutcome::Restart) {
                typed.clear();
                // Taken again, or "+" would redraw the value from before the handler ran.
                entryValue = field.text;
                machine.locate(field.row, field.column);
                machine.setCursorVisible(true);
            } else {
                machine.locate(cursorRow, cursorColumn);
                machine.setCursorVisible(cursorWasVisible);
            }
            continue;
        }

        machine.setCursorVisible(false);
        if (key.isExtended()) {
            field.directionKey = directionOf(key.scan);
            break;
        }
        const std::uint8_t code = key.character;
        if (code == kEnter) break;
        if (code == kEsc) {
            field.escaped = true;
            break;
        }
        if (code == kBackspace) {
            if (typed.empty()) {
                draw(entryValue);
            } else {
                typed.pop_back();
                draw(typed);
                cursorAfterTyped();
            }
            continue;
        }
        if (code == '+') {
            typed.clear();
            draw(entryValue);
            continue;
        }
        if (typed.size() >= width || !isFieldCharacter(code)) {
            machine.beep();  // refused: the user hears that the key did nothing
            continue;
        }
        typed += static_cast<char>(code);
        draw(typed);
        cursorAfterTyped();
    }

    machine.setCursorVisible(false);
    // Reached by Esc, clicks and navigation keys too, so they also keep typed text; retyping the
    // same value still sets `changed`.
    if (!typed.empty()) {
        field.text = typed;
        changed = true;
    }
    return EditEnd::Finished;
}

}  // namespace vsl::entry
