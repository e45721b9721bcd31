// `make install` staged under a temporary DESTDIR: the installed programs chart the sample
// headless with nothing of the build tree, find each other and their modules, and draw
// what the built ones draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace vsl::testing {
namespace {

constexpr const char* kClockOption = "--clock=2026-12-22T10:00:00";

// A working folder with the sample's GOOG price file, charted by default.
void prepareSampleFolder(const std::filesystem::path& dir) {
    std::filesystem::create_directory(dir / "DATA");
    std::filesystem::copy_file(sourceDir() / "sample" / "GOOG.VSL", dir / "DATA" / "GOOG.VSL");
    writeFile(dir / "vistrel.cfg", "15,1,0,\"DATA\\\",\"GOOG\",\"\",\"\",\".VSL\",1\r\n");
}

ProgramRun runHeadless(const std::filesystem::path& dir, const std::filesystem::path& program,
                       std::vector<std::string> extra) {
    std::vector<std::string> args{"--frontend=headless", kClockOption};
    args.insert(args.end(), extra.begin(), extra.end());
    ProgramRun run = runProgramIn(dir, program, args);
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    return run;
}

TEST(Install, TheInstalledProgramsChartTheSampleFindEachOtherAndTheirModules) {
    TempDir stage;
    const ProgramRun install =
        runProgramIn(stage.path(), VSL_CMAKE_COMMAND, {"--install", VSL_BINARY_DIR, "--prefix", "/usr/local"},
                     {{"DESTDIR", stage.path().string()}}, std::chrono::seconds(120));
    ASSERT_EQ(install.exitStatus, 0) << install.errorOutput << install.standardOutput;
    const std::filesystem::path prefix = stage / "usr" / "local";
    for (const char* file : {"bin/vistrel", "bin/lodemar", "bin/csv2vsl", "share/doc/vistrel/README.md"})
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;
    const std::filesystem::path installed = prefix / "bin" / "vistrel";

    // One C++ runtime: the programs carry it inside them, the modules bind to theirs.
    const std::optional<std::filesystem::path> readelf = findOnPath("readelf");
    ASSERT_TRUE(readelf.has_value()) << "readelf (binutils) is not on PATH";
    std::vector<std::filesystem::path> objects{prefix / "bin" / "vistrel", prefix / "bin" / "lodemar"};
    if (std::filesystem::is_directory(prefix / "lib" / "vistrel"))
        for (const auto& entry : std::filesystem::directory_iterator(prefix / "lib" / "vistrel"))
            objects.push_back(entry);
    for (const std::filesystem::path& object : objects) {
        const ProgramRun needed = runProgramIn(stage.path(), *readelf, {"-d", object.string()});
        ASSERT_EQ(needed.exitStatus, 0) << object;
        EXPECT_EQ(needed.standardOutput.find("libstdc++"), std::string::npos) << object << needed.standardOutput;
        EXPECT_EQ(needed.standardOutput.find("libgcc_s"), std::string::npos) << object << needed.standardOutput;
    }

    // The chart, pixel for pixel as the built program draws it.
    TempDir built, there;
    prepareSampleFolder(built.path());
    prepareSampleFolder(there.path());
    runHeadless(built.path(), vistrelPath(), {"--keys", "x{F10}{shot chart.png}"});
    runHeadless(there.path(), installed, {"--keys", "x{F10}{shot chart.png}"});
    const auto expected = readIndexedPng(built / "chart.png");
    const auto drawn = readIndexedPng(there / "chart.png");
    ASSERT_TRUE(expected.has_value());
    ASSERT_TRUE(drawn.has_value());
    EXPECT_TRUE(*drawn == *expected) << "the installed program draws another chart";

    // To the data entry program installed beside it and back: title, setup, elsewhere, D;
    // in the data entry program the ticker, then Esc twice and Enter hand back; the chart
    // again, and its data cursor.
    runHeadless(there.path(), installed,
                {"--keys", "x{F2}D{text entry.txt}goog{Enter}{Esc}{Esc}{Enter}x{F10}D", "--text-dump", "back.txt"});
    EXPECT_EQ(dumpText(readFile(there / "entry.txt"), 2, 26, 28), "Lodemar - Data Entry Program");
    EXPECT_EQ(dumpText(readFile(there / "back.txt"), 1, 10, 5), "Date:");

    // A printed page: the PDF drawing module loaded from PREFIX/lib/vistrel.
    if (std::filesystem::exists(std::filesystem::path(VSL_BINARY_DIR) / "vsl_pdf.so")) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "lib" / "vistrel" / "vsl_pdf.so"));
        runHeadless(there.path(), installed, {"--keys", "x{F10}PS{Esc}", "--printer", "pdf:pages"});
        bool printed = false;
        if (std::filesystem::is_directory(there / "pages"))
            for (const auto& entry : std::filesystem::directory_iterator(there / "pages"))
                printed = printed || entry.path().extension() == ".pdf";
        EXPECT_TRUE(printed) << "no PDF page in " << (there / "pages");
    }
}

}  // namespace
}  // namespace vsl::testing
