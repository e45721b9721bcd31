// The chart program paging through a data folder with PgDn and PgUp, as the flip benchmarks
// time it: the first chart built, then one flip at a time, turning round at either end of
// the folder as a person holding the key would.
#pragma once

#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "chart/core/vistrel_state.h"
#include "chart/shell/command_loop.h"
#include "chart/shell/folder_flip_command.h"
#include "frontends/headless/headless_frontend.h"
#include "shared/services/machine.h"

namespace vsl::bench {

class FolderFlips {
public:
    explicit FolderFlips(const std::filesystem::path& folder, const std::string& firstTicker = "") {
        using namespace vsl::chart;
        state_.colours = kDefaultColours;
        state_.chartMode = ChartMode::Daily;
        state_.configDir = benchDirectory().string() + "/";
        state_.field(kDataPath) = folder.string() + "/";
        state_.field(kExtension) = ".VSL";
        state_.field(kTicker) = firstTicker;
    }

    // The next chart of the folder (the other way at an end) flipped to and built; false
    // when it was not built.
    bool flip() {
        using namespace vsl::chart;
        Screen next = flipChart(machine_, state_, direction_);
        if (next == Screen::KeyWait) {
            direction_ = direction_ == FlipDirection::Next ? FlipDirection::Previous : FlipDirection::Next;
            next = flipChart(machine_, state_, direction_);
        }
        return next == Screen::FullBuild && fullBuild(machine_, state_) == Screen::LoopTop;
    }

    const chart::VistrelState& state() const { return state_; }
    const Machine& machine() const { return machine_; }

private:
    HeadlessFrontend frontend_{HeadlessOptions{}};
    Machine machine_{frontend_};
    chart::VistrelState state_;
    chart::FlipDirection direction_ = chart::FlipDirection::Next;
};

}  // namespace vsl::bench
