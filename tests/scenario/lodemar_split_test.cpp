// The split adjustment in the grid: its steps, Esc levels, refusals and what reaches the file.
#include "shared/number_text.h"
#include "tests/scenario/lodemar_support.h"

namespace vsl::testing {
namespace {

// Weekdays from 12/01/89 to 01/31/90 (a Wednesday): the grid opens on 01/29/90.
struct SplitFile : Lodemar {
    std::vector<PriceRecord> records = weekdayPrices(dayOf("12/01/89"), dayOf("01/31/90"));
    std::string before;
    SplitFile() {
        writePrices("GM.VSL", records);
        before = text("GM.VSL");
    }
    // Every record as it is after a 2 for 1 split from fromDay to toDay.
    std::vector<PriceRecord> halved(int fromDay, int toDay) const {
        std::vector<PriceRecord> out = records;
        for (PriceRecord& r : out) {
            if (r.day < fromDay || r.day > toDay) continue;
            r.open *= 0.5f;
            r.high *= 0.5f;
            r.low *= 0.5f;
            r.close *= 0.5f;
        }
        return out;
    }
};

TEST(LodemarSplit, TwoForOneOverFourDays) {
    SplitFile file;
    file.run(
        "gm{Enter}{F4}{text earliest.txt}01/02/90{Enter}{text last.txt}01/05/90{Enter}{text ratio.txt}"
        "2{Enter}1{Enter}{text done.txt}{Esc}");
    const std::string earliest = file.text("earliest.txt");
    EXPECT_EQ(dumpText(earliest, 18, 62, 18), "   Earliest Date  ");
    EXPECT_EQ(dumpText(earliest, 19, 62, 18), "    to Adjust:    ");
    EXPECT_EQ(dumpText(earliest, 21, 62, 18), std::string(18, ' '));
    EXPECT_EQ(dumpText(file.text("last.txt"), 18, 63, 17), "   Last Date     ");
    EXPECT_EQ(dumpText(file.text("last.txt"), 21, 66, 8), "        ");
    const std::string ratio = file.text("ratio.txt");
    EXPECT_EQ(dumpText(ratio, 18, 63, 15), "Enter the      ");
    EXPECT_EQ(dumpText(ratio, 19, 63, 15), "Split Ratio    ");
    EXPECT_EQ(dumpText(ratio, 21, 62, 18), "      for         ");
    const std::string done = file.text("done.txt");
    EXPECT_EQ(dumpText(done, 18, 63, 14), "Working Dates:");
    EXPECT_EQ(dumpText(done, 10, 3, 8), "01/29/90");
    EXPECT_EQ(file.prices("GM.VSL"), file.halved(dayOf("01/02/90"), dayOf("01/05/90")));
}

TEST(LodemarSplit, ARatioThatWouldSpoilThePricesIsRefusedAndAskedAgain) {
    // 9E38 for 1E-9 would make every price 0 (and the save drop the days); 1E-9 for 9E38
    // infinite. Each is refused on row 4 and the ratio asked again; 2 for 1 then goes.
    for (const char* ratio : {"9E38{Enter}1E-9{Enter}", "1E-9{Enter}9E38{Enter}"}) {
        SplitFile file;
        file.run(std::string("gm{Enter}{F4}01/02/90{Enter}01/05/90{Enter}") + ratio + "{text refused.txt}{wait 4}" +
                 "{text again.txt}2{Enter}1{Enter}{Esc}");
        EXPECT_EQ(dumpText(file.text("refused.txt"), 4, 3, 33), "Sorry, that ratio cannot be used.") << ratio;
        const std::string again = file.text("again.txt");
        EXPECT_EQ(dumpText(again, 4, 3, 23), "<F2> = Jump to New Date") << ratio;
        EXPECT_EQ(dumpText(again, 19, 63, 15), "Split Ratio    ") << ratio;
        EXPECT_EQ(file.prices("GM.VSL"), file.halved(dayOf("01/02/90"), dayOf("01/05/90"))) << ratio;
    }
}

TEST(LodemarSplit, TheCellAfterwardsAndF10) {
    SplitFile file;
    // Tuesday's close highlighted before F4; after it the same cell, adjusted. F10 then
    // leaves the file as it was.
    const PriceRecord& tuesday = file.records[file.records.size() - 2];
    ASSERT_EQ(tuesday.day, dayOf("01/30/90"));
    file.run(
        "gm{Enter}{Down}{Right}{Right}{Right}{F4}01/29/90{Enter}01/31/90{Enter}2{Enter}1{Enter}"
        "{text cell.txt}{pixels cell.bin}{F10}");
    std::string adjusted = numberText(tuesday.close * 0.5f).substr(1);
    adjusted.resize(10, ' ');
    EXPECT_EQ(dumpText(file.text("cell.txt"), 11, 46, 10), adjusted);
    EXPECT_EQ(cellBackground(file.text("cell.bin"), 11, 46), 3);
    EXPECT_EQ(cellBackground(file.text("cell.bin"), 10, 13), 1);
    EXPECT_EQ(file.text("GM.VSL"), file.before);
}

TEST(LodemarSplit, EscStepsBackOneStep) {
    SplitFile file;
    // Esc at the last date: the earliest date accepted before is shown, Enter takes it again.
    file.run(
        "gm{Enter}{F4}01/02/90{Enter}{Esc}{text back.txt}{Enter}{text again.txt}01/05/90{Enter}"
        // Esc in the first ratio number goes back to the last date, shown as accepted.
        "{Esc}{text last.txt}{Enter}"
        // Refused ratios are asked again; Esc in the second number asks the first again.
        "0{Enter}x{Enter}-2{Enter}2{Enter}0{Enter}{text second.txt}{Esc}{text first.txt}2{Enter}1{Enter}{Esc}");
    EXPECT_EQ(dumpText(file.text("back.txt"), 18, 63, 17), "  Earliest Date  ");
    EXPECT_EQ(dumpText(file.text("back.txt"), 21, 66, 8), "01/02/90");
    EXPECT_EQ(dumpText(file.text("again.txt"), 18, 63, 17), "   Last Date     ");
    EXPECT_EQ(dumpText(file.text("last.txt"), 18, 63, 17), "   Last Date     ");
    EXPECT_EQ(dumpText(file.text("last.txt"), 21, 63, 14), "   01/05/90   ");
    EXPECT_EQ(dumpText(file.text("second.txt"), 21, 63, 14), "2    for      ");
    EXPECT_EQ(dumpText(file.text("first.txt"), 21, 63, 14), "     for      ");
    EXPECT_EQ(file.prices("GM.VSL"), file.halved(dayOf("01/02/90"), dayOf("01/05/90")));
}

TEST(LodemarSplit, RefusedDatesAndCancelling) {
    const struct {
        const char* label;
        const char* keys;  // after F4; the file must be unchanged
        int promptRow18;   // 0: the dialog was left
        const char* prompt;
    } cases[] = {
        {"Esc at the first step", "{Esc}{text t2.txt}", 0, "Working Dates:   "},
        {"an empty first entry", "{Enter}{text t2.txt}", 0, "Working Dates:   "},
        {"before the working range", "01/01/80{Enter}{text t2.txt}", 18, "  Earliest Date  "},
        {"not a date", "13/45/90{Enter}{text t2.txt}", 18, "  Earliest Date  "},
        {"the same date as last", "01/02/90{Enter}01/02/90{Enter}{text t2.txt}", 18, "  Earliest Date  "},
        {"a last date before the first", "01/05/90{Enter}01/02/90{Enter}{text t2.txt}", 18, "  Earliest Date  "},
        {"a last date not a date", "01/02/90{Enter}01/32/90{Enter}{text t2.txt}", 18, "   Last Date     "},
        {"a last date after the range", "01/02/90{Enter}01/01/99{Enter}{text t2.txt}", 18, "   Last Date     "},
    };
    for (const auto& c : cases) {
        SplitFile file;
        file.run(std::string("gm{Enter}{F4}") + c.keys + "{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}");
        const std::string dump = file.text("t2.txt");
        EXPECT_EQ(dumpText(dump, 18, 63, 17), c.prompt) << c.label;
        EXPECT_EQ(file.text("GM.VSL"), file.before) << c.label;
    }
}

}  // namespace
}  // namespace vsl::testing
