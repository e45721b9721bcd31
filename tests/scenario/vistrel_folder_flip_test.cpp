// PgDn and PgUp at the chart command loop, run headless on the sample folder with a third
// file: the charts in listing order with the same range, and the setup screen afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/scenario/vistrel_chart_support.h"

namespace vsl::testing {
namespace {

TEST(VistrelFolderFlip, PgDnAndPgUpChartTheFilesBesideWithTheSameRange) {
    ChartRun run(chartSettings("GOOG", "30"));
    std::filesystem::copy_file(run.dir / "DATA" / "GOOG.VSL", run.dir / "DATA" / "IBM.VSL");
    run.run("{F10}{PgDn}{text a.txt}{PgDn}{text b.txt}{PgDn}{text c.txt}{PgUp}{text d.txt}{Esc}");
    struct Step {
        const char* dump;
        const char* header;
    };
    // The last 30 days of each file; MSFT's last day is 09/19/03.
    const Step steps[] = {
        {"a.txt", "IBM  09/03/08 to 10/14/08"},
        {"b.txt", "MSFT  08/08/03 to 09/19/03"},
        {"c.txt", "MSFT  08/08/03 to 09/19/03"},  // the last file: the chart stays
        {"d.txt", "IBM  09/03/08 to 10/14/08"},
    };
    for (const Step& step : steps) {
        const std::string header = step.header;
        EXPECT_EQ(dumpRow(run.file(step.dump), 3).substr(0, header.size()), header) << step.dump;
    }
    EXPECT_EQ(dumpRow(run.file("c.txt"), 1), dumpRow(run.file("b.txt"), 1)) << "the menu stays as it was";
    // Saved as F10 saves it: Esc shows the setup screen with the ticker flipped to.
    EXPECT_EQ(run.file("vistrel.cfg"), chartSettings("IBM", "30"));
    EXPECT_EQ(dumpText(run.file("t.txt"), 8, 43, 3), "IBM");
}

}  // namespace
}  // namespace vsl::testing
