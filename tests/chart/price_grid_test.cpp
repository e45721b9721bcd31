#include "chart/display/price_grid.h"

#include <gtest/gtest.h>

#include "chart/display/price_bars.h"
#include "shared/calendar.h"
#include "shared/number_text.h"

namespace vsl::chart {
namespace {

std::vector<float> series(float from, float step, int count) {
    std::vector<float> values;
    for (int k = 0; k < count; ++k) values.push_back(from + step * static_cast<float>(k));
    return values;
}

TEST(PriceGrid, LinesForTheExamplePanes) {
    struct Case {
        const char* label;
        float bottom, top;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"low pane spanning 37: step 5 from 95, recounted to 8 lines", 95, 132, series(95, 5, 8)},
        {"pane above 100: step 4 from the next multiple of 10", 412, 488, series(420, 4, 19)},
        {"wide pane above 100: the step becomes the next multiple of 10", 300, 700, series(310, 30, 19)},
        {"low pane spanning 200: step 20 from 5, recounted", 0, 200, series(5, 20, 11)},
        {"low pane spanning 15: whole prices, repeats dropped", 10, 25, series(10, 1, 15)},
    };
    for (const Case& c : cases) EXPECT_EQ(gridLineValues(c.bottom, c.top), c.expected) << c.label;
}

TEST(PriceGrid, NarrowPanesAreNotRounded) {
    const std::vector<float> lines = gridLineValues(2.1f, 2.9f);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(numberText(lines[0]), " 2.1");
    EXPECT_EQ(numberText(lines[1]), " 2.142105");
    EXPECT_LT(lines[18], 2.9f);
}

TEST(PriceGrid, LabelsSitLevelWithTheirLinesAndMoveApartWhenTheyTouch) {
    // Level: 180 - round((v - bottom) / span x 184).
    EXPECT_EQ(labelPositions(std::vector<float>{100, 150, 200}, 100, 200), (std::vector<int>{180, 88, -4}));
    // 5 pixels apart: the second is moved up 3 more; 8 apart is left alone.
    const float span = 184;
    EXPECT_EQ(labelPositions(std::vector<float>{0, 5}, 0, span), (std::vector<int>{180, 172}));
    EXPECT_EQ(labelPositions(std::vector<float>{0, 8}, 0, span), (std::vector<int>{180, 172}));
    EXPECT_EQ(labelPositions(std::vector<float>{0, 7, 14}, 0, span), (std::vector<int>{180, 170, 163}));
}

TEST(DateLabels, DaysColumnsAndTexts) {
    EXPECT_EQ(labelledDays(150), (std::vector<int>{1, 18, 35, 52, 69, 87, 104, 121, 138, 150}));
    EXPECT_EQ(labelledDays(1), (std::vector<int>{1, 1})) << "the last day is labelled once more";
    const std::vector<int> many = labelledDays(1000000);
    EXPECT_EQ(many.size(), 10u) << "at most about nine labels, whatever the spacing";
    struct Case {
        float x;
        int column;
    };
    for (const Case c : {Case{0.5f, 2}, Case{3.77f, 2}, Case{566, 75}, Case{69.3f, 10}, Case{77, 11}}) {
        EXPECT_EQ(dateLabelColumn(c.x), c.column) << c.x;
    }
    EXPECT_EQ(dateLabelText(2558), "01/01");
    EXPECT_EQ(dateLabelText(*textToDay("12/25/07")), "12/25");
    EXPECT_EQ(dateLabelText(*textToDay("12/25/07"), DateLabelForm::MonthYear), "12/07");
    EXPECT_EQ(dateLabelText(*textToDay("01/31/00"), DateLabelForm::MonthYear), "01/00");
    // Only a chart of months is labelled by month and year.
    EXPECT_EQ(dateLabelFormOf(ChartMode::Monthly), DateLabelForm::MonthYear);
    EXPECT_EQ(dateLabelFormOf(ChartMode::Weekly), DateLabelForm::MonthDay);
    EXPECT_EQ(dateLabelFormOf(ChartMode::Daily), DateLabelForm::MonthDay);
    EXPECT_EQ(headerText("GM", 2558, 2560, periodWordOf(ChartMode::Monthly)), "GM  01/01/90 to 01/03/90  Monthly");
    EXPECT_EQ(headerText("GM", 2558, 2560, periodWordOf(ChartMode{7})), "GM  01/01/90 to 01/03/90  Weekly");
    EXPECT_EQ(headerText("GM", 2558, 2560, periodWordOf(ChartMode::Daily)), "GM  01/01/90 to 01/03/90");
}

}  // namespace
}  // namespace vsl::chart
