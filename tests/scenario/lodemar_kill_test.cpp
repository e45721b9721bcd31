// The kill box on the main screen: which file a typed name deletes, and what is refused.
#include <cstring>

#include "tests/scenario/lodemar_support.h"

namespace vsl::testing {
namespace {

// Only the presence of these files is checked here, so one short record serves for each of them.
const std::vector<PriceRecord> kOneDay = {priceRecord(2558, 1, 2, 1, 2)};

// A case with a sorry text must have {text sorry.txt} in its keys, since the loop reads that dump.
// Names in deleted and kept must be among the files the loop writes: a name that was never written
// would pass as deleted without proving anything.
struct KillCase {
    const char* label;
    const char* extension;  // of the settings
    const char* keys;
    std::vector<const char*> deleted;
    std::vector<const char*> kept;
    const char* sorry;  // the "Sorry ..." line shown, or nothing
};

constexpr const char* kNoSuchFile = "Sorry, no such file was found.  Try again.";
constexpr const char* kNotAName = "Sorry, only a file name in the data folder can be deleted.";

TEST(LodemarKill, WhichFileATypedNameDeletes) {
    // The dump in "asked again after Sorry" is taken before msft is typed, so it holds the message
    // of the first name while the deletion comes from the second.
    const KillCase cases[] = {
        {"a ticker gets .VSL", ".VSL", "{F7}gm{Enter}", {"GM.VSL"}, {"GM.DAT", "MSFT.VSL"}, nullptr},
        {"a name with .VSL as typed", ".VSL", "{F7}gm.vsl{Enter}", {"GM.VSL"}, {"GM.DAT"}, nullptr},
        {"always .VSL, whatever the extension", ".DAT", "{F7}gm{Enter}", {"GM.VSL"}, {"GM.DAT"}, nullptr},
        {"GM.DAT becomes GM.DAT.VSL",
         ".DAT",
         "{F7}gm.dat{Enter}{text sorry.txt}{Esc}",
         {},
         {"GM.DAT", "GM.VSL"},
         kNoSuchFile},
        {"no such file", ".VSL", "{F7}xx{Enter}{text sorry.txt}{Esc}", {}, {"GM.VSL"}, kNoSuchFile},
        {"asked again after Sorry",
         ".VSL",
         "{F7}xx{Enter}{text sorry.txt}msft{Enter}",
         {"MSFT.VSL"},
         {"GM.VSL"},
         kNoSuchFile},
        {"Esc at once", ".VSL", "{F7}{Esc}", {}, {"GM.VSL"}, nullptr},
        {"Enter without typing", ".VSL", "{F7}{Enter}", {}, {"GM.VSL"}, nullptr},
        {"typed and Esc", ".VSL", "{F7}gm{Esc}", {}, {"GM.VSL"}, nullptr},
        {"a wildcard is no name", ".VSL", "{F7}g?{Enter}{text sorry.txt}{Esc}", {}, {"GM.VSL"}, kNotAName},
        {"the exact spelling only, not its lower-case twin",
         ".VSL",
         "{F7}goog{Enter}",
         {"GOOG.VSL"},
         {"goog.vsl"},
         nullptr},
        {"the one match in another case", ".VSL", "{F7}ibm{Enter}", {"ibm.vsl"}, {"GM.VSL"}, nullptr},
        {"two matches, neither spelt so: none",
         ".VSL",
         "{F7}ibx{Enter}{text sorry.txt}{Esc}",
         {},
         {"Ibx.vsl", "ibx.vsl"},
         "Sorry, several files differ only in letter case."},
    };
    for (const KillCase& c : cases) {
        Lodemar lodemar;
        writeFile(lodemar.dir / "vistrel.cfg",
                  std::string("15,1,0,\"\",\"GM\",\"\",\"\",\"") + c.extension + "\",1\r\n");
        // Each case starts with all eight files, so an unintended deletion of a lower-case twin or
        // a .DAT file can show. GOOG.VSL and goog.vsl are two files only where the file system
        // tells letter case apart.
        for (const char* name :
             {"GM.VSL", "GM.DAT", "MSFT.VSL", "GOOG.VSL", "goog.vsl", "ibm.vsl", "Ibx.vsl", "ibx.vsl"})
            lodemar.writePrices(name, kOneDay);
        lodemar.run(c.keys);
        for (const char* name : c.deleted) EXPECT_FALSE(lodemar.exists(name)) << c.label << ": " << name;
        for (const char* name : c.kept) EXPECT_TRUE(lodemar.exists(name)) << c.label << ": " << name;
        if (c.sorry) {
            // This compares pointers, not text, so the table has to use the constant itself. The
            // message has 58 characters: from column 12 it ends at 69, inside the box's right
            // border at 71, where a start at 15 would run to 72.
            const int column = c.sorry == kNotAName ? 12 : 15;
            EXPECT_EQ(dumpText(lodemar.text("sorry.txt"), 10, column, static_cast<int>(std::strlen(c.sorry))), c.sorry)
                << c.label;
        }
    }
}

TEST(LodemarKill, NamesThatReachOutsideTheDataPathAreRefused) {
    Lodemar lodemar;
    std::filesystem::create_directory(lodemar.dir / "DATA");
    writeFile(lodemar.dir / "vistrel.cfg", "15,1,0,\"DATA\\\",\"GM\",\"\",\"\",\".VSL\",1\r\n");
    // This is the file that ..\gm would reach from DATA if the name were followed.
    lodemar.writePrices("GM.VSL", kOneDay);  // beside the data path, not in it
    lodemar.writePrices("DATA/GM.VSL", kOneDay);
    for (const char* keys : {"{F7}..\\gm{Enter}{text sorry.txt}{Esc}", "{F7}c:gm{Enter}{text sorry.txt}{Esc}",
                             "{F7}/gm{Enter}{text sorry.txt}{Esc}"}) {
        lodemar.run(keys);
        EXPECT_TRUE(lodemar.exists("GM.VSL")) << keys;
        // The message is checked too, because a name such as /gm points somewhere else and the
        // file above would survive it anyway.
        EXPECT_EQ(dumpText(lodemar.text("sorry.txt"), 10, 12, 58), kNotAName) << keys;
    }
    // Had a prefix merely been stripped, gm would have deleted this file. One check after the loop
    // is enough, as nothing in the loop writes it again.
    EXPECT_TRUE(lodemar.exists("DATA/GM.VSL"));
    // The plain name still works with the same settings, so the refusals came from the prefixes,
    // and it deletes in the data path only.
    lodemar.run("{F7}gm{Enter}");
    EXPECT_FALSE(lodemar.exists("DATA/GM.VSL"));
    EXPECT_TRUE(lodemar.exists("GM.VSL"));
}

TEST(LodemarKill, BoxAndWhatItLeavesBehind) {
    Lodemar lodemar;
    // The first dump is taken with AB typed and the box not yet open; the returned one shows the
    // screen after Esc.
    const std::string after = lodemar.run("ab{text before.txt}{F7}{text box.txt}{Esc}");
    const std::string box = lodemar.text("box.txt");
    EXPECT_EQ(dumpCell(box, 8, 10), U'\u2554');
    EXPECT_EQ(dumpCell(box, 8, 71), U'\u2557');
    EXPECT_EQ(dumpCell(box, 11, 71), U'\u2551');
    EXPECT_EQ(dumpCell(box, 12, 10), U'\u255A');
    EXPECT_EQ(dumpText(box, 10, 15, 31), "Kill which file? -             ");

    // Rows 8-14 are blank from column 5 to 79; everything else is as it was.
    const std::string before = lodemar.text("before.txt");
    for (int row = 1; row <= 25; ++row) {
        if (row >= 8 && row <= 14) {
            // The blanked area is larger than the box, which spans rows 8-12 and columns 10-71.
            // Starting at column 5, 75 cells end at 79, so the frame at columns 1 and 80 must
            // survive.
            EXPECT_EQ(dumpText(after, row, 5, 75), std::string(75, ' ')) << row;
            EXPECT_EQ(dumpText(after, row, 1, 4), dumpText(before, row, 1, 4)) << row;
            EXPECT_EQ(dumpCell(after, row, 80), dumpCell(before, row, 80)) << row;
        } else {
            EXPECT_EQ(dumpRow(after, row), dumpRow(before, row)) << row;
        }
    }
    EXPECT_EQ(dumpText(after, 6, 46, 3), "AB ");  // the ticker being typed stays
}

}  // namespace
}  // namespace vsl::testing
