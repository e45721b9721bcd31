// The bytes a terminal sends in raw mode, as the PC's keys. A pure state machine: the
// frontend feeds it what it reads and tells it when the escape timeout has passed, so
// every sequence, and every way one can be split, is tested without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/services/keys.h"

namespace vsl {

// One thing the terminal said: a key, or its answer to a question the frontend asks at
// the start: the device attributes (which tell whether it draws sixel images), and the
// kitty graphics protocol's query (answered only by a terminal that draws its pictures).
struct TerminalInput {
    enum class Kind { Key, DeviceAttributes, KittyGraphics };
    Kind kind = Kind::Key;
    Key key;                        // Kind::Key
    bool sixel = false;             // Kind::DeviceAttributes
    bool drawsKittyImages = false;  // Kind::KittyGraphics: the answer was OK

    static TerminalInput ofKey(Key k) { return TerminalInput{Kind::Key, k, false, false}; }
    static TerminalInput ofAttributes(bool sixelImages) {
        return TerminalInput{Kind::DeviceAttributes, Key{}, sixelImages, false};
    }
    static TerminalInput ofKittyAnswer(bool ok) { return TerminalInput{Kind::KittyGraphics, Key{}, false, ok}; }
    bool operator==(const TerminalInput& other) const {
        return kind == other.kind && key == other.key && sixel == other.sixel &&
               drawsKittyImages == other.drawsKittyImages;
    }
};

class TerminalInputParser {
public:
    // Takes bytes as they arrived; what they complete is appended to `out`.
    void feed(std::string_view bytes, std::vector<TerminalInput>& out);
    void feed(std::uint8_t byte, std::vector<TerminalInput>& out);

    // No byte came for the escape timeout after the last one: a lone Esc is the Esc key,
    // Esc + "O" is Alt-O, and a sequence cut short is dropped.
    void timeout(std::vector<TerminalInput>& out);

    // Bytes wait for more; the frontend then calls timeout() when nothing follows soon.
    bool pending() const { return state_ != State::Ground; }

private:
    enum class State {
        Ground,
        Escape,       // after Esc
        Csi,          // after Esc [
        Ss3,          // after Esc O
        LinuxF1ToF5,  // after Esc [ [ (the Linux console's F1-F5)
        Utf8,         // inside a multi-byte character
        Apc,          // after Esc _ (an answer of the kitty graphics protocol)
        ApcEscape,    // an Esc inside it: the string terminator Esc \ when "\\" follows
    };

    void ground(std::uint8_t byte, std::vector<TerminalInput>& out);
    void escape(std::uint8_t byte, std::vector<TerminalInput>& out);
    void sequence(std::uint8_t byte, std::vector<TerminalInput>& out);
    void utf8(std::uint8_t byte, std::vector<TerminalInput>& out);
    void applicationString(std::uint8_t byte, std::vector<TerminalInput>& out);
    void finishCsi(std::uint8_t final, std::vector<TerminalInput>& out) const;
    void finishSs3(std::uint8_t final, std::vector<TerminalInput>& out) const;
    void startSequence(State state);

    State state_ = State::Ground;
    std::string parameters_;   // what came between the introducer and the final byte
    bool overflowed_ = false;  // too long to be anything we know; swallowed to its end
    char32_t codePoint_ = 0;
    int continuationBytes_ = 0;
};

}  // namespace vsl
