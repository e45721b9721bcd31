/*
 * Runs a one-line text field on the screen, key by key, until Enter, Esc or an extended key ends
 * it. Typed characters collect in a buffer apart from the caller's text, which is replaced only on
 * leaving and only if the buffer holds something.
 */
#include "chart/core/line_entry_field.h"

#include "chart/core/messages.h"

namespace vsl::chart {

namespace {

// Blanks up to the field's width overwrite what a longer earlier value left behind.
void showPadded(Machine& machine, int row, int column, int width, const std::string& value) {
    machine.locate(row, column);
    std::string shown = value;
    if (static_cast<int>(shown.size()) < width) shown.append(static_cast<std::size_t>(width) - shown.size(), ' ');
    machine.print(shown);
}

int directionOf(ScanCode scan) {
    switch (scan) {
        case ScanCode::Up: return 1;
        case ScanCode::Down: return 2;
        case ScanCode::Left: return 3;
        case ScanCode::Right: return 4;
        case ScanCode::Home: return 5;
        case ScanCode::End: return 6;
        case ScanCode::PgUp: return 7;
        case ScanCode::PgDn: return 8;
        default: return 0;
    }
}

}  // namespace

LineEntry lineEntryField(Machine& machine, int row, int column, int width, std::string& text) {
    LineEntry entry;
    std::string buffer;
    // The cursor belongs after the typed characters, not after the padding, so it is placed again
    // after each redraw.
    auto placeCursor = [&] { machine.locate(row, column + static_cast<int>(buffer.size())); };
    placeCursor();
    machine.setCursorVisible(true);
    for (;;) {
        const Key key = waitForKey(machine);
        if (key.isExtended()) {
            entry.directionKey = directionOf(key.scan);
            break;
        }
        if (key.is(kBackspace)) {
            if (!buffer.empty()) {
                buffer.pop_back();
                showPadded(machine, row, column, width, buffer);
            } else {
                // With an old value of 14, typing 9 and pressing Backspace leaves the field blank;
                // a second Backspace shows 14 again, still as the old value and not as typed text.
                showPadded(machine, row, column, width, text);
            }
            placeCursor();
        } else if (key.is(kEnter)) {
            break;
        } else if (key.is(kEsc)) {
            entry.escaped = true;
            // Tested before the general character case, whose range includes '+', so a plus sign
            // never enters the buffer.
            break;
        } else if (key.is('+')) {
            buffer.clear();
            showPadded(machine, row, column, width, text);
            placeCursor();
        } else if (static_cast<int>(buffer.size()) < width && key.character >= 33 && key.character <= 177) {
            buffer += static_cast<char>(key.character);
            showPadded(machine, row, column, width, buffer);
            placeCursor();
        }
    }
    machine.setCursorVisible(false);
    // An emptied buffer keeps the old text. Retyping the same value still counts as changed.
    if (!buffer.empty()) {
        text = buffer;
        entry.changed = true;
    }
    return entry;
}

}  // namespace vsl::chart
