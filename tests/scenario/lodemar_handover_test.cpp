// Price files of the data entry program in the chart program, and one script that goes
// from the chart program to the data entry program and back.
#include "tests/scenario/lodemar_support.h"

namespace vsl::testing {
namespace {

ProgramRun runVistrel(const Lodemar& lodemar, const std::string& keys) {
    ProgramRun run = runProgramIn(lodemar.dir.path(), vistrelPath(),
                                  {"--frontend=headless", "--keys", keys, "--text-dump", "t.txt", kClock});
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    return run;
}

TEST(LodemarHandover, AFileWrittenHereChartsInTheChartProgram) {
    Lodemar lodemar;
    lodemar.run(
        "gm{Enter}y10{Enter}12{Enter}9{Enter}11{Enter}1000{Enter}{Enter}"
        "11{Enter}13{Enter}10{Enter}12{Enter}2000{Esc}");
    ASSERT_EQ(lodemar.prices("GM.VSL").size(), 2u);

    runVistrel(lodemar, "x{F10}D");
    const std::string dump = lodemar.text("t.txt");
    EXPECT_EQ(dumpText(dump, 1, 10, 14), "Date: 12/22/26");
    EXPECT_EQ(dumpText(dump, 1, 35, 9), "Close= 12");
    EXPECT_EQ(dumpText(dump, 2, 1, 9), "Open= 11 ");
    EXPECT_EQ(dumpText(dump, 2, 53, 6), " 2000 ");
}

TEST(LodemarHandover, FromTheChartProgramToDataEntryAndBack) {
    Lodemar lodemar;
    std::filesystem::create_directory(lodemar.dir / "DATA");
    writeFile(lodemar.dir / "vistrel.cfg", "15,1,0,\"DATA\\\",\"GM\",\"\",\"\",\".VSL\",1\r\n");
    const std::vector<PriceRecord> records = weekdayPrices(dayOf("01/02/90"), dayOf("06/27/90"));
    lodemar.writePrices("DATA/GM.VSL", records);
    const PriceRecord& last = records.back();  // Wednesday 06/27/90: close 736 between 734 and 737
    ASSERT_EQ(last.close, 736);

    // Chart program: title, setup, go elsewhere, D. Data entry: Wednesday's close to
    // 736.5, Esc saves, Esc and Enter hand back. Chart program: title, chart, data cursor.
    runVistrel(lodemar,
               "x{F2}D{text entry.txt}gm{Enter}{Down}{Down}{Right}{Right}{Right}736.5{Esc}{Esc}{Enter}"
               "x{F10}D");
    EXPECT_EQ(dumpText(lodemar.text("entry.txt"), 2, 26, 28), "Lodemar - Data Entry Program");
    EXPECT_EQ(lodemar.prices("DATA/GM.VSL").back().close, 736.5f);
    const std::string dump = lodemar.text("t.txt");
    EXPECT_EQ(dumpText(dump, 1, 10, 14), "Date: 06/27/90");
    EXPECT_EQ(dumpText(dump, 1, 35, 12), "Close= 736.5");
}

// A program of the other's name planted in the current folder never runs; the one in the
// folder VISTREL names does, as the user chose it.
TEST(LodemarHandover, TheOtherProgramComesFromBesideThisOneOrFromTheFolderVistrelNames) {
    struct Case {
        const char* label;
        bool fromChart;     // vistrel hands over to lodemar, or lodemar to vistrel
        bool vistrelNamed;  // VISTREL names the folder holding the planted program
    };
    const Case cases[] = {
        {"chart to data entry, VISTREL not set", true, false},
        {"data entry to chart, VISTREL not set", false, false},
        {"chart to data entry, VISTREL names the folder", true, true},
        {"data entry to chart, VISTREL names the folder", false, true},
    };
    for (const Case& c : cases) {
        Lodemar lodemar;
        const std::filesystem::path planted = lodemar.dir / (c.fromChart ? "lodemar" : "vistrel");
        writeFile(planted, "#!/bin/sh\necho planted > planted-ran\n");
        std::filesystem::permissions(planted, std::filesystem::perms::owner_all);
        std::map<std::string, std::string> environment;
        if (c.vistrelNamed) environment["VISTREL"] = lodemar.dir.path().string();
        // The real other program shows its first screen; its first key ends it.
        const std::string keys = c.fromChart ? "x{F2}D{text other.txt}{Esc}{Esc}" : "{Esc}{Enter}{text other.txt}{Esc}";
        const ProgramRun run = runProgramIn(lodemar.dir.path(), c.fromChart ? vistrelPath() : lodemarPath(),
                                            {"--frontend=headless", "--keys", keys, kClock}, environment);
        EXPECT_EQ(run.exitStatus, 0) << c.label << ": " << run.errorOutput;
        EXPECT_EQ(lodemar.exists("planted-ran"), c.vistrelNamed) << c.label;
        if (!c.vistrelNamed) {
            const std::string other = lodemar.text("other.txt");
            if (c.fromChart) {
                EXPECT_EQ(dumpText(other, 2, 26, 28), "Lodemar - Data Entry Program") << c.label;
            } else {
                EXPECT_EQ(dumpText(other, 9, 33, 13), "V I S T R E L") << c.label;
            }
        }
    }
}

}  // namespace
}  // namespace vsl::testing
