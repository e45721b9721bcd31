#include "chart/study_screens/study_sets.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "chart/core/messages.h"
#include "chart/display/redraw_chart.h"
#include "chart/loading/study_set_file.h"
#include "chart/study_screens/chart_build.h"
#include "chart/study_screens/chosen_study.h"
#include "chart/study_screens/study_panes.h"
#include "chart/study_screens/study_prompts.h"
#include "shared/ascii_case.h"
#include "shared/host_path.h"
#include "shared/price_file.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

struct SetFile {
    std::filesystem::path path;
    std::string name;  // as the user reads it on row 2
};

// TICKER.SET beside the price file; nothing for a ticker that is no plain name, or when
// the price files themselves are .SET files.
std::optional<SetFile> tickerSetOf(const Machine& machine, const VistrelState& state) {
    const std::string& ticker = state.field(kTicker);
    if (!isPlainName(ticker) || equalsIgnoringCase(state.field(kExtension), kStudySetExtension)) return std::nullopt;
    return SetFile{hostPath(priceFileName(state.field(kDataPath), ticker, kStudySetExtension),
                            machinePathContext(machine, state.configDir)),
                   ticker + std::string(kStudySetExtension)};
}

// DEFAULT.SET in the program's folder, beside the settings.
SetFile defaultSetOf(const Machine& machine, const VistrelState& state) {
    return SetFile{
        hostPath(state.configDir + std::string(kDefaultStudySetName), machinePathContext(machine, state.configDir)),
        std::string(kDefaultStudySetName)};
}

void say(Machine& machine, const std::string& text) {
    clearRow(machine, 2);
    printAt(machine, 2, 1, std::string_view(text).substr(0, kBlankLine.size()));
}

}  // namespace

namespace {

// The chart's panes as a set keeps them. The volume bars are kept wherever they are shown,
// so that a study the set draws in their pane does not take it on the next chart.
SetPanes panesOnChart(const VistrelState& state) {
    SetPanes panes;
    panes.volumePane = state.volumePane;
    panes.loop = state.loopStudies;
    return panes;
}

}  // namespace

void keepStudySetFromMenu(Machine& machine, VistrelState& state) {
    const SetPanes panes = panesOnChart(state);
    if (state.studiesDrawn.empty() && panes.loop.openInterestPane == 0 && panes.loop.volumeAveragePane == 0) {
        say(machine, "No studies to keep.");
        return;
    }
    const std::optional<SetFile> tickerSet = tickerSetOf(machine, state);
    const auto answer =
        askOnRowTwo(machine, state, "Keep the studies for this ticker or as the default? (T/D) -", "T", 1);
    if (!answer) return;
    const bool asDefault = *answer == "D";
    if (!asDefault && !answer->empty() && *answer != "T") {
        clearRow(machine, 2);
        return;
    }
    if (!asDefault && !tickerSet) {
        say(machine, "Sorry, studies are not kept for this chart's price files.");
        return;
    }
    const SetFile file = asDefault ? defaultSetOf(machine, state) : *tickerSet;
    const StudySetKeeping kept = keepStudySet(file.path, state.studiesDrawn, panes);
    switch (kept.outcome) {
        case StudySetKept::Written: break;
        case StudySetKept::Foreign:
            say(machine, file.name + " left as it is (" + kept.problem + ")" + (asDefault ? "." : "; K removes it."));
            return;
        case StudySetKept::TooMany:
            say(machine,
                "Sorry, a set keeps at most " + std::to_string(kMostStudiesInASet) + " studies: nothing was written.");
            return;
        case StudySetKept::Failed:
            say(machine, "Sorry, " + file.name + " could not be written: " + kept.problem);
            return;
    }
    const std::size_t count = state.studiesDrawn.size() + panes.count() - (panes.volumePane != 0 ? 1 : 0);
    say(machine, std::to_string(count) + (count == 1 ? " study" : " studies") + " kept in " + file.name + ".");
}

void removeStudySetFromMenu(Machine& machine, VistrelState& state) {
    const std::optional<SetFile> file = tickerSetOf(machine, state);
    std::error_code error;
    if (!file || !std::filesystem::exists(file->path, error)) {
        say(machine, state.field(kTicker) + " has no study set.");
        return;
    }
    say(machine, "Remove the study set of " + state.field(kTicker) + "? (y/N)");
    if (!waitForKey(machine).is('Y')) {
        clearRow(machine, 2);
        return;
    }
    if (!std::filesystem::remove(file->path, error) || error) {
        say(machine, "Sorry, " + file->name + " could not be removed.");
        return;
    }
    say(machine, file->name + " removed.");
}

ChartStudySet readChartStudySet(const Machine& machine, const VistrelState& state) {
    std::optional<SetFile> file = tickerSetOf(machine, state);
    StudySetFile set;
    if (file) set = readStudySetFile(file->path);
    if (!set.found) {
        file = defaultSetOf(machine, state);
        set = readStudySetFile(file->path);
    }
    if (!set.found) return {};
    if (!set.read.ok()) return ChartStudySet{{}, {}, file->name + " skipped: " + set.read.problem};
    return ChartStudySet{std::move(set.read.studies), set.read.panes, {}};
}

int studyPanesOf(const ChartStudySet& set) {
    int panes = std::max({1, set.panes.volumePane, set.panes.loop.openInterestPane, set.panes.loop.volumeAveragePane});
    for (const DrawnStudy& study : set.studies)
        if (drawsInStudyPane(study.study)) panes = std::max(panes, study.pane);
    return std::min(panes, kMostStudyPanes);
}

Screen drawStudySet(Machine& machine, VistrelState& state, const ChartStudySet& set) {
    if (!set.problem.empty()) {
        state.chartNotice = set.problem;
        return Screen::LoopTop;
    }
    // The panes the set's studies were kept in are opened before any of them is drawn.
    if (const Screen next = openStudyPanes(machine, state, studyPanesOf(set)); next != Screen::LoopTop) return next;
    std::string passedOver;
    const auto passOver = [&](std::string_view name) {
        passedOver += (passedOver.empty() ? "" : ", ") + std::string(name);
    };
    for (const DrawnStudy& study : set.studies) {
        resetStudyValues(state);
        if (!drawStudy(machine, state, study, true)) passOver(studyEntry(study.study).menuWord);
    }
    // Then what the panes show besides the studies, as a redraw of the chart puts it back:
    // the volume bars are drawn again only where a study of the set took their pane, or
    // where the set keeps them in another pane than the one they were built in.
    if (set.panes.volumePane != 0 && state.volumePane != set.panes.volumePane)
        drawVolumePane(machine, state, set.panes.volumePane);
    drawLoopStudiesAgain(machine, state, set.panes.loop);
    // Without open interest, or with fewer days than the average's period, they are not drawn.
    const LoopPaneStudies& kept = set.panes.loop;
    if (kept.openInterestPane != 0 && state.loopStudies.openInterestPane != kept.openInterestPane) passOver("OI");
    if (kept.volumeAveragePane != 0 && state.loopStudies.volumeAveragePane != kept.volumeAveragePane) passOver("MVA");
    if (!passedOver.empty()) state.chartNotice = "Not drawn on this chart: " + passedOver + ".";
    return Screen::LoopTop;
}

}  // namespace vsl::chart
