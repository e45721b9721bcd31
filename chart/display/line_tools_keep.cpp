/*
 * Moves drawn lines between the state, the ticker's file and the chart picture. Lines wait in
 * drawnLines until keepDrawnLines adds them to the file; then they are drawn into chartImage, and
 * keptLines takes over the list that came back. linelessChartImage holds the picture from before
 * lines went in, which killKeptLines puts back. Both do the file work first and change the state
 * only once it has succeeded.
 */
#include "chart/display/line_tools_keep.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "chart/core/messages.h"
#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/kept_lines.h"
#include "chart/display/line_tools_text.h"
#include "chart/loading/kept_lines_file.h"
#include "shared/host_path.h"
#include "shared/price_file.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

std::string fileNameOf(const VistrelState& state) { return state.field(kTicker) + std::string(kKeptLinesExtension); }

void say(Machine& machine, const std::string& text) {
    clearRow(machine, 2);
    showText(machine, 2, 1, text.substr(0, kBlankLine.size()));
}

// The lines drawn into the chart picture as well as on the screen: the screen is put back
// as it was around the picture's new making.
void drawIntoChartImage(Machine& machine, VistrelState& state, const std::vector<KeptLine>& lines) {
    if (!state.chartImage) return;
    FrameSaver saver(machine);
    machine.selectFrame(chartImageFrame(state.chartScale));
    const Viewport area = chartImageArea(state.chartScale);
    const float left = static_cast<float>(area.x1), top = static_cast<float>(area.y1);
    const FrameSnapshot screen = captureChartImage(machine, state.chartScale);
    // Taken only when none is held: a second W would otherwise store a picture that already has
    // lines in it, and K could not bring back the one without them.
    if (!state.linelessChartImage) state.linelessChartImage = state.chartImage;
    // The lines go over the old picture, not over the screen, so the cursor and unsaved drawings
    // stay out of the new capture.
    machine.put(left, top, *state.chartImage, PutMode::Replace);
    drawKeptLines(machine, state, lines);
    state.chartImage = captureChartImage(machine, state.chartScale);
    machine.put(left, top, *screen, PutMode::Replace);
}

}  // namespace

std::optional<std::filesystem::path> keptLinesFileOf(const Machine& machine, const VistrelState& state) {
    const std::string& ticker = state.field(kTicker);
    // If the price files had the kept lines' extension, W would write to a price file and K would
    // remove it. The empty result makes loading stop, W refuse and K report no kept lines.
    if (!isPlainName(ticker) || equalsIgnoringCase(state.field(kExtension), kKeptLinesExtension)) return std::nullopt;
    return hostPath(priceFileName(state.field(kDataPath), ticker, kKeptLinesExtension),
                    machinePathContext(machine, state.configDir));
}

void loadKeptLines(const Machine& machine, VistrelState& state) {
    // Cleared before any return, so earlier lines cannot remain when this ticker has no file or an
    // unreadable one.
    state.keptLines.clear();
    const std::optional<std::filesystem::path> file = keptLinesFileOf(machine, state);
    if (!file) return;
    KeptLinesFile kept = readKeptLinesFile(*file);
    if (!kept.found) return;
    if (!kept.read.ok()) {
        if (state.chartNotice.empty()) state.chartNotice = fileNameOf(state) + " skipped: " + kept.read.problem;
        return;
    }
    state.keptLines = std::move(kept.read.lines);
}

void keepDrawnLines(Machine& machine, VistrelState& state) {
    const std::optional<std::filesystem::path> file = keptLinesFileOf(machine, state);
    if (!file) {
        say(machine, "Sorry, lines are not kept for this chart's price files.");
        return;
    }
    if (state.keptLines.empty() && state.drawnLines.empty()) {
        say(machine, "No lines to keep.");
        return;
    }
    // Every outcome but Written returns with keptLines, drawnLines and the picture untouched, so W
    // can be pressed again.
    KeptLinesAddition added = addKeptLines(*file, state.drawnLines);
    switch (added.outcome) {
        case KeptLinesAdded::Foreign:
            say(machine, fileNameOf(state) + " left as it is (" + added.problem + "); K removes it.");
            return;
        case KeptLinesAdded::TooMany:
            say(machine, "Sorry, " + fileNameOf(state) + " keeps at most " + std::to_string(kMostKeptLines) +
                             " lines: nothing was written.");
            return;
        case KeptLinesAdded::Failed:
            say(machine, "Sorry, " + fileNameOf(state) + " could not be written: " + added.problem);
            return;
        case KeptLinesAdded::Written: break;
    }
    // Lines another chart of this ticker kept since this one read the file go into the
    // chart picture too, so Redraw shows every kept line.
    std::vector<KeptLine> newOnThisChart = state.drawnLines;
    // With A kept here, B just drawn and A, B, C coming back, only C is added: B and C are drawn
    // and fromElsewhere is 1. A is left out as one the chart already had. The search needs the old
    // keptLines, so it must come before they are replaced.
    for (const KeptLine& line : added.lines)
        if (std::find(state.keptLines.begin(), state.keptLines.end(), line) == state.keptLines.end() &&
            std::find(state.drawnLines.begin(), state.drawnLines.end(), line) == state.drawnLines.end())
            newOnThisChart.push_back(line);
    const std::size_t fromElsewhere = newOnThisChart.size() - state.drawnLines.size();
    drawIntoChartImage(machine, state, newOnThisChart);
    state.keptLines = std::move(added.lines);
    state.drawnLines.clear();
    const std::size_t count = state.keptLines.size();
    std::string text = std::to_string(count) + (count == 1 ? " line" : " lines") + " kept in " + fileNameOf(state);
    if (fromElsewhere > 0) text += " (" + std::to_string(fromElsewhere) + " from another chart; Alt-R shows them)";
    say(machine, text + ".");
}

KillOutcome killKeptLines(Machine& machine, VistrelState& state) {
    const std::optional<std::filesystem::path> file = keptLinesFileOf(machine, state);
    std::error_code error;
    if (!file || !std::filesystem::exists(*file, error)) {
        say(machine, state.field(kTicker) + " has no kept lines.");
        return KillOutcome::Kept;
    }
    say(machine, "Remove the kept lines of " + state.field(kTicker) + "? (y/N)");
    if (!waitForKey(machine).is('Y')) return KillOutcome::Declined;
    // False without an error means the file was already gone; that too counts as a failure and
    // leaves the lines in the state.
    if (!std::filesystem::remove(*file, error) || error) {
        say(machine, "Sorry, " + fileNameOf(state) + " could not be removed.");
        return KillOutcome::Kept;
    }
    state.keptLines.clear();
    // Lines not yet written are dropped as well, since the caller's redraw from the picture would
    // not show them.
    state.drawnLines.clear();
    if (state.linelessChartImage) state.chartImage = std::move(state.linelessChartImage);
    // Must be empty again, so that the next W keeps the picture of that moment as the one without
    // lines.
    state.linelessChartImage.reset();
    return KillOutcome::Removed;
}

}  // namespace vsl::chart
