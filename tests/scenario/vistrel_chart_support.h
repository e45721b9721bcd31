// Running the chart program headless on the sample data or on small price files written
// by a test: a working folder with a DATA folder and a settings file naming it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace vsl::testing {

// The settings line of a chart of `ticker` from the DATA folder.
inline std::string chartSettings(const std::string& ticker, const std::string& begin = "", const std::string& end = "",
                                 const std::string& extension = ".VSL", int mode = 1) {
    return "15,1,0,\"DATA\\\",\"" + ticker + "\",\"" + begin + "\",\"" + end + "\",\"" + extension + "\"," +
           std::to_string(mode) + "\r\n";
}

struct ChartRun {
    TempDir dir;
    ProgramRun last;

    explicit ChartRun(const std::string& settings) {
        std::filesystem::create_directory(dir / "DATA");
        for (const char* name : {"GOOG.VSL", "MSFT.VSL"})
            std::filesystem::copy_file(sourceDir() / "sample" / name, dir / "DATA" / name);
        writeFile(dir / "vistrel.cfg", settings);
    }

    void writeData(const std::string& name, const std::string& bytes) { writeFile(dir / "DATA" / name, bytes); }

    // Runs the script (after the title box) and returns the text dump at its end.
    std::string run(const std::string& keys) {
        last = runProgramIn(
            dir.path(), vistrelPath(),
            {"--frontend=headless", "--keys", "x" + keys, "--text-dump", "t.txt", "--clock=2026-12-22T10:00:00"});
        EXPECT_EQ(last.exitStatus, 0) << last.errorOutput;
        return readFile(dir / "t.txt");
    }
    // The pixel dump at the end of the script.
    std::vector<std::uint8_t> pixels(const std::string& keys) {
        run(keys + "{pixels p.bin}");
        const std::string bytes = readFile(dir / "p.bin");
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    std::string file(const std::string& name) const { return readFile(dir / name); }
};

inline int pixelAt(const std::vector<std::uint8_t>& pixels, int x, int y) {
    const std::size_t at = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
    return at < pixels.size() ? pixels[at] : -1;
}

}  // namespace vsl::testing
