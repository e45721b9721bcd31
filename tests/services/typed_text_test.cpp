// Typed text as the window and the browser deliver it, as the PC's characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/services/keys.h"

namespace vsl {
namespace {

struct TextCase {
    const char* label;
    std::string utf8;
    std::vector<std::uint8_t> expected;
};

// Characters are decoded from UTF-8 and looked up in code page 437, so é becomes 0x82. What has no
// place there is dropped without a substitute. Decoding recovers after a broken sequence: in 0xC3
// followed by b, only the first byte is lost and b is still typed.
TEST(TypedText, GivesCharactersOfTheCodePage) {
    const std::vector<TextCase> cases = {
        {"lower case as typed", "gm", {'g', 'm'}},
        {"upper case as typed", "GM", {'G', 'M'}},
        {"signs", "@\\~ ", {'@', '\\', '~', ' '}},
        {"accented letters", "\xC3\xA9\xC3\xBC", {0x82, 0x81}},        // é ü
        {"currency and fractions", "\xC2\xA3\xC2\xBD", {0x9C, 0xAB}},  // £ ½
        {"sharp s and Greek", "\xC3\x9F\xCF\x80", {0xE1, 0xE3}},       // ß π
        {"no code page character", "\xE2\x82\xAC", {}},                // €
        {"outside the basic plane", "\xF0\x9F\x98\x80", {}},
        {"control characters type nothing", std::string("\t\x7F\x01", 3), {}},
        {"a broken byte is skipped",
         "a\xFF"
         "b",
         {'a', 'b'}},
        {"a cut sequence is skipped", "a\xC3", {'a'}},
        {"a bad continuation keeps the next character",
         "\xC3"
         "b",
         {'b'}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> got;
        // One key is expected for each character kept. None may be an extended key, so comparing
        // the plain character codes is enough.
        for (const Key& key : keysOfTypedText(c.utf8)) {
            EXPECT_FALSE(key.isExtended()) << c.label;
            got.push_back(key.character);
        }
        EXPECT_EQ(got, c.expected) << c.label;
    }
}

}  // namespace
}  // namespace vsl
