// Files the person adds from elsewhere (the browser page's "Add price files"): a price
// file of 26-byte records as it is, or a CSV price history made into one, for the data
// folder and extension the settings name. Each is checked as the programs check their
// own files and nothing is written unless the whole file is good; a price file of that
// name already there is merged into or replaced only as the person chooses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/host_path.h"
#include "shared/price_file.h"
#include "shared/settings.h"

namespace vsl {

// Why a file of this name and size is not taken, said before a byte of it is read; empty
// when it may be. The name must make a ticker a ticker field can type (so the file can be
// opened again) and say a price file or a CSV file; the size must be within what the
// reader of that kind takes.
std::string addedFileRefusal(std::string_view name, std::uintmax_t size);

struct AddedFile {
    std::string name;                  // as the person's computer calls it
    std::string refusal;               // why it is not taken; empty when it is
    std::string dosName;               // the price file it becomes ("DATA\GOOG.VSL")
    std::filesystem::path target;      // that file on this computer
    std::vector<PriceRecord> records;  // ascending days
    std::int64_t daysThere = -1;       // the records of the price file there already; -1: none
};

// The received bytes read as `name` says they are, for the settings' data folder.
AddedFile readAddedFile(std::string_view name, const std::filesystem::path& received, const Settings& settings,
                        const PathContext& context);

// What to do with a price file that is there already.
enum class AddChoice { Merge, Replace, Cancel };

// The question for a file whose price file is there already.
std::string addChoiceQuestion(const AddedFile& file);

// Writes a file that was not refused (the choice counts only when its price file is there
// already) and says how it went: "msft.csv: added as DATA\MSFT.VSL, 1047 days."
std::string addFile(const AddedFile& file, AddChoice choice);

// The settings the programs would read (the data path and the extension); the chart
// program's defaults when there is no settings file yet.
Settings settingsForAddedFiles(const PathContext& context);

}  // namespace vsl
