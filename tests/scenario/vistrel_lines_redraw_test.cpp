// Every tool's lines taken away again: Redraw in the chart menu after the tools, and
// Alt-R inside them, bring back the chart as it was built, pixel for pixel.
#include <gtest/gtest.h>

#include "tests/scenario/vistrel_lines_support.h"

namespace vsl::testing {
namespace {

// Lines from every tool, all inside the price pane: Draw, a radial, sectors, a
// retracement, a Gann fan, two rubber-band lines and a Draw in another colour.
const std::string kEveryTool = "D" + times(3, "{Right}") + "{Up}D" + "A{Enter}" + "S3" + times(6, "{Up}") + "S" + "F" +
                               times(4, "{Down}") + "F" + "G{Enter}" + "M{Right}{Right}M" + "M{Right}M" +
                               "C+{Enter}D{Left}D";

TEST(VistrelLinesRedraw, RedrawInTheChartMenuRemovesEveryLine) {
    LinesRun run;
    const Pixels chart = run.chart();
    const Pixels last = run.pixels("{F10}L" + kEveryTool + "{Esc}{pixels b.bin}R");
    EXPECT_GT(changedPixels(chart, run.dump("b.bin")).size(), 1000u) << "the tools drew";
    EXPECT_EQ(chartPictureArea(last), chartPictureArea(chart));
    const std::string dump = run.file("t.txt");
    EXPECT_EQ(dumpText(dump, 1, 1, 4), "Tech");
    EXPECT_EQ(dumpRow(dump, 2), std::string(80, ' '));
}

TEST(VistrelLinesRedraw, AltRInsideTheToolsStartsThemAgainOnTheCleanChart) {
    LinesRun run;
    const Pixels fresh = run.pixels("{F10}L");
    const Pixels redrawn = run.pixels("{F10}L" + kEveryTool + "{Alt-R}");
    EXPECT_EQ(chartPictureArea(redrawn), chartPictureArea(fresh)) << "the cursor back at (300, 200), no line left";
    const std::string dump = run.file("t.txt");
    EXPECT_EQ(dumpText(dump, 1, 1, 4), "Draw") << "the line tools' menu";
    EXPECT_EQ(dumpText(dump, 2, 1, 6), "Locate");
    // Esc still leaves for the chart menu that opened the tools.
    EXPECT_EQ(dumpText(run.run("{F10}L" + kEveryTool + "{Alt-R}{Esc}"), 1, 1, 4), "Tech");
}

}  // namespace
}  // namespace vsl::testing
