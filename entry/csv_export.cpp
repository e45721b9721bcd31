/*
 * Writes the price file of a ticker to a CSV file in the same data folder, asking for the ticker
 * in the prompt box. Mistakes that can be put right by typing again repeat the question; a
 * finished or failed export returns the lines that tell its outcome, and leaving the question
 * returns none.
 */
#include "entry/csv_export.h"

#include <filesystem>

#include "entry/grid_store.h"
#include "entry/key_reader.h"
#include "entry/prompt_box.h"
#include "entry/screen_text.h"
#include "shared/host_path.h"
#include "shared/number_text.h"
#include "shared/price_csv_export.h"
#include "shared/price_file.h"
#include "shared/ticker_text.h"

namespace vsl::entry {
namespace {

constexpr int kTickerWidth = 8;

// The ticker being typed on the main screen, else the one last imported or exported,
// else the one the chart program showed last.
std::string defaultTicker(const LodemarState& state) {
    // Only the ticker from the settings is tested here; if it is not a ticker, the field starts
    // empty.
    if (!state.ticker.empty()) return state.ticker;
    if (!state.csvTicker.empty()) return state.csvTicker;
    return isTickerText(state.settings.ticker) ? state.settings.ticker : "";
}

std::vector<std::string> askAndExport(Machine& machine, LodemarState& state, const PathContext& context) {
    std::vector<std::string> result;
    std::string ticker = defaultTicker(state);
    for (;;) {
        machine.setColour(state.normal().foreground, state.normal().background);
        const FieldEdit field = askInPromptBox(machine, state, "Export which ticker? -", kTickerWidth, ticker);
        if (field.escaped || field.text.empty()) break;
        if (!isTickerText(field.text)) {
            refuseInPromptBox(machine, state, "Sorry, that is not a ticker symbol.");
            continue;
        }
        // From here on a repeated question offers this ticker. Text refused just above is not
        // kept, so the earlier default comes back instead.
        ticker = field.text;
        // The price file is opened before the CSV file is looked at, so a ticker without readable
        // prices never leads to the overwrite question.
        PriceFile::OpenResult opened = PriceFile::open(
            hostPath(priceFileName(state.settings.dataPath, ticker, state.settings.extension), context));
        if (opened.status == PriceFileStatus::NotFound) {
            refuseInPromptBox(machine, state, "Sorry, no such file was found.  Try again.");
            continue;
        }
        // A missing file may be a typing slip and is asked again above; any other failure ends the
        // command with the reason.
        if (opened.status != PriceFileStatus::Opened) {
            result = {
                priceFileRefusal(opened.status, "Sorry, " + ticker + state.settings.extension + " cannot be read."),
                "Nothing was written."};
            break;
        }
        const std::string csvName = ticker + ".CSV";
        const std::filesystem::path csvFile = hostPath(state.settings.dataPath + csvName, context);
        // With an error code, exists() does not throw on a file system error but answers false,
        // and the export goes on to the write, which reports its own failure.
        std::error_code ignored;
        if (std::filesystem::exists(csvFile, ignored)) {
            showInPromptBox(machine, state, csvName + " exists. Overwrite? (y/N)");
            // Any other key goes back to the ticker question and leaves the existing file
            // untouched.
            if (!readKey(machine).is('Y')) continue;
        }
        const PriceCsvExport exported = exportPriceCsv(*opened.file, csvFile);
        // Remembered even when the write failed, so that the next export can offer the same
        // ticker.
        state.csvTicker = ticker;
        const char* days = exported.days == 1 ? " day written to " : " days written to ";
        result = exported.ok() ? std::vector<std::string>{countText(exported.days) + days + csvName}
                               : failedWriteLines("Sorry, " + csvName + " was not written:", exported.error);
        break;
    }
    return result;
}

}  // namespace

Screen exportCsv(Machine& machine, LodemarState& state) {
    return runPromptCommand(machine, state, [&machine, &state](const PathContext& context) {
        return askAndExport(machine, state, context);
    });
}

}  // namespace vsl::entry
