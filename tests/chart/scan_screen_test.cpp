// The scan screen in-process on a fake frontend: Esc pressed while the folder is scanned
// stops it there and keeps what was found.
#include <gtest/gtest.h>

#include "chart/shell/scan_screens.h"
#include "tests/chart/chart_test_support.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart {
namespace {

TEST(ScanScreen, EscStopsTheScanAndKeepsWhatWasFound) {
    vsl::testing::TempDir dir;
    // Writes AAA.VSL to ZZZ.VSL, each with the same 40 days, so the condition holds for all 26
    // files or for none.
    for (char name = 'A'; name <= 'Z'; ++name)
        vsl::testing::writeFile(dir / (std::string(3, name) + ".VSL"), encodePriceRecords(testing::weekdays(3000, 40)));
    vsl::testing::FakeFrontend frontend;
    Machine machine{frontend};
    VistrelState state;
    state.colours = kDefaultColours;
    state.chartMode = ChartMode::Daily;
    state.configDir = dir.path().string() + "/";
    state.field(kDataPath) = dir.path().string() + "/";
    state.field(kExtension) = ".VSL";
    state.scan.conditionText = "close > avg(5)";
    state.scan.condition = readScanCondition(state.scan.conditionText).condition;

    ASSERT_EQ(scanFolder(machine, state), Screen::ScanListing);
    EXPECT_EQ(state.scan.scanned, 26u);
    EXPECT_EQ(state.scan.matches.size(), 26u);

    // The key is waiting before the second scan begins, so the scan meets it at its first look at
    // the keyboard. The state still holds the first scan's results: a count of 1, not 27, shows
    // that they are replaced and not added to.
    machine.pressKey(Key::ofCharacter(kEsc));
    ASSERT_EQ(scanFolder(machine, state), Screen::ScanListing);
    // The folder still counts as listed in full, though only one of its files was taken.
    EXPECT_EQ(state.scan.listed, 26u);
    EXPECT_EQ(state.scan.scanned, 1u) << "stopped after the first file taken";
    ASSERT_EQ(state.scan.matches.size(), 1u);
    EXPECT_EQ(state.scan.matches[0].ticker, "AAA");
    EXPECT_EQ(state.scan.conditionText, "close > avg(5)");
}

}  // namespace
}  // namespace vsl::chart
