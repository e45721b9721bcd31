// The chart screens called in-process on a fake frontend: the build, Esc while the bars
// are drawn, Op.Int., Change, Redraw and the failure to enter graphics mode.
#include <gtest/gtest.h>

#include "chart/display/chart_screen.h"
#include "chart/display/redraw_chart.h"
#include "chart/loading/load_series.h"
#include "chart/shell/command_loop.h"
#include "chart/shell/vistrel_app.h"
#include "tests/chart/chart_test_support.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart {
namespace {

// Each test gets a fresh folder, keyboard script, machine and state. The leading :: on the base
// class is needed because vsl::testing would otherwise be found before GoogleTest's namespace.
struct ChartBuild : ::testing::Test {
    vsl::testing::TempDir dir;
    // Declared before machine, which is built on it, so it is constructed first and destroyed
    // last.
    vsl::testing::FakeFrontend frontend;
    Machine machine{frontend};
    VistrelState state;

    // A series of `days` numbered records in state, as the load stage leaves it.
    void load(int days, float volume = 100, float openInterest = 0) {
        // The default open interest of 0 is what the Op.Int. test counts on to find none.
        std::vector<PriceRecord> records = testing::numbered(days);
        for (PriceRecord& r : records) {
            r.volume = volume;
            r.openInterest = openInterest;
        }
        vsl::testing::writeFile(dir / "T.VSL", encodePriceRecords(records));
        state.colours = kDefaultColours;
        state.chartMode = ChartMode::Daily;
        state.field(kTicker) = "T";
        SeriesLoad series = readSeriesFile(dir / "T.VSL", FileKind::Price, std::to_string(days), "", "T");
        // A failed ASSERT leaves only this function; the calling test would go on with the old
        // series in state.
        ASSERT_TRUE(series.ok()) << series.refusal;
        state.priceSeries = std::move(series.series);
        state.chartScale = series.scale;
    }

    // Runs chart screens from `entry` until the script is used up; the screen it ended in.
    Screen runFrom(Screen entry) {
        // When runScreen throws, the assignment does not happen, so next still names the screen
        // that was waiting for a key. Setup and Startup end the loop without being run.
        Screen next = entry;
        try {
            while (next != Screen::Setup && next != Screen::Startup) next = runScreen(next, machine, state);
        } catch (const RunEnded&) {
        }
        return next;
    }

    // Both corners are included: 630 - 2 + 1 = 629 wide and 251 - 46 + 1 = 206 high, the size
    // expected of state.chartImage.
    PixelBlock chartPicture() const { return machine.capture(2, 46, 630, 251); }
};

// Checks what one full build leaves in state for the command loop: the picture, the study values,
// the bar spacing and the price labels.
TEST_F(ChartBuild, FullBuildTakesThePictureAndMakesTheStudyValues) {
    load(300);
    EXPECT_EQ(fullBuild(machine, state), Screen::LoopTop);
    EXPECT_EQ(machine.display().mode(), ScreenMode::Graphics);
    ASSERT_TRUE(state.chartImage);
    EXPECT_EQ(state.chartImage->width, 629);
    EXPECT_EQ(state.chartImage->height, 206);
    EXPECT_EQ(state.studyValues.lastIndex(), 305) << "indices 0..dayCount + 5";
    // The width of 566 is shared out among the days: 566 / 300 is about 1.89 per bar.
    EXPECT_FLOAT_EQ(state.chartScale.barSpacing, 566.0f / 300);
    EXPECT_FALSE(state.priceLabels.empty());
    EXPECT_LE(state.priceLabels.size(), 25u);
}

// The Esc is waiting before the build starts. At one look per 256 days a finished drawing of 20000
// days would poll 79 times, so a count of 1 shows that it was cut short.
TEST_F(ChartBuild, EscWhileTheBarsAreDrawnReturnsToTheSetupScreen) {
    load(20000);
    frontend.typeAhead(Key::ofCharacter(kEsc));
    EXPECT_EQ(fullBuild(machine, state), Screen::Setup);
    EXPECT_EQ(frontend.polls(), 1) << "the drawing stops at the first bar";
    EXPECT_EQ(machine.display().mode(), ScreenMode::Text);
    EXPECT_FALSE(state.chartImage) << "the partly drawn chart is discarded";
}

TEST_F(ChartBuild, OtherKeysWhileTheBarsAreDrawnAreDropped) {
    // 566 / 500 is about 1.13 per bar, still above one, so the drawing looks at the keyboard for
    // each bar.
    load(500);
    frontend.typeAhead(Key::ofCharacter('x'));
    EXPECT_EQ(fullBuild(machine, state), Screen::LoopTop);
    EXPECT_EQ(frontend.polls(), 500) << "one look at the keyboard per bar";
}

// Past one day a world unit the keyboard is looked at every 256th day: a key typed
// ahead is still dropped and Esc still stops the drawing at its first look.
TEST_F(ChartBuild, ALongChartLooksAtTheKeyboardEvery256Days) {
    // 566 / 3000 is about 0.19 per bar, well below one, which brings in the wider polling step.
    load(3000);
    frontend.typeAhead(Key::ofCharacter('x'));
    EXPECT_EQ(fullBuild(machine, state), Screen::LoopTop);
    // The looks fall on days 1 + 256k up to 3000, so k runs from 0 to 11 and the last is on day
    // 2817.
    EXPECT_EQ(frontend.polls(), 12) << "days 1, 257, ..., 2817";
    frontend.typeAhead(Key::ofCharacter(kEsc));
    EXPECT_EQ(fullBuild(machine, state), Screen::Setup);
    // The count runs on over both builds: 12 from the first and 1 from the second, which Esc stops
    // at once.
    EXPECT_EQ(frontend.polls(), 13);
}

TEST_F(ChartBuild, OpenInterestMissingIsReportedWithABeepAndFourSecondsAtMost) {
    load(40);
    // Given with type and not typeAhead: the build drops keys typed ahead, and this one has to
    // last until the command loop reads it.
    frontend.type("O");
    ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
    // Taken after the build, so that only the time of the message is measured.
    const double start = frontend.now();
    runFrom(Screen::LoopTop);
    EXPECT_EQ(machine.beepCount(), 1);
    // The script holds no further key, so the extra second runs out in full: 3 + 1 = 4.
    EXPECT_DOUBLE_EQ(frontend.now() - start, 4.0) << "three seconds, then up to one more for a key";
}

TEST_F(ChartBuild, ChangeTakesTheTypedBounds) {
    struct Case {
        const char* label;
        std::string keys;
        // Two marks stand for "unchanged": -2 in bottom means the old bottom and -1 in top the old
        // top.
        float bottom, top;
    };
    const std::string enter(1, static_cast<char>(kEnter)), esc(1, static_cast<char>(kEsc));
    // In the second case the low prompt refuses 0 and "abc" and takes 50; the high prompt then
    // refuses the empty entry and 0 and takes 70. A refused high is asked for again without going
    // back to the low, or 70 would have become the low.
    const Case cases[] = {
        {"low and high swapped when typed the wrong way round", "C120" + enter + "100" + enter, 100, 120},
        {"a low of 0, text and an empty high are asked again",
         "C0" + enter + "abc" + enter + "50" + enter + enter + "0" + enter + "70" + enter, 50, 70},
        {"a high equal to the low is asked again", "C50" + enter + "50" + enter + "60" + enter, 50, 60},
        {"Esc at the high returns to the low; Esc there keeps the new low", "C10" + enter + esc + esc, 10, -1},
        {"Esc at once keeps both bounds", "C" + esc, -2, -1},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the bounds typed in the case before must be cleared;
        // load and fullBuild then fill the state anew.
        state = VistrelState{};
        load(50);
        ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop) << c.label;
        // Copied before the keys run, because Change overwrites both bounds in state.
        const float oldBottom = state.chartScale.chartBottom, oldTop = state.chartScale.chartTop;
        frontend.type(c.keys);
        runFrom(Screen::LoopTop);
        EXPECT_EQ(state.chartScale.chartBottom, c.bottom == -2 ? oldBottom : c.bottom) << c.label;
        EXPECT_EQ(state.chartScale.chartTop, c.top == -1 ? oldTop : c.top) << c.label;
        EXPECT_TRUE(state.chartImage) << c.label << ": the chart is drawn again and its picture taken";
        // runFrom also stops on reaching the setup screen, when keys could still be unread; an
        // empty script shows that each one was taken.
        EXPECT_EQ(frontend.keysLeft(), 0u) << c.label;
    }
}

// Each script stops while a prompt is still waiting, so the run ends there and the screen can be
// examined as the user would see it.
TEST_F(ChartBuild, ChangePromptsOnRowOne) {
    struct Case {
        const char* label;
        std::string keys;
        std::string row1;  // up to its last character; blanks follow to column 80
        int cursorColumn;
    };
    // The low prompt has 34 characters and the high one 35. One blank follows, so the fields start
    // in columns 36 and 37. The prompts differ from column 30 on, where a typed low also has to be
    // wiped.
    const std::string low = "Enter Extreme Chart Prices:  Low =", high = "Enter Extreme Chart Prices:  High =";
    const Case cases[] = {
        {"the low prompt over the cleared row", "C", low, 36},
        {"a typed low: the high prompt from column 30 wipes it", "C50\r", high, 37},
        {"Esc at the high: the low prompt again", "C50\r\x1b", low, 36},
        {"a low of 0: asked again, the 0 wiped", "C0\r", low, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        state = VistrelState{};
        load(50);
        ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
        // Hidden beforehand, so the last check of the loop shows that the prompt itself turns the
        // cursor on.
        machine.setCursorVisible(false);
        frontend.type(c.keys);
        runFrom(Screen::LoopTop);
        std::string row1, row2;
        for (int column = 1; column <= 80; ++column) {
            row1 += static_cast<char>(machine.characterAt(1, column));
            row2 += static_cast<char>(machine.characterAt(2, column));
        }
        // The comparison covers all 80 columns, so a digit left over from an earlier entry would
        // fail it.
        EXPECT_EQ(row1, c.row1 + std::string(80 - c.row1.size(), ' '));
        EXPECT_EQ(row2, std::string(80, ' ')) << "row 2 is cleared too";
        EXPECT_EQ(machine.cursorRow(), 1);
        EXPECT_EQ(machine.cursorColumn(), c.cursorColumn) << "the field waits after the prompt";
        EXPECT_TRUE(machine.display().cursorVisible());
    }
}

TEST_F(ChartBuild, ChangeToALowAboveTheOldHighStillLeavesARange) {
    load(50);
    ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
    const float oldTop = state.chartScale.chartTop;
    // The typed low lies about 100 above the old high. The first Esc leaves the high prompt for
    // the low one and the second ends the command, so no new high is given. With an old high of
    // 50, 150 is typed and the range becomes 50 to 150; the old low is given up.
    frontend.type("C" + std::to_string(static_cast<int>(oldTop) + 100) + "\r\x1b\x1b");
    runFrom(Screen::LoopTop);
    EXPECT_EQ(state.chartScale.chartBottom, oldTop) << "swapped with the old high";
    EXPECT_LT(state.chartScale.chartBottom, state.chartScale.chartTop);
}

TEST_F(ChartBuild, RedrawPutsBackThePictureAndReturnsWhereAsked) {
    load(100);
    ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
    // The reference for the comparison at the end, taken before anything is drawn over the chart.
    const PixelBlock built = chartPicture();
    machine.selectFrame(Frame::fullScreen());
    // This line runs from y 60 to 200, inside the captured rows 46 to 251; the next one, at y 300,
    // lies below them.
    machine.line(10, 60, 500, 200, 9);
    machine.line(10, 300, 500, 300, 9);  // the study pane is not part of the picture
    // Makes sure the line really spoiled the picture; otherwise the later equality would prove
    // nothing.
    EXPECT_NE(chartPicture().pixels, built.pixels);
    // A marker value: reading 0 at this index afterwards shows that the study values were made
    // anew.
    state.studyValues.set(7, 3.5f);
    const struct {
        ReturnMenu menu;
        Screen screen;
    } cases[] = {{ReturnMenu::CommandLoop, Screen::LoopTop},
                 {ReturnMenu::StudyMenu1, Screen::StudyMenu1},
                 {ReturnMenu::StudyMenu2, Screen::StudyMenu2},
                 {ReturnMenu::LineTools, Screen::LineTools}};
    // All four redraws work from the one picture taken by the build, so this also shows that a
    // redraw does not use it up.
    for (const auto& c : cases) {
        state.returnMenu = c.menu;
        EXPECT_EQ(redrawChart(machine, state), c.screen);
    }
    machine.selectFrame(Frame::fullScreen());
    EXPECT_EQ(chartPicture().pixels, built.pixels);
    EXPECT_EQ(machine.pointColour(200, 300), 9) << "the study pane below the picture keeps its drawing";
    EXPECT_EQ(state.studyValues.at(7), 0.0f);
    // The full build makes five more, up to dayCount + 5, so this bound tells the two apart.
    EXPECT_EQ(state.studyValues.lastIndex(), 100) << "made anew with indices 0..dayCount";
    EXPECT_EQ(machine.characterAt(2, 1), ' ') << "the Redrawing line is wiped";
}

// Two runs of one header: first with prices too long to fit, then with short ones, which shows
// that the blank columns come from the lack of room.
TEST_F(ChartBuild, HeaderWithoutRoomForTheExtremesLeavesThemOut) {
    load(30);
    // Records count from 1, so index 0 is passed over.
    for (std::size_t i = 1; i < state.priceSeries.size(); ++i) {
        PriceRecord& r = state.priceSeries[i];
        // Up to 2^24 = 16,777,216 a float holds whole numbers exactly, so each record keeps a
        // price of its own.
        r.open = r.high = r.low = r.close = 12345678 + static_cast<float>(i);
    }
    // The scale still holds the extremes load found in the small prices. They are cleared and
    // gathered again from the changed records, or the header would have short numbers to show.
    state.chartScale.resetExtremes();
    for (std::size_t i = 1; i < state.priceSeries.size(); ++i) state.chartScale.intakeRecord("T", state.priceSeries[i]);
    ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
    // The date text ends in column 23, so columns 30 to 80 hold only what belongs to the extremes.
    for (int column = 30; column <= 80; ++column) EXPECT_EQ(machine.characterAt(3, column), ' ') << column;

    load(30);
    ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
    std::string row;
    for (int column = 1; column <= 80; ++column) row += static_cast<char>(machine.characterAt(3, column));
    // Record k has close k and low k - 2; the right-hand text ends in column 78.
    const std::string left = "T  09/27/85 to 10/26/85", right = " Hi = 31   Low =-1   Last = 30";
    // 23 characters on the left, 78 - 30 - 23 = 25 blanks, 30 on the right and 2 blanks make the
    // 80 columns. The low of -1 comes from record 1 (1 - 2) and the last price from record 30.
    EXPECT_EQ(row, left + std::string(78 - right.size() - left.size(), ' ') + right + "  ");
}

// The whole program on a fake frontend: the keyboard holds an Esc by the time the bars
// of a long series are being drawn.
TEST(VistrelInProcess, EscWhileALongSeriesIsDrawnShowsTheSetupScreen) {
    vsl::testing::TempDir dir;
    vsl::testing::writeFile(dir / "LONG.VSL", encodePriceRecords(testing::numbered(30000)));
    // The nine items in settings order: two colours, the reserved number, data path, ticker,
    // begin, end, extension and chart mode. The path ends in a separator so that a file name can
    // follow it.
    vsl::testing::writeFile(dir / "vistrel.cfg",
                            "15,1,0,\"" + dir.path().string() + "/\",\"LONG\",\"30000\",\"\",\".VSL\",1\r\n");
    ::setenv("VISTREL", dir.path().c_str(), 1);
    vsl::testing::FakeFrontend frontend;
    frontend.type("x").key(ScanCode::F10).typeAhead(Key::ofCharacter(kEsc));
    Machine machine(frontend);
    // EXPECT_THROW lets the test go on after a failure, so VISTREL is still unset for later tests
    // in this process.
    EXPECT_THROW(runVistrel(machine), RunEnded) << "the run ends waiting on the setup screen";
    ::unsetenv("VISTREL");
    EXPECT_EQ(machine.display().mode(), ScreenMode::Text);
    EXPECT_EQ(frontend.polls(), 1) << "the drawing stopped at the first bar";
    std::string label;
    // Columns 7 to 25 are 19 characters, the length of the label.
    for (int column = 7; column < 26; ++column) label += static_cast<char>(machine.characterAt(8, column));
    EXPECT_EQ(label, "Stock Ticker Symbol");
    EXPECT_TRUE(machine.functionKeyArmed(10)) << "the setup screen's keys are armed again";
}

TEST(GraphicsFailure, MessageOnABlueScreenForThreeSeconds) {
    vsl::testing::FakeFrontend frontend;
    Machine machine(frontend);
    showGraphicsFailure(machine);
    EXPECT_EQ(machine.display().mode(), ScreenMode::Text);
    std::string text;
    // Columns 10 to 39 hold the 30 characters of the message.
    for (int column = 10; column < 40; ++column) text += static_cast<char>(machine.characterAt(10, column));
    EXPECT_EQ(text, "Sorry, can't go into EGA mode.");
    EXPECT_EQ(machine.display().cell(0, 10, 10).foreground, 14);
    // The corner cell is away from the message, so its colour comes from clearing the screen.
    EXPECT_EQ(machine.display().cell(0, 1, 1).background, 1) << "the cleared screen is blue";
    // No start time is subtracted, because the frontend is new and its clock begins at 0.
    EXPECT_DOUBLE_EQ(frontend.now(), 3.0);
}

}  // namespace
}  // namespace vsl::chart
