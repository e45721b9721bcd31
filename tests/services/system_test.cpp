/*
 * Covers what the machine asks of the operating system: reading environment variables and
 * replacing the running process with another program. A successful replaceProgram does not return,
 * so tests that might start something call it in a forked child and judge by the exit status. The
 * refusal test can stay in the test process, since none of its paths may start.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

using testing::FakeFrontend;
using testing::TempDir;

TEST(Environment, ReadsVariablesAndGivesEmptyForMissingOnes) {
    FakeFrontend frontend;
    Machine machine(frontend);
    ::setenv("VSL_MACHINE_TEST_VARIABLE", "C:\\VISTREL\\", 1);
    EXPECT_EQ(machine.environment("VSL_MACHINE_TEST_VARIABLE"), "C:\\VISTREL\\");
    ::unsetenv("VSL_MACHINE_TEST_VARIABLE");
    // The same machine is asked again after the variable is gone, so the answer must follow the
    // process environment and not an earlier lookup.
    EXPECT_EQ(machine.environment("VSL_MACHINE_TEST_VARIABLE"), "");
}

TEST(ReplaceProgram, RefusesWhatCannotBeStartedAndChangesNothing) {
    TempDir dir;
    // A proper script in content, but its mode below is read and write only, so the missing
    // execute permission alone must get it refused.
    testing::writeFile(dir / "plain", "#!/bin/sh\n");
    std::filesystem::permissions(dir / "plain",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Folders normally carry execute bits too, so a check of those bits alone would let this one
    // pass.
    std::filesystem::create_directory(dir / "folder.d");
    // Executable files that are not programs: the system would refuse them only after the
    // frontend had been shut down.
    testing::writeFile(dir / "text", "not a program\n");
    testing::writeFile(dir / "empty", "");
    for (const char* name : {"text", "empty"})
        std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
    FakeFrontend frontend;
    Machine machine(frontend);
    for (const auto& path : {dir / "missing", dir / "plain", dir / "folder.d", dir / "text", dir / "empty"})
        EXPECT_FALSE(machine.replaceProgram(path)) << path;
    // Refusal has to come before the frontend is shut down; otherwise the user would be left with
    // neither program on the screen.
    EXPECT_EQ(frontend.shutdowns(), 0);
}

// A bare or relative name would be found from whatever folder the user is in: a program
// planted there must never run in place of the other program.
TEST(ReplaceProgram, NeverStartsAProgramNamedRelativeToTheCurrentFolder) {
    TempDir dir;
    const auto planted = dir / "vistrel";
    testing::writeFile(planted, "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(planted, std::filesystem::perms::owner_all);
    for (const char* name : {"vistrel", "./vistrel"}) {
        // The exit status tells the outcomes apart: 0 means the planted script replaced the child,
        // 98 that the folder could not be entered, 99 that replaceProgram returned.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Changing folder inside the child leaves the current folder of the test process as it
            // was. _exit ends the child without running the exit handlers it inherited from the
            // test program.
            if (::chdir(dir.path().c_str()) != 0) ::_exit(98);
            FakeFrontend frontend;
            Machine machine(frontend);
            machine.replaceProgram(name);
            ::_exit(99);  // refused, as it should be
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 99) << name << ": the planted program ran";
    }
}

TEST(ReplaceProgram, StartsTheProgramWithHandoverArgumentsAndTheDate) {
    TempDir dir;
    const auto script = dir / "other";
    const auto record = dir / "arguments.txt";
    // The script writes its own path and then its arguments, one to a line, into the record file.
    // The quoted "$@" keeps an argument with blanks in one piece.
    testing::writeFile(script, "#!/bin/sh\nfor a in \"$0\" \"$@\"; do echo \"$a\"; done > '" + record.string() + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FakeFrontend frontend;
        // Three sources make up the command line, in this order: the frontend's handover
        // arguments, the options given to the machine, then the machine's date.
        frontend.setHandover({"--frontend=headless", "--keys", "{F10}"});
        MachineOptions options;
        options.handoverOptions = {"--printer", "none"};
        Machine machine(frontend, options);
        machine.setDate(2001, 2, 3);
        machine.replaceProgram(script);
        ::_exit(99);  // only reached when the program could not be started
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 0 comes from the script that took the child's place; a return from replaceProgram
    // would have given 99.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The first line is the full path, passed as the program's own name. The date is padded to two
    // digits, so month 2 and day 3 become 02-03.
    EXPECT_EQ(testing::readFile(record),
              script.string() + "\n--frontend=headless\n--keys\n{F10}\n--printer\nnone\n--date=2001-02-03\n");
}

}  // namespace
}  // namespace vsl
