// The data entry program never takes a text file for price records, and never writes
// through a link to a file outside the data folder: a CSV setup opens the CSV through the
// CSV reader and writes it back only in the standard layout after asking; F8 always
// writes a price file; a save, import or kill through a link that leads outside is refused.
#include "shared/price_csv.h"
#include "tests/scenario/lodemar_support.h"

namespace vsl::testing {
namespace {

// The message panel, rows 18-22 from column 23, each line without its trailing blanks.
std::vector<std::string> panelLines(const std::string& dump) {
    std::vector<std::string> lines;
    for (int row = 18; row <= 22; ++row) {
        std::string line = dumpText(dump, row, 23, 38);
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::string settingsFor(const std::string& dataPath, const std::string& extension) {
    return "15,1,0,\"" + dataPath + "\",\"ZZZ\",\"\",\"\",\"" + extension + "\",1\r\n";
}

// A download with a column the standard layout has not.
const std::string kDownload =
    "Date,Open,High,Low,Close,Adj Close,Volume\n"
    "2004-08-19,100.0,104.06,95.96,100.34,50.17,22351900\n"
    "2004-08-23,110.75,113.48,109.05,109.4,54.7,9137200\n"
    "2004-08-24,111.24,111.6,103.57,104.87,52.43,7631300\n";

TEST(LodemarTextFiles, ACsvSetupEditsTheCsvAndSavesItOnlyInTheStandardLayoutWhenAsked) {
    Lodemar lodemar;
    writeFile(lodemar.dir / "vistrel.cfg", settingsFor("", ".CSV"));
    writeFile(lodemar.dir / "ZZZ.CSV", kDownload);
    // The grid opens on the last week, Monday 08/23 first: its open becomes 5.
    lodemar.run("ZZZ{Enter}{text grid.txt}5{Enter}{Esc}{text ask.txt}n{text no.txt}{F10}");
    EXPECT_EQ(lodemar.text("ZZZ.CSV"), kDownload) << "N and F10 leave the file as it was";
    const std::string grid = lodemar.text("grid.txt");
    EXPECT_NE(grid.find("08/23/04"), std::string::npos);
    EXPECT_NE(grid.find("110.75"), std::string::npos) << "the CSV's prices, not bytes read as records";
    EXPECT_EQ(panelLines(lodemar.text("ask.txt")),
              (std::vector<std::string>{"Save ZZZ.CSV in the standard layout", "(Date,Open,High,Low,Close,Volume,",
                                        "OpenInterest)? Its other columns are", "not kept. (y/N)"}));
    EXPECT_NE(dumpRow(lodemar.text("no.txt"), 8).find("Date"), std::string::npos) << "N: still in the grid";

    lodemar.run("ZZZ{Enter}5{Enter}{Esc}y");
    const std::string saved = lodemar.text("ZZZ.CSV");
    EXPECT_TRUE(saved.starts_with("Date,Open,High,Low,Close,Volume,OpenInterest\n")) << saved;
    const PriceCsvRead back = readPriceCsv(saved);
    ASSERT_TRUE(back.ok()) << back.error;
    ASSERT_EQ(back.records.size(), 3u);
    EXPECT_EQ(back.records[1].open, 5);
    EXPECT_FLOAT_EQ(back.records[2].close, 104.87f);

    // No new CSV is made as records.
    lodemar.run("NEW{Enter}{text new.txt}y");
    EXPECT_FALSE(lodemar.exists("NEW.CSV"));
}

// A text file under a price file's name (a CSV renamed, a settings file) is no price file
// to the grid, so the repair that writes a faulty file back in order never rewrites it;
// F8 into it neither merges nor replaces.
TEST(LodemarTextFiles, TextUnderAPriceFileNameIsNotAPriceFile) {
    Lodemar lodemar;
    writeFile(lodemar.dir / "vistrel.cfg", settingsFor("", ".VSL"));
    writeFile(lodemar.dir / "ZZZ.VSL", kDownload);
    writeFile(lodemar.dir / "CFG.VSL", settingsFor("", ".VSL"));
    writeFile(lodemar.dir / "in.csv", kDownload);
    for (const char* ticker : {"ZZZ", "CFG"}) {
        const std::string opened = lodemar.run(std::string(ticker) + "{Enter}{text open.txt}");
        EXPECT_EQ(dumpText(lodemar.text("open.txt"), 12, 15, 24), "Error - Not a price file") << ticker;
    }
    lodemar.run("{F8}in{Enter}nzzz{Enter}{text f8.txt}x");
    std::string said;
    for (const std::string& line : panelLines(lodemar.text("f8.txt"))) said += line + " ";
    EXPECT_NE(said.find("Error - Not a price file"), std::string::npos) << said;
    EXPECT_EQ(lodemar.text("ZZZ.VSL"), kDownload);
    EXPECT_EQ(lodemar.text("CFG.VSL"), settingsFor("", ".VSL"));
}

// With a CSV setup, F8 writes the ticker's .VSL, never the CSV it reads.
TEST(LodemarTextFiles, F8WithACsvSetupWritesAPriceFile) {
    Lodemar lodemar;
    writeFile(lodemar.dir / "vistrel.cfg", settingsFor("", ".CSV"));
    writeFile(lodemar.dir / "ZZZ.CSV", kDownload);
    lodemar.run("{F8}zzz{Enter}n{Enter}{text f8.txt}x");
    EXPECT_EQ(lodemar.text("ZZZ.CSV"), kDownload);
    ASSERT_TRUE(lodemar.exists("ZZZ.VSL"));
    EXPECT_EQ(lodemar.prices("ZZZ.VSL").size(), 3u);
}

// Reading through a link stays; a save, an import or a kill of a file that is a link to a
// file outside the data folder writes nothing.
TEST(LodemarLinks, ALinkOutsideTheDataFolderIsReadButNeverWritten) {
    Lodemar lodemar;
    writeFile(lodemar.dir / "vistrel.cfg", settingsFor("DATA\\", ".VSL"));
    std::filesystem::create_directories(lodemar.dir / "DATA");
    lodemar.writePrices("elsewhere.VSL", weekdayPrices(dayOf("06/04/90"), dayOf("06/27/90")));
    const std::string outside = lodemar.text("elsewhere.VSL");
    std::filesystem::create_symlink(lodemar.dir / "elsewhere.VSL", lodemar.dir / "DATA" / "GM.VSL");
    lodemar.writePrices("DATA/INSIDE.VSL", weekdayPrices(dayOf("06/04/90"), dayOf("06/27/90")));
    std::filesystem::create_symlink("INSIDE.VSL", lodemar.dir / "DATA" / "IN.VSL");
    writeFile(lodemar.dir / "DATA" / "in.csv", kDownload);
    const std::string refused = "GM.VSL is a link to a file outside the data folder: nothing was written.";

    lodemar.run("gm{Enter}{text grid.txt}5{Enter}{Esc}{text save.txt}{F10}");
    EXPECT_NE(lodemar.text("grid.txt").find("06/25/90"), std::string::npos) << "read through the link";
    const std::vector<std::string> panel = panelLines(lodemar.text("save.txt"));
    std::string said;
    for (const std::string& line : panel) said += line + " ";
    EXPECT_NE(said.find("GM.VSL is a link to a file outside the"), std::string::npos) << said;
    lodemar.run("{F8}in{Enter}ngm{Enter}m{text merge.txt}x{F8}in{Enter}ngm{Enter}r{text replace.txt}x");
    for (const char* dump : {"merge.txt", "replace.txt"}) {
        std::string lines;
        for (const std::string& line : panelLines(lodemar.text(dump))) lines += line + " ";
        EXPECT_NE(lines.find("is a link to a file outside"), std::string::npos) << dump << ": " << lines;
    }
    lodemar.run("{F7}gm{Enter}{text kill.txt}{Esc}");
    EXPECT_EQ(dumpText(lodemar.text("kill.txt"), 13, 5, static_cast<int>(refused.size())), refused);
    EXPECT_TRUE(std::filesystem::is_symlink(lodemar.dir / "DATA" / "GM.VSL"));
    EXPECT_EQ(lodemar.text("elsewhere.VSL"), outside);

    // A link within the data folder is written through as before.
    lodemar.run("in{Enter}5{Enter}{Esc}");
    EXPECT_TRUE(std::filesystem::is_symlink(lodemar.dir / "DATA" / "IN.VSL"));
    EXPECT_NE(lodemar.text("DATA/INSIDE.VSL"), outside);
}

}  // namespace
}  // namespace vsl::testing
