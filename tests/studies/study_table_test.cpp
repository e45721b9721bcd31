/*
 * Checks the study table from two sides. The first tests read its rows as menu data: the order of
 * the words in the menu lines, the keys, and what findStudy answers. The later ones run
 * computeStudy on the rows that compute and flatten each result with storedValuesOf, so that
 * studies with different result types share one check for finite floats.
 */
#include "chart/studies/study_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "chart/studies/study_compute.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

TEST(StudyTable, MenuWordsStandInTheirMenuLinesInTableOrder) {
    struct MenuCase {
        StudyMenu menu;
        std::string_view line;
    };
    for (const MenuCase& c :
         {MenuCase{StudyMenu::First, kFirstStudyMenuLine}, MenuCase{StudyMenu::Second, kSecondStudyMenuLine}}) {
        // The search resumes behind the word just found, so a row out of order fails even though
        // its word is somewhere in the line.
        std::size_t from = 0;
        for (const StudyEntry& entry : kStudyTable) {
            if (entry.menu != c.menu) continue;
            const std::size_t at = c.line.find(entry.menuWord, from);
            ASSERT_NE(at, std::string_view::npos) << entry.menuWord;
            from = at + entry.menuWord.size();
        }
    }
}

TEST(StudyTable, EachKeyStartsOneStudyPerMenu) {
    for (StudyMenu menu : {StudyMenu::First, StudyMenu::Second, StudyMenu::CommandLoop}) {
        // A fresh set for each menu: a key may repeat across menus, as S does for Spreads in the
        // first and SupportResistance in the command loop, but not within one.
        std::set<char> keys;
        for (const StudyEntry& entry : kStudyTable) {
            if (entry.menu != menu) continue;
            EXPECT_TRUE(keys.insert(entry.key).second) << entry.menuWord;
            // 0 marks a row without a second key; inserting it would make two such rows clash.
            if (entry.otherKey != 0) {
                EXPECT_TRUE(keys.insert(entry.otherKey).second) << entry.menuWord;
            }
            EXPECT_FALSE(entry.key >= 'a' && entry.key <= 'z') << entry.menuWord;
        }
    }
    struct KeyCase {
        StudyMenu menu;
        char key;
        const StudyEntry* expected;
    };
    // Rows are compared by address, so findStudy has to return the very object studyEntry refers
    // to, not a copy. The last case asks for key 0, which must find nothing although rows without
    // a second key hold 0 in otherKey.
    const KeyCase cases[] = {
        {StudyMenu::First, 'A', &studyEntry(StudyId::SimpleAverage)},
        {StudyMenu::First, kEnterKey, &studyEntry(StudyId::SimpleAverage)},
        {StudyMenu::First, 'R', &studyEntry(StudyId::RelativeStrength)},
        {StudyMenu::First, 'S', &studyEntry(StudyId::Spreads)},
        {StudyMenu::First, 'Z', nullptr},
        {StudyMenu::First, '2', nullptr},  // the menu switch is the menu's own key
        {StudyMenu::Second, '%', &studyEntry(StudyId::PercentR)},
        {StudyMenu::Second, 'R', &studyEntry(StudyId::PercentR)},
        {StudyMenu::Second, 'A', &studyEntry(StudyId::AccumulationDistribution)},
        {StudyMenu::Second, kEnterKey, nullptr},
        {StudyMenu::CommandLoop, 'S', &studyEntry(StudyId::SupportResistance)},
        {StudyMenu::First, 0, nullptr},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(findStudy(c.menu, c.key), c.expected) << c.key;
}

TEST(StudyTable, EveryKeyOfBothMenusComputesAStudy) {
    std::vector<std::string_view> menuOnly;
    for (const StudyEntry& entry : kStudyTable)
        if (!entry.computes()) menuOnly.push_back(entry.menuWord);
    EXPECT_EQ(menuOnly, std::vector<std::string_view>{});
}

// A row computes through its own function: one that reads days without one would give
// nothing, silently.
TEST(StudyTable, ARowHasAComputeFunctionExactlyWhenItReadsDays) {
    for (const StudyEntry& entry : kStudyTable) EXPECT_EQ(entry.compute != nullptr, entry.computes()) << entry.menuWord;
}

// Every study over series of 0, 1, 2 days and around its lookback, each in a vector of
// exactly that size so that a read past the end stops the sanitizer build.
TEST(StudyTable, EveryStudyTakesShortSeriesWithoutReadingPastThem) {
    // The walk must stay longer than the largest example lookback plus one day, as walk.begin() +
    // count below is not checked.
    const std::vector<PriceRecord> walk = testing::randomWalk(64, 11);
    for (const StudyEntry& entry : kStudyTable) {
        if (!entry.computes()) continue;
        const StudyParameters parameters = exampleParameters(entry);
        // A fractional first parameter rounds up: 2.5 would be tried with 2, 3 and 4 days.
        const int lookback = entry.parameterCount > 0 && entry.parameters[0].limit != CountLimit::None
                                 ? static_cast<int>(std::ceil(parameters.values[0]))
                                 : 2;
        for (int count : {0, 1, 2, lookback - 1, lookback, lookback + 1}) {
            if (count < 0) continue;
            SCOPED_TRACE(std::string(entry.menuWord) + " over " + std::to_string(count) + " days");
            const std::vector<PriceRecord> days(walk.begin(), walk.begin() + count);
            // Spare capacity would be memory the vector owns, where a read just past the last day
            // could go unnoticed.
            ASSERT_EQ(days.capacity(), days.size());
            const StudyResult result = computeStudy(entry, days, parameters, {90, 110});
            const std::vector<float> stored = storedValuesOf(entry.drawing, result, count);
            // Slot 0 is padding so that day n sits at index n; a series without days still gives
            // one slot.
            ASSERT_EQ(stored.size(), static_cast<std::size_t>(count) + 1);
            for (float value : stored) EXPECT_TRUE(std::isfinite(value));
        }
    }
}

// A first week with nothing in it (a weekly series starting on a Saturday, if the weekly
// conversion kept that week) is a day of zeros to every study: finite values, no garbage.
TEST(StudyTable, AFirstDayOfZerosGivesFiniteValues) {
    std::vector<PriceRecord> days = testing::randomWalk(40, 3);
    days.front() = PriceRecord{};
    for (const StudyEntry& entry : kStudyTable) {
        if (!entry.computes()) continue;
        SCOPED_TRACE(std::string(entry.menuWord));
        StudyParameters parameters = exampleParameters(entry);
        // A window of 5 is much shorter than the 40 days, so the zero day enters it and drops out
        // again.
        if (entry.parameterCount > 0 && entry.parameters[0].limit != CountLimit::None) parameters.values[0] = 5;
        const StudyResult result = computeStudy(entry, days, parameters, {0, 120});
        for (float value : storedValuesOf(entry.drawing, result, static_cast<int>(days.size())))
            EXPECT_TRUE(std::isfinite(value));
        if (const auto* bands = std::get_if<BollingerBands>(&result)) {
            for (float value : bands->upper) EXPECT_TRUE(std::isfinite(value));
            for (float value : bands->lower) EXPECT_TRUE(std::isfinite(value));
        }
    }
}

}  // namespace
}  // namespace vsl::chart
