/*
 * Runs a list of files through the program's own screens by stepping in ahead of runScreen. The
 * first file starts in place of the title box, each file is loaded here so that a refusal can be
 * caught, and the next one begins once a drawn chart reaches its key wait. loading_ and drawing_
 * mark how far the current file has come; once the batch has started and both are false, screens
 * pass straight to runScreen.
 */
#include "chart/shell/chart_batch.h"

#include "chart/shell/command_loop.h"
#include "chart/shell/load_stage.h"
#include "chart/shell/vistrel_app.h"
#include "shared/ascii_case.h"

namespace vsl::chart {
namespace {

std::string withoutBlanksAround(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

// data/abc.dat gives the path data/, the ticker ABC and the extension .DAT, dot included; without
// a dot the whole name is the ticker and the extension stays empty.
ChartFileFields chartFileFields(std::string_view file) {
    ChartFileFields fields;
    const auto slash = file.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    fields.dataPath = std::string(file.substr(0, nameStart));
    const std::string_view name = file.substr(nameStart);
    const auto dot = name.find_last_of('.');
    fields.ticker = upperCasedAscii(name.substr(0, dot));
    if (dot != std::string_view::npos) fields.extension = upperCasedAscii(name.substr(dot));
    return fields;
}

Screen ChartBatchRun::beginChart(VistrelState& state) {
    // next_ moves on here, so the file in progress is next_ - 1 from now on. A file must still be
    // pending when this is called.
    const ChartFileFields fields = chartFileFields(batch_.files[next_++]);
    state.field(kDataPath) = fields.dataPath;
    state.field(kTicker) = fields.ticker;
    state.field(kExtension) = fields.extension;
    started_ = true;
    loading_ = true;
    return Screen::Load;
}

Screen ChartBatchRun::step(Screen screen, Machine& machine, VistrelState& state) {
    if (!batch_.files.empty()) state.settingsFileKept = true;
    // Start-up has read the settings and colours: the first file instead of the title box.
    if (screen == Screen::Title && !started_ && morePending()) return beginChart(state);
    // A load that beginChart did not ask for finds loading_ false and goes to runScreen.
    if (screen == Screen::Load && loading_) {
        loading_ = false;
        std::string refusal;
        const Screen after = loadStage(machine, state, &refusal);
        if (refusal.empty()) {
            if (batch_.chartLoaded) batch_.chartLoaded(state.field(kTicker));
            drawing_ = true;
            return after;
        }
        if (batch_.chartRefused) batch_.chartRefused(batch_.files[next_ - 1] + ": " + withoutBlanksAround(refusal));
        if (!morePending()) return after;
        leaveChart(machine, state);
        return beginChart(state);
    }
    // A build left before its first key wait (Esc while the bars are drawn) ends the batch
    // where the user took over.
    if (drawing_ && screen != Screen::FullBuild && screen != Screen::LoopTop && screen != Screen::KeyWait) {
        drawing_ = false;
        next_ = batch_.files.size();
    }
    if (screen == Screen::KeyWait && drawing_) {
        drawing_ = false;
        // After the last file nothing is pending, so its chart stays up and runScreen handles the
        // key wait.
        if (morePending()) {
            if (batch_.chartDrawn) batch_.chartDrawn();
            leaveChart(machine, state);
            return beginChart(state);
        }
    }
    return runScreen(screen, machine, state);
}

}  // namespace vsl::chart
