// Charts asked for on the command line (--chart FILE, one or more), drawn one after the
// other in one run, each as if its setup values had been typed and F10 pressed: no title
// box, no setup screen. Every chart but the last is handed over once it waits for its
// first key and is then left; the last goes on as a chart typed by hand would, so a key
// script continues at its command loop. A refused file shows its message on the box as
// any refused load does; the next file is charted, or after the last the setup screen
// comes back. Such a run never writes the settings file: what a batch touched is not what
// the programs open next.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

struct ChartBatch {
    std::vector<std::string> files;  // host paths, as given
    // A file's load succeeded: its ticker, now known to name a file that charts, names
    // its picture.
    std::function<void(const std::string& ticker)> chartLoaded;
    std::function<void()> chartDrawn;  // a chart but the last, complete and waiting for a key
    // "FILE: Error - ...": a refused file, which has no picture.
    std::function<void(const std::string& message)> chartRefused;
};

// The setup values a file gives: its folder as the data path (empty for the current
// folder), its name as the ticker and its extension, both upper-cased as the setup screen
// takes typed text.
struct ChartFileFields {
    std::string dataPath;
    std::string ticker;
    std::string extension;
};
ChartFileFields chartFileFields(std::string_view file);

// Stands between the dispatch loop and the screens while the batch runs.
class ChartBatchRun {
public:
    explicit ChartBatchRun(const ChartBatch& batch) : batch_(batch) {}
    // The screen `screen` hands over to, run here for the steps of the batch and by
    // runScreen otherwise.
    Screen step(Screen screen, Machine& machine, VistrelState& state);

private:
    Screen beginChart(VistrelState& state);
    bool morePending() const { return next_ < batch_.files.size(); }

    const ChartBatch& batch_;
    std::size_t next_ = 0;  // the next file to chart
    bool started_ = false;  // the first file has been begun
    bool loading_ = false;  // a file's load is the next step
    bool drawing_ = false;  // a file's chart is being built, its first key wait to come
};

}  // namespace vsl::chart
