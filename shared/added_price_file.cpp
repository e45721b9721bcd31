/*
 * Takes a file from elsewhere through two steps: reading it without touching the data folder, then
 * writing it. The first step refuses on name and size before opening the contents, turns a CSV or
 * a price file into the same list of records, and looks at what already stands at the target. Its
 * result, an AddedFile, carries everything the second step needs, so the caller can put the
 * question about an existing file in between. Failures travel as sentences for the person, and an
 * empty refusal means the file may go on.
 */
#include "shared/added_price_file.h"

#include <system_error>

#include "shared/ascii_case.h"
#include "shared/csv_limits.h"
#include "shared/data_file_open.h"
#include "shared/file_text.h"
#include "shared/price_csv.h"
#include "shared/price_merge.h"
#include "shared/ticker_text.h"

namespace vsl {
namespace {

struct NameParts {
    std::string ticker;
    std::string extension;
    bool csv = false;
};

// The extension keeps its dot and only the last one counts: "goog.csv" gives GOOG and .CSV,
// "a.b.csv" gives A.B and .CSV. Any folder part is dropped here, so a caller that must refuse one
// has to look at the raw name.
NameParts partsOf(std::string_view name) {
    const std::filesystem::path given{std::string(name)};
    NameParts parts{upperCasedAscii(given.stem().string()), upperCasedAscii(given.extension().string())};
    parts.csv = parts.extension == ".CSV";
    return parts;
}

// The largest file of that kind a reader takes: the CSV reader's limit, or a price file
// of as many records as any is read with.
std::uintmax_t largestBytes(const NameParts& parts) {
    if (parts.csv) return kLargestCsvBytes;
    return static_cast<std::uintmax_t>(kLargestRecordCount) * kPriceRecordSize;
}

// Whole multiples of 1,048,576 bytes are told in MB, others in KB rounded down: 1,572,864 bytes
// give "1536 KB".
std::string sizeText(std::uintmax_t bytes) {
    if (bytes % (std::uintmax_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes >> 10) + " KB";
}

struct ReceivedRecords {
    std::vector<PriceRecord> records;
    std::string refusal;
};

ReceivedRecords priceFileRecords(const std::filesystem::path& received) {
    PriceFile::OpenResult opened = PriceFile::open(received);
    if (opened.status == PriceFileStatus::NotAFile)
        return {{}, "This file was not in good order: it is text, not price records."};
    if (opened.status != PriceFileStatus::Opened) return {{}, "Sorry, that file cannot be read."};
    const PriceFile& file = *opened.file;
    // The load is asked for one day only, the first record's (or 1 when there is none), because
    // just its verdict is wanted; the records themselves come from readAll below.
    const std::optional<PriceRecord> first = file.readRecord(1);
    const int day = first ? first->day : 1;
    const DayStoreLoad load = loadDayStore(file, day, day);
    if (!load.clean()) return {{}, "This file was not in good order: " + load.problemText() + "."};
    return {file.readAll(), ""};
}

ReceivedRecords csvRecords(const std::filesystem::path& received) {
    PriceCsvFile file = readPriceCsvFile(received);
    if (file.status != FileText::Status::Read) return {{}, "Sorry, that file cannot be read."};
    PriceCsvRead& read = file.read;
    if (!read.ok()) return {{}, "This file was not in good order: " + read.error + "."};
    return {std::move(read.records), ""};
}

std::string daysText(std::size_t days) { return std::to_string(days) + (days == 1 ? " day." : " days."); }

}  // namespace

std::string addedFileRefusal(std::string_view name, std::uintmax_t size) {
    const NameParts parts = partsOf(name);
    // Separators are looked for in the raw name, since partsOf has already cut them away from the
    // ticker.
    const bool nameTyped =
        name.find_first_of("/\\") == std::string_view::npos && isTickerText(parts.ticker) && isPlainName(parts.ticker);
    if (!nameTyped || (!parts.csv && !isDataFileExtension(parts.extension)))
        return "Sorry, that is not the name of a price file.";
    // The foreign layouts the chart program also reads are taken as they come from
    // their own programs, not from here.
    if (parts.extension == ".DAT" || parts.extension == ".FUT")
        return "Sorry, only price files of 26-byte records (like .VSL) and CSV files can be added.";
    // A file of exactly the limit is still taken.
    if (size > largestBytes(parts))
        return "Sorry, that file is too large (more than " + sizeText(largestBytes(parts)) + ").";
    return "";
}

AddedFile readAddedFile(std::string_view name, const std::filesystem::path& received, const Settings& settings,
                        const PathContext& context) {
    AddedFile added;
    added.name = std::string(name);
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(received, sizeError);
    // The error is tested first because a failed file_size returns the largest possible number,
    // which would otherwise be reported as a file too large.
    added.refusal = sizeError ? "Sorry, that file cannot be read." : addedFileRefusal(name, size);
    if (!added.refusal.empty()) return added;

    const NameParts parts = partsOf(name);
    ReceivedRecords got = parts.csv ? csvRecords(received) : priceFileRecords(received);
    if (!got.refusal.empty()) {
        added.refusal = got.refusal;
        return added;
    }
    added.records = std::move(got.records);
    // A CSV file takes the settings' extension, while a price file keeps its own, upper-cased.
    added.dosName = priceFileName(settings.dataPath, parts.ticker, parts.csv ? settings.extension : parts.extension);
    added.target = hostPath(added.dosName, context);
    const PriceFile::OpenResult there = PriceFile::open(added.target);
    if (there.status == PriceFileStatus::Opened) {
        // An existing file with no records gives 0, not -1, so it still counts as being there.
        added.daysThere = there.file->recordCount();
    } else if (there.status != PriceFileStatus::NotFound) {
        // A folder, a pipe or a huge file of that name is no price file to merge into or replace.
        added.refusal = "Sorry, " + added.dosName + " is there and cannot be read: nothing was written.";
    }
    return added;
}

std::string addChoiceQuestion(const AddedFile& file) {
    return file.name + ": " + file.dosName + " exists (" + std::to_string(file.daysThere) +
           " days). Merge, Replace or Cancel?";
}

std::string addFile(const AddedFile& file, AddChoice choice) {
    const std::string heading = file.name + ": ";
    if (!file.refusal.empty()) return heading + file.refusal;
    if (file.daysThere >= 0 && choice == AddChoice::Cancel)
        return heading + "not added; " + file.dosName + " is as it was.";
    // An error here is left to the write below, which fails and reports it if the folder is
    // missing.
    std::error_code ignored;
    std::filesystem::create_directories(file.target.parent_path(), ignored);
    std::string error;
    if (file.daysThere >= 0 && choice == AddChoice::Merge) {
        // Opened afresh, because AddedFile keeps only the old file's record count, not its
        // records.
        PriceFile::OpenResult old = PriceFile::open(file.target);
        if (old.status != PriceFileStatus::Opened) return heading + "Sorry, " + file.dosName + " cannot be read.";
        const PriceMerge merge = mergeIntoPriceFile(file.target, *old.file, file.records);
        if (merge.readFailed) return heading + "Sorry, " + file.dosName + " cannot be read.";
        if (!merge.written) return heading + "Sorry, the file could not be saved: " + merge.error;
        return heading + "merged into " + file.dosName + ", now " + daysText(merge.days);
    }
    // Reached for a new file, whatever the choice, and for Replace.
    if (!writePriceFile(file.target, file.records, &error))
        return heading + "Sorry, the file could not be saved: " + error;
    const std::string how = file.daysThere >= 0 ? " in place of the old one, " : ", ";
    return heading + "added as " + file.dosName + how + daysText(file.records.size());
}

Settings settingsForAddedFiles(const PathContext& context) {
    const FileText text = readFileText(hostPath(context.configDir + std::string(kSettingsFileName), context), 1 << 16);
    // A settings file that cannot be read and one that does not parse both end in the defaults.
    const std::optional<Settings> read =
        text.status == FileText::Status::Read ? parseSettings(text.text) : std::nullopt;
    return read ? *read : defaultSettings(ProgramKind::Chart);
}

}  // namespace vsl
