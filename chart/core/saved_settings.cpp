/*
 * Carries the program's setup from its running state to the settings file, and turns the two later
 * choices, history for studies and the logarithmic scale, to and from a list of text items. The
 * list is read and written by position, so both directions share the same two indexes. A failed
 * write leaves its message in the state and the typed setup in force.
 */
#include "chart/core/saved_settings.h"

#include <string_view>

namespace vsl::chart {

namespace {

constexpr std::size_t kHistoryItem = 0;
constexpr std::size_t kScaleItem = 1;

// A missing item counts as off, as does any text but a 1 with blanks or tabs around it.
bool isOn(const std::vector<std::string>& items, std::size_t index) {
    if (index >= items.size()) return false;
    std::string_view text = items[index];
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text == "1";
}

}  // namespace

LaterChoices laterChoicesOf(const std::vector<std::string>& items) {
    return LaterChoices{isOn(items, kHistoryItem), isOn(items, kScaleItem)};
}

std::vector<std::string> withLaterChoices(std::vector<std::string> items, LaterChoices choices) {
    if (items.size() <= kScaleItem) items.resize(kScaleItem + 1, "0");
    items[kHistoryItem] = choices.studiesUseHistory ? "1" : "0";
    // Trailing zeros go only while the list holds just these two items: history alone leaves one
    // item, both off leave none. A longer list keeps its full length and its further items
    // unchanged.
    items[kScaleItem] = choices.logPriceScale ? "1" : "0";
    while (items.size() <= kScaleItem + 1 && !items.empty() && items.back() == "0") items.pop_back();
    return items;
}

void saveSettings(Machine& machine, VistrelState& state) {
    // Done before the early return, so the state loses a lone 0 even when no file is written.
    if (state.field(kEndAt) == "0") state.field(kEndAt).clear();
    if (state.settingsFileKept) return;
    Settings settings;
    settings.menuText = state.colour(ColourItem::mainMenuText);
    settings.menuBackground = state.colour(ColourItem::menuBackground);
    settings.reserved = state.reservedSetting;
    settings.dataPath = state.field(kDataPath);
    settings.ticker = state.field(kTicker);
    settings.beginAt = state.field(kBeginAt);
    settings.endAt = state.field(kEndAt);
    settings.extension = state.field(kExtension);
    settings.chartMode = static_cast<int>(state.chartMode);
    // Starting from the items held in the state carries those beyond the first two back to the
    // file.
    settings.laterItems = withLaterChoices(state.laterSettings, {state.studiesUseHistory, state.logPriceScale});
    std::string error;
    if (writeSettings(machinePathContext(machine, state.configDir), settings, &error)) {
        state.setupNotSaved.clear();
        return;
    }
    // Said on the title box and under the next chart's menu; the setup typed stays for the run.
    state.setupNotSaved = settingsNotSavedText(error);
    state.startupProblem = state.setupNotSaved;
    state.chartNotice = state.setupNotSaved;
}

void setSetupKeysArmed(Machine& machine, bool armed) { machine.setFunctionKeysArmed({1, 2, 3, 4, 5, 6, 10}, armed); }

}  // namespace vsl::chart
