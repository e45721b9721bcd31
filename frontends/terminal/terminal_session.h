// The terminal in the modes the frontend needs (raw keys, the alternate screen, no line
// wrap, no cursor until the program shows one) and their undoing on every way out of
// the process: a normal end, another program taking this one's place, an exception,
// Ctrl+C, a kill or hang-up, a crash. Signal handlers reach only process-wide state, so
// the one session a process can have lives here rather than in the frontend object.
#pragma once

#include <string>

namespace vsl {

// What signals asked of the frontend since it last looked.
struct SessionSignals {
    bool resized = false;  // the terminal's size changed
    bool resumed = false;  // the process went on after a stop: the screen must be redrawn
};

// Takes the terminal on `inputFd` / `outputFd` into the frontend's modes and installs
// the handlers that restore it. False, with `error` set, when they are not a terminal.
// Keys still raise Ctrl+C and Ctrl+Z as signals, so a person can always get out.
bool startTerminalSession(int inputFd, int outputFd, std::string* error);

// The terminal as it was before the session. Safe to call again, or with no session.
void endTerminalSession();

// Readable when a signal came that the frontend must answer; poll() watches it beside
// the keyboard.
int sessionWakeFd();

// The signals that came since the last call; drains sessionWakeFd().
SessionSignals takeSessionSignals();

// The bytes that undo the session's screen modes, for tests to find in the output.
const std::string& sessionRestoreBytes();

}  // namespace vsl
