/*
 * Compares the strings that carry pictures to a terminal with exact expected bytes: base64 text,
 * kitty and iTerm escapes, and the tmux wrapper around them. A small table checks which pairs of
 * environment values count as offering iTerm images. The last test goes the other way round: it
 * draws on a Machine over a fake frontend, encodes the display as a PNG and decodes that with
 * libpng to look at its size and two pixels. No terminal is involved, and the tests share no
 * state.
 */
#include "frontends/terminal/terminal_images.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

namespace vsl {
namespace {

// The span only points into the text, so the string behind it has to outlive the call that reads
// it.
std::span<const std::uint8_t> bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(TerminalImages, Base64AsTheStandardWritesIt) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xff\xfe\x00", "//4A"}};
    // The last plain text contains a zero byte, where a length taken from the C string would stop
    // after two bytes. The row is recognised by its leading 0xFF and given its length of 3 by
    // hand; the others are measured up to their terminator.
    for (const auto& [plain, coded] : cases)
        EXPECT_EQ(base64(bytes(std::string_view(plain, plain[0] == '\xff' ? 3 : std::string_view(plain).size()))),
                  coded)
            << plain;
}

TEST(TerminalImages, KittyPicturesAreChunkedAsTheProtocolAsks) {
    // One chunk: the whole command in one escape, m=0.
    EXPECT_EQ(kittyImage("abc"), "\x1b_Ga=T,f=100,i=1,p=1,q=2,C=1,m=0;YWJj\x1b\\");
    // 3075 bytes are 4100 base64 characters: 4096 in the first escape with the keys and
    // m=1, the last 4 in a second one that carries only m=0.
    const std::string png(3075, 'x');
    const std::string coded = base64(bytes(png));
    // 3075 divides by three, so 1025 groups give 4100 characters without padding, just over one
    // chunk.
    ASSERT_EQ(coded.size(), 4100u);
    EXPECT_EQ(kittyImage(png), "\x1b_Ga=T,f=100,i=1,p=1,q=2,C=1,m=1;" + coded.substr(0, 4096) + "\x1b\\" +
                                   "\x1b_Gm=0;" + coded.substr(4096) + "\x1b\\");
    EXPECT_EQ(std::string(kKittyQuery), "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\");
}

TEST(TerminalImages, ItermInlineImagesAndTmuxPassthrough) {
    // The size field counts the picture's bytes before encoding: 3 for "abc", though its payload
    // YWJj has four characters.
    EXPECT_EQ(itermImage("abc", PixelSize{800, 600}),
              "\x1b]1337;File=inline=1;size=3;width=800px;height=600px;preserveAspectRatio=0:YWJj\x07");
    EXPECT_EQ(tmuxPassthrough("\x1b_Gm=0;AB\x1b\\"), "\x1bPtmux;\x1b\x1b_Gm=0;AB\x1b\x1b\\\x1b\\");
    struct Case {
        const char* termProgram;
        const char* lcTerminal;
        bool offers;
    };
    // Under tmux the first value names tmux itself, so that row is accepted on the strength of the
    // second one.
    const Case cases[] = {{"iTerm.app", "", true},       {"WezTerm", "", true}, {"tmux", "iTerm2", true},
                          {"Apple_Terminal", "", false}, {"", "", false},       {"vscode", "", false}};
    for (const Case& c : cases)
        EXPECT_EQ(environmentOffersItermImages(c.termProgram, c.lcTerminal), c.offers) << c.termProgram;
}

TEST(TerminalImages, TheFramePictureIsAPngOfTheScreenAtTheSizeAsked) {
    testing::FakeFrontend frontend;
    Machine machine(frontend);
    machine.setGraphicsMode();
    // Colour 0 is remapped to palette value 1, which turns the untouched background blue without
    // drawing it.
    machine.setPaletteEntry(0, 1);
    machine.box(320, 0, 639, 349, 14, BoxFill::Filled);  // right half yellow, left the blue background
    const std::string png = framePng(machine.display(), PixelSize{160, 120});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // The format has to be set between the two libpng calls: PNG_IMAGE_SIZE depends on it, here
    // 160 * 120 * 3 = 57600 bytes, and the finishing call converts the pixels to it.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 160u);
    EXPECT_EQ(image.height, 120u);
    auto at = [&](int x, int y) {
        // Rows are packed without gaps, three bytes a pixel: (10, 60) starts at (60 * 160 + 10) *
        // 3 = 28830.
        const std::size_t i = (static_cast<std::size_t>(y) * 160 + static_cast<std::size_t>(x)) * 3;
        return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
    };
    // The colours meet near x 80 in the scaled picture, so x 10 and x 150 lie well clear of any
    // blending at the edge.
    EXPECT_EQ(at(10, 60), 0x0000AAu);
    EXPECT_EQ(at(150, 60), 0xFFFF55u);
}

}  // namespace
}  // namespace vsl
