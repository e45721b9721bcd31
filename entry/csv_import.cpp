#include "entry/csv_import.h"

#include <filesystem>
#include <optional>

#include "entry/grid_store.h"
#include "entry/key_reader.h"
#include "entry/prompt_box.h"
#include "entry/screen_text.h"
#include "shared/host_path.h"
#include "shared/number_text.h"
#include "shared/price_adjustment.h"
#include "shared/price_csv.h"
#include "shared/price_file.h"
#include "shared/price_merge.h"
#include "shared/ticker_text.h"

namespace vsl::entry {
namespace {

constexpr int kNameWidth = 30;
constexpr int kTickerWidth = 8;

enum class Step { FileName, Ticker, MergeOrReplace, Done };

// A plain name is a file of the data path (".CSV" added when it has no extension);
// anything else is a path of its own.
std::string csvDosName(const LodemarState& state, const std::string& typed) {
    if (!isPlainName(typed)) return typed;
    // A dot anywhere counts as an extension: PRICES becomes PRICES.CSV, while PRICES.TXT and
    // PRICES. keep their names.
    return state.settings.dataPath + typed + (typed.find('.') == std::string::npos ? ".CSV" : "");
}

// An import writes price records, so its target is always a price file: with a setup that
// charts CSV files, the ticker's .VSL, and never the CSV file being read.
std::string importExtension(const LodemarState& state) {
    return isCsvExtension(state.settings.extension) ? ".VSL" : state.settings.extension;
}

std::vector<std::string> refusedLines(std::string_view why) { return {std::string(why), "Nothing was written."}; }

std::vector<std::string> writeFailedLines(const std::string& error) {
    return failedWriteLines("Sorry, the file could not be saved:", error);
}

std::vector<std::string> writtenLines(const PriceCsvRead& read, std::size_t written, const std::string& problem) {
    std::string text = countText(static_cast<std::int64_t>(read.records.size())) +
                       (read.records.size() == 1 ? " day read, " : " days read, ") +
                       countText(static_cast<std::int64_t>(written)) + " written";
    if (const std::string notes = priceCsvNotes(read); !notes.empty()) text += "; " + notes;
    // The old file's own disorder is mended by the merge, as a save from the grid mends it.
    if (!problem.empty()) text += ". The old file held " + problem + "; a day's later record is kept.";
    return wrappedLines(text, 38);
}

// The CSV's days added to the price file's, a day present in both taken from the CSV.
std::vector<std::string> mergeInto(const std::filesystem::path& hostFile, const PriceFile& old,
                                   const PriceCsvRead& read) {
    const PriceMerge merge = mergeIntoPriceFile(hostFile, old, read.records);
    if (merge.readFailed) return refusedLines("Sorry, the price file cannot be read.");
    if (!merge.written) return writeFailedLines(merge.error);
    return writtenLines(read, merge.days, merge.oldFileProblem);
}

// An old file's content is not looked at, so every day of the result comes from the CSV and there
// is no problem text to report.
std::vector<std::string> writeAlone(const std::filesystem::path& hostFile, const PriceCsvRead& read) {
    std::string error;
    if (!writePriceFile(hostFile, read.records, &error)) return writeFailedLines(error);
    return writtenLines(read, read.records.size(), "");
}

// M, R or Esc; any other key is not an answer.
Key mergeOrReplaceKey(Machine& machine) {
    for (;;) {
        const Key key = readKey(machine);
        if (key.is('M') || key.is('R') || key.is(kEsc)) return key;
    }
}

// The questions one after the other; Esc goes back to the one before.
std::vector<std::string> askAndImport(Machine& machine, LodemarState& state, const PathContext& context) {
    PriceCsvRead read;
    std::string ticker;
    std::filesystem::path priceHostFile;
    std::optional<PriceFile> oldFile;
    std::vector<std::string> result;
    Step step = Step::FileName;
    while (step != Step::Done) {
        machine.setColour(state.normal().foreground, state.normal().background);
        if (step == Step::FileName) {
            const FieldEdit name = askInPromptBox(machine, state, "CSV file to import? -", kNameWidth, state.csvName);
            state.csvName = name.text;
            if (name.escaped || name.text.empty()) break;
            PriceCsvFile file = readPriceCsvFile(hostPath(csvDosName(state, name.text), context));
            if (file.status == FileText::Status::NotFound) {
                refuseInPromptBox(machine, state, "Sorry, no such file was found.  Try again.");
                continue;
            }
            if (file.status != FileText::Status::Read) {
                result = refusedLines(file.status == FileText::Status::TooLarge ? "Error - File too large"
                                                                                : "Sorry, that file cannot be read.");
                break;
            }
            read = std::move(file.read);
            if (!read.ok()) {
                result = refusedLines("Error - " + read.error);
                break;
            }
            if (read.hasAdjustedCloses()) {
                showInPromptBox(machine, state, "Adjust prices for splits and dividends? (y/N)");
                const Key answer = readKey(machine);
                if (answer.is(kEsc)) continue;
                if (answer.is('Y')) {
                    adjustForSplitsAndDividends(read);
                } else {
                    keepPricesAsTraded(read);
                }
            }
            ticker = tickerFromFileName(name.text);
            step = Step::Ticker;
        } else if (step == Step::Ticker) {
            const FieldEdit field = askInPromptBox(machine, state, "Into which ticker? -", kTickerWidth, ticker);
            if (field.escaped) {
                step = Step::FileName;
                continue;
            }
            if (!isTickerText(field.text)) {
                refuseInPromptBox(machine, state, "Sorry, that is not a ticker symbol.");
                continue;
            }
            ticker = field.text;
            const std::string priceName = priceFileName(state.settings.dataPath, ticker, importExtension(state));
            priceHostFile = hostPath(priceName, context);
            PriceFile::OpenResult opened = PriceFile::open(priceHostFile);
            if (opened.status == PriceFileStatus::NotFound) {
                result = writeAlone(priceHostFile, read);
                state.csvTicker = ticker;
                break;
            }
            // A pipe or a huge file of that name is no price file to merge into or replace.
            if (opened.status != PriceFileStatus::Opened) {
                result = refusedLines(
                    priceFileRefusal(opened.status, "Sorry, " + ticker + importExtension(state) + " cannot be read."));
                break;
            }
            oldFile = std::move(*opened.file);
            step = Step::MergeOrReplace;
        } else {
            showInPromptBox(machine, state, ticker + importExtension(state) + " exists: Merge, Replace or Esc? (M/R)");
            const Key answer = mergeOrReplaceKey(machine);
            if (answer.is(kEsc)) {
                oldFile.reset();
                step = Step::Ticker;
                continue;
            }
            result = answer.is('M') ? mergeInto(priceHostFile, *oldFile, read) : writeAlone(priceHostFile, read);
            state.csvTicker = ticker;
            step = Step::Done;
        }
    }
    return result;
}

}  // namespace

Screen importCsv(Machine& machine, LodemarState& state) {
    return runPromptCommand(machine, state, [&machine, &state](const PathContext& context) {
        return askAndImport(machine, state, context);
    });
}

}  // namespace vsl::entry
