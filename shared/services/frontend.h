// How the machine reaches a person: a frontend shows the display and feeds keys and
// time. It owns no program rule; the machine calls it only through these few calls.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "shared/services/keys.h"

namespace vsl {

class Display;

// The keyboard buffer: frontends press keys into it, the machine takes them out.
using KeyQueue = std::deque<Key>;

enum class WaitKind {
    KeyOrDeadline,  // a wait for a key (blocking, or with a time limit)
    DeadlineOnly,   // a pause: keys pressed meanwhile stay in the buffer
};

// Thrown by a frontend when the run is over while the program waits: the key script
// is used up, or the person closed the window. The program's main loop catches it.
struct RunEnded {
    int exitStatus = 0;
};

class Frontend {
public:
    virtual ~Frontend() = default;

    // Called once, before anything else, with the display the machine owns.
    virtual void attach(const Display& display) = 0;

    // Whether this frontend reads what was drawn as records (Display::drawings and
    // drawnTexts) rather than only the frame's pixels. Asked once, when the machine is
    // made: the machine keeps those records as it draws only for a frontend that reads them.
    virtual bool wantsDrawingRecords() const { return false; }

    // The program waits. Called by the machine whenever it blocks; the display is
    // complete at that moment. Returns when a key is in `keys` (KeyOrDeadline) or when
    // now() has reached `deadline`; without a deadline it may only return with a key
    // (or throw RunEnded). May return early; the machine calls again as needed.
    virtual void wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) = 0;

    // The program is busy and looks for a key without waiting (the Esc check while
    // bars are drawn). Takes host input that has already arrived; never blocks and
    // never advances a virtual clock.
    virtual void poll(KeyQueue& keys) = 0;

    // The program's clock: seconds since the run started, never going backwards.
    virtual double now() = 0;

    // Options that carry this frontend's state to a program that replaces this one
    // (the headless frontend passes its end-of-run files and the rest of its script).
    virtual std::vector<std::string> handoverArguments() = 0;

    // The run ends or the program is replaced: write end-of-run files, restore the
    // terminal, close the window.
    virtual void shutdown() = 0;
};

}  // namespace vsl
