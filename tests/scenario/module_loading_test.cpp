// Modules are loaded only by absolute paths, from beside the executable or the installed
// module folder: where the program cannot learn its own folder (no /proc), none is
// loaded, rather than a file of that name from the current folder or the library path.
#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace vsl::testing {
namespace {

TEST(ModuleLoading, WithoutTheProgramsOwnFolderNoModuleFromTheCurrentFolderIsLoaded) {
    const std::optional<std::filesystem::path> unshare = findOnPath("unshare");
    if (!unshare) GTEST_SKIP() << "unshare is not installed";
    TempDir dir;
    // Planted where a bare or relative name would be looked up: opening either one would
    // be told by its error, for it is no shared object.
    std::filesystem::create_directories(dir / "lib" / "vistrel");
    for (const char* planted : {"vsl_sdl.so", "lib/vistrel/vsl_sdl.so"})
        writeFile(dir / planted, "planted, not a module");
    // A mount namespace of its own with an empty /proc: /proc/self/exe cannot be read.
    const std::string withoutProc = "mount -t tmpfs none /proc && exec \"$0\" --frontend=sdl --keys x";
    const ProgramRun probe = runProgramIn(dir.path(), *unshare, {"--mount", "sh", "-c", "mount -t tmpfs none /proc"});
    if (probe.exitStatus != 0) GTEST_SKIP() << "no mount namespace here: " << probe.errorOutput;
    const ProgramRun run =
        runProgramIn(dir.path(), *unshare, {"--mount", "sh", "-c", withoutProc, vistrelPath().string()},
                     {{"LD_LIBRARY_PATH", "."}, {"DISPLAY", ":99"}});
    // No exit status is asked for: a sanitized build's leak checker, which needs /proc
    // too, ends the run its own way.
    EXPECT_NE(run.exitStatus, 0) << run.errorOutput;
    for (const char* opened : {"vsl_sdl.so:", "too short", "ELF"})
        EXPECT_EQ(run.errorOutput.find(opened), std::string::npos) << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("folder is not known"), std::string::npos) << run.errorOutput;
}

}  // namespace
}  // namespace vsl::testing
