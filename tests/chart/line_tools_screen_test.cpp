// The line tools' screen called in-process on a built chart: the menu it goes back to,
// Alt-R's redraw and fresh start, and what lasts from one visit to the next.
#include <gtest/gtest.h>

#include "chart/display/chart_frames.h"
#include "chart/display/line_tools.h"
#include "chart/loading/load_series.h"
#include "chart/shell/command_loop.h"
#include "tests/chart/chart_test_support.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart {
namespace {

struct LineToolsScreen : ::testing::Test {
    vsl::testing::TempDir dir;
    vsl::testing::FakeFrontend frontend;
    Machine machine{frontend};
    VistrelState state;

    void SetUp() override {
        vsl::testing::writeFile(dir / "T.VSL", encodePriceRecords(testing::numbered(120)));
        state.colours = kDefaultColours;
        state.chartMode = ChartMode::Daily;
        SeriesLoad series = readSeriesFile(dir / "T.VSL", FileKind::Price, "120", "", "T");
        ASSERT_TRUE(series.ok()) << series.refusal;
        state.priceSeries = std::move(series.series);
        state.chartScale = series.scale;
        ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
    }

    // The tools opened for `target` and run on `keys` to their end.
    Screen visit(Screen target, std::string_view keys) {
        frontend.type(keys);
        EXPECT_EQ(openLineTools(state, target), Screen::LineTools);
        return lineTools(machine, state);
    }

    PixelBlock chartPicture() {
        machine.selectFrame(Frame::fullScreen());
        return machine.capture(2, 46, 630, 251);
    }
};

constexpr char kEscText[] = "\x1b";

TEST_F(LineToolsScreen, EscGoesBackToTheMenuThatOpenedTheTools) {
    const PixelBlock built = chartPicture();
    for (const Screen target : {Screen::LoopTop, Screen::StudyMenu1, Screen::StudyMenu2})
        EXPECT_EQ(visit(target, kEscText), target);
    EXPECT_EQ(chartPicture().pixels, built.pixels) << "the cursor is taken away on the way out";
    EXPECT_EQ(machine.characterAt(2, 1), ' ') << "row 2 cleared";

    // Opened from the chart menu first, then from study menu 2: Esc follows the latest opener.
    EXPECT_EQ(visit(Screen::LoopTop, kEscText), Screen::LoopTop);
    EXPECT_EQ(visit(Screen::StudyMenu2, kEscText), Screen::StudyMenu2);
}

TEST_F(LineToolsScreen, AltRRedrawsAndStartsTheToolsAfresh) {
    const PixelBlock built = chartPicture();
    frontend.type("D").key(ScanCode::Right).key(ScanCode::Right).type("D");  // one line
    frontend.type("D").key(ScanCode::Up);                                    // a second line started
    frontend.key(ScanCode::AltR);
    EXPECT_EQ(openLineTools(state, Screen::StudyMenu2), Screen::LineTools);
    EXPECT_EQ(lineTools(machine, state), Screen::LineTools) << "the redraw comes back to the tools";
    EXPECT_EQ(state.returnMenu, ReturnMenu::LineTools);
    EXPECT_EQ(chartPicture().pixels, built.pixels) << "every line gone, the cursor too";
    EXPECT_TRUE(state.lineTools.drawPending) << "a started Draw outlives the redraw";

    frontend.type(kEscText);
    EXPECT_EQ(lineTools(machine, state), Screen::StudyMenu2) << "the opener is still the one Esc goes to";
    EXPECT_EQ(chartPicture().pixels, built.pixels);
}

TEST_F(LineToolsScreen, EachVisitStartsTheCursorAfreshWhileADrawLasts) {
    // First visit: step 7, one step right, a Draw started at the hot spot (312, 205).
    frontend.type("7").key(ScanCode::Right).type("D\x1b");
    EXPECT_EQ(visit(Screen::LoopTop, ""), Screen::LoopTop);
    EXPECT_TRUE(state.lineTools.drawPending);
    EXPECT_EQ(state.lineTools.anchor, (LinePoint{312, 205}));

    // Second visit: the cursor is back at (300, 200) with step 10, so one step right puts
    // the hot spot at (315, 205); "D" there ends the first line, the next "D" starts anew.
    frontend.key(ScanCode::Right).type("DD\x1b");
    EXPECT_EQ(visit(Screen::LoopTop, ""), Screen::LoopTop);
    EXPECT_TRUE(state.lineTools.drawPending);
    EXPECT_EQ(state.lineTools.anchor, (LinePoint{315, 205}));
    machine.selectFrame(lineToolFrame());
    for (int x = 312; x <= 314; ++x) EXPECT_EQ(machine.pointColour(static_cast<float>(x), 205), state.lineColor) << x;
    EXPECT_EQ(machine.pointColour(315, 205), state.colour(ColourItem::mainMenuText)) << "the new anchor's dot";
}

}  // namespace
}  // namespace vsl::chart
