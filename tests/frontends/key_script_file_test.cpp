// --keys-file: the script is the file's bytes, read from a file or a pipe; a name that
// holds no script is an error before any screen is shown, never an empty script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "frontends/program_options.h"
#include "tests/support/temp_dir.h"

namespace vsl::testing {
namespace {

TEST(KeyScriptFile, ReadsTheFileAndRefusesWhatHoldsNoScript) {
    TempDir dir;
    writeFile(dir / "script.keys", "gm{Enter}{Esc}");
    std::filesystem::create_directory(dir / "folder");
    // A pipe, as a shell's process substitution gives one.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const std::string piped = "{F10}{wait 1}";
    ASSERT_EQ(::write(pipeEnds[1], piped.data(), piped.size()), static_cast<ssize_t>(piped.size()));
    ::close(pipeEnds[1]);
    const struct {
        const char* label;
        std::filesystem::path file;
        const char* keys;  // nullptr: refused
    } cases[] = {
        {"a script file", dir / "script.keys", "gm{Enter}{Esc}"},
        {"a pipe", "/dev/fd/" + std::to_string(pipeEnds[0]), "{F10}{wait 1}"},
        {"a missing file", dir / "missing.keys", nullptr},
        {"a folder", dir / "folder", nullptr},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = parseProgramOptions({"--keys-file", c.file.string()});
        if (c.keys) {
            EXPECT_EQ(parsed.error, "") << c.label;
            EXPECT_EQ(parsed.options.keys.value_or("(none)"), c.keys) << c.label;
        } else {
            EXPECT_EQ(parsed.error, "cannot read the key script " + c.file.string()) << c.label;
        }
    }
    ::close(pipeEnds[0]);
}

}  // namespace
}  // namespace vsl::testing
