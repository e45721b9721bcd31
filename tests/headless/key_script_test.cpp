/*
 * Checks how the text of a key script becomes a list of items, which are keys, waits and dumps,
 * and how such a list becomes text again. A parse gives either items or an error message. The
 * formatting tests also start from a later item, which yields only the part of the script still to
 * be played.
 */
#include "frontends/headless/key_script.h"

#include <gtest/gtest.h>

namespace vsl {
namespace {

// Waits and dumps are dropped here, so comparing two results says nothing about them; a test that
// cares must check the items or their count as well.
std::vector<Key> keysOf(const std::vector<ScriptItem>& items) {
    std::vector<Key> keys;
    for (const auto& item : items)
        if (const auto* k = std::get_if<ScriptKey>(&item)) keys.push_back(k->key);
    return keys;
}

struct KeyCase {
    const char* script;
    std::vector<Key> expected;
};

TEST(KeyScript, TypesCharactersAndNamedKeys) {
    // Names match in upper or lower case. An opening brace is typed as {{}, a closing brace
    // outside a name stands for itself, and line breaks in the script type nothing.
    const std::vector<KeyCase> cases = {
        {"gm", {Key::ofCharacter('g'), Key::ofCharacter('m')}},
        {"{Enter}{esc}{BKSP}{Tab}{space}",
         {Key::ofCharacter(13), Key::ofCharacter(27), Key::ofCharacter(8), Key::ofCharacter(9), Key::ofCharacter(' ')}},
        {"{Up}{Down}{Left}{Right}",
         {Key::ofScan(ScanCode::Up), Key::ofScan(ScanCode::Down), Key::ofScan(ScanCode::Left),
          Key::ofScan(ScanCode::Right)}},
        {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}",
         {Key::ofScan(ScanCode::Home), Key::ofScan(ScanCode::End), Key::ofScan(ScanCode::PgUp),
          Key::ofScan(ScanCode::PgDn), Key::ofScan(ScanCode::Ins), Key::ofScan(ScanCode::Del)}},
        {"{F1}{f10}", {Key::ofScan(ScanCode::F1), Key::ofScan(ScanCode::F10)}},
        {"{Alt-B}{alt-r}", {Key::ofScan(ScanCode::AltB), Key::ofScan(ScanCode::AltR)}},
        {"{{}x}", {Key::ofCharacter('{'), Key::ofCharacter('x'), Key::ofCharacter('}')}},
        {"a\nb\r\n", {Key::ofCharacter('a'), Key::ofCharacter('b')}},
    };
    for (const auto& c : cases) {
        const auto result = parseKeyScript(c.script);
        ASSERT_TRUE(result.ok()) << c.script << ": " << result.error;
        EXPECT_EQ(keysOf(result.items), c.expected) << c.script;
    }
}

TEST(KeyScript, ReadsCommands) {
    const auto result = parseKeyScript("{wait 2.5}{shot a b.png}{TEXT t.txt}{pixels p.bin}");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.items.size(), 4u);
    // std::get throws when the item is of another type, so these lines check the order and type of
    // the items too.
    EXPECT_DOUBLE_EQ(std::get<ScriptWait>(result.items[0]).seconds, 2.5);
    EXPECT_EQ(std::get<ScriptDump>(result.items[1]).file, "a b.png");
    EXPECT_EQ(std::get<ScriptDump>(result.items[1]).kind, DumpKind::Screenshot);
    EXPECT_EQ(std::get<ScriptDump>(result.items[2]).kind, DumpKind::Text);
    EXPECT_EQ(std::get<ScriptDump>(result.items[3]).kind, DumpKind::Pixels);
}

TEST(KeyScript, WaitsUpToTenYearsAreTaken) {
    // The limit itself is accepted: 3660 days * 86400 seconds = 316224000. One second more is
    // among the refused scripts below.
    const auto result = parseKeyScript("{wait 316224000}");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(std::get<ScriptWait>(result.items[0]).seconds, kLongestWaitSeconds);
}

TEST(KeyScript, RefusesBadScriptsWithAMessage) {
    // The limit also holds for the sum of the waits: 200000000 is allowed alone, but two of them
    // make 400000000, even with a key between.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ab{Enter", "unclosed brace"},
        {"{Frobnicate}", "unknown key or command {Frobnicate}"},
        {"{wait}", "{wait S} needs a number"},
        {"{wait -1}", "{wait S} needs a number"},
        {"{wait 2x}", "{wait S} needs a number"},
        {"{wait 1e300}", "{wait S} waits at most ten years"},
        {"{wait 316224001}", "{wait S} waits at most ten years"},
        {"{wait 200000000}x{wait 200000000}", "add up to more than ten years"},
        {"{shot}", "{shot FILE} needs a file name"},
        {"{Alt-1}", "unknown key"},
    };
    for (const auto& [script, message] : cases) {
        const auto result = parseKeyScript(script);
        EXPECT_FALSE(result.ok()) << script;
        // The expected text need only occur somewhere in the error, which may say more around it.
        EXPECT_NE(result.error.find(message), std::string::npos) << script << ": " << result.error;
        // A refusal leaves no items, even when the script began well, as "ab{Enter" does, so no
        // half-read script can be played.
        EXPECT_TRUE(result.items.empty());
    }
}

TEST(KeyScript, FormatsTheRestOfAScriptSoItReadsBackTheSame) {
    const char* script = "gm{Down}{F10}{{}{wait 3}{shot s.png}{Alt-B}x{Enter}";
    const auto first = parseKeyScript(script);
    ASSERT_TRUE(first.ok());
    const auto again = parseKeyScript(formatKeyScript(first.items));
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(keysOf(again.items), keysOf(first.items));
    // The count covers the wait and the dump, which keysOf leaves out.
    EXPECT_EQ(again.items.size(), first.items.size());
    // Counting from 0, the wait is item 5, the dump item 6 and Alt-B item 7. Key names are written
    // in lower case, but the letter after alt- stays a capital.
    EXPECT_EQ(formatKeyScript(first.items, 7), "{alt-B}x{enter}");
}

TEST(KeyScript, MouseCommandsNameAScreenPixel) {
    const auto script =
        parseKeyScript("{click 320 175}{move 0 349}{press 5 6}{release 639 0}{wheel-up 1 2}{wheel-down 3 4}");
    ASSERT_TRUE(script.ok()) << script.error;
    // A click becomes a press and a release at the same pixel, so six commands give seven keys.
    // That is why item 4, used below, is the separate release and not the wheel.
    EXPECT_EQ(keysOf(script.items),
              (std::vector<Key>{Key::ofMouse(MouseAction::Press, 320, 175),
                                Key::ofMouse(MouseAction::Release, 320, 175), Key::ofMouse(MouseAction::Move, 0, 349),
                                Key::ofMouse(MouseAction::Press, 5, 6), Key::ofMouse(MouseAction::Release, 639, 0),
                                Key::ofMouse(MouseAction::WheelUp, 1, 2), Key::ofMouse(MouseAction::WheelDown, 3, 4)}));
    EXPECT_EQ(formatKeyScript(script.items, 4), "{release 639 0}{wheel-up 1 2}{wheel-down 3 4}");
    // Columns run from 0 to 639 and rows from 0 to 349, so 640 and 350 are the first values
    // refused. Exactly two whole numbers are needed.
    for (const char* bad :
         {"{click}", "{click 640 0}", "{move 1}", "{press 1 350}", "{click 1 2 3}", "{move -1 5}", "{click a b}"}) {
        const auto result = parseKeyScript(bad);
        EXPECT_FALSE(result.ok()) << bad;
        EXPECT_NE(result.error.find("needs a pixel of the screen"), std::string::npos) << result.error;
    }
}
}  // namespace
}  // namespace vsl
