/*
 * Checks that replacing a file leaves either the complete old contents or the complete new ones,
 * through failed writes, refusals and a killed process. Most tests save into a temporary folder
 * and then compare both the file's bytes and the list of names there, so that a stray temporary
 * file is noticed. Two process-wide settings let tests step in just before the rename or refuse
 * the finished file, and guard objects clear them afterwards. Cases that limit or kill the process
 * run in a forked child.
 */
#include "shared/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// A directory listing comes in no fixed order, so it is sorted to be compared with a literal list.
// Names with a leading dot are included, which is how hidden temporaries come to light.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Clears the hook when the test ends, including when a failed ASSERT returns early. The hook is
// shared by the process, and one left behind would call into locals that no longer exist.
struct HookReset {
    ~HookReset() { setBeforeRenameHookForTesting({}); }
};

// Does the same for the replacement store, whose function refers to variables of the test that set
// it.
struct StoreReset {
    ~StoreReset() { setReplacementStore({}); }
};

// Runs `body` in a child process and returns its exit status (-1 when it did not exit).
template <typename Body>
int inChild(Body body) {
    pid_t child = fork();
    // _exit skips the exit handlers and the buffered output copied from the parent, which would
    // otherwise run or appear twice.
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status, so -1 cannot be confused with a value returned
    // by the body.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AtomicFile, CreatesAndReplacesWithExactlyTheBytes) {
    TempDir temp;
    const fs::path file = temp / "vistrel.cfg";
    std::string error;
    // Twelve bytes: eleven characters with a zero among them, and the literal's own closing zero.
    // Neither zero may end the write early, and the line end must stay as it is.
    ASSERT_TRUE(replaceFileAtomically(file, std::string("new\r\n\0bytes", 12), &error)) << error;
    EXPECT_EQ(readFile(file), std::string("new\r\n\0bytes", 12));
    // Shorter contents than before must leave no tail of the old ones.
    ASSERT_TRUE(replaceFileAtomically(file, "shorter", &error)) << error;
    EXPECT_EQ(readFile(file), "shorter");
    ASSERT_TRUE(replaceFileAtomically(file, "", &error)) << error;
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"vistrel.cfg"});
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions) {
    TempDir temp;
    const fs::path file = temp / "GM.VSL";
    writeFile(file, "old");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(replaceFileAtomically(file, "new", nullptr));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The replacement is a new file, which would otherwise get the default mode. The mask keeps
    // the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// With the default use, a link is followed and the file behind it replaced, so a settings file
// kept elsewhere stays linked. Output files are treated the other way, as a later test shows.
TEST(AtomicFile, ALinkStaysALinkToTheReplacedFile) {
    TempDir temp;
    fs::create_directories(temp / "real");
    writeFile(temp / "real" / "vistrel.cfg", "old");
    fs::create_symlink(temp / "real" / "vistrel.cfg", temp / "vistrel.cfg");
    ASSERT_TRUE(replaceFileAtomically(temp / "vistrel.cfg", "new", nullptr));
    EXPECT_TRUE(fs::is_symlink(temp / "vistrel.cfg"));
    EXPECT_EQ(readFile(temp / "real" / "vistrel.cfg"), "new");
}

TEST(AtomicFile, FailuresLeaveTheOldFileWholeAndNoTemporaryFile) {
    TempDir temp;
    struct Case {
        const char* label;
        fs::path target;
    };
    // The inner folder makes the target non-empty. A file cannot be renamed over a folder, so this
    // failure comes at the end of a save, whereas the missing folder stops it at the start.
    fs::create_directories(temp / "folder-in-the-way" / "inside");
    const Case cases[] = {
        {"folder does not exist", temp / "missing" / "GM.VSL"},
        {"a non-empty folder has the name", temp / "folder-in-the-way"},
    };
    writeFile(temp / "GM.VSL", "old contents");
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(replaceFileAtomically(c.target, "new contents", &error)) << c.label;
        EXPECT_FALSE(error.empty()) << c.label;
    }
    EXPECT_EQ(readFile(temp / "GM.VSL"), "old contents");
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"GM.VSL", "folder-in-the-way"}));
    // The folder in the way must be intact and must not have received a temporary file either.
    EXPECT_EQ(namesIn(temp / "folder-in-the-way"), std::vector<std::string>{"inside"});
}

TEST(AtomicFile, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    // A file size limit makes the write fail part way, as a full disk does.
    TempDir temp;
    const fs::path file = temp / "GM.VSL";
    const std::string old(26 * 40, 'o');
    writeFile(file, old);
    int status = inChild([&] {
        // Going over the limit raises SIGXFSZ, which would kill the child. With the signal
        // ignored, the write returns an error instead, and the code under test gets to handle it.
        std::signal(SIGXFSZ, SIG_IGN);
        // The new contents are 26 * 80 = 2080 bytes, so writing stops after 100. The hard limit is
        // lowered as well, which an ordinary process cannot undo; that is why this runs in a
        // child.
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        bool written = replaceFileAtomically(file, std::string(26 * 80, 'n'), &error);
        // The child reports 0 for the expected write error, 1 if the save claimed success and 2
        // for a failure with some other message.
        return written ? 1 : (error.find("Cannot write") != std::string::npos ? 0 : 2);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"GM.VSL"});
}

TEST(AtomicFile, AStoreSeesTheCompleteNewFileAndItsRefusalKeepsTheOldOne) {
    TempDir temp;
    const fs::path file = temp / "GM.VSL";
    writeFile(file, "old contents");
    StoreReset reset;
    std::vector<std::string> offered;
    bool accept = true;
    // Stands in for a store that must take the new file before it replaces the old. It checks that
    // the temporary lies in the target's own folder and records its contents, which shows that the
    // file was complete when offered. It moves nothing itself; the rename is left to
    // replaceFileAtomically.
    setReplacementStore([&](const fs::path& temporary, const fs::path& target, std::string* error) {
        EXPECT_EQ(target, file);
        EXPECT_EQ(temporary.parent_path(), file.parent_path());
        offered.push_back(readFile(temporary));
        if (!accept) *error = "the browser's storage is full";
        return accept;
    });

    std::string error;
    ASSERT_TRUE(replaceFileAtomically(file, "first", &error)) << error;
    EXPECT_EQ(readFile(file), "first");
    accept = false;
    EXPECT_FALSE(replaceFileAtomically(file, "second", &error));
    // The store's own words reach the caller unchanged.
    EXPECT_EQ(error, "the browser's storage is full");
    EXPECT_EQ(readFile(file), "first");
    // The refused contents were offered too, so the refusal came after the new file had been
    // written, and its temporary had to be removed again.
    EXPECT_EQ(offered, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"GM.VSL"});
}

TEST(AtomicFile, BeforeTheRenameTheOldFileIsIntactAndTheNewOneHasNoName) {
    TempDir temp;
    HookReset reset;
    const fs::path file = temp / "vistrel.clr";
    writeFile(file, "15,1\r\n");
    std::string seenOld;
    std::vector<std::string> seenNames;
    // Runs inside the save, after the new bytes are written and before they take the target's
    // name. What it sees is what a crash at that moment would leave.
    setBeforeRenameHookForTesting([&] {
        seenOld = readFile(file);
        seenNames = namesIn(temp.path());
    });
    ASSERT_TRUE(replaceFileAtomically(file, "15,1,3\r\n", nullptr));
    EXPECT_EQ(seenOld, "15,1\r\n");
    // Only the old name is listed, so the new contents do not yet appear in the folder under a
    // temporary name.
    EXPECT_EQ(seenNames, std::vector<std::string>{"vistrel.clr"});
    EXPECT_EQ(readFile(file), "15,1,3\r\n");
}

TEST(AtomicFile, AProcessKilledBeforeTheRenameLeavesTheOldFileAndNothingElse) {
    TempDir temp;
    const fs::path file = temp / "GM.VSL";
    writeFile(file, "old");
    int status = inChild([&] {
        // SIGKILL cannot be caught, so no cleanup code runs. The folder can stay clean only
        // because the unfinished file has no name in it.
        setBeforeRenameHookForTesting([] { ::kill(::getpid(), SIGKILL); });
        replaceFileAtomically(file, std::string(26 * 1000, 'n'), nullptr);
        return 0;
    });
    // Confirms that the hook was reached; had the save run to its end, the child would have
    // returned 0.
    EXPECT_EQ(status, -1);
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"GM.VSL"});
}

TEST(AtomicFile, FilesReplacedTogetherAreAllReplacedOrNoneIs) {
    TempDir temp;
    writeFile(temp / "GM1.pic", "old 1");
    writeFile(temp / "GM2.pic", "old 2");
    // The target that fails comes last, after two that could have been replaced. Their old
    // contents must survive, so no file may be replaced until the whole group is ready.
    const std::vector<FileBytes> broken = {
        {temp / "GM1.pic", "new 1"}, {temp / "GM2.pic", "new 2"}, {temp / "missing" / "GM3.pic", "new 3"}};
    std::string error;
    EXPECT_FALSE(replaceFilesTogether(broken, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readFile(temp / "GM1.pic"), "old 1");
    EXPECT_EQ(readFile(temp / "GM2.pic"), "old 2");
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"GM1.pic", "GM2.pic"}));

    const std::vector<FileBytes> whole = {{temp / "GM1.pic", "new 1"}, {temp / "GM2.pic", "new 2"}};
    ASSERT_TRUE(replaceFilesTogether(whole, &error)) << error;
    EXPECT_EQ(readFile(temp / "GM1.pic"), "new 1");
    EXPECT_EQ(readFile(temp / "GM2.pic"), "new 2");
}

TEST(AtomicFile, TheNextSaveRemovesTemporariesWhoseWriterHasGone) {
    TempDir temp;
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    // The child must be collected, since an ended process keeps its number until its parent waits
    // for it and would still count as present.
    waitpid(gone, nullptr, 0);
    const std::string goneWriter = std::to_string(gone);
    // The parent of the test process serves as a writer that is still running and is not the test
    // itself.
    const std::string liveWriter = std::to_string(getppid());
    // A temporary's name is a dot, the target's name, ".tmp-", the writer's process number and two
    // more numbers. The process number decides whether the file was abandoned.
    const std::vector<std::string> planted = {
        ".GM.VSL.tmp-" + goneWriter + "-1-0",   // a killed save of this file: removed
        ".GM.VSL.tmp-" + liveWriter + "-1-0",   // a save of this file still running: kept
        ".IBM.VSL.tmp-" + goneWriter + "-1-0",  // another file's: left to its own next save
        ".GM.VSL.tmp-notes",                    // not a name a save writes: kept
    };
    for (const std::string& name : planted) writeFile(temp / name, std::string(26 * 100, 'x'));
    ASSERT_TRUE(replaceFileAtomically(temp / "GM.VSL", "new", nullptr));
    // In sorted order, names with a leading dot come before the plain ones, and digits after
    // "tmp-" come before the letters of "notes".
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{".GM.VSL.tmp-" + liveWriter + "-1-0", ".GM.VSL.tmp-notes",
                                                              ".IBM.VSL.tmp-" + goneWriter + "-1-0", "GM.VSL"}));
}

// The folder is listed at its first save only; what that listing found stays for the saves
// of its other files, each of which removes its own killed temporaries.
TEST(AtomicFile, EachFilesSaveRemovesItsTemporariesFoundWhenTheFolderWasFirstListed) {
    TempDir temp;
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string goneWriter = std::to_string(gone);
    for (const char* file : {"GM.png", "IBM.png"})
        writeFile(temp / (std::string(".") + file + ".tmp-" + goneWriter + "-1-0"), "x");
    ASSERT_TRUE(replaceFileAtomically(temp / "GM.png", "new", nullptr, FileUse::Output));
    // The save of GM.png removes its own leftover and leaves the one of IBM.png, although the same
    // listing found both.
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{".IBM.png.tmp-" + goneWriter + "-1-0", "GM.png"}));
    // This leftover must go even though the folder is not listed again; it is remembered from the
    // first save.
    ASSERT_TRUE(replaceFileAtomically(temp / "IBM.png", "new", nullptr, FileUse::Output));
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"GM.png", "IBM.png"}));
}

// Output files (pictures, dumps, printer files) land where they were asked for: a link
// planted at the name, or at any name a temporary might have, is never written through.
TEST(AtomicFile, AnOutputFileReplacesALinkAtItsNameAndWritesThroughNone) {
    TempDir temp;
    fs::create_directories(temp / "outside");
    writeFile(temp / "outside" / "precious", "kept");
    fs::create_symlink(temp / "outside" / "precious", temp / "chart.png");
    fs::create_symlink(temp / "outside" / "precious", temp / "chart.png.tmp");
    std::string error;
    // Output use replaces the link itself. The second link sits at an obvious temporary name and
    // must be neither followed nor removed, as the final list of names confirms.
    ASSERT_TRUE(replaceFileAtomically(temp / "chart.png", "picture", &error, FileUse::Output)) << error;
    EXPECT_EQ(readFile(temp / "outside" / "precious"), "kept");
    EXPECT_FALSE(fs::is_symlink(temp / "chart.png"));
    EXPECT_EQ(readFile(temp / "chart.png"), "picture");
    // Saves once more, now that the name belongs to a plain file, so the ordinary case is covered
    // along with the link.
    ASSERT_TRUE(replaceFileAtomically(temp / "chart.png", "again", &error, FileUse::Output)) << error;
    EXPECT_EQ(readFile(temp / "chart.png"), "again");
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"chart.png", "chart.png.tmp", "outside"}));
}

// A name as long as the file system allows is written, the temporary name cut to fit; a
// killed save's temporary of such a name is still found and removed.
TEST(AtomicFile, ANameOfTheLongestLengthIsWrittenForEitherUse) {
    TempDir temp;
    const long longest = ::pathconf(temp.path().c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when it has no limit to report, so this also guards the subtraction and
    // the conversion to an unsigned size below.
    ASSERT_GT(longest, 40);
    // Leaves room for the four characters of ".VSL": with a limit of 255, 251 letters and the
    // extension fill it exactly. The usual temporary name, which adds a dot and a suffix, would
    // then be too long.
    const std::string name(static_cast<std::size_t>(longest) - 4, 'N');
    std::string error;
    for (const FileUse use : {FileUse::Data, FileUse::Output}) {
        ASSERT_TRUE(replaceFileAtomically(temp / (name + ".VSL"), "bytes", &error, use)) << error;
        EXPECT_EQ(readFile(temp / (name + ".VSL")), "bytes");
    }
    // Both uses wrote the same name, and neither may leave a shortened temporary name beside it.
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{name + ".VSL"});
}

}  // namespace
}  // namespace vsl
