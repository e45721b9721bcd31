// The keyboard buffer and the waits. A poll never gives the frontend a chance to
// advance its clock; every wait goes through Frontend::wait so a scripted run can
// release its next key exactly there.
#include <cassert>

#include "shared/services/machine.h"

namespace vsl {
std::optional<Key> Machine::takeDeliverable(bool mouseTaken) {
    while (!keys_.empty()) {
        Key key = keys_.front();
        keys_.pop_front();
        if (key.isMouse()) {
            if (!mouseTaken) continue;
            // Only where the mouse came to counts of a run of moves.
            if (key.mouse.action == MouseAction::Move && !keys_.empty() &&
                keys_.front().mouse.action == MouseAction::Move)
                continue;
            return key;
        }
        const int number = functionKeyNumber(key);
        key.functionKeyEvent = number != 0 && armed_[static_cast<std::size_t>(number)];
        return key;
    }
    return std::nullopt;
}

std::optional<Key> Machine::pollKey() {
    frontend_.poll(keys_);
    return takeDeliverable(false);
}

Key Machine::waitKey() {
    for (;;) {
        if (std::optional<Key> key = takeDeliverable(mouseWanted_)) return *key;
        frontend_.wait(keys_, std::nullopt, WaitKind::KeyOrDeadline);
    }
}

std::optional<Key> Machine::waitKeyFor(double seconds) {
    const double deadline = frontend_.now() + seconds;
    for (;;) {
        if (std::optional<Key> key = takeDeliverable(mouseWanted_)) return key;
        if (frontend_.now() >= deadline) return std::nullopt;
        frontend_.wait(keys_, deadline, WaitKind::KeyOrDeadline);
    }
}

void Machine::pause(double seconds) {
    const double deadline = frontend_.now() + seconds;
    while (frontend_.now() < deadline) frontend_.wait(keys_, deadline, WaitKind::DeadlineOnly);
}

void Machine::setFunctionKeyArmed(int number, bool armed) {
    assert(number >= 1 && number <= 10);
    if (number < 1 || number > 10) return;
    armed_[static_cast<std::size_t>(number)] = armed;
}

void Machine::setFunctionKeysArmed(std::initializer_list<int> numbers, bool armed) {
    for (int number : numbers) setFunctionKeyArmed(number, armed);
}

bool Machine::functionKeyArmed(int number) const {
    if (number < 1 || number > 10) return false;
    return armed_[static_cast<std::size_t>(number)];
}

void Machine::pressKey(Key key) { keys_.push_back(key); }

void Machine::beep() { ++beeps_; }

}  // namespace vsl
