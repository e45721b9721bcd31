#include "chart/display/scan_marks.h"

#include <algorithm>

#include "chart/display/chart_frames.h"
#include "chart/loading/folder_scan.h"
#include "chart/loading/weekly_conversion.h"
#include "shared/services/frame_saver.h"

namespace vsl::chart {

namespace {

// Rows below the bar's low where the mark's tip and its base stand.
constexpr int kTipGap = 3;

}  // namespace

void drawScanMarks(Machine& machine, const VistrelState& state) {
    if (!state.scan.charting) return;
    FolderScanRequest request;
    request.dataPath = state.field(kDataPath);
    request.extension = state.field(kExtension);
    request.period = barPeriodOf(state.chartMode);
    std::vector<int> days =
        matchingDays(state.scan.condition, request, machinePathContext(machine, state.configDir), state.field(kTicker));
    if (days.empty()) return;
    std::sort(days.begin(), days.end());  // a file out of date order folds its days as they come
    FrameSaver saver(machine);
    selectPriceFrame(machine, state.chartScale);
    const Frame frame = priceFrame(state.chartScale);
    const int colour = state.colour(ColourItem::secondTechColor);
    for (int bar = 1; bar <= state.dayCount(); ++bar) {
        const PriceRecord& record = state.day(bar);
        if (!std::binary_search(days.begin(), days.end(), static_cast<int>(record.day))) continue;
        const PixelPoint low = frame.map(state.chartScale.barX(bar), record.low);
        // A caret pointing up at the bar: its tip, then a base three pixels wide.
        machine.plotPixel(low.x, low.y + kTipGap, colour);
        for (int dx = -1; dx <= 1; ++dx) machine.plotPixel(low.x + dx, low.y + kTipGap + 1, colour);
    }
}

}  // namespace vsl::chart
