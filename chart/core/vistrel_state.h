// The chart program's state: the program-wide values every screen reads and writes.
// One object for the whole run; a test makes a fresh one.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chart/core/chart_scale.h"
#include "chart/core/kept_line.h"
#include "chart/core/line_tools_state.h"
#include "chart/core/screen.h"
#include "chart/core/study_values.h"
#include "shared/price_file.h"
#include "shared/services/graphics_types.h"
#include "shared/services/keys.h"
#include "shared/settings.h"

namespace vsl::chart {

// Indices of the setup fields, in the order the setup screen shows them.
enum SetupField : int { kTicker = 1, kBeginAt = 2, kEndAt = 3, kDataPath = 4, kExtension = 5 };

// The period of one bar, by the number the settings file stores for it. A number read
// that names none of them is kept as read (and charts as weekly, as it always has).
enum class ChartMode : int { Unset = 0, Daily = 1, Weekly = 2, Monthly = 3 };

struct VistrelState {
    std::array<std::string, 8> setupFields;  // 1..5 used
    ChartMode chartMode = ChartMode::Unset;
    int reservedSetting = 0;                 // third item of the settings file, kept as read
    std::vector<std::string> laterSettings;  // the settings file's items after the nine, as read
    bool studiesUseHistory = false;          // studies computed from the file's first day on
    bool logPriceScale = false;              // the price pane on a logarithmic scale
    std::string configDir;                   // empty or ending in "\"
    ColorSet colours{};
    std::vector<std::string> messageLines = std::vector<std::string>(26);
    std::vector<std::string> fileList;
    std::string blankLine = std::string(79, ' ');
    std::array<int, 13> daysPerMonth{};
    int lineColor = 1;
    Key key;                                 // the last key read
    std::string startupProblem;              // a settings or colour file that could not be written

    // ---- The loaded series and the chart drawn from it; replaced by every load and build.
    std::vector<PriceRecord> priceSeries;    // days 1..dayCount in file order; entry 0 unused
    ChartScale chartScale;                   // extremes, price range, bar spacing; holds dayCount
    ChartMode barsMode = ChartMode::Daily;   // what a bar of priceSeries stands for: chartMode once
                                             // folded, Daily for a series too short to fold
    StudyValues studyValues;                 // per-day values of the last study (0..dayCount+5)
    std::optional<PixelBlock> chartImage;    // the price pane as built, put back by a redraw
    bool noVolumeNotice = false;             // the chart just built has no volume: say so until a key
    std::vector<float> priceLabels;          // prices of the grid lines last drawn (at most 25)
    ReturnMenu returnMenu = ReturnMenu::CommandLoop;
    float averageColour = 4;                 // colour of the latest average on the price chart
    std::string averagesShown;               // labels of the averages since the last menu key
    ReturnMenu screenSaveBack = ReturnMenu::CommandLoop;  // where Alt-B comes back to
    std::string lastReadout;                 // the "Avg =" readout on the price chart
    std::string newReadout;
    LineToolsState lineTools;                // the line tools' pending points and return menu
    std::vector<KeptLine> keptLines;         // the ticker's kept lines, drawn into chartImage
    std::optional<PixelBlock> linelessChartImage;  // chartImage before kept lines were drawn into it
    std::vector<KeptLine> drawnLines;        // drawn since chartImage was last put back
    std::string chartNotice;                 // for row 2 under the chart menu, shown once

    // A new chart of the same run: everything of the section above as it starts.
    void forgetChart() {
        priceSeries.clear();
        chartScale = ChartScale{};
        barsMode = ChartMode::Daily;
        studyValues = StudyValues{};
        chartImage.reset();
        noVolumeNotice = false;
        priceLabels.clear();
        returnMenu = ReturnMenu::CommandLoop;
        averageColour = 4;
        averagesShown.clear();
        screenSaveBack = ReturnMenu::CommandLoop;
        lastReadout.clear();
        newReadout.clear();
        lineTools = LineToolsState{};
        keptLines.clear();
        linelessChartImage.reset();
        drawnLines.clear();
        chartNotice.clear();
    }

    int colour(std::size_t item) const { return colours[item]; }
    std::string& field(int index) { return setupFields[static_cast<std::size_t>(index)]; }
    const std::string& field(int index) const { return setupFields[static_cast<std::size_t>(index)]; }
    int dayCount() const { return chartScale.dayCount; }
    const PriceRecord& day(int index) const { return priceSeries[static_cast<std::size_t>(index)]; }
};

}  // namespace vsl::chart
