// A save stopped between writing the new file and putting it in place of the old one, and
// a save that fails: either way the old file stands whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "entry/lodemar_app.h"
#include "frontends/headless/headless_frontend.h"
#include "shared/atomic_file.h"
#include "tests/scenario/lodemar_support.h"

namespace vsl::testing {
namespace {

// Runs the data entry program in a child process in `dir` with the key script; `hook` is
// called between writing and renaming. Returns the child's wait status. The settings and
// colour files must exist already, so that the only file written is the price file.
int runInChild(const std::filesystem::path& dir, const std::string& keys, std::function<void()> hook) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(3);
        ::unsetenv("VISTREL");
        setBeforeRenameHookForTesting(std::move(hook));
        HeadlessOptions options;
        options.script = parseKeyScript(keys).items;
        HeadlessFrontend frontend(std::move(options));
        Machine machine(frontend);
        try {
            entry::runLodemar(machine);
        } catch (const RunEnded&) {
        } catch (...) {
            ::_exit(4);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(LodemarSave, KilledBetweenWritingAndRenamingLeavesTheOldFileWhole) {
    Lodemar lodemar;
    lodemar.run("");  // the settings and colour files
    lodemar.writePrices("GM.VSL", weekdayPrices(dayOf("01/02/89"), dayOf("06/27/90")));
    const std::string before = lodemar.text("GM.VSL");

    const int status = runInChild(lodemar.dir.path(), "gm{Enter}5{Esc}", [] { ::kill(::getpid(), SIGKILL); });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(lodemar.text("GM.VSL"), before);

    // The killed save left nothing beside the old file: its new contents never had a name.
    for (const auto& entry : std::filesystem::directory_iterator(lodemar.dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".GM.VSL.tmp")) << entry.path();
    lodemar.run("{F3}{text list.txt}x");
    const std::string list = lodemar.text("list.txt");
    EXPECT_EQ(dumpText(list, 5, 5, 9), "GM       ");
    EXPECT_EQ(dumpText(list, 6, 5, 9), "         ");

    // The next run opens the old file as it was.
    lodemar.run("gm{Enter}{text grid.txt}{F10}");
    EXPECT_EQ(dumpText(lodemar.text("grid.txt"), 10, 3, 8), "06/25/90");
    EXPECT_EQ(lodemar.text("GM.VSL"), before);
}

TEST(LodemarSave, AFailedSaveSaysSoAndKeepsTheGridOpen) {
    Lodemar lodemar;
    lodemar.run("");
    lodemar.writePrices("GM.VSL", weekdayPrices(dayOf("06/04/90"), dayOf("06/27/90")));
    // The rename cannot put the file in place: a folder has taken its name meanwhile.
    const std::filesystem::path target = lodemar.dir / "GM.VSL";
    const int status = runInChild(lodemar.dir.path(), "gm{Enter}5{Esc}{text failed.txt}{F10}", [target] {
        std::filesystem::remove(target);
        std::filesystem::create_directories(target / "in-the-way");
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    const std::string failed = lodemar.text("failed.txt");
    EXPECT_EQ(dumpText(failed, 18, 23, 35), "Sorry, the file could not be saved:");
    EXPECT_EQ(dumpText(failed, 22, 23, 34), "The file on the disk is as it was.");
    EXPECT_EQ(dumpText(failed, 8, 3, 6), " Date ");  // still in the grid
    EXPECT_EQ(dumpText(failed, 10, 13, 2), "5 ");
}

TEST(LodemarSave, AnImportThatCannotBeWrittenKeepsTheOldFile) {
    Lodemar lodemar;
    lodemar.run("");
    lodemar.writePrices("GM.VSL", weekdayPrices(dayOf("06/04/90"), dayOf("06/27/90")));
    writeFile(lodemar.dir / "gm.csv", "Date,Close\n1990-06-28,5\n");
    const std::string before = lodemar.text("GM.VSL");

    int status = runInChild(lodemar.dir.path(), "{F8}gm{Enter}{Enter}r", [] { ::kill(::getpid(), SIGKILL); });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(lodemar.text("GM.VSL"), before);

    const std::filesystem::path target = lodemar.dir / "GM.VSL";
    const std::filesystem::path kept = lodemar.dir / "kept.VSL";
    status = runInChild(lodemar.dir.path(), "{F8}gm{Enter}{Enter}m{text failed.txt}x", [target, kept] {
        std::filesystem::rename(target, kept);
        std::filesystem::create_directories(target / "in-the-way");
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    const std::string failed = lodemar.text("failed.txt");
    EXPECT_EQ(dumpText(failed, 18, 23, 35), "Sorry, the file could not be saved:");
    EXPECT_EQ(dumpText(failed, 24, 28, 21), "Hit any key to go on.");
    EXPECT_EQ(lodemar.text("kept.VSL"), before);
}

}  // namespace
}  // namespace vsl::testing
