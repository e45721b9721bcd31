// F4 in the grid: scale the prices of a range of days for a stock split, a for b.
#include "entry/split_adjust.h"

#include <algorithm>
#include <cmath>

#include "entry/grid_keys.h"
#include "entry/grid_paging.h"
#include "entry/grid_store.h"
#include "entry/grid_view.h"
#include "shared/calendar.h"
#include "shared/number_text.h"

namespace vsl::entry {

// Works on the store in memory, both end days included. It checks nothing itself;
// splitKeepsPricesUsable is asked beforehand.
void adjustForSplit(DayStore& store, int startDay, int endDay, float factor,
                    const std::function<void(int day)>& progress) {
    int counter = 0;
    for (int day = startDay; day <= endDay; ++day) {
        if (counter == 10) {
            if (progress) progress(day);
            // The reporting day counts as the first of the next ten, so from day 100 progress is
            // called at 110, 120 and so on.
            counter = 1;
        } else {
            ++counter;
        }
        // Days without a record are skipped after they were counted, so progress keeps its pace
        // across them.
        if (!store.contains(day)) continue;
        PriceRecord& record = store.at(day);
        record.open = record.open * factor;
        record.high = record.high * factor;
        record.low = record.low * factor;
        record.close = record.close * factor;
    }
}

// A trial run over the same days that leaves the store unchanged, so a bad factor is refused
// before any price is touched.
bool splitKeepsPricesUsable(const DayStore& store, int startDay, int endDay, float factor) {
    if (!std::isfinite(factor) || !(factor > 0)) return false;
    // Clamped to the days of the store, since at() is called here without asking contains(). If
    // the ranges do not meet, the loop does not run and the answer is true.
    for (int day = std::max(startDay, store.firstDay()); day <= std::min(endDay, store.lastDay()); ++day) {
        const PriceRecord& record = store.at(day);
        for (const float price : {record.open, record.high, record.low, record.close}) {
            // A price that is already zero or not finite says nothing about the factor, so it does
            // not count against it.
            if (!std::isfinite(price) || price == 0) continue;
            const float adjusted = price * factor;
            // A price can overflow to infinity or shrink to zero in a float, and dividing back
            // would not recover it.
            if (!std::isfinite(adjusted) || adjusted == 0) return false;
        }
    }
    return true;
}

namespace {

// The steps run in this order, and Esc goes back one; Adjust and Cancel end the loop in
// splitAdjust.
enum class SplitStep { Earliest, Last, RatioFrom, RatioTo, Adjust, Cancel };

// Keeps the answers between steps, so that a date accepted earlier is offered again after going
// back. splitAdjust fills it by position, so the order of the members matters.
struct SplitDialog {
    Machine& machine;
    LodemarState& state;
    std::string startText;
    std::string endText;
    int startDay = 0;
    int endDay = 0;
    float ratioFrom = 0;
    float ratioTo = 0;

    bool inWorkingRange(int day) const { return day >= state.grid.workStart && day <= state.grid.workEnd; }

    // One prompt; nothing when F10 ended the grid meanwhile.
    std::optional<FieldEdit> ask(int row, int column, int width) {
        // The field starts empty even where an accepted date is shown in it; an empty answer
        // therefore means "keep that date".
        FieldEdit field{row, column, width, ""};
        // A flag of its own rather than grid.changed: typing in this dialog does not mark the grid
        // changed, adjust() does.
        bool typed = false;
        if (editField(machine, field, typed, state.highlight(), serveDialogKey) == EditEnd::Left) return std::nullopt;
        return field;
    }

    void showDatePrompt(const char* title, const std::string& accepted) {
        printWithinRowAt(machine, 18, 63, title, state.normal());
        printWithinRowAt(machine, 19, 63, "   to Adjust:    ");
        printWithinRowAt(machine, 21, 66, fitted(accepted, 8), state.highlight());
    }

    // Each step returns the next; nothing when the grid is to be left.
    std::optional<SplitStep> earliest() {
        blankRightPanel(machine, state);
        showDatePrompt("  Earliest Date  ", startText);
        const auto field = ask(21, 66, 8);
        if (!field) return std::nullopt;
        if (field->escaped) return SplitStep::Cancel;
        const std::string text = field->text.empty() ? startText : field->text;
        // Enter with nothing typed and no date accepted before gives up the whole adjustment.
        if (text.empty()) return SplitStep::Cancel;
        const std::optional<int> day = textToDay(text);
        // A text that is no date, or a day outside the working dates, brings the same prompt
        // again.
        if (!day || *day < 1 || !inWorkingRange(*day)) return SplitStep::Earliest;
        startDay = *day;
        startText = text;
        return SplitStep::Last;
    }

    std::optional<SplitStep> last() {
        showDatePrompt("   Last Date     ", endText);
        const auto field = ask(21, 66, 8);
        if (!field) return std::nullopt;
        if (field->escaped) return SplitStep::Earliest;
        const std::string text = field->text.empty() ? endText : field->text;
        // Unlike the first prompt, an empty answer here asks again instead of cancelling.
        if (text.empty()) return SplitStep::Last;
        const std::optional<int> day = textToDay(text);
        if (!day || *day < 1) return SplitStep::Last;
        // The last day must be later than the first: with 100 as the first, 100 or 99 leads back
        // to the earliest date. Tested before the working range, so an early day outside it goes
        // back too.
        if (*day <= startDay) return SplitStep::Earliest;
        if (!inWorkingRange(*day)) return SplitStep::Last;
        endDay = *day;
        endText = text;
        return SplitStep::RatioFrom;
    }

    std::optional<SplitStep> firstRatioNumber() {
        printWithinRowAt(machine, 18, 63, "Enter the      ", state.normal());
        printWithinRowAt(machine, 19, 63, "Split Ratio    ");
        printWithinRowAt(machine, 21, 66, std::string(12, ' '));
        printWithinRowAt(machine, 21, 68, "for");
        printWithinRowAt(machine, 21, 63, std::string(4, ' '), state.highlight());
        // Takes the highlight set by the line before, so the two number fields look alike.
        printWithinRowAt(machine, 21, 73, std::string(4, ' '));
        const auto field = ask(21, 63, 4);
        if (!field) return std::nullopt;
        if (field->escaped) {
            // Clears both number fields, columns 63 to 76; the date prompt repaints just 66 to 73
            // on this row.
            printWithinRowAt(machine, 21, 63, std::string(14, ' '), state.normal());
            return SplitStep::Last;
        }
        ratioFrom = readSingle(field->text);
        // Written as a negation so that a value that is not a number is refused too. Zero is
        // refused here because this number becomes the divisor.
        if (!(ratioFrom > 0)) return SplitStep::RatioFrom;
        return SplitStep::RatioTo;
    }

    std::optional<SplitStep> secondRatioNumber() {
        const auto field = ask(21, 73, 4);
        if (!field) return std::nullopt;
        if (field->escaped) return SplitStep::RatioFrom;
        ratioTo = readSingle(field->text);
        if (!(ratioTo > 0)) {
            // The refused number is wiped from the whole field before it is asked again.
            printWithinRowAt(machine, 21, 73, std::string(4, ' '), state.highlight());
            return SplitStep::RatioTo;
        }
        // The factor is the second number over the first: "2 for 1" gives 0.5, and a price of 80
        // becomes 40.
        if (!splitKeepsPricesUsable(state.grid.store, startDay, endDay, ratioTo / ratioFrom)) {
            showKeyLineRefusal(machine, state, "Sorry, that ratio cannot be used.");
            return SplitStep::RatioFrom;
        }
        return SplitStep::Adjust;
    }

    void adjust() {
        GridState& grid = state.grid;
        // The same quotient that secondRatioNumber checked, so its answer holds for this run.
        const float factor = ratioTo / ratioFrom;
        blankRightPanel(machine, state);
        printWithinRowAt(machine, 18, 65, "Working on:");
        printWithinRowAt(machine, 20, 65, "out of");
        printWithinRowAt(machine, 21, 65, printedNumber(static_cast<float>(endDay)));
        adjustForSplit(grid.store, startDay, endDay, factor,
                       [this](int day) { printWithinRowAt(machine, 19, 65, printedNumber(static_cast<float>(day))); });
        grid.changed = true;
    }
};

}  // namespace

KeyEventOutcome splitAdjust(Machine& machine, LodemarState& state) {
    GridState& grid = state.grid;
    const int savedRow = grid.row;
    const int savedCol = grid.col;
    const int savedDay = grid.currentDay;
    machine.setFunctionKeysArmed({5, 2}, false);

    SplitDialog dialog{machine, state, "", "", 0, 0, 0, 0};
    SplitStep step = SplitStep::Earliest;
    while (step != SplitStep::Adjust && step != SplitStep::Cancel) {
        std::optional<SplitStep> next;
        switch (step) {
            case SplitStep::Earliest: next = dialog.earliest(); break;
            case SplitStep::Last: next = dialog.last(); break;
            case SplitStep::RatioFrom: next = dialog.firstRatioNumber(); break;
            case SplitStep::RatioTo: next = dialog.secondRatioNumber(); break;
            case SplitStep::Adjust:
            case SplitStep::Cancel: break;
        }
        // F10 ended the grid: nothing is repainted or armed again, because the grid is being left.
        if (!next) return KeyEventOutcome::Leave;
        step = *next;
    }

    if (step == SplitStep::Adjust) {
        dialog.adjust();
        // The page as it was, the saved cell showing its adjusted value.
        drawPage(machine, state);
        // Set before loadFields, so that the fields are loaded for the day the user was on.
        grid.currentDay = savedDay;
        loadFields(grid);
    }
    // Cancel and Adjust both end here: the panel, the cell and the F5 and F2 keys are put back as
    // they were.
    showWorkingDates(machine, state);
    grid.row = savedRow;
    grid.col = savedCol;
    grid.currentDay = savedDay;
    highlightCell(machine, state);
    machine.setFunctionKeysArmed({5, 2}, true);
    return KeyEventOutcome::Restart;
}

}  // namespace vsl::entry
