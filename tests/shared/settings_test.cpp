/*
 * Checks the two small text files that a data entry program and a chart program share: vistrel.cfg
 * with the settings and vistrel.clr with the colours. The first tests work on text alone, pinning
 * the bytes written and the loose forms accepted or refused. The SettingsFiles tests then run the
 * readers and writers against a temporary folder. There a read is also a repair: a missing or
 * unusable file is replaced by the calling program's defaults, an unreadable one is first kept
 * under a .bad name, and a write leaves a file alone that already holds the right bytes.
 */
#include "shared/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "shared/atomic_file.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// The two programs differ only in the default data path, which is empty for data entry, and in the
// number of colours, eleven against twelve. The chart program therefore finds the other's colour
// file one item short.
const char* const kEntryDefaults = "15,1,0,\"\",\"GM\",\"\",\"\",\".VSL\",1\r\n";
const char* const kChartDefaults = "15,1,0,\"C:\\VSL\\\",\"GM\",\"\",\"\",\".VSL\",1\r\n";
const char* const kChartColours = "15,1,3,8,14,1,10,4,15,4,4,0\r\n";
const char* const kEntryColours = "15,1,3,8,14,1,10,4,15,4,4\r\n";

TEST(ConfigDir, GetsABackslashUnlessEmptyOrEndingInASeparator) {
    // Either kind of slash counts as an ending, but the one added is a backslash even after a path
    // with forward slashes. An empty value must stay empty, because a lone backslash would name a
    // root folder instead of the current one.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"C:\\CHARTS", "C:\\CHARTS\\"},
        {"C:\\CHARTS\\", "C:\\CHARTS\\"},
        {"/home/user/vsl/", "/home/user/vsl/"},
        {"/home/user/vsl", "/home/user/vsl\\"},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(configDirFrom(value), expected) << value;
}

TEST(SettingsText, DefaultsAndColoursAreWrittenByteForByte) {
    EXPECT_EQ(formatSettings(defaultSettings(ProgramKind::Entry)), kEntryDefaults);
    EXPECT_EQ(formatSettings(defaultSettings(ProgramKind::Chart)), kChartDefaults);
    EXPECT_EQ(formatColours(kDefaultColours), kChartColours);
    // The data entry form is the first eleven of the same twelve defaults, so both programs agree
    // on every colour they share. The one left off is the chart background, the only 0 in the
    // list.
    EXPECT_EQ(formatColours(std::span(kDefaultColours.data(), 11)), kEntryColours);
    EXPECT_EQ(kDefaultColours[ColourItem::mainMenuText], 15);
    EXPECT_EQ(kDefaultColours[ColourItem::barText], 8);
    EXPECT_EQ(kDefaultColours[ColourItem::helpBackground], 4);
    EXPECT_EQ(kDefaultColours[ColourItem::chartBackground], 0);
}

TEST(SettingsText, ReadsWhatIsWrittenAndToleratesLooseForms) {
    Settings wide;
    wide.menuText = 7;
    wide.menuBackground = 0;
    wide.reserved = -3;
    // A comma inside the quotes must not split the item, and the backslash before the closing
    // quote is an ordinary character, not an escape.
    wide.dataPath = "D:\\DATA, OLD\\";
    wide.ticker = "IBM";
    wide.beginAt = "01/02/90";
    wide.endAt = "";
    wide.extension = ".DAT";
    wide.chartMode = 2;
    EXPECT_EQ(parseSettings(formatSettings(wide)), wide);

    Settings longPath = defaultSettings(ProgramKind::Chart);
    // No fixed buffer or line length may cut a long value.
    longPath.dataPath = std::string(100000, 'P');
    EXPECT_EQ(parseSettings(formatSettings(longPath)), longPath);

    const Settings entry = defaultSettings(ProgramKind::Entry);
    // All of these must read as the same settings. Numbers may take any form whose value is whole,
    // so 1.5E1 is 15, and anything after the first line is ignored. In the last three only the
    // extension is unusable: it reads as .VSL and the other items are kept, instead of the whole
    // file being refused.
    const std::pair<const char*, const char*> loose[] = {
        {"line feed only", "15,1,0,\"\",\"GM\",\"\",\"\",\".VSL\",1\n"},
        {"no line end", "15,1,0,\"\",\"GM\",\"\",\"\",\".VSL\",1"},
        {"blanks around items", "  15 , 1,\t0 , \"\" ,\"GM\"  ,\"\",\"\", \".VSL\" , 1 \r\n"},
        {"strings without quotes", "15,1,0,,GM,,, .VSL ,1\r\n"},
        {"numbers in other forms", "1.5E1,+1,0.0,\"\",\"GM\",\"\",\"\",\".VSL\",1\r\n"},
        {"a second line", "15,1,0,\"\",\"GM\",\"\",\"\",\".VSL\",1\r\ngarbage\r\n"},
        {"a byte order mark first",
         "\xEF\xBB\xBF"
         "15,1,0,\"\",\"GM\",\"\",\"\",\".VSL\",1\r\n"},
        {"an extension leading out of the folder", "15,1,0,\"\",\"GM\",\"\",\"\",\"/../../X\",1\r\n"},
        {"an extension of four letters", "15,1,0,\"\",\"GM\",\"\",\"\",\".VSLX\",1\r\n"},
        {"an extension without its dot", "15,1,0,\"\",\"GM\",\"\",\"\",\"VSL\",1\r\n"},
    };
    for (auto [label, text] : loose) EXPECT_EQ(parseSettings(text), entry) << label;
}

// Items after the nine belong to later versions of the programs: each is kept exactly as it
// stands (blanks, quotes, commas inside quotes) and written back after the nine.
TEST(SettingsText, ItemsAfterTheNinthAreKeptVerbatimAndWrittenBack) {
    const std::string nine = "15,1,0,\"\",\"GM\",\"\",\"\",\".VSL\",1";
    // Blanks stay part of a later item, unlike in the first nine where they are trimmed. A comma
    // with nothing after it gives one empty item, which differs from no items: dropping it would
    // lose the comma when the text is written back.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {nine + "\r\n", {}},
        {nine + ",1\r\n", {"1"}},
        {nine + ",0,1\r\n", {"0", "1"}},
        {nine + ", 99 ,\"a, b\" ,x\r\n", {" 99 ", "\"a, b\" ", "x"}},
        {nine + ",\r\n", {""}},
    };
    for (const auto& [text, later] : cases) {
        const std::optional<Settings> read = parseSettings(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(read->laterItems, later) << text;
        EXPECT_EQ(formatSettings(*read), text) << "written back byte for byte";
    }
    // The whole text is refused although the nine known items are sound, since the end of an
    // unclosed item cannot be told and so could not be kept as it stands.
    EXPECT_EQ(parseSettings(nine + ",\"open\r\n"), std::nullopt) << "an unclosed quote after the nine";
}

TEST(SettingsText, ADataFileExtensionIsADotAndUpToThreeLettersOrDigits) {
    // A dot alone passes: zero letters are allowed after it.
    for (const char* good : {".VSL", ".DAT", ".FUT", ".vsl", ".A1", ".", ".123"})
        EXPECT_TRUE(isDataFileExtension(good)) << good;
    // The extension is joined to the path as plain text, so a slash, backslash, colon or second
    // dot in it could lead to a file outside the data folder.
    for (const char* bad : {"", "VSL", ".VSLX", "/../../X", "./X", ".\\X", ". ", ".V.L", "..", ".V:"})
        EXPECT_FALSE(isDataFileExtension(bad)) << bad;
}

TEST(SettingsText, RefusesFilesThatCannotBeRead) {
    // No item is guessed: eight items do not get a default for the ninth, and an empty number is
    // not 0. 1.5 is refused where 1.5E1 was accepted, because only the value has to be whole. 1E10
    // is whole but larger than an int can hold.
    const std::pair<const char*, const char*> cases[] = {
        {"empty", ""},
        {"blank line", "   \r\n"},
        {"eight items", "15,1,0,\"\",\"GM\",\"\",\"\",\".VSL\"\r\n"},
        {"text where a number belongs", "15,x,0,\"\",\"GM\",\"\",\"\",\".VSL\",1\r\n"},
        {"number followed by text", "15,1,0,\"\",\"GM\",\"\",\"\",\".VSL\",1x\r\n"},
        {"empty number", "15,,0,\"\",\"GM\",\"\",\"\",\".VSL\",1\r\n"},
        {"quoted number", "\"15\",1,0,\"\",\"GM\",\"\",\"\",\".VSL\",1\r\n"},
        {"fraction for a whole number", "15,1,0,\"\",\"GM\",\"\",\"\",\".VSL\",1.5\r\n"},
        {"number beyond the int range", "15,1,1E10,\"\",\"GM\",\"\",\"\",\".VSL\",1\r\n"},
        {"unclosed quote", "15,1,0,\"C:\\VSL\\,GM\r\n"},
        {"text after a closing quote", "15,1,0,\"\"x,\"GM\",\"\",\"\",\".VSL\",1\r\n"},
        {"items split over lines", "15,1,0,\"\",\r\n\"GM\",\"\",\"\",\".VSL\",1\r\n"},
        {"a carriage return inside a quoted value", "15,1,0,\"C:\\VSL\r\\\",\"GM\",\"\",\"\",\".VSL\",1\r\n"},
    };
    for (auto [label, text] : cases) EXPECT_EQ(parseSettings(text), std::nullopt) << label;
}

TEST(ColourText, ReadsTheFirstItemsAndChecksEachColour) {
    struct Case {
        const char* label;
        const char* text;
        // How many colours the caller needs. Fewer in the text is a failure, and items beyond this
        // count are not looked at.
        std::size_t count;
        std::optional<ColorSet> expected;
    };
    const ColorSet custom{0, 7, 2, 9, 13, 5, 11, 12, 14, 6, 3, 8};
    ColorSet tenThenDefaults = custom;
    // Colours that were not asked for come from the defaults, not from the text: reading ten gives
    // 4 and 0 in the last two places although the text has 3 and 8 there.
    tenThenDefaults[10] = kDefaultColours[10];
    tenThenDefaults[11] = kDefaultColours[11];
    // Colours run from 0 to 15, so 16 and -1 are each just outside. The x and y in "bad item after
    // those read" do no harm with a count of 10. The data entry file has eleven items, enough for
    // ten but short for twelve.
    const Case cases[] = {
        {"twelve", "0,7,2,9,13,5,11,12,14,6,3,8\r\n", 12, custom},
        {"ten of twelve", "0,7,2,9,13,5,11,12,14,6,3,8\r\n", 10, tenThenDefaults},
        {"ten of eleven (the data entry program's file)", kEntryColours, 10, kDefaultColours},
        {"twelve of eleven: short", kEntryColours, 12, std::nullopt},
        {"colour 16", "16,1,3,8,14,1,10,4,15,4,4,0\r\n", 12, std::nullopt},
        {"colour -1", "15,1,3,8,14,1,10,4,15,4,4,-1\r\n", 12, std::nullopt},
        {"fraction", "15,1.5,3,8,14,1,10,4,15,4,4,0\r\n", 12, std::nullopt},
        {"text", "15,blue,3,8,14,1,10,4,15,4,4,0\r\n", 12, std::nullopt},
        {"bad item after those read", "0,7,2,9,13,5,11,12,14,6,x,y\r\n", 10, tenThenDefaults},
        {"blanks and line feed", " 0 ,7,2,9,13,5,11,12,14,6,3,8 \n", 12, custom},
        {"empty", "", 1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseColours(c.text, c.count), c.expected) << c.label;
}

TEST(SettingsText, QuotesAndLineEndsInStringsAreLeftOutSoTheFileReadsBack) {
    Settings s = defaultSettings(ProgramKind::Entry);
    // The format has no way to write a quote inside a string: the reader would take it as the end
    // and refuse the text after it. A carriage return within quotes is refused too. Dropping these
    // characters costs a little of the value but keeps the rest of the file readable.
    s.dataPath = "C:\\\"ODD\"\r\nPATH\\";
    EXPECT_EQ(formatSettings(s), "15,1,0,\"C:\\ODDPATH\\\",\"GM\",\"\",\"\",\".VSL\",1\r\n");
    ASSERT_TRUE(parseSettings(formatSettings(s)).has_value());
    EXPECT_EQ(parseSettings(formatSettings(s))->dataPath, "C:\\ODDPATH\\");
}

TEST(SettingsText, EntryTidyingOfPathAndExtension) {
    // Needed because file names are formed by joining the path, ticker and extension with nothing
    // between them. Unlike configDirFrom, an empty path becomes a lone backslash here.
    EXPECT_EQ(withTrailingBackslash("C:\\DATA"), "C:\\DATA\\");
    EXPECT_EQ(withTrailingBackslash("C:\\DATA\\"), "C:\\DATA\\");
    EXPECT_EQ(withTrailingBackslash(""), "\\");
    EXPECT_EQ(withLeadingDot("DAT"), ".DAT");
    EXPECT_EQ(withLeadingDot(".DAT"), ".DAT");
}

// Gives each test a fresh temporary folder as the current directory, so the real settings of the
// person running the tests are neither read nor changed.
class SettingsFiles : public ::testing::Test {
protected:
    // With no argument the program directory is empty and both files lie directly in the temporary
    // folder. The environment is looked up in the fixture's own map, and an unset name gives an
    // empty string. The lookup captures the fixture, so a context must not outlive its test.
    PathContext context(std::string configDir = "") const {
        PathContext c;
        c.configDir = std::move(configDir);
        c.currentDirectory = temp.path();
        c.environment = [this](const std::string& name) {
            auto it = environment.find(name);
            return it == environment.end() ? std::string() : it->second;
        };
        return c;
    }
    fs::path cfg() const { return temp / "vistrel.cfg"; }
    fs::path clr() const { return temp / "vistrel.clr"; }

    TempDir temp;
    std::map<std::string, std::string> environment;
};

TEST_F(SettingsFiles, DataEntryThenChartStartingWithNeitherFile) {
    // A missing file counts as repaired but not as an error, and the defaults are written at once,
    // so that the next program finds a file.
    SettingsRead settings = readSettings(context(), ProgramKind::Entry);
    EXPECT_TRUE(settings.repaired);
    EXPECT_EQ(settings.error, "");
    EXPECT_EQ(settings.settings, defaultSettings(ProgramKind::Entry));
    EXPECT_EQ(readFile(cfg()), kEntryDefaults);

    // Ten colours are read here, yet the file written has eleven.
    ColoursRead colours = readColours(context(), 10, ProgramKind::Entry);
    EXPECT_TRUE(colours.repaired);
    EXPECT_EQ(colours.colours, kDefaultColours);
    EXPECT_EQ(readFile(clr()), kEntryColours);

    // The chart program keeps the settings and replaces the short colour file.
    SettingsRead chartSettings = readSettings(context(), ProgramKind::Chart);
    EXPECT_FALSE(chartSettings.repaired);
    // The empty path tells that the data entry file was really used: the chart program's own
    // default would be C:\VSL\.
    EXPECT_EQ(chartSettings.settings.dataPath, "");
    // Eleven items cannot satisfy a count of twelve, so the file is replaced by the longer one.
    // The data entry program can still read that, as the end of this test checks, so the two do
    // not keep replacing each other's file.
    ColoursRead chartColours = readColours(context(), 12, ProgramKind::Chart);
    EXPECT_TRUE(chartColours.repaired);
    EXPECT_EQ(chartColours.colours, kDefaultColours);
    EXPECT_EQ(readFile(cfg()), kEntryDefaults);
    EXPECT_EQ(readFile(clr()), kChartColours);

    // Now both read without repair.
    EXPECT_FALSE(readColours(context(), 12, ProgramKind::Chart).repaired);
    EXPECT_FALSE(readColours(context(), 10, ProgramKind::Entry).repaired);
}

TEST_F(SettingsFiles, UnreadableFilesAreReplacedByTheCallersDefaults) {
    for (ProgramKind program : {ProgramKind::Chart, ProgramKind::Entry}) {
        // Written again for each program, because the first round has already repaired both files.
        writeFile(cfg(), "15,1,0,\"C:\\MINE\\\"\r\n");  // too few items
        writeFile(clr(), "15,1,99\r\n");
        SettingsRead settings = readSettings(context(), program);
        EXPECT_TRUE(settings.repaired);
        EXPECT_EQ(settings.settings, defaultSettings(program));
        EXPECT_EQ(readFile(cfg()), formatSettings(defaultSettings(program)));
        // The count differs by program and so does the length of the file put in place: twelve
        // colours for the chart program, eleven for data entry.
        ColoursRead colours = readColours(context(), program == ProgramKind::Chart ? 12 : 10, program);
        EXPECT_TRUE(colours.repaired);
        EXPECT_EQ(readFile(clr()), program == ProgramKind::Chart ? kChartColours : kEntryColours);
    }
}

TEST_F(SettingsFiles, AnUnreadableFileIsKeptAsBadBeforeTheDefaultsReplaceIt) {
    // The two flags tell which file must end up under its .bad name. An empty text means the file
    // is not created at all.
    struct Case {
        const char* label;
        std::string cfg;  // nothing: no file
        std::string clr;
        std::size_t count;  // colours read
        bool cfgKept, clrKept;
        std::string notice;
    };
    const std::string settings = "15,1,0,\"C:\\MINE\\\",\"IBM\",\"\",\"\",\".VSL\",1\r\n";
    // Only content that cannot be read is kept. The eleven-colour file is replaced too, but it is
    // merely short and holds nothing odd, so neither a copy nor a notice is due. The notice names
    // just the files that were kept, and is empty if there are none.
    const Case cases[] = {
        {"a CR inside a quoted value", "15,1,0,\"C:\\MI\rNE\\\",\"IBM\",\"\",\"\",\".VSL\",1\r\n", kChartColours, 12,
         true, false, "Unreadable files kept as vistrel.cfg.bad; defaults in use."},
        {"both unreadable", "garbage", "15,1,99\r\n", 12, true, true,
         "Unreadable files kept as vistrel.cfg.bad and vistrel.clr.bad; defaults in use."},
        {"the eleven colours the data entry program writes are only short", settings, kEntryColours, 12, false, false,
         ""},
        {"missing files are no fault", "", "", 12, false, false, ""},
        {"a byte order mark is read past", "\xEF\xBB\xBF" + settings, "\xEF\xBB\xBF" + std::string(kChartColours), 12,
         false, false, ""},
    };
    for (const Case& c : cases) {
        // The cases share one folder, so all four names are cleared first; a .bad file left by an
        // earlier case would otherwise pass for a new one.
        for (const char* name : {"vistrel.cfg", "vistrel.clr", "vistrel.cfg.bad", "vistrel.clr.bad"})
            fs::remove(temp / name);
        if (!c.cfg.empty()) writeFile(cfg(), c.cfg);
        if (!c.clr.empty()) writeFile(clr(), c.clr);
        const SettingsRead readSettingsFile = readSettings(context(), ProgramKind::Chart);
        const ColoursRead readColourFile = readColours(context(), c.count, ProgramKind::Chart);
        EXPECT_EQ(fs::exists(temp / "vistrel.cfg.bad"), c.cfgKept) << c.label;
        EXPECT_EQ(fs::exists(temp / "vistrel.clr.bad"), c.clrKept) << c.label;
        if (c.cfgKept) {
            EXPECT_EQ(readFile(temp / "vistrel.cfg.bad"), c.cfg) << c.label << ": kept byte for byte";
        }
        if (c.clrKept) {
            EXPECT_EQ(readFile(temp / "vistrel.clr.bad"), c.clr) << c.label;
        }
        // The notice is built from both results, so it can only be asked for after the two reads.
        EXPECT_EQ(keptFilesNotice(readSettingsFile, readColourFile), c.notice) << c.label;
        if (!c.cfgKept && !c.cfg.empty()) {
            // IBM is not the default ticker, so this shows that the settings came from the file
            // and were not silently replaced by defaults.
            EXPECT_EQ(readSettingsFile.settings.ticker, "IBM") << c.label;
        }
    }
}

TEST_F(SettingsFiles, WrittenSettingsAndColoursReadBack) {
    Settings s = defaultSettings(ProgramKind::Chart);
    s.ticker = "MSFT";
    s.chartMode = 2;
    ASSERT_TRUE(writeSettings(context(), s, nullptr));
    EXPECT_EQ(readSettings(context(), ProgramKind::Chart).settings, s);
    const ColorSet colours{0, 7, 2, 9, 13, 5, 11, 12, 14, 6, 3, 8};
    ASSERT_TRUE(writeColours(context(), colours, nullptr));
    // The text on disk is checked apart from the round trip, since a writer and reader with the
    // same mistake would still agree with each other.
    EXPECT_EQ(readFile(clr()), "0,7,2,9,13,5,11,12,14,6,3,8\r\n");
    EXPECT_EQ(readColours(context(), 12, ProgramKind::Chart).colours, colours);
}

TEST_F(SettingsFiles, TheFilesLiveInTheProgramDirectory) {
    fs::create_directories(temp / "C" / "CHARTS");
    const std::string configDir = configDirFrom("C:\\CHARTS");
    ASSERT_EQ(configDir, "C:\\CHARTS\\");
    // Called for their side effect: reading where no file exists writes the defaults, and the
    // place where they appear is what is checked.
    readSettings(context(configDir), ProgramKind::Chart);
    readColours(context(configDir), 12, ProgramKind::Chart);
    EXPECT_EQ(readFile(temp / "C" / "CHARTS" / "vistrel.cfg"), kChartDefaults);
    EXPECT_EQ(readFile(temp / "C" / "CHARTS" / "vistrel.clr"), kChartColours);

    // An existing file is found whatever the letter case of its name.
    writeFile(temp / "VISTREL.CFG", "15,1,0,\"X\\\",\"GM\",\"\",\"\",\".VSL\",1\r\n");
    EXPECT_EQ(readSettings(context(), ProgramKind::Chart).settings.dataPath, "X\\");
}

TEST_F(SettingsFiles, AProgramDirectoryThatCannotBeWrittenGivesDefaultsInMemory) {
    // The folder does not exist; a folder has the colour file's name.
    const std::string missing = "NOWHERE\\";
    // The defaults still come back, so a program can run. The error is the only sign that they
    // were not saved, and the missing folder is not created.
    SettingsRead settings = readSettings(context(missing), ProgramKind::Chart);
    EXPECT_EQ(settings.settings, defaultSettings(ProgramKind::Chart));
    EXPECT_FALSE(settings.error.empty());
    EXPECT_FALSE(fs::exists(temp / "NOWHERE"));

    // A folder at the colour file's own path can neither be read as a file nor be replaced by one,
    // so both the read and the repair fail.
    fs::create_directories(temp / "vistrel.clr" / "inside");
    ColoursRead colours = readColours(context(), 12, ProgramKind::Chart);
    EXPECT_EQ(colours.colours, kDefaultColours);
    EXPECT_FALSE(colours.error.empty());
}

// Counts the files replaced, as the atomic writer reaches its rename.
class ReplacementCounter {
public:
    ReplacementCounter() {
        // The hook is shared by the whole test program and refers to this object, so only one
        // counter can be active at a time.
        setBeforeRenameHookForTesting([this] { ++count; });
    }
    // Clears the hook, or a later write in another test would call into an object that no longer
    // exists.
    ~ReplacementCounter() { setBeforeRenameHookForTesting({}); }
    // A copy would not be counted into, since the hook refers to the original, and its destructor
    // would remove the hook while the original still needs it.
    ReplacementCounter(const ReplacementCounter&) = delete;
    ReplacementCounter& operator=(const ReplacementCounter&) = delete;
    int count = 0;
};

TEST_F(SettingsFiles, AFileAlreadyHoldingTheBytesIsNotRewritten) {
    Settings s = defaultSettings(ProgramKind::Chart);
    s.ticker = "MSFT";
    const ColorSet colours{0, 7, 2, 9, 13, 5, 11, 12, 14, 6, 3, 8};
    const std::string settingsBytes = formatSettings(s);
    const std::string colourBytes = "0,7,2,9,13,5,11,12,14,6,3,8\r\n";
    struct Case {
        const char* what;
        // Here an empty string is a file of no bytes, distinct from no file at all.
        std::optional<std::string> cfgBefore;  // nothing: no file
        std::optional<std::string> clrBefore;
        int replaced;
    };
    // The comparison is by bytes, not by meaning. Settings ending in a bare line feed read the
    // same but are still rewritten, and colours followed by an extra line end differ only in
    // length, so matching the start is not enough.
    const Case cases[] = {
        {"neither file", std::nullopt, std::nullopt, 2},
        {"both unchanged", settingsBytes, colourBytes, 0},
        {"settings end their line without a return", settingsBytes.substr(0, settingsBytes.size() - 2) + "\n",
         colourBytes, 1},
        {"colours longer", settingsBytes, colourBytes + "\r\n", 1},
        {"both empty", std::string(), std::string(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(cfg());
        fs::remove(clr());
        if (c.cfgBefore) writeFile(cfg(), *c.cfgBefore);
        if (c.clrBefore) writeFile(clr(), *c.clrBefore);
        // Made anew for each case and only after the starting files are in place, so it counts
        // just the two writes below.
        ReplacementCounter counter;
        EXPECT_TRUE(writeSettings(context(), s, nullptr));
        EXPECT_TRUE(writeColours(context(), colours, nullptr));
        EXPECT_EQ(counter.count, c.replaced);
        EXPECT_EQ(readFile(cfg()), settingsBytes);
        EXPECT_EQ(readFile(clr()), colourBytes);
    }
}

TEST_F(SettingsFiles, ALinkedFileIsComparedAndWrittenThroughItsLink) {
    // A symbolic link to a file with the same bytes stays a link to that same file.
    writeFile(temp / "real.cfg", formatSettings(defaultSettings(ProgramKind::Chart)));
    // A rename onto the link's own path would put a plain file there and leave the target with its
    // old content. The writer therefore has to follow the link before it replaces anything.
    fs::create_symlink(temp / "real.cfg", cfg());
    ReplacementCounter counter;
    EXPECT_TRUE(writeSettings(context(), defaultSettings(ProgramKind::Chart), nullptr));
    EXPECT_EQ(counter.count, 0);
    EXPECT_TRUE(fs::is_symlink(cfg()));
    // A changed one is written through the link.
    Settings other = defaultSettings(ProgramKind::Chart);
    other.ticker = "IBM";
    EXPECT_TRUE(writeSettings(context(), other, nullptr));
    // The counter runs on through both writes: it stayed at 0 for the equal bytes, and this is the
    // first replacement.
    EXPECT_EQ(counter.count, 1);
    EXPECT_TRUE(fs::is_symlink(cfg()));
    // The new bytes must have arrived in the target, not just be visible at the link's path.
    EXPECT_EQ(readFile(temp / "real.cfg"), formatSettings(other));
}

TEST_F(SettingsFiles, AnOversizedFileIsUnreadable) {
    // The first line is valid and a second line is normally ignored, so the 2 MiB of blanks (2 <<
    // 20 bytes) are the only reason to refuse the file. The settings would be the same either way,
    // which is why the test looks at the repaired flag and the bytes on disk.
    writeFile(cfg(), std::string(kEntryDefaults) + std::string(2 << 20, ' '));
    SettingsRead settings = readSettings(context(), ProgramKind::Entry);
    EXPECT_TRUE(settings.repaired);
    EXPECT_EQ(readFile(cfg()), kEntryDefaults);
}

}  // namespace
}  // namespace vsl
