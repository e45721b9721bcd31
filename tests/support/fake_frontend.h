// A frontend for tests: keys come from a script, time from a virtual clock that only
// moves when the program waits. wait() releases the next scripted key (jumping the
// clock to the key's arrival time when it is held back) or, when no key is due before
// the deadline, jumps the clock to the deadline. A wait without a deadline after the
// script is used up ends the run with RunEnded, so a test never hangs.
#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/services/frontend.h"
#include "shared/services/keys.h"

namespace vsl::testing {

class FakeFrontend : public Frontend {
public:
    struct ScriptedKey {
        Key key;
        double arrivesAt = 0;  // virtual seconds; 0 means as soon as a wait asks for it
    };

    FakeFrontend() = default;
    explicit FakeFrontend(std::string_view characters) { type(characters); }

    // Plain characters, each one key.
    FakeFrontend& type(std::string_view characters) {
        for (char ch : characters) script_.push_back({Key::ofCharacter(static_cast<std::uint8_t>(ch)), 0});
        return *this;
    }
    FakeFrontend& key(Key k, double arrivesAt = 0) {
        script_.push_back({k, arrivesAt});
        return *this;
    }
    FakeFrontend& key(ScanCode scan, double arrivesAt = 0) { return key(Key::ofScan(scan), arrivesAt); }
    // Keys a poll finds already typed (host input that arrived while the program worked).
    FakeFrontend& typeAhead(Key k) {
        pollKeys_.push_back(k);
        return *this;
    }

    void attach(const Display& display) override { display_ = &display; }
    // As the terminal's: tests look at the drawing records.
    bool wantsDrawingRecords() const override { return true; }

    void wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) override {
        ++waits_;
        if (kind == WaitKind::KeyOrDeadline && keys.empty() && !script_.empty()) {
            const double due = std::max(clock_, script_.front().arrivesAt);
            if (!deadline || due <= *deadline) {
                clock_ = due;
                keys.push_back(script_.front().key);
                script_.pop_front();
                return;
            }
        }
        if (!deadline) throw RunEnded{0};
        clock_ = std::max(clock_, *deadline);
    }

    void poll(KeyQueue& keys) override {
        ++polls_;
        while (!pollKeys_.empty()) {
            keys.push_back(pollKeys_.front());
            pollKeys_.pop_front();
        }
    }

    double now() override { return clock_; }
    std::vector<std::string> handoverArguments() override { return handover_; }
    void shutdown() override { ++shutdowns_; }

    // ---- For the test to inspect and steer.
    void advance(double seconds) { clock_ += seconds; }
    void setHandover(std::vector<std::string> arguments) { handover_ = std::move(arguments); }
    const Display* display() const { return display_; }
    std::size_t keysLeft() const { return script_.size(); }
    int waits() const { return waits_; }
    int polls() const { return polls_; }
    int shutdowns() const { return shutdowns_; }

private:
    std::deque<ScriptedKey> script_;
    std::deque<Key> pollKeys_;
    std::vector<std::string> handover_;
    const Display* display_ = nullptr;
    double clock_ = 0;
    int waits_ = 0;
    int polls_ = 0;
    int shutdowns_ = 0;
};

}  // namespace vsl::testing
