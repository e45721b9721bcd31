// The study screens called in-process on a fake frontend: what reaches the screen, the
// study values and the program state for the paths a headless run cannot reach (a key
// typed ahead of the on-balance volume) or that are quicker to check from inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/display/chart_frames.h"
#include "chart/display/redraw_chart.h"
#include "chart/loading/load_series.h"
#include "chart/shell/command_loop.h"
#include "chart/shell/vistrel_app.h"
#include "chart/studies/moving_averages.h"
#include "chart/studies/parabolic.h"
#include "chart/studies/rsi.h"
#include "chart/studies/study_compute.h"
#include "chart/studies/study_series.h"
#include "chart/studies/study_table.h"
#include "chart/study_screens/chosen_study.h"
#include "chart/study_screens/study_captions.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_screen_table.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart {
namespace {

struct StudyScreens : ::testing::Test {
    vsl::testing::TempDir dir;
    vsl::testing::FakeFrontend frontend;
    Machine machine{frontend};
    VistrelState state;

    // Days 1..count with closes 10 + k (rising), highs and lows one either side, and the
    // given volume, charted as the command loop's full build leaves them.
    void chart(int count, float volume = 1000, ColorSet colours = kDefaultColours) {
        state.forgetChart();
        std::vector<PriceRecord> records;
        for (int k = 1; k <= count; ++k) {
            PriceRecord r;
            r.day = static_cast<std::int16_t>(2000 + k);
            r.close = 10 + static_cast<float>(k) + (k % 3 == 0 ? -2.5f : 0.0f);
            r.open = r.close;
            r.high = r.close + 1;
            r.low = r.close - 1;
            r.volume = volume;
            records.push_back(r);
        }
        vsl::testing::writeFile(dir / "T.VSL", encodePriceRecords(records));
        state.colours = colours;
        state.chartMode = ChartMode::Daily;
        state.field(kTicker) = "T";
        SeriesLoad series = readSeriesFile(dir / "T.VSL", FileKind::Price, std::to_string(count), "", "T");
        ASSERT_TRUE(series.ok()) << series.refusal;
        state.priceSeries = std::move(series.series);
        state.chartScale = series.scale;
        ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
        loopTop(machine, state);
        current = Screen::KeyWait;
    }

    std::vector<PriceRecord> days() const {
        // Slot 0 of the series is not a day, so the copy starts at index 1 and takes dayCount
        // records.
        return {state.priceSeries.begin() + 1, state.priceSeries.begin() + 1 + state.dayCount()};
    }

    // Runs the chart screens with these keys, from the command loop's key wait or from the
    // screen the last run's script ran out in; returns that screen.
    Screen run(const std::string& keys) {
        frontend.type(keys);
        try {
            while (current != Screen::Setup && current != Screen::Startup) current = runScreen(current, machine, state);
        } catch (const RunEnded&) {
        }
        return current;
    }
    Screen current = Screen::KeyWait;

    std::string row(int number) const {
        std::string text;
        // Rows and columns count from 1, and the text is always 80 characters long, so comparing a
        // whole row also shows leftovers of earlier text.
        for (int column = 1; column <= 80; ++column) text += static_cast<char>(machine.characterAt(number, column));
        return text;
    }

    // The screen's pixels in a rectangle, row by row.
    std::vector<std::uint8_t> pixels(int x1, int y1, int x2, int y2) const {
        std::vector<std::uint8_t> found;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) found.push_back(machine.display().pixel(x, y));
        return found;
    }
    std::vector<std::uint8_t> chartPicture() const { return pixels(2, 46, 630, 251); }

    // How many pixels of a colour lie in a rectangle.
    int count(int colour, int x1, int y1, int x2, int y2) const {
        int found = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) found += machine.display().pixel(x, y) == colour;
        return found;
    }
    int inStudyPane(int colour) const { return count(colour, 4, 253, 590, 347); }
    int inPricePane(int colour) const { return count(colour, 4, 48, 590, 232); }

    std::vector<float> studyValues() const {
        std::vector<float> values;
        // Day 0 is included so that the list lines up with storedValuesOf and can be compared with
        // it directly.
        for (int day = 0; day <= state.studyValues.lastIndex(); ++day) values.push_back(state.studyValues.at(day));
        return values;
    }
    bool noStudyValues() const {
        const auto values = studyValues();
        return std::all_of(values.begin(), values.end(), [](float v) { return v == 0; });
    }
};

TEST_F(StudyScreens, PromptsOnRowsOneAndTwoWithTheFieldAfterThem) {
    struct PromptCase {
        const char* keys;  // from the command loop, ending at a prompt
        std::string row1;  // up to its last character; blanks follow to column 80
        std::string row2;
        int cursorRow, cursorColumn;  // 0: no field open
    };
    const PromptCase cases[] = {
        {"TA", "Enter the number of periods in moving average -", "", 1, 49},
        {"TE", "Enter the number of periods in moving average -", "", 1, 49},
        {"TD10\r", "Displace how many periods? -", "", 1, 33},
        {"TV", "Volume Weighted Moving Average -", "How many periods in study?", 2, 29},
        {"TP", "Parabolioc Time/Price Study", "Use Defaults (2,2,20)? (Y/n)", 0, 0},
        {"TPN", "Parabolioc Time/Price Study", "Initial Acceleration Factor -", 2, 31},
        {"TPN3\r", "Parabolioc Time/Price Study", "Addition Factor -", 2, 19},
        {"TPN3\r\r", "Parabolioc Time/Price Study", "Acceleration Factor Limit -", 2, 29},
        {"TR", "Relative Strength Calculation -", "Enter the number of periods -", 2, 31},
        {"TM", "Momentum Calculation", "How many periods in calculation? -", 2, 36},
        {"TB", "Bollinger Bands", "Enter the number of periods to examine - 20", 2, 42},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.keys);
        // Charting again puts each case back at the command loop, whatever prompt the last one
        // stopped at.
        chart(30);
        // The cursor is hidden first, so a visible cursor afterwards can only come from the prompt
        // under test.
        machine.setCursorVisible(false);
        run(c.keys);
        EXPECT_EQ(row(1), c.row1 + std::string(80 - c.row1.size(), ' '));
        EXPECT_EQ(row(2), c.row2 + std::string(80 - c.row2.size(), ' '));
        EXPECT_EQ(machine.display().cursorVisible(), c.cursorRow != 0);
        // The defaults question takes a single key and opens no field, so there is no cursor
        // position to check.
        if (c.cursorRow == 0) continue;
        EXPECT_EQ(machine.cursorRow(), c.cursorRow);
        EXPECT_EQ(machine.cursorColumn(), c.cursorColumn);
    }
    // The visible default of the Bollinger field stands in colour 4, the text after it in
    // Main Menu Text.
    chart(30);
    run("TB");
    EXPECT_EQ(machine.display().graphicsTextCell(2, 42).foreground, 4);
    EXPECT_EQ(machine.display().graphicsTextCell(2, 43).foreground, 4);
    EXPECT_EQ(machine.foreground(), state.colour(ColourItem::mainMenuText));
}

TEST_F(StudyScreens, OnBalanceVolumeOverlaysWhenAKeyWasTypedAhead) {
    ColorSet colours = kDefaultColours;
    // The second study colour is set to 13 so that the on-balance line can be counted apart from
    // the relative strength line, which is drawn in 10.
    colours[ColourItem::secondTechColor] = 13;
    for (bool typedAhead : {false, true}) {
        SCOPED_TRACE(typedAhead ? "typed ahead" : "no key");
        chart(40, 1000, colours);
        run("TR14\r");
        const int strength = inStudyPane(10);
        ASSERT_GT(strength, 50);
        // The key is put in after the relative strength has finished; queued earlier, that study
        // could have taken it. The on-balance volume then finds it waiting and keeps the pane
        // instead of clearing it.
        if (typedAhead) frontend.typeAhead(Key::ofCharacter('x'));
        run("O");
        if (typedAhead) {
            EXPECT_GT(inStudyPane(13), 50) << "the on-balance line in the second colour";
            // Half is enough, because the new line may cover parts of the old one where they
            // cross.
            EXPECT_GT(inStudyPane(10), strength / 2) << "over the relative strength still there";
        } else {
            EXPECT_EQ(inStudyPane(13), 0);
        }
        EXPECT_EQ(row(2).substr(0, 26), "On Balance Volume Range = ");
        EXPECT_FALSE(noStudyValues());
    }
}

TEST_F(StudyScreens, VolumeWeightedAverageWithoutVolumeDrawsNothingButUsesAColour) {
    chart(30, 0);
    const auto before = chartPicture();
    run("TV\r");
    // With no volume there is no weight to divide by, so the study has to end without a line,
    // values or a readout.
    EXPECT_EQ(chartPicture(), before);
    EXPECT_TRUE(noStudyValues());
    EXPECT_EQ(state.lastReadout, "");
    EXPECT_EQ(state.averageColour, 5) << "advanced after the study, from the loop's 4";
    EXPECT_EQ(row(1).substr(0, 3), "Avg");
}

TEST_F(StudyScreens, VolumeWeightedReadoutWithoutLabel) {
    chart(30);
    run("TV\r");
    // The readout begins with a blank where a plain average has its period, as in "6 Avg = ".
    EXPECT_EQ(state.lastReadout.substr(0, 7), " Avg = ");
    // The study draws in the current colour and advances it afterwards. A plain average advances
    // first, so its first line is in colour 5.
    EXPECT_GT(inPricePane(4), 0) << "drawn in the colour the loop reset to";
    EXPECT_EQ(state.studyValues.at(8), 0);
    EXPECT_NE(state.studyValues.at(9), 0);
}

TEST_F(StudyScreens, ParabolicFactorsTypedInHundredths) {
    struct FactorCase {
        const char* keys;
        ParabolicFactors factors;
        const char* why;
    };
    const FactorCase cases[] = {
        {"TPY", {}, "Y takes the defaults"},
        {"TPZ\r", {}, "other keys are ignored, Enter takes the defaults"},
        {"TPN3\r\r\r", {3 / 100.0f, 3 / 100.0f, 3 / 100.0f}, "Enter repeats the previous answer"},
        {"TPN\r5\r\r30\r",
         {5 / 100.0f, 5 / 100.0f, 30 / 100.0f},
         "Enter on the first prompt reads N as 0: asked again"},
        {"TPN1\r0\r2\r0\r25\r", {1 / 100.0f, 2 / 100.0f, 25 / 100.0f}, "a 0 asks again"},
    };
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + ": " + c.why);
        chart(60);
        run(c.keys);
        const ParabolicStudy expected = parabolicStudy(days(), c.factors);
        EXPECT_EQ(studyValues(), storedValuesOf(expected.line, state.dayCount()));
        EXPECT_EQ(row(2).substr(0, 17), "Most recent SAR =");
    }
}

TEST_F(StudyScreens, AbandonedOrRefusedStudiesDrawNothing) {
    struct RefusalCase {
        const char* keys;  // in study menu 1, after a 5-day average was drawn
        // The average commands keep row 2 because it lists the averages already drawn. The other
        // studies use that row for their prompt and have to blank it when they give up.
        bool clearsRow2;
        const char* why;
    };
    const RefusalCase cases[] = {
        {"P\x1b", true, "Esc at the defaults question"},
        {"PN\x1b", true, "Esc at a factor"},
        {"R15\r", true, "15 > 30 - 15 - 2"},
        {"R3\r", true, "below 4"},
        {"R\x1b", true, "Esc"},
        {"M31\r", true, "more periods than days"},
        {"M\x1b", true, "Esc"},
        {"B31\r", true, "more periods than days"},
        {"B\x1b", true, "Esc"},
        {"V31\r", true, "more periods than days"},
        {"V2.5\r", true, "not a whole number of days"},
        {"V\x1b", true, "Esc"},
        {"A31\r", false, "more periods than days"},
        {"E0\r", false, "no period"},
        {"D5\r\x1b", false, "Esc at the displacement"},
    };
    // Text rows 1 and 2 take pixel rows 0 to 27, so the comparison starts at 28 and leaves out the
    // prompts and menus, which are allowed to change.
    const auto belowPromptRows = [&] { return pixels(0, 28, 639, 349); };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + ": " + c.why);
        chart(30);
        run("TA5\r");
        // The values must not be zero beforehand, or finding them all zero after the refused study
        // would prove nothing.
        ASSERT_FALSE(noStudyValues());
        const auto drawn = belowPromptRows();
        EXPECT_EQ(run(c.keys), Screen::StudyMenu1);
        EXPECT_TRUE(noStudyValues()) << "made anew before the study";
        EXPECT_EQ(belowPromptRows(), drawn) << "nothing drawn";
        EXPECT_EQ(row(1).substr(0, 3), "Avg") << "the menu again";
        if (c.clearsRow2) EXPECT_EQ(row(2), std::string(80, ' '));
        else EXPECT_EQ(row(2).substr(0, 23), "Averages Shown ...   5 ");
    }
}

TEST_F(StudyScreens, MomentumOverAllDaysHasAnEmptyScaleOpenedAroundZero) {
    chart(30);
    run("TM30\r");
    EXPECT_TRUE(noStudyValues());
    // The zero line of dots in colour 15 across the middle of the pane (world 0 of -1 .. 1).
    const int middle = studyPlotFrame(kStudyPane, -1, 1).map(0, 0).y;
    EXPECT_EQ(middle, 300);
    EXPECT_GT(count(15, 4, middle, 590, middle), 20);
}

TEST_F(StudyScreens, SupportResistanceWithoutVolumeSaysSoAndDrawsNothing) {
    chart(30, 0);
    const auto before = chartPicture();
    const double startedAt = frontend.now();
    // S at the command loop opens support and resistance, and V asks for volume weighting, which
    // has nothing to work with when all volumes are 0.
    EXPECT_EQ(run("SV"), Screen::KeyWait) << "the script ran out at the command loop";
    EXPECT_EQ(machine.beepCount(), 1);
    // The message stays up for at least three seconds on the frontend's own clock before the
    // command loop returns.
    EXPECT_GE(frontend.now() - startedAt, 3.0);
    EXPECT_EQ(chartPicture(), before);
    EXPECT_EQ(row(1).substr(0, 4), "Tech");
}

TEST_F(StudyScreens, SupportResistanceWithATinyIncrementStaysBounded) {
    // The closes run from 10.5 to 210, so steps of 0.00001 would make almost 20 million levels.
    // The work has to be limited by the number of closes and not by the increment.
    chart(200);
    // The chart may already use colour 4 in this area, so the bars are measured as an increase
    // over this count.
    const int before = count(4, 4, 48, 300, 232);
    run("S0.00001S");
    EXPECT_GT(count(4, 4, 48, 300, 232), before + 100) << "the bars, one per close";
    EXPECT_EQ(row(1).substr(0, 4), "Tech");
    // The typed increment stops at the end of row 2.
    chart(30);
    const std::string header = row(3);
    run("S1234567890123");
    // The label takes 12 columns from column 60, which leaves 9 up to column 80, so only the first
    // 9 of the 13 typed digits appear.
    EXPECT_EQ(row(2).substr(59), "Increment = 123456789");
    EXPECT_EQ(row(3), header) << "the header row is not written over";
}

TEST_F(StudyScreens, DisplacedAverageIsShiftedByWholeAndPartDayWidths) {
    struct ShiftCase {
        const char* keys;
        float displacement;
    };
    for (const ShiftCase& c : {ShiftCase{"TD10\r-3\r", -3}, ShiftCase{"TD10\r2.5\r", 2.5f}}) {
        SCOPED_TRACE(c.keys);
        chart(40);
        run(c.keys);
        ASSERT_EQ(row(2).substr(0, 22), "Averages Shown ...   D");
        const StudyLine average = simpleMovingAverage(pricesOf(days(), PriceKind::Close), 10);
        const Frame price = priceFrame(state.chartScale);
        const float spacing = state.chartScale.barSpacing;
        // The columns the first average's colour reaches, below its readout (rows 51..58).
        int leftmost = 640, rightmost = -1;
        for (int y = 59; y <= 232; ++y)
            for (int x = 4; x <= 590; ++x)
                if (machine.display().pixel(x, y) == 5) {
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
        // The seed is on day 10, so the line starts at 7 day widths for a shift of -3 and at 12.5
        // for a shift of 2.5.
        EXPECT_EQ(leftmost, price.map((10 + c.displacement) * spacing, 0).x) << "the seed day, shifted";
        if (c.displacement < 0) {
            // Shifted left, the line ends 3 day-widths short; a flat line at the last value
            // joins it to the last day.
            const PixelPoint shiftedEnd = price.map((40 + c.displacement) * spacing, average.last());
            const PixelPoint lastDay = price.map(40 * spacing, average.last());
            EXPECT_EQ(rightmost, lastDay.x);
            for (int x = shiftedEnd.x; x <= lastDay.x; ++x) EXPECT_EQ(machine.display().pixel(x, lastDay.y), 5) << x;
            EXPECT_EQ(state.studyValues.at(40), average.last());
        } else {
            // Day 40 would land at 42.5 day widths, beyond the pane, so the line has to be cut at
            // its last column, 590.
            EXPECT_EQ(rightmost, 590) << "the last part falls off the right edge of the pane";
        }
        // Displacement moves only the drawing. Day 10 is the seed and is not stored, so the first
        // stored value is on day 11, unshifted.
        EXPECT_EQ(state.studyValues.at(10), 0);
        EXPECT_EQ(state.studyValues.at(11), average.values[11]) << "the values stay on their own days";
    }
}

TEST_F(StudyScreens, TheSecondAverageWipesTheFirstReadout) {
    chart(60);
    run("TA5\rA6\r");
    EXPECT_EQ(state.averagesShown, "5 6 ");
    EXPECT_EQ(state.lastReadout.substr(0, 8), "6 Avg = ");
    // The readout row of the price pane: world y 229 is pixel row 51, the glyphs 51..58.
    EXPECT_EQ(count(5, 4, 51, 200, 58), 0) << "the first readout is gone";
    EXPECT_GT(count(6, 4, 51, 200, 58), 10);
    // Back in the command loop the list and the colour start again.
    run("\x1bTA7\r");
    EXPECT_EQ(state.averagesShown, "7 ");
    EXPECT_EQ(state.averageColour, 5);
}

// The chart keeps every study drawn on it, in the order drawn, with what was chosen for
// it; one abandoned or refused is not kept, and a new chart starts with none.
TEST_F(StudyScreens, TheChartKeepsTheStudiesDrawnInOrder) {
    chart(60);
    run("TA5H\rR14\rR3\r2M12\r26\r9\rO\x1b");
    ASSERT_EQ(state.studiesDrawn.size(), 3u);
    const DrawnStudy& average = state.studiesDrawn[0];
    EXPECT_EQ(average.study, StudyId::SimpleAverage);
    EXPECT_EQ(std::vector<float>(average.parameters.numbers().begin(), average.parameters.numbers().end()),
              std::vector<float>{5});
    EXPECT_EQ(average.parameters.price, PriceKind::High);
    EXPECT_EQ(average.parameters.label, "5H");
    EXPECT_EQ(average.colour, 5);
    EXPECT_EQ(average.pane, 0);
    const DrawnStudy& rsi = state.studiesDrawn[1];
    EXPECT_EQ(rsi.study, StudyId::RelativeStrength);
    EXPECT_EQ(rsi.parameters.at(0), 14);
    EXPECT_EQ(rsi.colour, state.colour(ColourItem::firstTechColor));
    EXPECT_EQ(rsi.pane, 1);
    const DrawnStudy& macd = state.studiesDrawn[2];
    EXPECT_EQ(macd.study, StudyId::ConvergenceDivergence);
    EXPECT_EQ(std::vector<float>(macd.parameters.numbers().begin(), macd.parameters.numbers().end()),
              (std::vector<float>{12, 26, 9}));
    state.forgetChart();
    EXPECT_TRUE(state.studiesDrawn.empty());
    EXPECT_EQ(state.field(kTicker), "T") << "the setup outlives the chart";
}

// A study drawn again as it was chosen, with no question asked, draws what typing it drew:
// the same pixels below the prompt rows, the same values for the data cursor, and the
// chart's list holds it again.
TEST_F(StudyScreens, AStudyDrawnAgainAsChosenDrawsWhatTypingDrew) {
    const char* const typedStudies[] = {"TA5H\r", "TE8\r",  "TR14\r",       "TB10\r",       "TPY",    "TM7\r",
                                        "TO",     "TC",     "T2M5\r9\r3\r", "T2O3\r9\r",    "T2D5\r", "T2A",
                                        "T2C6\r", "T2%5\r", "T2E6\r3\r",    "T2S5\r3\r3\r", "T2V6\r", "T2P\r2\r"};
    for (const char* keys : typedStudies) {
        SCOPED_TRACE(keys);
        chart(60);
        run(keys);
        ASSERT_EQ(state.studiesDrawn.size(), 1u);
        const DrawnStudy chosen = state.studiesDrawn.front();
        const auto typedPixels = pixels(0, 28, 639, 349);
        const auto typedValues = studyValues();

        chart(60);
        state.averageColour = static_cast<float>(chosen.colour);  // where the cycle stood
        resetStudyValues(state);
        ASSERT_TRUE(drawStudy(machine, state, chosen));
        EXPECT_EQ(pixels(0, 28, 639, 349), typedPixels);
        EXPECT_EQ(studyValues(), typedValues);
        ASSERT_EQ(state.studiesDrawn.size(), 1u);
        EXPECT_EQ(state.studiesDrawn.front().study, chosen.study);
    }
}

// The rows drawn their own way have their own drawing, and no other row has one; every
// caption template names only what it can be filled with.
TEST(StudyScreenTable, OwnDrawingsAndCaptionsMatchTheTable) {
    for (const StudyEntry& entry : kStudyTable) {
        SCOPED_TRACE(std::string(entry.menuWord));
        bool drawnItsOwnWay = false;
        for (const StudyOutput& output : entry.drawing.outputList()) drawnItsOwnWay |= output.kind == OutputKind::Own;
        EXPECT_EQ(studyScreen(entry.id).draw != nullptr, drawnItsOwnWay);
        EXPECT_EQ(entry.computes(), entry.pane() != StudyPane::None);
        const std::vector<OutputSeries> series(static_cast<std::size_t>(entry.drawing.seriesCount()));
        EXPECT_EQ(captionText(entry, exampleParameters(entry), series).find('{'), std::string::npos)
            << entry.drawing.caption;
    }
}

}  // namespace
}  // namespace vsl::chart
