/*
 * Reads and writes the settings and colour files, each a single line of comma-separated items, and
 * puts defaults in place when one cannot be used. Text goes through firstLine and splitItems into
 * items, which the two parsers check and turn into values; the format functions build the line the
 * other way round, so both directions must agree on the order of items. When a read fails and
 * repair is wanted, the bad file is set aside, defaults are written, and the file is read again to
 * get the values returned. Failures come back as text in the result or through an error pointer.
 */
#include "shared/settings.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

#include "shared/atomic_file.h"
#include "shared/file_bytes.h"
#include "shared/number_text.h"

namespace vsl {

namespace {

// Larger files are not settings files; reading them whole would only waste memory.
constexpr std::size_t kLargestReadBytes = 1 << 20;

// One item in two forms. For the second item of `1, "A B" ,x`, text is `A B`, quoted is true and
// raw is ` "A B" ` with its blanks and quotes, so raw can be written back exactly as it stood.
struct Item {
    std::string text;
    bool quoted = false;
    std::string raw;  // the item's characters between its commas, as they stand in the line
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A byte order mark has to go first, or it would become part of the first item. Whatever follows
// the first CR or LF is ignored, and text that starts with a line end gives an empty line.
std::string_view firstLine(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    std::size_t end = text.find_first_of("\r\n");
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// The comma-separated items of one line; nothing when a quoted string is not closed or
// is followed by anything but blanks before the next comma.
std::optional<std::vector<Item>> splitItems(std::string_view line) {
    std::vector<Item> items;
    // A blank line has no items at all, rather than one empty item.
    if (line.find_first_not_of(" \t") == std::string_view::npos) return items;
    std::size_t i = 0;
    while (true) {
        const std::size_t start = i;
        while (i < line.size() && isBlank(line[i])) ++i;
        Item item;
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            item.text = std::string(line.substr(i + 1, close - i - 1));
            item.quoted = true;
            i = close + 1;
            while (i < line.size() && isBlank(line[i])) ++i;
            // A doubled quote is no escape here: `"a""b"` is refused, because a second quote
            // follows the closing one. quotedItem therefore drops quotes instead of doubling them.
            if (i < line.size() && line[i] != ',') return std::nullopt;
        } else {
            std::size_t comma = line.find(',', i);
            std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            std::string_view text = line.substr(i, end - i);
            while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
            item.text = std::string(text);
            i = end;
        }
        item.raw = std::string(line.substr(start, i - start));
        items.push_back(std::move(item));
        // Tested before the comma is stepped over, so a trailing comma still yields an empty last
        // item: `1,` gives two items.
        if (i >= line.size()) break;
        ++i;  // the comma
    }
    return items;
}

// A quoted number is refused, even "5". The range is checked before the cast because converting a
// double that does not fit an int is undefined; a NaN already fails the comparison with its own
// truncation.
std::optional<int> wholeNumber(const Item& item) {
    if (item.quoted || !isNumberText(item.text)) return std::nullopt;
    double value = readNumber(item.text);
    if (value != std::trunc(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Drops the characters splitItems could not read back inside quotes: `a"b` becomes `"ab"`. Commas
// may stay, since the quotes protect them.
std::string quotedItem(std::string_view text) {
    std::string result = "\"";
    for (char c : text) {
        if (c != '"' && c != '\r' && c != '\n') result += c;
    }
    result += '"';
    return result;
}

// Missing is kept apart from Unreadable because only something that exists can be set aside as a
// bad file.
enum class FileRead { Read, Missing, Unreadable };

FileRead readSmallFile(const std::filesystem::path& file, std::string& contents) {
    std::error_code error;
    auto status = std::filesystem::status(file, error);
    // Tested before `error`, which may be set as well when the file does not exist; the other
    // order would report a missing file as unreadable.
    if (status.type() == std::filesystem::file_type::not_found) return FileRead::Missing;
    if (error || status.type() != std::filesystem::file_type::regular) return FileRead::Unreadable;
    // One byte more than the limit is asked for, so that a file of exactly 1048576 bytes passes
    // and a longer one shows itself by its size.
    std::optional<std::string> bytes = readFileBytes(file, kLargestReadBytes + 1);
    if (!bytes) return FileRead::Unreadable;
    contents = std::move(*bytes);
    if (contents.size() > kLargestReadBytes) return FileRead::Unreadable;
    return FileRead::Read;
}

// Replaces `file` with `bytes` unless it already holds exactly them: an unchanged file
// is left alone, which spares the disk two flushes and leaves its time stamp as it was.
bool replaceFileUnlessSame(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    std::string current;
    if (readSmallFile(file, current) == FileRead::Read && current == bytes) return true;
    return replaceFileAtomically(file, bytes, error);
}

// The name is joined on as plain text, so configDir must be empty or already end in a separator,
// as configDirFrom leaves it.
std::filesystem::path fileInConfigDir(const PathContext& context, std::string_view name) {
    return hostPath(context.configDir + std::string(name), context);
}

// What reading one of the two files found.
template <typename Value>
struct FileValue {
    // Empty while `present` is true means that something is there but cannot be used; empty with
    // `present` false means that nothing is there.
    std::optional<Value> value;
    bool present = false;  // something of that name exists
    std::string text;      // its contents, when read
};

template <typename Value, typename Parse>
FileValue<Value> readFileValue(const std::filesystem::path& file, Parse parse) {
    FileValue<Value> read;
    const FileRead outcome = readSmallFile(file, read.text);
    read.present = outcome != FileRead::Missing;
    if (outcome == FileRead::Read) read.value = parse(read.text);
    return read;
}

FileValue<Settings> readSettingsFile(const std::filesystem::path& file) {
    return readFileValue<Settings>(file, [](std::string_view text) { return parseSettings(text); });
}

FileValue<ColorSet> readColourFile(const std::filesystem::path& file, std::size_t count) {
    return readFileValue<ColorSet>(file, [count](std::string_view text) { return parseColours(text, count); });
}

// Keeps an unreadable file as NAME.bad (replacing an older one); the name, or empty when
// it could not be kept. Only a file: a folder of that name is no one's settings.
std::string keepBadFile(const std::filesystem::path& file) {
    std::filesystem::path kept = file;
    kept += std::string(kBadFileSuffix);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    std::filesystem::rename(file, kept, error);
    return error ? std::string() : kept.filename().string();
}

// A colour line that is only short: every item it has is a colour.
bool onlyShort(std::string_view text) {
    const auto items = splitItems(firstLine(text));
    // The empty case must stop here, as parseColours asserts a count of at least 1. A line of 11
    // valid colours read where 12 are wanted counts as short, so readColours replaces it without
    // keeping a .bad copy.
    if (!items || items->empty() || items->size() >= kDefaultColours.size()) return false;
    return parseColours(text, items->size()).has_value();
}

}  // namespace

// An empty value stays empty instead of turning into a root folder; `C:\VSL` becomes `C:\VSL\`.
std::string configDirFrom(std::string_view vistrelValue) {
    std::string dir(vistrelValue);
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
    return dir;
}

Settings defaultSettings(ProgramKind program) {
    Settings settings;
    if (program == ProgramKind::Chart) settings.dataPath = "C:\\VSL\\";
    return settings;
}

// writeDefaultColours takes this many colours from the front of kDefaultColours, so neither number
// may exceed the size of that array.
std::size_t defaultColourCount(ProgramKind program) { return program == ProgramKind::Chart ? 12 : 11; }

std::string formatSettings(const Settings& s) {
    std::string line = std::to_string(s.menuText) + "," + std::to_string(s.menuBackground) + "," +
                       std::to_string(s.reserved) + "," + quotedItem(s.dataPath) + "," + quotedItem(s.ticker) + "," +
                       quotedItem(s.beginAt) + "," + quotedItem(s.endAt) + "," + quotedItem(s.extension) + "," +
                       std::to_string(s.chartMode);
    // Later items go out raw, with the quotes and blanks they came with; quoting them again would
    // change them.
    for (const std::string& item : s.laterItems) line += "," + item;
    line += "\r\n";
    return line;
}

// The positions mirror formatSettings. Fewer than nine items, or a bad number at 0, 1, 2 or 8,
// refuses the whole line; the text items are accepted with or without quotes.
std::optional<Settings> parseSettings(std::string_view text) {
    auto items = splitItems(firstLine(text));
    if (!items || items->size() < 9) return std::nullopt;
    const std::vector<Item>& item = *items;
    auto menuText = wholeNumber(item[0]);
    auto menuBackground = wholeNumber(item[1]);
    auto reserved = wholeNumber(item[2]);
    auto chartMode = wholeNumber(item[8]);
    if (!menuText || !menuBackground || !reserved || !chartMode) return std::nullopt;
    Settings settings;
    settings.menuText = *menuText;
    settings.menuBackground = *menuBackground;
    settings.reserved = *reserved;
    settings.dataPath = item[3].text;
    settings.ticker = item[4].text;
    settings.beginAt = item[5].text;
    settings.endAt = item[6].text;
    // An unusable extension does not cost the user the other settings: it alone falls back to
    // .VSL.
    settings.extension = isDataFileExtension(item[7].text) ? item[7].text : std::string(".VSL");
    settings.chartMode = *chartMode;
    for (std::size_t i = 9; i < item.size(); ++i) settings.laterItems.push_back(item[i].raw);
    return settings;
}

std::string formatColours(std::span<const int> colours) {
    std::string line;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i > 0) line += ',';
        line += std::to_string(colours[i]);
    }
    line += "\r\n";
    return line;
}

// Checks the first `count` items and ignores further ones; colours from position `count` on keep
// their defaults. One value outside 0 to 15 refuses the line.
std::optional<ColorSet> parseColours(std::string_view text, std::size_t count) {
    assert(count >= 1 && count <= kDefaultColours.size());
    auto items = splitItems(firstLine(text));
    if (!items || items->size() < count) return std::nullopt;
    ColorSet colours = kDefaultColours;
    for (std::size_t i = 0; i < count; ++i) {
        auto colour = wholeNumber((*items)[i]);
        if (!colour || *colour < 0 || *colour > 15) return std::nullopt;
        colours[i] = *colour;
    }
    return colours;
}

SettingsRead readSettings(const PathContext& context, ProgramKind program) {
    return readSettings(context, defaultSettings(program));
}

std::string settingsNotSavedText(const std::string& error) { return "Settings not saved: " + error; }

SettingsRead readSettings(const PathContext& context, const Settings& defaults, bool repair) {
    const std::filesystem::path file = fileInConfigDir(context, kSettingsFileName);
    SettingsRead result;
    const FileValue<Settings> read = readSettingsFile(file);
    if (read.value) {
        result.settings = *read.value;
        return result;
    }
    // Without repair the disk is left untouched, and neither `repaired` nor `error` is set here.
    if (!repair) {
        result.settings = defaults;
        return result;
    }
    result.repaired = true;
    // Must come before the write below, which would put the defaults in the bad file's place. A
    // missing file is repaired too, but leaves nothing to keep.
    if (read.present) result.keptAs = keepBadFile(file);
    result.settings = defaults;
    std::string error;
    if (!writeSettings(context, defaults, &error)) {
        result.error = settingsNotSavedText(error);
        return result;
    }
    // Read back so that the settings in use are those the file really holds, for instance without
    // the quotes quotedItem dropped. The defaults set above stay if this fails.
    if (auto settings = readSettingsFile(file).value) {
        result.settings = *settings;
    } else {
        result.error = "Settings file " + file.string() + " cannot be read back";
    }
    return result;
}

bool writeSettings(const PathContext& context, const Settings& settings, std::string* error) {
    return replaceFileUnlessSame(fileInConfigDir(context, kSettingsFileName), formatSettings(settings), error);
}

bool writeDefaultSettings(const PathContext& context, ProgramKind program, std::string* error) {
    return writeSettings(context, defaultSettings(program), error);
}

// `count` must not exceed defaultColourCount(program): a count of 12 with a program that writes 11
// would fail at the read-back. A short line is not filled up; the defaults replace all of it.
ColoursRead readColours(const PathContext& context, std::size_t count, ProgramKind program) {
    const std::filesystem::path file = fileInConfigDir(context, kColourFileName);
    ColoursRead result;
    const FileValue<ColorSet> read = readColourFile(file, count);
    if (read.value) {
        result.colours = *read.value;
        return result;
    }
    result.repaired = true;
    if (read.present && !onlyShort(read.text)) result.keptAs = keepBadFile(file);
    std::string error;
    if (!writeDefaultColours(context, program, &error)) {
        result.error = "Colours not saved: " + error;
        return result;
    }
    if (auto colours = readColourFile(file, count).value) {
        result.colours = *colours;
    } else {
        result.error = "Colour file " + file.string() + " cannot be read back";
    }
    return result;
}

// Writes the whole set, whichever program runs, and does not check the values; parseColours would
// refuse one outside 0 to 15 at the next read.
bool writeColours(const PathContext& context, const ColorSet& colours, std::string* error) {
    return replaceFileUnlessSame(fileInConfigDir(context, kColourFileName), formatColours(colours), error);
}

bool writeDefaultColours(const PathContext& context, ProgramKind program, std::string* error) {
    std::span<const int> colours(kDefaultColours.data(), defaultColourCount(program));
    return replaceFileUnlessSame(fileInConfigDir(context, kColourFileName), formatColours(colours), error);
}

// A dot and at most three ASCII letters or digits: `.VSL` passes, `.DATA` is too long, and a lone
// dot passes.
bool isDataFileExtension(std::string_view extension) {
    if (extension.empty() || extension.front() != '.' || extension.size() > 4) return false;
    for (const char c : extension.substr(1)) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) return false;
    }
    return true;
}

// Empty when no file was kept, so defaults written for a missing file cause no notice. With two
// names they are joined by " and ".
std::string keptFilesNotice(const SettingsRead& settings, const ColoursRead& colours) {
    std::string kept = settings.keptAs;
    if (!colours.keptAs.empty()) kept += (kept.empty() ? "" : " and ") + colours.keptAs;
    if (kept.empty()) return {};
    return "Unreadable files kept as " + kept + "; defaults in use.";
}

// Unlike configDirFrom, this turns an empty path into a single backslash.
std::string withTrailingBackslash(std::string path) {
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

// An empty extension becomes a lone dot, which isDataFileExtension accepts; length and characters
// are not checked here.
std::string withLeadingDot(std::string extension) {
    if (extension.empty() || extension.front() != '.') extension.insert(extension.begin(), '.');
    return extension;
}

}  // namespace vsl
