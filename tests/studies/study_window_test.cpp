// Studies from the whole history: a study worked out over every bar up to the chart's
// last and cut to the bars shown.
#include "chart/studies/study_window.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "chart/studies/study_compute.h"
#include "chart/studies/study_outputs.h"
#include "chart/studies/study_table.h"
#include "tests/support/random_walk.h"

namespace vsl::chart {
namespace {

// A 200-day average on a chart of the last 150 of 400 days: every bar has its value, each
// the plain mean of the 200 closes up to it.
TEST(StudyWindow, AWarmedUpAverageIsThePlainMeanOverTheFile) {
    const std::vector<PriceRecord> days = testing::randomWalk(400);
    const StudyEntry& average = studyEntry(StudyId::SimpleAverage);
    StudyParameters parameters = StudyParameters::of(std::vector<float>{200});
    const StudyResult cut = windowedResult(computeStudy(average, days, parameters), 250, 150);
    const auto* line = std::get_if<StudyLine>(&cut);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->firstDay, 1);
    EXPECT_EQ(line->lastDay(), 150);
    for (int bar = 1; bar <= 150; ++bar) {
        double sum = 0;
        for (int k = 250 + bar - 200; k < 250 + bar; ++k) sum += days[static_cast<std::size_t>(k)].close;
        EXPECT_NEAR(line->values[static_cast<std::size_t>(bar)], sum / 200, 1e-3) << bar;
    }
    // On the 150 days alone the average has too few days to draw anything.
    const std::span<const PriceRecord> shown = std::span(days).subspan(250);
    const StudyResult alone = computeStudy(average, shown, parameters);
    EXPECT_FALSE(std::holds_alternative<StudyLine>(alone) && std::get<StudyLine>(alone).computed());
}

// Every study of the table: cut to the last bars it reads what the whole run reads there
// (the data cursor's values); cut to all bars it is as computed.
TEST(StudyWindow, EveryStudyCutToTheLastBarsKeepsItsValues) {
    const std::vector<PriceRecord> days = testing::randomWalk(300);
    for (const StudyEntry& entry : kStudyTable) {
        if (entry.compute == nullptr || entry.id == StudyId::SupportResistance || entry.id == StudyId::PointAndFigure ||
            entry.id == StudyId::Spreads)
            continue;
        const StudyResult whole = computeStudy(entry, days, exampleParameters(entry));
        const std::vector<float> stored = storedValuesOf(entry.drawing, whole, 300);
        const std::vector<float> same = storedValuesOf(entry.drawing, windowedResult(whole, 0, 300), 300);
        EXPECT_EQ(same, stored) << entry.menuWord;
        const std::vector<float> tail = storedValuesOf(entry.drawing, windowedResult(whole, 180, 120), 120);
        ASSERT_EQ(tail.size(), 121u) << entry.menuWord;
        for (int bar = 2; bar <= 120; ++bar)
            EXPECT_EQ(tail[static_cast<std::size_t>(bar)], stored[static_cast<std::size_t>(180 + bar)])
                << entry.menuWord << " bar " << bar;
    }
}

TEST(StudyWindow, AStudyThatStartsAfterTheChartDrawsNothing) {
    const std::vector<PriceRecord> days = testing::randomWalk(100);
    const StudyParameters parameters = StudyParameters::of(std::vector<float>{60});
    const StudyResult whole = computeStudy(studyEntry(StudyId::SimpleAverage), days, parameters);
    EXPECT_FALSE(std::get<StudyLine>(windowedResult(whole, 0, 50)).computed());
    EXPECT_TRUE(std::get<StudyLine>(windowedResult(whole, 10, 50)).computed());
}

}  // namespace
}  // namespace vsl::chart
