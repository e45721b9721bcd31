// The chart program's state: what lasts the whole run and what lasts one chart, apart.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/core/chart_history.h"
#include "chart/core/chart_scale.h"
#include "chart/core/drawn_study.h"
#include "chart/core/kept_line.h"
#include "chart/core/line_tools_state.h"
#include "chart/core/scan_results.h"
#include "chart/core/screen.h"
#include "chart/core/study_panes.h"
#include "chart/core/study_values.h"
#include "shared/price_file.h"
#include "shared/price_series.h"
#include "shared/services/frame_snapshot.h"
#include "shared/services/graphics_types.h"
#include "shared/services/keys.h"
#include "shared/settings.h"

namespace vsl::chart {

// Indices of the setup fields, in the order the setup screen shows them.
enum SetupField : int { kTicker = 1, kBeginAt = 2, kEndAt = 3, kDataPath = 4, kExtension = 5 };

// The period of one bar, by the number the settings file stores for it. A number read
// that names none of them is kept as read (and charts as weekly, as it always has).
enum class ChartMode : int { Unset = 0, Daily = 1, Weekly = 2, Monthly = 3 };

// What outlives a chart: the setup and the files it names, the colours, the settings as
// read, and whatever else the user chose for the run. A new chart leaves it as it is; Esc
// from the chart reads the settings and colours into it again and keeps the rest.
struct RunState {
    std::array<std::string, 8> setupFields;  // 1..5 used
    ChartMode chartMode = ChartMode::Unset;
    int reservedSetting = 0;                 // third item of the settings file, kept as read
    std::vector<std::string> laterSettings;  // the settings file's items after the nine, as read
    bool studiesUseHistory = false;          // studies computed from the file's first day on
    bool logPriceScale = false;              // the price pane on a logarithmic scale
    std::string configDir;                   // empty or ending in "\"
    ColorSet colours{};
    std::vector<std::string> fileList;
    int lineColor = 1;
    std::string startupProblem;     // a settings or colour file that could not be written
    std::string setupNotSaved;      // why the setup typed could not be saved (as the title
                                    // box says it); empty once a save succeeds
    bool settingsFileKept = false;  // a --chart run: the settings file is never written
    ScanResults scan;               // the last scan of the folder and its matches
};

// What lives for one chart: the loaded series, the chart drawn from it and everything
// drawn over it. A new chart starts from a fresh value (VistrelState::forgetChart).
struct ChartState {
    PriceSeries priceSeries;                // days 1..dayCount in file order; entry 0 unused
    std::int64_t firstRecord = 0;           // the file record of day 1 as loaded (before a fold)
    ChartHistory history;                   // the whole file in the chart's bars, once read
    ChartScale chartScale;                  // extremes, price range, bar spacing; holds dayCount
    ChartMode barsMode = ChartMode::Daily;  // what a bar of priceSeries stands for: chartMode once
                                            // folded, Daily for a series too short to fold
    StudyValues studyValues;                // per-day values of the last study (0..dayCount+5)
    FrameSnapshot chartImage;               // the price pane as built, put back by a redraw
    bool noVolumeNotice = false;            // the chart just built has no volume: say so until a key
    std::vector<float> priceLabels;         // prices of the grid lines last drawn (at most 25)
    ReturnMenu returnMenu = ReturnMenu::CommandLoop;
    float averageColour = 4;                              // colour of the latest average on the price chart
    std::string averagesShown;                            // labels of the averages since the last menu key
    ReturnMenu screenSaveBack = ReturnMenu::CommandLoop;  // where Alt-B comes back to
    std::string lastReadout;                              // the "Avg =" readout on the price chart
    LineToolsState lineTools;                             // the line tools' pending points and return menu
    std::vector<KeptLine> keptLines;                      // the ticker's kept lines, drawn into chartImage
    FrameSnapshot linelessChartImage;                     // chartImage before kept lines were drawn into it
    std::vector<KeptLine> drawnLines;                     // drawn since chartImage was last put back
    std::string chartNotice;                              // for row 2 under the chart menu, shown once
    std::vector<DrawnStudy> studiesDrawn;                 // every study drawn on this chart, in the order drawn
    bool openNewPane = false;  // N in a study menu: the next pane study opens a pane under the others
    int volumePane = 1;        // the study pane showing the volume bars; 0 once another study took it
    std::array<PaneReadout, kMostStudyPanes> paneReadouts;  // each study pane's study, for the data cursor
    LoopPaneStudies loopStudies;                            // the open interest and the average of volume, where shown
};

// The chart program's state: one object for the whole run (a test makes a fresh one).
// Its two parts are bases, so every field reads as state.field, a function that needs only
// one part can take it alone, and a new chart is one assignment of the chart part.
struct VistrelState : RunState, ChartState {
    RunState& run() { return *this; }
    const RunState& run() const { return *this; }
    ChartState& chart() { return *this; }
    const ChartState& chart() const { return *this; }

    // A new chart of the same run: the chart part as it starts, the run part as it is.
    void forgetChart() { chart() = ChartState{}; }

    int colour(std::size_t item) const { return colours[item]; }
    std::string& field(int index) { return setupFields[static_cast<std::size_t>(index)]; }
    const std::string& field(int index) const { return setupFields[static_cast<std::size_t>(index)]; }
    int dayCount() const { return chartScale.dayCount; }
    const PriceRecord& day(int index) const { return priceSeries[static_cast<std::size_t>(index)]; }
};

}  // namespace vsl::chart
