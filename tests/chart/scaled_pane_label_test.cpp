#include "chart/studies/defined_days.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_captions.h"

#include <gtest/gtest.h>

namespace vsl::chart {
namespace {

TEST(ScaledPaneLabels, TellTheExtremesApart) {
    // The A/D top the pane used to label "9.946245E+07", and the MACD extremes of a $26
    // stock that INT labelled "-2" and "0".
    EXPECT_EQ(scaledPaneLabel(9.946245e7f), "99.462M");
    EXPECT_EQ(scaledPaneLabel(-6.693737e7f), "-66.94M");
    EXPECT_EQ(scaledPaneLabel(-1.2745f), "-1.2745");
    EXPECT_EQ(scaledPaneLabel(0.8123f), "0.8123");
    EXPECT_EQ(scaledPaneLabel(407.25f), "407.25");
}

TEST(ScaledPaneLabels, CaptionValuesAreNineCharactersWithTheirSignsColumn) {
    EXPECT_EQ(shortValueText(-5.994426e7f), "-59.9443M");  // was "-5.99E+07"
    EXPECT_EQ(shortValueText(-53.76702f), "-53.76702");
    EXPECT_EQ(shortValueText(407.25f), " 407.25");
    EXPECT_EQ(shortValueText(0.001234f), " 0.001234");
    EXPECT_EQ(shortValueText(kNoValue), " 0");
}

}  // namespace
}  // namespace vsl::chart
