/*
 * Checks neighbourTicker on short name lists: which ticker lies one step ahead or back, that a
 * ticker missing from the list still finds its neighbours, and that stepping past either end gives
 * an empty optional.
 */
#include "chart/loading/folder_flip.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vsl::chart {
namespace {

TEST(FolderFlip, TheTickerBesideTheCurrentOneInListingOrder) {
    const std::vector<std::string> names = {"AAPL", "gm", "IBM", "XON"};
    struct Case {
        const char* current;
        FlipDirection direction;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"GM", FlipDirection::Next, "IBM"},         {"GM", FlipDirection::Previous, "AAPL"},
        {"AAPL", FlipDirection::Next, "GM"},  // a file named in lower case charts as typed
        {"XON", FlipDirection::Next, std::nullopt}, {"AAPL", FlipDirection::Previous, std::nullopt},
        {"HP", FlipDirection::Next, "IBM"},  // not in the folder: where the listing would put it
        {"HP", FlipDirection::Previous, "GM"},      {"A", FlipDirection::Previous, std::nullopt},
        {"ZZ", FlipDirection::Previous, "XON"},     {"ZZ", FlipDirection::Next, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(neighbourTicker(names, c.current, c.direction), c.expected)
            << c.current << (c.direction == FlipDirection::Next ? " next" : " previous");
    EXPECT_EQ(neighbourTicker({}, "GM", FlipDirection::Next), std::nullopt);
}

TEST(FolderFlip, NamesThatDifferOnlyInCaseAreOneStep) {
    // Both spellings count as one ticker: Next from GM passes over the lower-case gm to reach IBM,
    // and Previous from gm passes over GM to reach AA, so a flip never lands on the ticker it
    // started from.
    const std::vector<std::string> names = {"AA", "GM", "gm", "IBM"};
    EXPECT_EQ(neighbourTicker(names, "GM", FlipDirection::Next), "IBM");
    EXPECT_EQ(neighbourTicker(names, "gm", FlipDirection::Previous), "AA");
}

}  // namespace
}  // namespace vsl::chart
