#include "shared/update_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

// Another program in the middle of its own update of the folder is waited for; one that
// holds on past the patience fails the update rather than hanging the chart.
TEST(UpdateLock, WaitsForTheHolderAndGivesUpAfterThePatience) {
    testing::TempDir dir;
    const std::filesystem::path file = dir / "GM.LIN";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        std::optional<UpdateLock> held = UpdateLock::take(file, nullptr);
        if (::write(ready[1], "x", 1) != 1) ::_exit(1);
        ::usleep(held ? 400000 : 0);
        ::_exit(held ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    std::string error;
    EXPECT_FALSE(UpdateLock::take(file, &error, std::chrono::milliseconds(50)));
    EXPECT_EQ(error, "another program is writing in " + dir.path().string());
    EXPECT_TRUE(UpdateLock::take(file, &error, std::chrono::seconds(5))) << error;
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_EQ(status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace vsl
