/*
 * Checks the printers that makePrinter builds from a spec string, the Machine calls that go
 * through a printer, and the PNG writer. Output goes to real files in a TempDir and is read back
 * as bytes, or as pixels through readPng. Some tests call the printer directly and pass it a
 * Machine's display; the numbered dump test hands it over with setPrinter and draws a screen
 * first. Failure cases look at the return value and also at what is left in the folder.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <optional>

#include "shared/services/machine.h"
#include "shared/services/png_file.h"
#include "shared/services/printer.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

using testing::FakeFrontend;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// The size and pixels of a PNG file, read back with libpng's simple reader.
struct PngPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};
// Reads in libpng's two steps: the begin call takes in the header, the finish call decodes the
// pixels. The format has to be set between them, because PNG_IMAGE_SIZE works out the buffer from
// it: 3 bytes a pixel for RGB, so a 640 by 350 picture needs 672,000. A file that cannot be opened
// or decoded gives nullopt, so callers assert has_value before they look at pixels.
std::optional<PngPicture> readPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    PngPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return std::nullopt;
    return picture;
}

TEST(RawPrinter, AppendsTheExactBytes) {
    TempDir dir;
    const auto file = dir / "out.prn";
    writeFile(file, "earlier run\n");
    std::string error;
    auto printer = makePrinter("raw:" + file.string(), dir.path(), &error);
    ASSERT_TRUE(printer) << error;
    // The explicit length carries the string past its zero byte, where a conversion from a plain C
    // string would stop. Line ends, form feed, escape and zero must reach the file untranslated.
    const std::string controls("line\r\n\x0c\x1b@\0end", 12);
    EXPECT_TRUE(printer->write(controls));
    EXPECT_TRUE(printer->write("x"));
    // The text from before the run is still in front, so opening the printer does not truncate,
    // and the second write follows the first with nothing between.
    EXPECT_EQ(readFile(file), "earlier run\n" + controls + "x");
}

TEST(RawPrinter, ALinkPlantedAtTheFileIsReplacedNotWrittenThrough) {
    TempDir dir;
    writeFile(dir / "elsewhere", "not the printer's");
    std::filesystem::create_symlink(dir / "elsewhere", dir / "out.prn");
    auto printer = makePrinter("raw:" + (dir / "out.prn").string(), dir.path(), nullptr);
    ASSERT_TRUE(printer);
    EXPECT_TRUE(printer->write("page"));
    // The second write matters: by now the link has given way to a plain file, and this text must
    // be added to that file rather than replace it again.
    EXPECT_TRUE(printer->write(" two"));
    EXPECT_EQ(readFile(dir / "elsewhere"), "not the printer's");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "out.prn"));
    EXPECT_EQ(readFile(dir / "out.prn"), "page two");
}

TEST(RawPrinter, AFileThatCannotBeWrittenFails) {
    TempDir dir;
    // The folder "missing" does not exist, yet a printer is still made. The spec is well formed,
    // and the trouble shows only when something is written.
    auto printer = makePrinter("raw:" + (dir / "missing" / "out.prn").string(), dir.path(), nullptr);
    ASSERT_TRUE(printer);
    EXPECT_FALSE(printer->write("text"));
    FakeFrontend frontend;
    Machine machine(frontend);
    EXPECT_FALSE(printer->dumpScreen(machine.display()));
    // Neither attempt may create the missing folder or leave a partial file behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(RawPrinter, DumpsAreNumberedPicturesBesideTheFile) {
    TempDir dir;
    const auto file = dir / "out.prn";
    // Takes the first dump number in advance. The two dumps below must step over it and become 2
    // and 3, leaving this file's text alone.
    writeFile(dir / "out.prn-dump-1.png", "from an earlier program");
    FakeFrontend frontend;
    Machine machine(frontend);
    machine.setPrinter(makePrinter("raw:" + file.string(), dir.path(), nullptr));
    machine.setGraphicsMode();
    // Shows colour 0 as colour 1, blue, so that a pixel nobody has drawn tells whether the dump
    // follows the palette.
    machine.setPaletteEntry(0, 1);
    machine.setPoint(3, 2, 14);
    machine.setPoint(4, 2, 15);
    EXPECT_TRUE(machine.printerDumpScreen());
    EXPECT_TRUE(machine.printerDumpScreen());
    EXPECT_EQ(readFile(dir / "out.prn-dump-1.png"), "from an earlier program");
    const auto picture = readPng(dir / "out.prn-dump-2.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 350);
    // Index of the red byte of pixel (3, 2): two full rows of 640 and 3 more make pixel 1283,
    // times 3 bytes is 3849. The next pixel, (4, 2), starts at at + 3.
    const std::size_t at = (2 * 640 + 3) * 3;
    EXPECT_EQ(picture->rgb[at], 0xFF);  // yellow
    EXPECT_EQ(picture->rgb[at + 1], 0xFF);
    EXPECT_EQ(picture->rgb[at + 2], 0x55);
    // Byte 2 is the blue part of pixel (0, 0), which was never drawn on.
    EXPECT_EQ(picture->rgb[2], 0xAA);       // colour 0 shown as blue: the exact screen, not paper
    EXPECT_EQ(picture->rgb[at + 3], 0xFF);  // white stays white
    EXPECT_EQ(picture->rgb[at + 4], 0xFF);
    EXPECT_EQ(picture->rgb[at + 5], 0xFF);
    EXPECT_TRUE(std::filesystem::exists(dir / "out.prn-dump-3.png"));
    EXPECT_FALSE(std::filesystem::exists(file));  // a dump sends no bytes
}

// Tells two outcomes apart: a spec that is refused gives no printer and an error text, while
// "none" gives a real printer whose writes and dumps report failure. Prefixes are matched by case,
// so "RAW:x" is refused, and "raw:" is refused for want of a file name.
TEST(PrinterSettings, EachSpecGivesItsSink) {
    TempDir dir;
    // writes: whether a byte and a dump arrive; nothing where it depends on the host
    // (a spooler needs the system's print service).
    const struct {
        std::string target;
        bool made;
        std::optional<bool> writes;
    } cases[] = {
        {"none", true, false},      {"", true, true},
        {"pdf", true, true},        {"pdf:" + (dir / "out").string(), true, true},
        {"lp", true, std::nullopt}, {"lp:office", true, std::nullopt},
        {"raw:", false, false},     {"paper", false, false},
        {"RAW:x", false, false},
    };
    FakeFrontend frontend;
    Machine machine(frontend);
    for (const auto& c : cases) {
        std::string error;
        auto printer = makePrinter(c.target, dir.path(), &error);
        EXPECT_EQ(printer != nullptr, c.made) << c.target;
        if (!printer) {
            EXPECT_FALSE(error.empty()) << c.target;
            continue;
        }
        // Leaves the spoolers at having been made, so the test sends nothing to a print queue of
        // the host.
        if (!c.writes) continue;
        EXPECT_EQ(printer->write("x"), *c.writes) << c.target;
        EXPECT_EQ(printer->dumpScreen(machine.display()), *c.writes) << c.target;
    }
}

// Unlike the spec "none", no printer object has been handed over here at all. Both calls must then
// report failure to the caller.
TEST(PrinterSettings, NoPrinterSetFails) {
    FakeFrontend frontend;
    Machine machine(frontend);
    EXPECT_FALSE(machine.printerWrite("x"));
    EXPECT_FALSE(machine.printerDumpScreen());
}

TEST(PngFile, WritesPixelsAndLeavesNothingBehindOnFailure) {
    TempDir dir;
    // Six pixels as 0xRRGGBB, row by row for a 3 by 2 picture. The first, 0x102030, must come back
    // as the bytes 0x10, 0x20, 0x30, which proves the channel order.
    const std::vector<std::uint32_t> rgb = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x000000};
    std::string error;
    ASSERT_TRUE(writePng(dir / "p.png", rgb, 3, 2, &error)) << error;
    const auto picture = readPng(dir / "p.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->rgb, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0,
                                                       0xC0, 0xD0, 0xE0, 0xF0, 0, 0, 0}));

    EXPECT_FALSE(writePng(dir / "nowhere" / "p.png", rgb, 3, 2, &error));
    // The error text has to name the path, so that a user can see which file was meant.
    EXPECT_NE(error.find("nowhere"), std::string::npos);
    // A width of 4 and height of 2 call for 8 pixels where the vector has 6.
    EXPECT_FALSE(writePng(dir / "q.png", rgb, 4, 2, &error));  // size does not match the pixels
    EXPECT_FALSE(std::filesystem::exists(dir / "q.png"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    // Counts whatever the folder holds, so a temporary file left by one of the failed writes would
    // show up beside p.png.
    EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace vsl
