/*
 * Lets the user type the price range, moving between a low step and a high step until a high is
 * accepted or the low is escaped. A refused value repeats its own step with an empty field. Both
 * ways out pass through the same final check of the bounds.
 */
#include "chart/display/extreme_prices.h"

#include "chart/core/line_entry_field.h"
#include "chart/core/vistrel_state.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

enum class Step { Low, High, Done };

}  // namespace

void enterExtremePrices(Machine& machine, VistrelState& state) {
    ChartScale& scale = state.chartScale;
    clearRow(machine, 1);
    clearRow(machine, 2);
    Step step = Step::Low;
    while (step != Step::Done) {
        std::string typed;
        if (step == Step::Low) {
            printAt(machine, 1, 1, "Enter Extreme Chart Prices:  Low =                   ");
            const LineEntry entry = lineEntryField(machine, 1, 36, 9, typed);
            if (entry.escaped) break;
            const float low = readSingle(typed);
            // A logarithmic pane has no place for a price of 0 or below.
            if (low == 0 || (scale.logarithmic && low < 0)) continue;
            // Stored at once, because the high is compared with it and it outlasts an Esc at the
            // high.
            scale.chartBottom = low;
            step = Step::High;
        } else {
            printAt(machine, 1, 30, "High =" + std::string(32, ' '));
            const LineEntry entry = lineEntryField(machine, 1, 37, 9, typed);
            if (entry.escaped) {
                step = Step::Low;
                continue;
            }
            const float high = readSingle(typed);
            // A high equal to the low would leave the pane without a range.
            if (high == 0 || high == scale.chartBottom || (scale.logarithmic && high < 0)) continue;
            scale.chartTop = high;
            step = Step::Done;
        }
    }
    // Needed after Esc too: with a range of 50 to 80, typing a low of 90 and then escaping twice
    // leaves 90 under 80, which is swapped here.
    const PriceBounds bounds = usableBounds(scale.chartBottom, scale.chartTop);
    scale.chartBottom = bounds.bottom;
    scale.chartTop = bounds.top;
}

}  // namespace vsl::chart
