/*
 * Checks how DOS-style file patterns are matched, how the names found are ordered, and how
 * searches and deletions act on real folders. Matching, ordering and wildcard detection are tested
 * on plain strings. The other tests write small files into a temporary folder and hand it over as
 * the current directory, so that drive C: of a pattern becomes the folder C inside it. The
 * deletion test puts two spellings of one name side by side, which takes a file system that tells
 * letter case apart.
 */
#include "shared/file_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::writeFile;

// Pattern and name are compared in two parts, before and after the dot. For "*1.PIC" and
// "AAPL2.PIC" the star takes "AAPL2" whole and "PIC" equals "PIC". For "*.VSL" and "GM.OLD.VSL"
// the extensions are "VSL" and "OLD.VSL", which differ. A lone "*" asks for an empty extension, so
// it refuses "GM.VSL".
TEST(Wildcard, MatchesByTheRulesOfEightThreeNames) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.VSL", "GM.VSL", true},
        {"*.VSL", "gm.vsl", true},
        {"*.vsl", "IBM.VsL", true},
        {"*.VSL", "GM.OLD", false},
        {"*.VSL", "GM.VSLX", false},
        {"*.VSL", "GM", false},
        {"*1.PIC", "GM1.PIC", true},  // anything after "*" in the name part is ignored
        {"*1.PIC", "GM4.pic", true},
        {"*1.PIC", "AAPL2.PIC", true},
        {"*.pic", "GM1.PIC", true},
        {"GM?.PIC", "GM1.PIC", true},
        {"GM?.PIC", "GM.PIC", false},  // "?" is one character
        {"GM?.PIC", "GM12.PIC", false},
        {"G?.*", "GM.VSL", true},
        {"*.*", "GM.VSL", true},
        {"*.*", "GM", true},
        {"*", "GM", true},  // no "." in the pattern: names without an extension
        {"*", "GM.VSL", false},
        {"*.", "GM", true},
        {"GM.VSL", "gm.vsl", true},  // no wildcards: one name, any letter case
        {"GM.VSL", "GMX.VSL", false},
        {"*.V?L", "GM.VXL", true},
        {"*.VSL", "GM.OLD.VSL", false},  // split at the first "."
        {"*.OLD.VSL", "GM.OLD.VSL", true},
    };
    for (const auto& c : cases) EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// The expected order comes from comparing the text before the trailing digits first, then those
// digits as a number. "GM4" precedes "GM11" because 4 is less than 11, while "gm1X1" has "gm1X"
// before its digits and so follows the whole GM group.
TEST(ListingOrder, CaseInsensitiveWithTheStripsOfOneScreenTogether) {
    std::vector<std::string> names = {"gm2", "AAPL", "GM11", "gm1X1", "GM1",  "GM3",  "ab",  "GM14",
                                      "Aa",  "GM4",  "GM12", "GM1X2", "GM13", "gma1", "X10", "X2"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return listingOrderLess(a, b); });
    const std::vector<std::string> expected = {"Aa",   "AAPL", "ab",   "GM1",   "gm2",   "GM3",  "GM4", "GM11",
                                               "GM12", "GM13", "GM14", "gm1X1", "GM1X2", "gma1", "X2",  "X10"};
    EXPECT_EQ(names, expected);
    // std::sort needs a strict order: if a name came before itself, the sort would be undefined.
    EXPECT_FALSE(listingOrderLess("GM", "GM"));
    EXPECT_NE(listingOrderLess("gm", "GM"), listingOrderLess("GM", "gm"));  // a fixed order between case variants
}

class FileSearchTest : public ::testing::Test {
protected:
    PathContext context() const {
        PathContext c;
        c.currentDirectory = temp.path();
        return c;
    }
    // Searches go by name, so one letter of content is enough to make each file exist.
    void files(std::initializer_list<const char*> names, const fs::path& folder) {
        fs::create_directories(folder);
        for (const char* name : names) writeFile(folder / name, "x");
    }
    TempDir temp;
};

TEST_F(FileSearchTest, FindsTheMatchingNamesWithoutTheirExtension) {
    // "A.B.VSL" must be left out because its extension is "B.VSL", and the names that start with a
    // dot have nothing before it and drop out too.
    files({"GM.VSL", "ibm.vsl", "GM.OLD", "msft.VSL", ".hidden.VSL", ".GM.VSL.tmp-1", "A.B.VSL"}, temp / "C" / "VSL");
    // A folder whose name fits the pattern must not be reported; only files count.
    fs::create_directories(temp / "C" / "VSL" / "FOLDER.VSL");
    EXPECT_EQ(findMatchingNames("C:\\VSL\\*.VSL", context()), (std::vector<std::string>{"GM", "ibm", "msft"}));
    EXPECT_EQ(findMatchingNames("c:/vsl/*.vsl", context()), (std::vector<std::string>{"GM", "ibm", "msft"}));
    EXPECT_EQ(findMatchingNames("C:\\VSL\\*.OLD", context()), (std::vector<std::string>{"GM"}));
    EXPECT_TRUE(findMatchingNames("C:\\VSL\\*.DAT", context()).empty());
    EXPECT_TRUE(findMatchingNames("C:\\NONE\\*.VSL", context()).empty());

    auto found = findMatchingFiles("C:\\VSL\\*.VSL", context());
    // Stops the test here on a wrong count, since found[1] below would otherwise reach past the
    // end.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].name, "ibm.vsl");
    EXPECT_EQ(found[1].host, temp / "C" / "VSL" / "ibm.vsl");
}

// A search of a folder that has not changed is answered from its kept listing: files
// added, removed or put behind a link show at once, whether the folder changed a moment
// ago or long after it was listed.
TEST_F(FileSearchTest, ASearchAgainSeesEveryChangeOfTheFolder) {
    const fs::path folder = temp / "DATA";
    files({"GM.VSL", "IBM.VSL"}, folder);
    // Without a pause, a change can fall so close to the listing that the folder's time does not
    // tell them apart; the second round gives the listing time to age. Each round removes the file
    // it added, so both start from GM and IBM.
    for (const auto settle : {std::chrono::milliseconds(0), std::chrono::milliseconds(60)}) {
        std::this_thread::sleep_for(settle);
        EXPECT_EQ(findMatchingNames("DATA\\*.VSL", context()), (std::vector<std::string>{"GM", "IBM"}));
        EXPECT_EQ(findMatchingNames("DATA\\*.VSL", context()), (std::vector<std::string>{"GM", "IBM"}));
        files({"AAPL.VSL"}, folder);
        EXPECT_EQ(findMatchingNames("DATA\\*.VSL", context()), (std::vector<std::string>{"AAPL", "GM", "IBM"}));
        std::this_thread::sleep_for(settle);
        EXPECT_EQ(findMatchingNames("DATA\\*.VSL", context()), (std::vector<std::string>{"AAPL", "GM", "IBM"}));
        fs::remove(folder / "AAPL.VSL");
        EXPECT_EQ(findMatchingNames("DATA\\*.VSL", context()), (std::vector<std::string>{"GM", "IBM"}));
    }
    // A link counts as what it leads to now, which its folder's times do not show.
    files({"TARGET.TXT"}, temp.path());
    fs::create_symlink(temp / "TARGET.TXT", folder / "LINK.VSL");
    // The folder's last change is 60 ms old when the next search lists it, and the swap of the
    // target below leaves that time as it is.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(findMatchingNames("DATA\\*.VSL", context()), (std::vector<std::string>{"GM", "IBM", "LINK"}));
    // Only the target changes, one folder up. LINK.VSL stays in DATA but now leads to a folder, so
    // it must vanish from the result.
    fs::remove(temp / "TARGET.TXT");
    fs::create_directories(temp / "TARGET.TXT");
    EXPECT_EQ(findMatchingNames("DATA\\*.VSL", context()), (std::vector<std::string>{"GM", "IBM"}));
}

TEST_F(FileSearchTest, PictureStripsComeInScreenOrder) {
    files({"GM3.pic", "AAPL2.PIC", "GM1.pic", "AAPL4.PIC", "GM4.pic", "AAPL1.PIC", "GM2.pic", "AAPL3.PIC", "GM13.pic",
           "GM11.pic", "GM14.pic", "GM12.pic", "vistrel.cfg"},
          temp.path());
    // The "1" after the star is ignored, so all twelve pictures match, and 11 to 14 follow 4
    // because the trailing number decides.
    EXPECT_EQ(findMatchingNames("*1.pic", context()),
              (std::vector<std::string>{"AAPL1", "AAPL2", "AAPL3", "AAPL4", "GM1", "GM2", "GM3", "GM4", "GM11", "GM12",
                                        "GM13", "GM14"}));
}

TEST_F(FileSearchTest, OneNameDeletesOneFileAndNeverGuessesBetweenLetterCases) {
    struct Case {
        const char* label;
        std::vector<std::string> present;
        const char* name;
        OneFileDeletion outcome;
        // Listed in byte order, capitals first, to compare equal with the sorted directory listing
        // below.
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"the exact spelling, beside another case",
         {"GOOG.VSL", "goog.vsl"},
         "GOOG.VSL",
         OneFileDeletion::Deleted,
         {"goog.vsl"}},
        {"the one match in another case", {"goog.vsl", "MSFT.VSL"}, "GOOG.VSL", OneFileDeletion::Deleted, {"MSFT.VSL"}},
        {"several matches, none spelt so",
         {"Goog.vsl", "goog.vsl"},
         "GOOG.VSL",
         OneFileDeletion::SeveralByCase,
         {"Goog.vsl", "goog.vsl"}},
        {"no match", {"MSFT.VSL"}, "GOOG.VSL", OneFileDeletion::NotFound, {"MSFT.VSL"}},
        {"a wildcard is no name", {"GOOG.VSL"}, "G*.VSL", OneFileDeletion::NotFound, {"GOOG.VSL"}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that files left over from one row cannot match in the
        // next.
        TempDir folder;
        for (const std::string& name : c.present) writeFile(folder / name, "x");
        PathContext where;
        where.currentDirectory = folder.path();
        EXPECT_EQ(deleteOneFile(c.name, where).outcome, c.outcome) << c.label;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            left.push_back(entry.path().filename().string());
        // directory_iterator gives entries in no fixed order.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left) << c.label;
    }
}

TEST_F(FileSearchTest, WildcardsAreStarAndQuestionMark) {
    EXPECT_TRUE(hasWildcards("*.VSL"));
    EXPECT_TRUE(hasWildcards("GM?"));
    EXPECT_FALSE(hasWildcards("GM.VSL"));
}

}  // namespace
}  // namespace vsl
