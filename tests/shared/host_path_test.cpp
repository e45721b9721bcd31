/*
 * Checks the translation of DOS paths into host paths: separators, drive letters, the program
 * directory and the search for existing names in another letter case. The tests build small folder
 * trees under a temporary directory and compare hostPath's answer with the full path expected.
 * Drive mappings come from a map in the fixture that stands in for the process environment, so no
 * real variable is touched. Several tests need a file system that tells letter case apart.
 */
#include "shared/host_path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

class HostPathTest : public ::testing::Test {
protected:
    // The current directory lies one level below the temporary one, so that a path with ".." still
    // ends inside the test's own tree.
    void SetUp() override {
        current = temp.path() / "work";
        fs::create_directories(current);
    }
    PathContext context(std::string configDir = "") const {
        PathContext c;
        c.configDir = std::move(configDir);
        c.currentDirectory = current;
        // The function reads the fixture's map at the time of the call, so entries set before
        // hostPath runs are seen. It holds a pointer to the fixture, so a context must not outlive
        // its test. A variable that is not in the map gives an empty string, which counts as an
        // unmapped drive.
        c.environment = [this](const std::string& name) {
            auto it = environment.find(name);
            return it == environment.end() ? std::string() : it->second;
        };
        return c;
    }
    void touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        testing::writeFile(file, "x");
    }

    TempDir temp;
    fs::path current;
    std::map<std::string, std::string> environment;
};

TEST_F(HostPathTest, PathsWithoutADriveStartAtTheCurrentDirectoryOrTheRoot) {
    struct Case {
        std::string dos;
        fs::path expected;
    };
    // Both separators may be mixed; "." steps, doubled separators and a trailing one disappear. An
    // empty path is the current directory itself. The last row starts with the host's own absolute
    // path, which must not be put below the current directory.
    const Case cases[] = {
        {"GM.VSL", current / "GM.VSL"},
        {"DATA\\GM.VSL", current / "DATA" / "GM.VSL"},
        {"DATA/GM.VSL", current / "DATA" / "GM.VSL"},
        {".\\DATA\\\\GM.VSL", current / "DATA" / "GM.VSL"},
        {"DATA\\", current / "DATA"},
        {"", current},
        {"..\\GM.VSL", temp.path() / "GM.VSL"},
        {temp.path().string() + "\\work/DATA\\GM.VSL", current / "DATA" / "GM.VSL"},
    };
    for (const auto& c : cases) EXPECT_EQ(hostPath(c.dos, context()), c.expected) << c.dos;
}

TEST_F(HostPathTest, ExistingNamesAreFoundWithoutRegardToCase) {
    touch(current / "Data" / "gm.vsl");
    touch(current / "Data" / "ibm.VSL");
    // Each component is looked up on its own: "DATA" finds "Data", and in that folder "GM.VSL"
    // finds "gm.vsl".
    EXPECT_EQ(hostPath("DATA\\GM.VSL", context()), current / "Data" / "gm.vsl");
    EXPECT_EQ(hostPath("data/Ibm.vsl", context()), current / "Data" / "ibm.VSL");
    // A missing last component keeps the program's spelling, in the folder found.
    EXPECT_EQ(hostPath("DATA\\NEW.VSL", context()), current / "Data" / "NEW.VSL");
    // Below a missing folder nothing is looked up.
    EXPECT_EQ(hostPath("NONE\\GM.VSL", context()), current / "NONE" / "GM.VSL");
}

// Three spellings exist together. Asking for "gM.vsl" meets none exactly, and "GM.VSL" is first
// because capital letters have lower byte values than small ones.
TEST_F(HostPathTest, AnExactSpellingWinsOverOtherCaseVariants) {
    touch(current / "GM.VSL");
    touch(current / "gm.vsl");
    touch(current / "Gm.vsl");
    EXPECT_EQ(hostPath("gm.vsl", context()), current / "gm.vsl");
    EXPECT_EQ(hostPath("GM.VSL", context()), current / "GM.VSL");
    // No exact match: the first variant in byte order, whatever the directory's order.
    EXPECT_EQ(hostPath("gM.vsl", context()), current / "GM.VSL");
}

// A miss is answered from a listing the process keeps of the folder: a name that turns up
// in the folder later (in another spelling, or an earlier one in byte order) is still
// found, and one that goes is no longer, whether the folder changed a moment ago or long
// after it was listed.
TEST_F(HostPathTest, AFolderListedBeforeIsListedAgainOnceItChanges) {
    const fs::path data = current / "Data";
    touch(data / "ibm.vsl");
    for (const auto settle : {std::chrono::milliseconds(0), std::chrono::milliseconds(60)}) {
        std::this_thread::sleep_for(settle);
        // Nothing matches yet, so the requested spelling comes back. The repeated call can be
        // answered from the listing kept by the first.
        EXPECT_EQ(hostPath("DATA\\GM.LIN", context()), data / "GM.LIN");
        EXPECT_EQ(hostPath("DATA\\GM.LIN", context()), data / "GM.LIN");
        touch(data / "gm.lin");
        EXPECT_EQ(hostPath("DATA\\GM.LIN", context()), data / "gm.lin");
        std::this_thread::sleep_for(settle);
        EXPECT_EQ(hostPath("DATA\\Gm.lin", context()), data / "gm.lin");
        touch(data / "Gm.Lin");
        // Neither "Gm.Lin" nor "gm.lin" is spelt as asked, so the newer file wins by byte order,
        // "G" being lower than "g".
        EXPECT_EQ(hostPath("DATA\\GM.lin", context()), data / "Gm.Lin");
        std::this_thread::sleep_for(settle);
        // Both spellings go, which also restores the starting state for the second round.
        fs::remove(data / "Gm.Lin");
        fs::remove(data / "gm.lin");
        EXPECT_EQ(hostPath("DATA\\GM.LIN", context()), data / "GM.LIN");
    }
}

TEST_F(HostPathTest, DriveLettersMapToTheirVariableOrAFolderOfTheProgramDirectory) {
    const fs::path mapped = temp.path() / "drive-d";
    environment["VISTREL_DRIVE_D"] = mapped.string();
    environment["VISTREL_DRIVE_E"] = "relative-e";
    struct Case {
        const char* label;
        std::string configDir;
        const char* dos;
        fs::path expected;
    };
    // A drive becomes a folder named by its capital letter, below the program directory or at the
    // place its variable gives; a relative value starts at the current directory. When configDir
    // itself names a drive, using it as the base would go in a circle, since C: would be needed to
    // find C:. The drive folders then lie in the current directory.
    const Case cases[] = {
        {"unmapped drive, empty configDir", "", "C:\\VSL\\GM.VSL", current / "C" / "VSL" / "GM.VSL"},
        {"lower-case letter", "", "c:\\vsl\\GM.VSL", current / "C" / "vsl" / "GM.VSL"},
        {"no separator after the drive", "", "C:GM.VSL", current / "C" / "GM.VSL"},
        {"mapped drive", "", "D:\\VSL\\GM.VSL", mapped / "VSL" / "GM.VSL"},
        {"mapped drive, relative value", "", "E:\\GM.VSL", current / "relative-e" / "GM.VSL"},
        {"relative configDir", "CHARTS\\", "C:\\VSL\\", current / "CHARTS" / "C" / "VSL"},
        {"configDir on a drive: drive folders in the current directory", "C:\\CHARTS\\", "C:\\VSL\\GM.VSL",
         current / "C" / "VSL" / "GM.VSL"},
        {"configDir on a drive, file in it", "C:\\CHARTS\\", "C:\\CHARTS\\vistrel.cfg",
         current / "C" / "CHARTS" / "vistrel.cfg"},
        {"configDir on a drive, another drive", "C:\\CHARTS\\", "F:\\X", current / "F" / "X"},
        {"configDir on a mapped drive", "D:\\CHARTS\\", "vistrel.cfg", current / "vistrel.cfg"},
        {"configDir absolute", temp.path().string() + "/prog\\", "C:\\X", temp.path() / "prog" / "C" / "X"},
    };
    // None of these paths exist on disk, so the components after the drive keep the spelling they
    // were given.
    for (const auto& c : cases) EXPECT_EQ(hostPath(c.dos, context(c.configDir)), c.expected) << c.label;

    // programDirectory follows the same drive rules as hostPath, including the mapping of D:, so a
    // file named through configDir is found in the directory it reports.
    EXPECT_EQ(programDirectory(context("")), current);
    EXPECT_EQ(programDirectory(context("C:\\CHARTS\\")), current / "C" / "CHARTS");
    EXPECT_EQ(programDirectory(context("D:\\CHARTS\\")), mapped / "CHARTS");
    EXPECT_EQ(hostPath("D:\\CHARTS\\vistrel.cfg", context("D:\\CHARTS\\")), mapped / "CHARTS" / "vistrel.cfg");
}

TEST_F(HostPathTest, TheDriveFolderIsFoundWithoutRegardToCase) {
    fs::create_directories(current / "c" / "Vsl");
    // The existing folder "c" serves as drive C:, although a new one would be spelt "C".
    EXPECT_EQ(hostPath("C:\\VSL\\GM.VSL", context()), current / "c" / "Vsl" / "GM.VSL");
}

TEST(PlainName, RefusesAnythingThatCouldLeaveItsFolder) {
    // A colon, either separator or two dots in a row refuse the name wherever they stand, even in
    // "A..B", which names no parent folder. A single leading dot is accepted.
    const std::pair<const char*, bool> cases[] = {
        {"GM", true},        {"GM.VSL", true},   {"AAPL1", true},  {"A-B_C", true}, {".VSL", true},
        {"", false},         {"..", false},      {"..\\X", false}, {"A..B", false}, {"C:GM", false},
        {"DATA\\GM", false}, {"DATA/GM", false}, {"\\GM", false},  {"GM:", false},
    };
    for (auto [name, plain] : cases) EXPECT_EQ(isPlainName(name), plain) << '"' << name << '"';
    // The explicit length keeps the NUL inside the view; built from the bare literal, it would end
    // at "GM" and pass as plain.
    EXPECT_FALSE(isPlainName(std::string_view("GM\0X", 4)));
}

}  // namespace
}  // namespace vsl
