/*
 * Takes the files the page has received and turns each into a price file in the data folder.
 * serveFileUploads fetches them one at a time; addUploadedFile judges the name, then the contents,
 * then writes, and the first step that fails ends the work with its own message. Every outcome is
 * a single notice beginning with the name as given. WebFrontend::wait calls serveFileUploads on
 * each turn of its loop, so files are taken in while a program waits.
 */
#include "frontends/web/file_uploads.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "frontends/web/web_frontend.h"
#include "shared/ascii_case.h"
#include "shared/host_path.h"
#include "shared/price_csv.h"
#include "shared/price_file.h"
#include "shared/settings.h"

namespace vsl {
namespace {

// Where the page leaves the bytes of a file it has received.
constexpr const char* kReceivedFile = "/tmp/received-upload";

// clang-format off
EM_JS(int, page_next_upload, (const char* path, char* name, int nameSize), {
    return Module.web.nextUpload(UTF8ToString(path), name, nameSize);
});
// clang-format on


bool isExtension(const std::string& extension) {
    // The size counts the point, so one to three characters may follow it: .VSL passes, .JSON and
    // a lone point do not. Lower case fails, so the caller must upper-case first.
    if (extension.size() < 2 || extension.size() > 4 || extension[0] != '.') return false;
    return std::all_of(extension.begin() + 1, extension.end(),
                       [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// A file that is missing or cannot be opened gives an empty string, not an error.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The settings the programs read (the data path and the price file extension); the
// chart program's defaults when there is no settings file yet.
Settings currentSettings(const PathContext& context) {
    const std::optional<Settings> read =
        parseSettings(fileText(hostPath(context.configDir + std::string(kSettingsFileName), context)));
    return read ? *read : defaultSettings(ProgramKind::Chart);
}

// The records of a received price file, or the reason it is refused.
struct ReceivedRecords {
    std::vector<PriceRecord> records;
    std::string refusal;
};

// Accepts the file when a day-store load over a single day, that of its first record, reports no
// problem. Without a first record, day 1 is asked for instead.
ReceivedRecords priceFileRecords(const std::filesystem::path& received) {
    PriceFile::OpenResult opened = PriceFile::open(received);
    if (opened.status != PriceFileStatus::Opened) return {{}, "Sorry, that file cannot be read."};
    const PriceFile& file = *opened.file;
    const std::optional<PriceRecord> first = file.readRecord(1);
    const int day = first ? first->day : 1;
    const DayStoreLoad load = loadDayStore(file, day, day);
    if (!load.clean()) return {{}, "This file was not in good order: " + load.problemText() + "."};
    return {file.readAll(), ""};
}

ReceivedRecords csvRecords(const std::filesystem::path& received) {
    PriceCsvRead read = readPriceCsv(fileText(received));
    if (!read.ok()) return {{}, "This file was not in good order: " + read.error + "."};
    return {std::move(read.records), ""};
}

}  // namespace

std::string addUploadedFile(const std::string& name, const std::filesystem::path& received) {
    const std::filesystem::path given(name);
    // Only the last point splits the name: abc.vsl gives ABC and .VSL, while a.b.csv leaves A.B as
    // the ticker for isPlainName to judge.
    const std::string ticker = upperCasedAscii(given.stem().string());
    const std::string extension = upperCasedAscii(given.extension().string());
    const bool csv = extension == ".CSV";
    if (ticker.empty() || !isPlainName(ticker) || (!csv && !isExtension(extension)))
        return name + ": Sorry, that is not the name of a price file.";
    // The foreign layouts the chart program also reads are taken as they come from
    // their own programs, not from here.
    if (extension == ".DAT" || extension == ".FUT")
        return name + ": Sorry, only price files of 26-byte records (like .VSL) and CSV files can be added.";

    // The settings are read afresh for each file, so a changed data path or extension holds from
    // the next upload on.
    const PathContext context = processPathContext("");
    const Settings settings = currentSettings(context);
    const ReceivedRecords got = csv ? csvRecords(received) : priceFileRecords(received);
    if (!got.refusal.empty()) return name + ": " + got.refusal;

    // A price file keeps the extension it came with; a CSV file takes the one from the settings,
    // since its own names the source format.
    const std::string dosName = priceFileName(settings.dataPath, ticker, csv ? settings.extension : extension);
    const std::filesystem::path target = hostPath(dosName, context);
    // A failure to make the folder is not reported here; the write below follows regardless, and
    // its error text goes into the notice.
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    std::string error;
    if (!writePriceFile(target, got.records, &error)) return name + ": Sorry, the file could not be saved: " + error;
    return name + ": added as " + dosName + ", " + std::to_string(got.records.size()) + " days.";
}

void serveFileUploads(WebFrontend& frontend) {
    std::array<char, 256> name{};
    // Each upload arrives at the same path, so one must be dealt with and removed before the next
    // is asked for. A zero from the page ends the loop.
    while (page_next_upload(kReceivedFile, name.data(), static_cast<int>(name.size()))) {
        frontend.notice(addUploadedFile(name.data(), kReceivedFile));
        std::error_code ignored;
        std::filesystem::remove(kReceivedFile, ignored);
    }
}

}  // namespace vsl
