// The shrink in the grid: the file rewritten from a new first date, and its cancellations.
#include "tests/scenario/lodemar_support.h"

namespace vsl::testing {
namespace {

// Weekdays from 01/02/89 to 06/29/90: the grid opens on the week of 06/25/90.
struct ShrinkFile : Lodemar {
    std::vector<PriceRecord> records = weekdayPrices(dayOf("01/02/89"), dayOf("06/29/90"));
    std::string before;
    ShrinkFile() {
        writePrices("GM.VSL", records);
        before = text("GM.VSL");
    }
    std::vector<PriceRecord> from(int first) const {
        std::vector<PriceRecord> out;
        for (const PriceRecord& r : records)
            if (r.day >= first) out.push_back(r);
        return out;
    }
};

TEST(LodemarShrink, ToANewFirstDate) {
    ShrinkFile file;
    const std::string dump = file.run("gm{Enter}{F5}{text prompt.txt}01/02/90{Enter}");
    const std::string prompt = file.text("prompt.txt");
    EXPECT_EQ(dumpText(prompt, 18, 62, 18), " Reset this       ");
    EXPECT_EQ(dumpText(prompt, 19, 62, 18), " File's First Date");
    EXPECT_EQ(dumpText(prompt, 20, 62, 18), " to               ");
    EXPECT_EQ(file.prices("GM.VSL"), file.from(dayOf("01/02/90")));
    EXPECT_EQ(file.prices("GM.VSL").back().day, dayOf("06/29/90"));
    // Back on the main screen.
    EXPECT_EQ(dumpText(dump, 6, 30, 24), "Ticker Symbol -         ");
    EXPECT_EQ(dumpText(dump, 8, 3, 20), std::string(20, ' '));
    EXPECT_EQ(dumpText(dump, 18, 62, 18), " More Commands:   ");
}

TEST(LodemarShrink, ValuesTypedBeforeAreKeptButNotTheOneBeingTyped) {
    ShrinkFile file;
    // Monday's open typed and entered; its high being typed when F5 comes.
    file.run("gm{Enter}5{Enter}77{F5}01/02/90{Enter}");
    std::vector<PriceRecord> expected = file.from(dayOf("01/02/90"));
    PriceRecord& monday = expected[expected.size() - 5];
    ASSERT_EQ(monday.day, dayOf("06/25/90"));
    monday.open = 5;
    EXPECT_EQ(file.prices("GM.VSL"), expected);
}

TEST(LodemarShrink, PastTheLastDayLeavesNoFile) {
    ShrinkFile file;
    file.run("gm{Enter}{F5}07/02/90{Enter}gm{Enter}{text ask.txt}n");
    EXPECT_EQ(dumpText(file.text("ask.txt"), 12, 15, 40), "File not found, create a new file? (Y/n)");
    EXPECT_FALSE(file.exists("GM.VSL"));
}

TEST(LodemarShrink, CancelledOrRefused) {
    ShrinkFile file;
    // A date and Esc: the file as it was, the grid back with the highlight where it was.
    file.run("gm{Enter}{Down}{Right}{F5}01/02/90{Esc}{text back.txt}{pixels back.bin}{F10}");
    EXPECT_EQ(dumpText(file.text("back.txt"), 18, 63, 14), "Working Dates:");
    EXPECT_EQ(cellBackground(file.text("back.bin"), 11, 24), 3);
    EXPECT_EQ(file.text("GM.VSL"), file.before);
    // ... but the grid counts as changed: Esc saves it, from its old first day.
    file.run("gm{Enter}{F5}01/02/90{Esc}{Esc}");
    EXPECT_EQ(file.text("GM.VSL"), file.before);
    // Nothing typed cancels; a text that is no date is asked again.
    file.run("gm{Enter}{F5}{Enter}{text empty.txt}{F5}13/45/90{Enter}{text again.txt}{Esc}{F10}");
    EXPECT_EQ(dumpText(file.text("empty.txt"), 18, 63, 14), "Working Dates:");
    EXPECT_EQ(dumpText(file.text("again.txt"), 19, 63, 17), "File's First Date");
    EXPECT_EQ(file.text("GM.VSL"), file.before);
    // F10 while the date is asked leaves the grid without saving.
    file.run("gm{Enter}3{Enter}{F5}01/0{F10}");
    EXPECT_EQ(file.text("GM.VSL"), file.before);
}

}  // namespace
}  // namespace vsl::testing
