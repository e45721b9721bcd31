// The command-line tools csv2vsl and vsl2csv: the same reader and writer as the programs,
// so a file converts on the command line exactly as the data entry program imports it.
#include <gtest/gtest.h>

#include "shared/price_csv.h"
#include "shared/price_file.h"
#include "tests/support/run_program.h"

namespace vsl::testing {
namespace {

// The tools are looked for in a "tools" folder beside the main program, so they must be built
// there for these tests to run.
std::filesystem::path tool(const char* name) { return vistrelPath().parent_path() / "tools" / name; }

// The input has semicolons, day-first dates, decimal commas and a quoted volume with dots between
// the thousands. Its days are out of order and its last row has no prices, so one run covers all
// of these.
TEST(CsvTools, ConvertBothWaysAndBackToTheSameBytes) {
    TempDir dir;
    writeFile(dir / "in.csv",
              "Date;Open;High;Low;Close;Volume\n20.08.2004;101,01;109,08;100,5;108,31;11428600\n"
              "19.08.2004;100,0;104,06;95,96;100,34;\"22.351.900\"\n21.08.2004;null;null;null;null;\n");
    const ProgramRun in = runProgramIn(dir.path(), tool("csv2vsl"), {"in.csv", "OUT.VSL"});
    ASSERT_EQ(in.exitStatus, 0) << in.errorOutput;
    EXPECT_EQ(in.standardOutput, "OUT.VSL: 2 days; 1 row without prices skipped\n");
    // The expected bytes come from the same reader and encoder, so this shows that the tool agrees
    // with the library. The values themselves are checked by the literal CSV text further down.
    const std::vector<PriceRecord> expected = readPriceCsv(readFile(dir / "in.csv")).records;
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(readFile(dir / "OUT.VSL"), encodePriceRecords(expected));

    const ProgramRun out = runProgramIn(dir.path(), tool("vsl2csv"), {"OUT.VSL", "back.csv"});
    ASSERT_EQ(out.exitStatus, 0) << out.errorOutput;
    EXPECT_EQ(out.standardOutput, "back.csv: 2 days\n");
    // The days come out in date order with plain numbers: "22.351.900" is now 22351900 and "100,0"
    // is 100. The input had no open interest, so that column is 0.
    EXPECT_EQ(readFile(dir / "back.csv"),
              "Date,Open,High,Low,Close,Volume,OpenInterest\n"
              "2004-08-19,100,104.06,95.96,100.34,22351900,0\n"
              "2004-08-20,101.01,109.08,100.5,108.31,11428600,0\n");
    // Converting the written CSV once more must give the same price file, so nothing is lost on
    // the way out.
    ASSERT_EQ(runProgramIn(dir.path(), tool("csv2vsl"), {"back.csv", "AGAIN.VSL"}).exitStatus, 0);
    EXPECT_EQ(readFile(dir / "AGAIN.VSL"), readFile(dir / "OUT.VSL"));
}

TEST(CsvTools, OneDayIsADay) {
    TempDir dir;
    // Two columns are enough for the reader, and the count is worded "1 day" and not "1 days".
    writeFile(dir / "in.csv", "Date,Close\n2004-08-19,100.34\n");
    const ProgramRun in = runProgramIn(dir.path(), tool("csv2vsl"), {"in.csv", "ONE.VSL"});
    EXPECT_EQ(in.standardOutput, "ONE.VSL: 1 day\n") << in.errorOutput;
    const ProgramRun out = runProgramIn(dir.path(), tool("vsl2csv"), {"ONE.VSL", "one.csv"});
    EXPECT_EQ(out.standardOutput, "one.csv: 1 day\n") << out.errorOutput;
}

TEST(CsvTools, ARefusalWritesNothing) {
    TempDir dir;
    writeFile(dir / "bad.csv", "Date,Close\n2004-08-19,1\n2004-08-20,one\n");
    writeFile(dir / "long.csv", "Date,Close\n2004-08-19," + std::string(200'000, '1') + "\n");
    // An output file that already exists, so a refusal that had opened it for writing would show
    // as lost bytes.
    writeFile(dir / "OLD.VSL", "old bytes");
    const struct {
        const char* label;
        std::filesystem::path program;
        std::vector<std::string> args;
        int status;
        const char* error;
    } cases[] = {
        {"a bad row",
         tool("csv2vsl"),
         {"bad.csv", "OLD.VSL"},
         1,
         "csv2vsl: bad.csv: Bad number in line 3; nothing written\n"},
        {"a line longer than the reader takes",
         tool("csv2vsl"),
         {"long.csv", "OLD.VSL"},
         1,
         "csv2vsl: long.csv: Line too long in line 2; nothing written\n"},
        {"no such CSV", tool("csv2vsl"), {"none.csv", "OLD.VSL"}, 1, "csv2vsl: no file none.csv\n"},
        {"no such price file", tool("vsl2csv"), {"NONE.VSL", "out.csv"}, 1, "vsl2csv: no price file NONE.VSL\n"},
        {"one name only", tool("csv2vsl"), {"bad.csv"}, 2, "usage: csv2vsl [--adjusted] INPUT.csv OUTPUT.VSL\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgramIn(dir.path(), c.program, c.args);
        EXPECT_EQ(run.exitStatus, c.status) << c.label;
        EXPECT_EQ(run.errorOutput, c.error) << c.label;
        EXPECT_EQ(readFile(dir / "OLD.VSL"), "old bytes") << c.label;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.csv")) << c.label;
    }
}

}  // namespace
}  // namespace vsl::testing
