// The main screen's ticker field: what it takes, and the beep for what it refuses.
#include "entry/main_screen.h"

#include "tests/entry/entry_test_support.h"

namespace vsl::testing {
namespace {

TEST(TickerEntry, RefusedCharactersBeepAndNeverReachTheTicker) {
    const struct {
        const char* keys;
        const char* ticker;
        int beeps;
    } cases[] = {
        {"goog{Enter}", "GOOG", 0},
        {"..\\outside{Enter}", "OUTSIDE", 3},  // "." and "\" would make the ticker a path
        {"c:gm{Enter}", "CGM", 1},
        {"abcdefghij{Enter}", "ABCDEFGH", 2},  // eight characters at most
    };
    for (const auto& c : cases) {
        FakeFrontend frontend;
        typeScript(frontend, c.keys);
        Machine machine(frontend);
        entry::LodemarState state;
        EXPECT_EQ(entry::tickerEntry(machine, state), entry::Screen::Grid) << c.keys;
        EXPECT_EQ(state.ticker, c.ticker) << c.keys;
        EXPECT_EQ(machine.beepCount(), c.beeps) << c.keys;
    }
}

}  // namespace
}  // namespace vsl::testing
