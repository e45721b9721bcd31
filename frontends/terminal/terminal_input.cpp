#include "frontends/terminal/terminal_input.h"

#include <optional>

#include "shared/services/cp437.h"

namespace vsl {
namespace {

// No key sequence is longer than this; anything longer is swallowed, not kept.
constexpr std::size_t kLongestParameters = 32;

TerminalInput key(ScanCode scan) { return TerminalInput::ofKey(Key::ofScan(scan)); }
TerminalInput character(std::uint8_t c) { return TerminalInput::ofKey(Key::ofCharacter(c)); }

bool isLetter(std::uint8_t byte) { return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'); }

// The numbers of a parameter text "1;5" (an empty field reads as 0).
std::vector<int> numbersOf(std::string_view text) {
    std::vector<int> numbers{0};
    for (char c : text) {
        if (c == ';') {
            numbers.push_back(0);
        } else if (c >= '0' && c <= '9' && numbers.back() < 100000) {
            numbers.back() = numbers.back() * 10 + (c - '0');
        }
    }
    return numbers;
}

// The keys that end in "~" (VT220 and most terminals since), by their number.
std::optional<ScanCode> tildeKey(int number) {
    switch (number) {
        case 1:
        case 7: return ScanCode::Home;  // 7 and 8: the rxvt family
        case 2: return ScanCode::Ins;
        case 3: return ScanCode::Del;
        case 4:
        case 8: return ScanCode::End;
        case 5: return ScanCode::PgUp;
        case 6: return ScanCode::PgDn;
        case 11: return ScanCode::F1;
        case 12: return ScanCode::F2;
        case 13: return ScanCode::F3;
        case 14: return ScanCode::F4;
        case 15: return ScanCode::F5;
        case 17: return ScanCode::F6;
        case 18: return ScanCode::F7;
        case 19: return ScanCode::F8;
        case 20: return ScanCode::F9;
        case 21: return ScanCode::F10;
        default: return std::nullopt;
    }
}

// Keys whose sequence ends in a letter, after Esc [ or Esc O alike.
std::optional<ScanCode> letterKey(std::uint8_t final) {
    switch (final) {
        case 'A': return ScanCode::Up;
        case 'B': return ScanCode::Down;
        case 'C': return ScanCode::Right;
        case 'D': return ScanCode::Left;
        case 'H': return ScanCode::Home;
        case 'F': return ScanCode::End;
        case 'P': return ScanCode::F1;
        case 'Q': return ScanCode::F2;
        case 'R': return ScanCode::F3;
        case 'S': return ScanCode::F4;
        default: return std::nullopt;
    }
}

// A terminal left in application keypad mode sends the keypad's keys as Esc O + letter.
std::optional<std::uint8_t> applicationKeypad(std::uint8_t final) {
    if (final >= 'p' && final <= 'y') return static_cast<std::uint8_t>('0' + (final - 'p'));
    switch (final) {
        case 'M': return kEnter;
        case 'j': return '*';
        case 'k': return '+';
        case 'm': return '-';
        case 'n': return '.';
        case 'o': return '/';
        case 'X': return '=';
        default: return std::nullopt;
    }
}

}  // namespace

void TerminalInputParser::feed(std::string_view bytes, std::vector<TerminalInput>& out) {
    for (char c : bytes) feed(static_cast<std::uint8_t>(c), out);
}

void TerminalInputParser::feed(std::uint8_t byte, std::vector<TerminalInput>& out) {
    switch (state_) {
        case State::Ground: ground(byte, out); break;
        case State::Escape: escape(byte, out); break;
        case State::Csi:
        case State::Ss3:
        case State::LinuxF1ToF5: sequence(byte, out); break;
        case State::Utf8: utf8(byte, out); break;
        case State::Apc:
        case State::ApcEscape: applicationString(byte, out); break;
    }
}

void TerminalInputParser::timeout(std::vector<TerminalInput>& out) {
    const bool bare = parameters_.empty() && !overflowed_;
    switch (state_) {
        case State::Escape: out.push_back(character(kEsc)); break;
        case State::Csi:
            // Esc, then "[" typed quickly: both keys, as pressed.
            if (bare) {
                out.push_back(character(kEsc));
                out.push_back(character('['));
            }
            break;
        case State::Ss3:
            // Alt + Shift + O sends what starts a sequence; only the silence after it tells.
            if (bare) out.push_back(key(ScanCode::AltO));
            break;
        case State::LinuxF1ToF5:
        case State::Utf8:
        case State::Apc:
        case State::ApcEscape:
        case State::Ground: break;
    }
    state_ = State::Ground;
}

void TerminalInputParser::startSequence(State state) {
    state_ = state;
    parameters_.clear();
    overflowed_ = false;
}

void TerminalInputParser::ground(std::uint8_t byte, std::vector<TerminalInput>& out) {
    if (byte == kEsc) {
        state_ = State::Escape;
    } else if (byte == 127 || byte == kBackspace) {
        // Terminals send either for the Backspace key; the PC has one code for it.
        out.push_back(character(kBackspace));
    } else if (byte == 0) {
        // Ctrl + Space: the PC gives it a scan code the programs never ask for.
    } else if (byte < 0x80) {
        out.push_back(character(byte));
    } else if (byte >= 0xC2 && byte <= 0xDF) {
        codePoint_ = byte & 0x1F;
        continuationBytes_ = 1;
        state_ = State::Utf8;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        codePoint_ = byte & 0x0F;
        continuationBytes_ = 2;
        state_ = State::Utf8;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        codePoint_ = byte & 0x07;
        continuationBytes_ = 3;
        state_ = State::Utf8;
    }
    // Any other byte above 127 starts no character in UTF-8 and is dropped.
}

void TerminalInputParser::escape(std::uint8_t byte, std::vector<TerminalInput>& out) {
    if (byte == '[') {
        startSequence(State::Csi);
    } else if (byte == 'O') {
        startSequence(State::Ss3);
    } else if (byte == '_') {
        startSequence(State::Apc);
    } else if (isLetter(byte)) {
        // Terminals send Alt + letter as Esc + letter.
        out.push_back(key(altLetterScan(static_cast<char>(byte))));
        state_ = State::Ground;
    } else {
        // Esc, then a key of its own (a second Esc starts over).
        out.push_back(character(kEsc));
        state_ = State::Ground;
        ground(byte, out);
    }
}

void TerminalInputParser::sequence(std::uint8_t byte, std::vector<TerminalInput>& out) {
    if (state_ == State::Csi && byte == '[' && parameters_.empty()) {
        state_ = State::LinuxF1ToF5;
        return;
    }
    if (state_ == State::LinuxF1ToF5) {
        state_ = State::Ground;
        if (byte >= 'A' && byte <= 'E')
            out.push_back(key(static_cast<ScanCode>(static_cast<int>(ScanCode::F1) + (byte - 'A'))));
        else ground(byte, out);
        return;
    }
    // rxvt ends its Shift variants of the "~" keys with "$".
    const bool rxvtShift = byte == '$' && !parameters_.empty() && parameters_[0] >= '0' && parameters_[0] <= '9';
    const bool final = (byte >= 0x40 && byte <= 0x7E) || rxvtShift;
    if (final) {
        if (!overflowed_) {
            if (state_ == State::Csi) finishCsi(byte, out);
            else finishSs3(byte, out);
        }
        state_ = State::Ground;
    } else if (byte >= 0x20 && byte <= 0x3F) {
        // Parameters and intermediates.
        if (parameters_.size() < kLongestParameters) parameters_ += static_cast<char>(byte);
        else overflowed_ = true;
    } else {
        // A control byte breaks the sequence off; the byte counts on its own.
        state_ = State::Ground;
        ground(byte, out);
    }
}

void TerminalInputParser::finishCsi(std::uint8_t final, std::vector<TerminalInput>& out) const {
    if (!parameters_.empty() && parameters_[0] == '?') {
        // The device attributes answer, "Esc [ ? 62 ; 4 ; 22 c": 4 stands for sixel graphics.
        if (final != 'c') return;
        bool sixel = false;
        for (int number : numbersOf(std::string_view(parameters_).substr(1))) sixel = sixel || number == 4;
        out.push_back(TerminalInput::ofAttributes(sixel));
        return;
    }
    // Other private answers ("<", "=", ">") and intermediates are not keys.
    for (char c : parameters_)
        if (!((c >= '0' && c <= '9') || c == ';')) return;
    // A second number ("Esc [ 1 ; 5 A", Ctrl + Up) names modifiers; the key stays the key.
    const int number = numbersOf(parameters_)[0];
    if (final == '~' || final == '^' || final == '@' || final == '$') {
        if (const auto scan = tildeKey(number)) out.push_back(key(*scan));
    } else if (const auto scan = letterKey(final)) {
        out.push_back(key(*scan));
    }
}

void TerminalInputParser::finishSs3(std::uint8_t final, std::vector<TerminalInput>& out) const {
    if (const auto scan = letterKey(final)) {
        out.push_back(key(*scan));
    } else if (const auto c = applicationKeypad(final)) {
        out.push_back(character(*c));
    }
}

void TerminalInputParser::applicationString(std::uint8_t byte, std::vector<TerminalInput>& out) {
    if (state_ == State::ApcEscape) {
        if (byte != '\\') {
            // Not the terminator: the string was broken off, and the Esc starts anew.
            state_ = State::Escape;
            escape(byte, out);
            return;
        }
        state_ = State::Ground;
        // "G i=31 ; OK": the query's picture was fine; any other text under i=31 an error.
        const std::string_view text(parameters_);
        if (!overflowed_ && text.starts_with("Gi=31"))
            out.push_back(TerminalInput::ofKittyAnswer(text.ends_with(";OK")));
        return;
    }
    if (byte == kEsc) {
        state_ = State::ApcEscape;
    } else if (parameters_.size() < kLongestParameters) {
        parameters_ += static_cast<char>(byte);
    } else {
        overflowed_ = true;
    }
}

void TerminalInputParser::utf8(std::uint8_t byte, std::vector<TerminalInput>& out) {
    if ((byte & 0xC0) != 0x80) {
        // A broken character is dropped; the byte that broke it counts on its own.
        state_ = State::Ground;
        ground(byte, out);
        return;
    }
    codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
    if (--continuationBytes_ > 0) return;
    state_ = State::Ground;
    if (const std::uint8_t code = cp437CodeOfTyped(codePoint_); code != 0) out.push_back(character(code));
}

}  // namespace vsl
