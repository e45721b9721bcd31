/*
 * Turns key script text into a list of items, and such a list back into text. parseKeyScript walks
 * the text once: plain characters become keys directly, while the body of a braced item goes first
 * to mouseItems and then, if that does not know the command, to braceItem. formatKeyScript goes
 * the other way through keyName. Both directions share the constant key and mouse tables, so a
 * name added there can be both read and written. A script with an error yields no items at all.
 */
#include "frontends/headless/key_script.h"

// GCC 12 warns, wrongly, that moving a script item's string may read it uninitialised
// when the vector of items grows (a known false positive of its std::variant at -O2).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace vsl {
namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// Names stand here in lower case because namedKey lowers its input before comparing; a capital
// here would never match. keyName searches the same table by key, so a blank comes out as {space}
// and a brace as {{}.
constexpr std::array<NamedKey, 26> kNamedKeys = {{
    {"enter", Key::ofCharacter(kEnter)},     {"esc", Key::ofCharacter(kEsc)},
    {"bksp", Key::ofCharacter(kBackspace)},  {"tab", Key::ofCharacter(kTab)},
    {"space", Key::ofCharacter(' ')},        {"up", Key::ofScan(ScanCode::Up)},
    {"down", Key::ofScan(ScanCode::Down)},   {"left", Key::ofScan(ScanCode::Left)},
    {"right", Key::ofScan(ScanCode::Right)}, {"home", Key::ofScan(ScanCode::Home)},
    {"end", Key::ofScan(ScanCode::End)},     {"pgup", Key::ofScan(ScanCode::PgUp)},
    {"pgdn", Key::ofScan(ScanCode::PgDn)},   {"ins", Key::ofScan(ScanCode::Ins)},
    {"del", Key::ofScan(ScanCode::Del)},     {"f1", Key::ofScan(ScanCode::F1)},
    {"f2", Key::ofScan(ScanCode::F2)},       {"f3", Key::ofScan(ScanCode::F3)},
    {"f4", Key::ofScan(ScanCode::F4)},       {"f5", Key::ofScan(ScanCode::F5)},
    {"f6", Key::ofScan(ScanCode::F6)},       {"f7", Key::ofScan(ScanCode::F7)},
    {"f8", Key::ofScan(ScanCode::F8)},       {"f9", Key::ofScan(ScanCode::F9)},
    {"f10", Key::ofScan(ScanCode::F10)},     {"{", Key::ofCharacter('{')},
}};

std::string lowerCase(std::string_view s) {
    std::string out(s);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 have where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<Key> namedKey(std::string_view name) {
    const std::string lower = lowerCase(name);
    for (const auto& named : kNamedKeys)
        if (named.name == lower) return named.key;
    // Alt letters are computed, not listed: "{Alt-B}" arrives as "alt-b", and 'b' (98) less 32 is
    // 'B' (66), the capital that altLetterScan is given.
    if (lower.size() == 5 && lower.starts_with("alt-") && lower[4] >= 'a' && lower[4] <= 'z')
        return Key::ofScan(altLetterScan(static_cast<char>(lower[4] - 32)));
    return std::nullopt;
}

// The mouse commands, each naming a pixel "X Y" of the 640 x 350 screen.
constexpr std::array<std::pair<std::string_view, MouseAction>, 5> kMouseCommands = {{
    {"move", MouseAction::Move},
    {"press", MouseAction::Press},
    {"release", MouseAction::Release},
    {"wheel-up", MouseAction::WheelUp},
    {"wheel-down", MouseAction::WheelDown},
}};

// A mouse command's events ("click" is a press and a release at one place); nothing when
// `body` is no mouse command, and nothing with `error` set when its place is bad.
std::optional<std::vector<ScriptItem>> mouseItems(std::string_view body, std::string& error) {
    const auto space = body.find(' ');
    const std::string command = lowerCase(body.substr(0, space));
    const bool click = command == "click";
    std::optional<MouseAction> action;
    for (const auto& [name, named] : kMouseCommands)
        if (command == name) action = named;
    // error stays empty here, which tells parseKeyScript to offer the body to braceItem.
    if (!click && !action) return std::nullopt;
    const std::string_view argument = space == std::string_view::npos ? "" : trim(body.substr(space + 1));
    int x = -1;
    int y = -1;
    const auto* end = argument.data() + argument.size();
    // from_chars skips no blanks, so the gap before Y is stepped over by hand. "10 20" gives X 10,
    // with afterX at the blank and yStart at the 2.
    auto [afterX, xError] = std::from_chars(argument.data(), end, x);
    const char* yStart = afterX;
    while (yStart < end && *yStart == ' ') ++yStart;
    auto [afterY, yError] = std::from_chars(yStart, end, y);
    // yStart == afterX refuses numbers without a blank between them, such as "10-5"; afterY != end
    // refuses anything after Y, as in "10 20 30".
    if (xError != std::errc{} || yError != std::errc{} || yStart == afterX || afterY != end || x < 0 || x > 639 ||
        y < 0 || y > 349) {
        error = "{" + command + " X Y} needs a pixel of the screen (X 0-639, Y 0-349), not \"" + std::string(argument) +
                "\"";
        return std::nullopt;
    }
    if (click)
        return std::vector<ScriptItem>{ScriptKey{Key::ofMouse(MouseAction::Press, x, y)},
                                       ScriptKey{Key::ofMouse(MouseAction::Release, x, y)}};
    return std::vector<ScriptItem>{ScriptKey{Key::ofMouse(*action, x, y)}};
}

// One "{...}" item; `body` is the text between the braces.
std::optional<ScriptItem> braceItem(std::string_view body, std::string& error) {
    if (auto key = namedKey(trim(body))) return ScriptKey{*key};
    const auto space = body.find(' ');
    // Only the command word is lowered; the argument keeps its case, which matters for file names.
    const std::string command = lowerCase(body.substr(0, space));
    const std::string_view argument = space == std::string_view::npos ? "" : trim(body.substr(space + 1));
    if (command == "wait") {
        double seconds = 0;
        const auto* end = argument.data() + argument.size();
        auto [ptr, ec] = std::from_chars(argument.data(), end, seconds);
        // from_chars also reads "inf" and "nan", so the finite test is needed besides; "3s" stops
        // before the s and fails at ptr != end.
        if (argument.empty() || ec != std::errc{} || ptr != end || !std::isfinite(seconds) || seconds < 0) {
            error = "{wait S} needs a number of seconds, not \"" + std::string(argument) + "\"";
            return std::nullopt;
        }
        if (seconds > kLongestWaitSeconds) {
            error = "{wait S} waits at most ten years (" + std::to_string(static_cast<long long>(kLongestWaitSeconds)) +
                    " seconds), not \"" + std::string(argument) + "\"";
            return std::nullopt;
        }
        return ScriptWait{seconds};
    }
    const std::array<std::pair<std::string_view, DumpKind>, 3> dumps = {
        {{"shot", DumpKind::Screenshot}, {"text", DumpKind::Text}, {"pixels", DumpKind::Pixels}}};
    for (const auto& [name, kind] : dumps) {
        if (command != name) continue;
        if (argument.empty()) {
            error = std::string("{").append(name).append(" FILE} needs a file name");
            return std::nullopt;
        }
        return ScriptDump{kind, std::string(argument)};
    }
    error = std::string("unknown key or command {").append(body).append("}");
    return std::nullopt;
}

// Tries the mouse, then the table, then the Alt letters, and takes what is left as a plain
// character. The table has to come before that last step: a brace written bare would open an item
// when the text is parsed again.
std::string keyName(const Key& key) {
    if (key.isMouse()) {
        for (const auto& [name, action] : kMouseCommands)
            if (action == key.mouse.action)
                return "{" + std::string(name) + " " + std::to_string(key.mouse.x) + " " + std::to_string(key.mouse.y) +
                       "}";
    }
    for (const auto& named : kNamedKeys)
        if (named.key == key) return std::string("{").append(named.name).append("}");
    if (key.isExtended()) {
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            if (altLetterScan(letter) == key.scan) return std::string("{alt-") + letter + "}";
    }
    return std::string(1, static_cast<char>(key.character));
}

}  // namespace

// Error positions count bytes from 1 and point at the opening brace. Line breaks are dropped
// outside braces only.
KeyScriptResult parseKeyScript(std::string_view text) {
    KeyScriptResult result;
    double waited = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') continue;
        if (c != '{') {
            result.items.push_back(ScriptKey{Key::ofCharacter(static_cast<std::uint8_t>(c))});
            continue;
        }
        // "{{}" is a literal brace; otherwise the item runs to the next "}".
        if (text.substr(i, 3) == "{{}") {
            result.items.push_back(ScriptKey{Key::ofCharacter('{')});
            i += 2;
            continue;
        }
        const auto close = text.find('}', i + 1);
        if (close == std::string_view::npos) {
            result.error = "unclosed brace at character " + std::to_string(i + 1) + " of the key script";
            result.items.clear();
            return result;
        }
        std::string error;
        if (auto mouse = mouseItems(text.substr(i + 1, close - i - 1), error)) {
            result.items.insert(result.items.end(), mouse->begin(), mouse->end());
            i = close;
            continue;
        }
        // A mouse command with a bad place has to stop here; passed on to braceItem, it would be
        // reported as an unknown command instead.
        if (!error.empty()) {
            result.error = error + " at character " + std::to_string(i + 1) + " of the key script";
            result.items.clear();
            return result;
        }
        auto item = braceItem(text.substr(i + 1, close - i - 1), error);
        if (!item) {
            result.error = error + " at character " + std::to_string(i + 1) + " of the key script";
            result.items.clear();
            return result;
        }
        if (const auto* wait = std::get_if<ScriptWait>(&*item)) {
            // braceItem limits each wait alone, so the sum is checked here. Two waits of 200000000
            // seconds both pass there, but together their 400000000 exceed the limit of 316224000.
            waited += wait->seconds;
            if (waited > kLongestWaitSeconds) {
                result.error =
                    "the waits of the key script add up to more than ten years at character " + std::to_string(i + 1);
                result.items.clear();
                return result;
            }
        }
        result.items.push_back(*item);
        i = close;
    }
    return result;
}

// Starts at index `from`, so a handover passes on just the items not yet used; a `from` at or past
// the end gives an empty string. A {click} comes out as {press} and {release}, since parsing keeps
// only those two events.
std::string formatKeyScript(const std::vector<ScriptItem>& items, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < items.size(); ++i) {
        const auto& item = items[i];
        if (const auto* key = std::get_if<ScriptKey>(&item)) {
            out += keyName(key->key);
        } else if (const auto* wait = std::get_if<ScriptWait>(&item)) {
            // Without a precision, to_chars writes the shortest digits that read back as the same
            // double (3 as "3", 0.1 as "0.1"), so a wait survives the handover exactly. It adds no
            // terminating null, hence the string built from buffer and ptr.
            char buffer[64];
            auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, wait->seconds);
            (void)ec;
            out += "{wait " + std::string(buffer, ptr) + "}";
        } else {
            const auto& dump = std::get<ScriptDump>(item);
            // These words must match the dumps table in braceItem, or the written script could not
            // be parsed.
            const char* name = dump.kind == DumpKind::Screenshot ? "shot"
                               : dump.kind == DumpKind::Text     ? "text"
                                                                 : "pixels";
            out += std::string("{") + name + " " + dump.file + "}";
        }
    }
    return out;
}

}  // namespace vsl
