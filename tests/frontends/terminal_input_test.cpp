/*
 * Feeds terminal bytes to a TerminalInputParser and compares the keys and terminal answers it
 * appends to a list. One table of complete sequences is used twice, first fed whole and then cut
 * in two at each possible place, which shows that the parser carries its state from one feed to
 * the next. The remaining tests cover what is still open after a feed, and how a timeout settles
 * it before more bytes arrive. Results are compared as text made by one helper, so a failure shows
 * readable key lists.
 */
#include "frontends/terminal/terminal_input.h"

#include <gtest/gtest.h>

namespace vsl {
namespace {

using Inputs = std::vector<TerminalInput>;

TerminalInput ch(std::uint8_t c) { return TerminalInput::ofKey(Key::ofCharacter(c)); }
// Keys without a character code are expected by scan code; together with ch this keeps the tables
// below to one short entry per key.
TerminalInput sc(ScanCode s) { return TerminalInput::ofKey(Key::ofScan(s)); }

// Each call starts with a fresh parser and never signals a timeout, so bytes that leave a sequence
// open add nothing for it to the result.
Inputs parse(std::string_view bytes) {
    TerminalInputParser parser;
    Inputs out;
    parser.feed(bytes, out);
    return out;
}

// Turns a list into one string in which order and number of entries count, so comparing two
// strings compares the lists. Character keys appear as their decimal code: 'g' then Enter reads
// "[103][13]".
std::string describe(const Inputs& inputs) {
    std::string text;
    for (const TerminalInput& input : inputs) {
        // The kind is tested before the key, since an answer from the terminal is not a key press
        // and has its own flag to show.
        if (input.kind == TerminalInput::Kind::DeviceAttributes) {
            text += input.sixel ? "[attributes sixel]" : "[attributes]";
        } else if (input.kind == TerminalInput::Kind::KittyGraphics) {
            text += input.drawsKittyImages ? "[kitty OK]" : "[kitty refused]";
        } else if (input.key.isExtended()) {
            text += "[scan " + std::to_string(static_cast<int>(input.key.scan)) + "]";
        } else {
            text += "[" + std::to_string(input.key.character) + "]";
        }
    }
    return text;
}

// One row of a table: the bytes to feed and the inputs they should give. The bytes are a
// string_view so that a row can hold a zero byte, provided its length is given explicitly, as the
// Ctrl + Space row does.
struct Case {
    const char* label;
    std::string_view bytes;
    Inputs expected;
};

// Complete sequences, as terminals send them in one write.
const std::vector<Case> kSequences = {
    {"letters as typed", "gM", {ch('g'), ch('M')}},
    {"Enter is carriage return", "\r", {ch(kEnter)}},
    {"Backspace as DEL", "\x7f", {ch(kBackspace)}},
    {"Backspace as BS", "\x08", {ch(kBackspace)}},
    {"Tab", "\t", {ch(kTab)}},
    {"Ctrl + letter is its control code", "\x01\x1a", {ch(1), ch(26)}},
    {"Ctrl + Space types nothing", std::string_view("\0", 1), {}},
    {"arrows, normal cursor mode",
     "\x1b[A\x1b[B\x1b[C\x1b[D",
     {sc(ScanCode::Up), sc(ScanCode::Down), sc(ScanCode::Right), sc(ScanCode::Left)}},
    {"arrows, application cursor mode",
     "\x1bOA\x1bOB\x1bOC\x1bOD",
     {sc(ScanCode::Up), sc(ScanCode::Down), sc(ScanCode::Right), sc(ScanCode::Left)}},
    {"Home in its four forms",
     "\x1b[H\x1bOH\x1b[1~\x1b[7~",
     {sc(ScanCode::Home), sc(ScanCode::Home), sc(ScanCode::Home), sc(ScanCode::Home)}},
    {"End in its four forms",
     "\x1b[F\x1bOF\x1b[4~\x1b[8~",
     {sc(ScanCode::End), sc(ScanCode::End), sc(ScanCode::End), sc(ScanCode::End)}},
    {"Ins Del PgUp PgDn",
     "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {sc(ScanCode::Ins), sc(ScanCode::Del), sc(ScanCode::PgUp), sc(ScanCode::PgDn)}},
    {"F1-F4 as Esc O",
     "\x1bOP\x1bOQ\x1bOR\x1bOS",
     {sc(ScanCode::F1), sc(ScanCode::F2), sc(ScanCode::F3), sc(ScanCode::F4)}},
    {"F1-F5 as VT220 numbers",
     "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
     {sc(ScanCode::F1), sc(ScanCode::F2), sc(ScanCode::F3), sc(ScanCode::F4), sc(ScanCode::F5)}},
    {"F1-F5 of the Linux console",
     "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {sc(ScanCode::F1), sc(ScanCode::F2), sc(ScanCode::F3), sc(ScanCode::F4), sc(ScanCode::F5)}},
    {"F6-F10, with the gap after 15",
     "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {sc(ScanCode::F6), sc(ScanCode::F7), sc(ScanCode::F8), sc(ScanCode::F9), sc(ScanCode::F10)}},
    {"modifiers leave the key as it is",
     "\x1b[1;5A\x1b[1;2P\x1b[5;3~\x1bO5Q",
     {sc(ScanCode::Up), sc(ScanCode::F1), sc(ScanCode::PgUp), sc(ScanCode::F2)}},
    {"rxvt's Shift and Ctrl endings",
     "\x1b[3$\x1b[2^\x1b[6@",
     {sc(ScanCode::Del), sc(ScanCode::Ins), sc(ScanCode::PgDn)}},
    {"Alt + letter, either case", "\x1bg\x1bG\x1bz", {sc(ScanCode::AltG), sc(ScanCode::AltG), sc(ScanCode::AltZ)}},
    {"Esc + a key that is no letter is both keys",
     "\x1b"
     "5\x1b\r",
     {ch(kEsc), ch('5'), ch(kEsc), ch(kEnter)}},
    {"application keypad", "\x1bOM\x1bOp\x1bOy\x1bOn", {ch(kEnter), ch('0'), ch('9'), ch('.')}},
    {"code page 437 letters from UTF-8", "\xc3\xa9\xc3\xbc\xe2\x96\x91", {ch(130), ch(129), ch(176)}},
    {"characters the PC lacks type nothing", "\xe2\x82\xac\xf0\x9f\x98\x80x", {ch('x')}},
    {"a broken character is dropped, the byte after it kept",
     "\xc3x\xff"
     "y",
     {ch('x'), ch('y')}},
    {"sequences no key sends are swallowed", "\x1b[200~\x1b[Z\x1b[99~\x1b[E\x1b[>0;276;0c\x1b[?1$y", {}},
    {"device attributes with sixel", "\x1b[?62;4;22c", {TerminalInput::ofAttributes(true)}},
    {"device attributes without sixel",
     "\x1b[?1;2c\x1b[?64;1;2;6;9;15;18;21;22;44c",
     {TerminalInput::ofAttributes(false), TerminalInput::ofAttributes(false)}},
    {"kitty graphics answer, then the device attributes",
     "\x1b_Gi=31;OK\x1b\\\x1b[?62;4c",
     {TerminalInput::ofKittyAnswer(true), TerminalInput::ofAttributes(true)}},
    {"a kitty refusal, and other kitty answers ignored",
     "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b_Gi=1;OK\x1b\\x",
     {TerminalInput::ofKittyAnswer(false), ch('x')}},
    {"an application string broken off by a key sequence", "\x1b_Gi=31\x1b[A", {sc(ScanCode::Up)}},
    {"keys around a sequence", "g\x1b[Am", {ch('g'), sc(ScanCode::Up), ch('m')}},
    {"a control byte breaks a sequence off and counts", "\x1b[1\rx", {ch(kEnter), ch('x')}},
    {"an Esc inside a sequence starts a new one", "\x1b[1\x1b[B", {sc(ScanCode::Down)}},
};

TEST(TerminalInput, SequencesBecomeThePcKeys) {
    for (const Case& c : kSequences) EXPECT_EQ(describe(parse(c.bytes)), describe(c.expected)) << c.label;
}

TEST(TerminalInput, ASequenceSplitAnywhereGivesTheSameKeys) {
    // Reads may cut a sequence at any byte; only the escape timeout may end one early.
    for (const Case& c : kSequences) {
        // Both pieces are non-empty: the three bytes of Esc [ A are cut after byte 1 and after
        // byte 2, while one-byte rows have no cut to try. A new parser for each cut keeps one
        // attempt from affecting the next.
        for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
            TerminalInputParser parser;
            Inputs out;
            parser.feed(c.bytes.substr(0, cut), out);
            parser.feed(c.bytes.substr(cut), out);
            EXPECT_EQ(describe(out), describe(c.expected)) << c.label << ", cut after byte " << cut;
        }
    }
}

TEST(TerminalInput, ItWaitsExactlyWhileASequenceIsUnfinished) {
    // Pairs some bytes with whether the parser should still be waiting after them, which is when a
    // timeout has something to settle.
    struct Pending {
        std::string_view bytes;
        bool pending;
    };
    // Waiting ends with the byte that completes the input. Esc [ 1 ; 5 is open until its final A,
    // and 0xE2 0x96 lacks the third byte of its character. Esc g needs no more, because a letter
    // straight after Esc already makes an Alt key.
    const std::vector<Pending> cases = {
        {"", false},         {"\x1b", true},     {"\x1b[", true},  {"\x1b[1;5", true}, {"\x1b[1;5A", false},
        {"\x1bO", true},     {"\x1bOP", false},  {"\x1b[[", true}, {"\x1b[[A", false}, {"\xc3", true},
        {"\xc3\xa9", false}, {"\xe2\x96", true}, {"\x1bg", false},
    };
    for (const Pending& c : cases) {
        TerminalInputParser parser;
        Inputs out;
        parser.feed(c.bytes, out);
        EXPECT_EQ(parser.pending(), c.pending) << describe(out) << " after " << c.bytes.size() << " bytes";
    }
}

TEST(TerminalInput, TheTimeoutResolvesWhatWasLeftOpen) {
    // What was open decides the outcome. Esc O can be read as Alt with a letter, but [ is no
    // letter, so Esc [ falls back to two keys. Once a parameter or a second [ has followed, the
    // bytes can only be a broken sequence and give no key.
    const std::vector<Case> cases = {
        {"a lone Esc is the Esc key", "\x1b", {ch(kEsc)}},
        {"Esc then Esc: two Esc keys", "\x1b\x1b", {ch(kEsc), ch(kEsc)}},
        {"Esc O alone is Alt-O", "\x1bO", {sc(ScanCode::AltO)}},
        {"Esc [ alone is the two keys", "\x1b[", {ch(kEsc), ch('[')}},
        {"a sequence cut short is dropped", "\x1b[1;", {}},
        {"a Linux F key cut short is dropped", "\x1b[[", {}},
        {"half a character is dropped", "\xe2\x96", {}},
        {"nothing open: nothing", "g", {ch('g')}},
    };
    for (const Case& c : cases) {
        TerminalInputParser parser;
        Inputs out;
        parser.feed(c.bytes, out);
        // The last row has nothing open, so it checks that a timeout then adds no input and leaves
        // the earlier 'g' alone.
        parser.timeout(out);
        EXPECT_EQ(describe(out), describe(c.expected)) << c.label;
        EXPECT_FALSE(parser.pending()) << c.label;
        // What comes next starts afresh.
        out.clear();
        // A leftover Esc or parameter would change how these bytes are read, so a plain Down key
        // shows that the timeout cleared the state.
        parser.feed("\x1b[B", out);
        EXPECT_EQ(describe(out), describe({sc(ScanCode::Down)})) << c.label;
    }
}

TEST(TerminalInput, TheTimeoutIsTheOnlyBoundaryBetweenEscAndASequence) {
    // The same two pieces of input with both expected results: fed one after the other, and with a
    // timeout between them.
    struct Pair {
        const char* label;
        std::string_view first;
        std::string_view second;
        Inputs withoutTimeout;
        Inputs withTimeout;
    };
    // In the last row the untimed A completes a Linux console F1, but after the timeout has
    // dropped Esc [ [ the same byte is just the letter A.
    const std::vector<Pair> pairs = {
        {"Esc, then [A", "\x1b", "[A", {sc(ScanCode::Up)}, {ch(kEsc), ch('['), ch('A')}},
        {"Esc, then a letter", "\x1b", "x", {sc(ScanCode::AltX)}, {ch(kEsc), ch('x')}},
        {"Esc O, then P", "\x1bO", "P", {sc(ScanCode::F1)}, {sc(ScanCode::AltO), ch('P')}},
        {"Esc [ [, then A", "\x1b[[", "A", {sc(ScanCode::F1)}, {ch('A')}},
    };
    for (const Pair& p : pairs) {
        for (const bool timedOut : {false, true}) {
            TerminalInputParser parser;
            Inputs out;
            parser.feed(p.first, out);
            // The timeout has to fall between the two feeds; after the second one the sequence
            // would already be complete. The third row shows the difference: Esc O P is F1, but
            // with the timeout first it is Alt-O and then P.
            if (timedOut) parser.timeout(out);
            parser.feed(p.second, out);
            EXPECT_EQ(describe(out), describe(timedOut ? p.withTimeout : p.withoutTimeout))
                << p.label << (timedOut ? ", timed out between" : ", in one go");
        }
    }
}

TEST(TerminalInput, AnEndlessSequenceIsSwallowedWithoutGrowing) {
    TerminalInputParser parser;
    Inputs out;
    parser.feed("\x1b[", out);
    // The cast selects the overload that takes a single byte, so the sequence stays open across
    // 100000 separate calls.
    for (int i = 0; i < 100000; ++i) parser.feed(static_cast<std::uint8_t>('1'), out);
    parser.feed("Ax", out);
    // The digits are not typed as characters, and the A closes the overlong sequence without
    // becoming Up or a letter. Only the x after it arrives, so the parser is reading normally
    // again.
    EXPECT_EQ(describe(out), describe({ch('x')}));
}

}  // namespace
}  // namespace vsl
