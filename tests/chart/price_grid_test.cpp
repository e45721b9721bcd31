#include "chart/display/price_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart/display/price_bars.h"
#include "shared/calendar.h"
#include "shared/number_text.h"
#include "shared/services/graphics_types.h"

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

// A logarithmic pane: round prices evenly spaced in log terms, finer steps where the range
// is narrow, no two labels touching, and each label level with its line on that scale.
TEST(PriceGrid, LogarithmicLinesForNarrowDecadeAndThreeDecadePanes) {
    struct Case {
        const char* label;
        float bottom, top;
        std::vector<float> lines;
    };
    const Case cases[] = {
        {"narrow: a round step as on the linear scale",
         100,
         110,
         {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110}},
        {"a decade and more", 2.86f, 55.6f, {3, 5, 7, 10, 15, 20, 30, 50}},
        {"three decades: 1, 2, 3, 5", 0.95f, 1050, {1, 2, 3, 5, 10, 20, 30, 50, 100, 200, 300, 500, 1000}},
        {"below 1", 0.021f, 0.5f, {0.03f, 0.05f, 0.07f, 0.1f, 0.15f, 0.2f, 0.3f, 0.5f}},
    };
    for (const Case& c : cases) {
        const std::vector<float> lines = logGridLineValues(c.bottom, c.top);
        EXPECT_EQ(lines, c.lines) << c.label;
        const std::vector<int> rows = labelPositions(lines, c.bottom, c.top, true);
        for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_GE(rows[k - 1] - rows[k], 8) << c.label << ": touching";
        // Level with the line: the label's top is 4 rows above the line's row in the pane.
        const Frame frame =
            Frame::of(Viewport{4, 48, 590, 232}, WorldWindow{0, c.bottom, 567, c.top, FrameDirection::Upward, true});
        for (std::size_t k = 0; k < rows.size(); ++k)
            EXPECT_NEAR(48 + rows[k] + 4, frame.map(0, lines[k]).y, 1) << c.label << " " << lines[k];
    }
    EXPECT_EQ(numberText(logGridLineValues(2.86f, 55.6f)[4]), " 15") << "whole numbers where they suffice";
    EXPECT_TRUE(logGridLineValues(0, 10).empty()) << "no logarithmic pane reaches 0";
}

// The labelled days, found by galloping, are those trying every day in turn finds.
TEST(DateLabels, LabelledDaysAreThoseEveryDayTriedInTurnGives) {
    auto dayByDay = [](int dayCount) {
        ChartScale scale;
        scale.dayCount = dayCount;
        scale.setBarSpacing();
        auto touches = [&scale](int day, int before) {
            return dateLabelColumn(scale.barX(day)) <= dateLabelColumn(scale.barX(before)) + 5;
        };
        DateLabelPacer pacer;
        std::vector<int> days;
        for (int i = 1; i <= dayCount; ++i) {
            if (!pacer.due(scale.barX(i))) continue;
            pacer.labelled();
            if (!days.empty() && touches(i, days.back())) continue;
            days.push_back(i);
        }
        if (!days.empty() && touches(dayCount, days.back())) days.pop_back();
        days.push_back(dayCount);
        return days;
    };
    std::vector<int> counts;
    for (int n = 1; n <= 3000; ++n) counts.push_back(n);
    for (int n : {4999, 7500, 65535, 65536, 100003, 262144, 1000000}) counts.push_back(n);
    for (const int n : counts) ASSERT_EQ(labelledDays(n), dayByDay(n)) << n;
}

TEST(DateLabels, DaysColumnsAndTexts) {
    EXPECT_EQ(labelledDays(150), (std::vector<int>{1, 18, 35, 52, 69, 87, 104, 121, 138, 150}));
    EXPECT_EQ(labelledDays(1), (std::vector<int>{1})) << "the last label takes the place of the same day's";
    // At wide bars the pacing reaches a label five columns after the one before (day 2 at
    // column 11 after day 1 at 6, day 7 at 35 after day 6 at 30): it would run into it and
    // is left out. Day 14 would be labelled at column 70, five columns before day 15's at
    // 75, so day 14's label goes and the last day's stays.
    EXPECT_EQ(labelledDays(15), (std::vector<int>{1, 4, 6, 9, 11, 13, 15}));
    const std::vector<int> many = labelledDays(1000000);
    EXPECT_EQ(many.size(), 10u) << "at most about nine labels, whatever the spacing";
    for (int n = 2; n <= 3000; ++n) {
        const std::vector<int> days = labelledDays(n);
        ASSERT_GE(days.size(), 2u) << n;
        const float spacing = 566.0f / static_cast<float>(n);
        const int last = dateLabelColumn(static_cast<float>(days.back()) * spacing);
        const int before = dateLabelColumn(static_cast<float>(days[days.size() - 2]) * spacing);
        ASSERT_GE(last - before, 6) << n << ": a blank stays between the last two labels";
    }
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
    EXPECT_EQ(headerText("GM", 2558, 2560, periodWordOf(ChartMode::Monthly)), "GM  01/01/90 to 01/03/90  Monthly");
    EXPECT_EQ(headerText("GM", 2558, 2560, periodWordOf(ChartMode{7})), "GM  01/01/90 to 01/03/90  Weekly");
    EXPECT_EQ(headerText("GM", 2558, 2560, periodWordOf(ChartMode::Daily)), "GM  01/01/90 to 01/03/90");
    EXPECT_EQ(dateLabelText(*textToDay("03/01/00"), DateLabelForm::MonthYear), "03/00");
}

TEST(DateLabels, ChartsOfMoreThanTwoYearsShowTheYear) {
    const struct {
        const char* first;
        const char* last;
        DateLabelForm form;
    } cases[] = {
        {"03/13/08", "10/14/08", DateLabelForm::MonthDay},
        {"01/02/90", "01/02/92", DateLabelForm::MonthDay},   // exactly two years
        {"01/02/90", "01/03/92", DateLabelForm::MonthYear},  // a day more
        {"02/29/84", "02/28/86", DateLabelForm::MonthDay},
        {"02/29/84", "03/01/86", DateLabelForm::MonthYear},
        {"08/19/04", "10/14/08", DateLabelForm::MonthYear},
        {"12/31/99", "12/31/01", DateLabelForm::MonthDay},  // across the century
        {"12/31/99", "01/01/02", DateLabelForm::MonthYear},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateLabelFormFor(ChartMode::Daily, *textToDay(c.first), *textToDay(c.last)), c.form)
            << c.first << " " << c.last;
        EXPECT_EQ(dateLabelFormFor(ChartMode::Weekly, *textToDay(c.first), *textToDay(c.last)), c.form)
            << c.first << " " << c.last;
        // A chart of months reads month and year however short it is.
        EXPECT_EQ(dateLabelFormFor(ChartMode::Monthly, *textToDay(c.first), *textToDay(c.last)),
                  DateLabelForm::MonthYear)
            << c.first << " " << c.last;
    }
}

TEST(Header, TheRightHandTextLeavesItemsOffRatherThanMeetTheLeftHandText) {
    // 42 characters, from column 37 to 78.
    const std::string whole = extremesText(602.45f, 310.3f, 362.71f, 0);
    EXPECT_EQ(whole, " Hi = 602.45   Low = 310.3   Last = 362.71");
    const struct {
        std::size_t left;
        std::string text;
    } cases[] = {
        {26, whole},                         // "GOOG  03/13/08 to 10/14/08"
        {35, whole},                         // one blank column stays between them
        {36, " Hi = 602.45   Low = 310.3"},  // "Last =" goes first
        {51, " Hi = 602.45   Low = 310.3"},
        {52, " Hi = 602.45"},  // then "Low ="
        {65, " Hi = 602.45"},
        {66, ""},  // nothing fits
    };
    for (const auto& c : cases) EXPECT_EQ(extremesText(602.45f, 310.3f, 362.71f, c.left), c.text) << c.left;
    // 55 characters or more are not printed at all, as before.
    EXPECT_EQ(extremesText(-1.234567e20f, -1.234567e20f, -1.234567e20f, 0), "");
}

}  // namespace
}  // namespace vsl::chart
