#include "shared/host_path.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "shared/ascii_case.h"
#include "shared/folder_case_index.h"

namespace vsl {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::vector<std::string_view> splitComponents(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || isSeparator(path[i])) {
            if (i > start) parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

fs::path currentDirectoryOf(const PathContext& context) {
    if (!context.currentDirectory.empty()) {
        if (context.currentDirectory.is_absolute()) return context.currentDirectory;
        std::error_code error;
        return fs::absolute(context.currentDirectory, error);
    }
    std::error_code error;
    fs::path current = fs::current_path(error);
    return error ? fs::path("/") : current;
}

// `base` / `name`, where an existing entry of `base` whose name differs only in letter
// case is taken in place of `name`. An exact match wins; among several case variants the
// first in byte order, so the choice never depends on the directory's own order.
// `searching` turns false once a component is missing: below it nothing can exist.
fs::path appendFolded(const fs::path& base, std::string_view name, bool& searching) {
    fs::path exact = base / fs::path(std::string(name));
    if (!searching) return exact;
    std::error_code error;
    if (fs::symlink_status(exact, error).type() != fs::file_type::not_found && !error) return exact;
    const std::string best = caseVariantEntry(base, name);
    if (best.empty()) {
        searching = false;
        return exact;
    }
    return base / best;
}

fs::path resolveBelow(fs::path base, const std::vector<std::string_view>& parts) {
    bool searching = true;
    for (std::string_view part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            base = base.parent_path();
            std::error_code error;
            searching = fs::is_directory(base, error);
            continue;
        }
        base = appendFolded(base, part, searching);
    }
    return base;
}

// The folder of drive `letter`, with the letter's folder looked up below `fallback`.
fs::path driveFolder(char letter, const PathContext& context, const fs::path& fallback) {
    std::string variable = std::string("VISTREL_DRIVE_") + upperAscii(letter);
    std::string mapped = context.environment ? context.environment(variable) : std::string();
    if (!mapped.empty()) {
        fs::path host(mapped);
        return host.is_absolute() ? host : currentDirectoryOf(context) / host;
    }
    bool searching = true;
    return appendFolded(fallback, std::string(1, upperAscii(letter)), searching);
}

bool hasDrive(std::string_view path) { return path.size() >= 2 && isLetter(path[0]) && path[1] == ':'; }

fs::path mapPath(std::string_view dosPath, const PathContext& context, bool driveFromCurrent) {
    if (hasDrive(dosPath)) {
        // Drive folders live in the program directory, unless that directory is itself on
        // a drive: then they live in the current directory, and configDir + name lands
        // in the program directory as it should.
        const bool fromCurrent = driveFromCurrent || hasDrive(context.configDir);
        fs::path driveBase = fromCurrent ? currentDirectoryOf(context) : programDirectory(context);
        fs::path root = driveFolder(dosPath[0], context, driveBase);
        // On a drive, a path without a leading separator also starts at its root.
        return resolveBelow(root, splitComponents(dosPath.substr(2)));
    }
    fs::path root = (!dosPath.empty() && isSeparator(dosPath[0])) ? fs::path("/") : currentDirectoryOf(context);
    return resolveBelow(root, splitComponents(dosPath));
}

}  // namespace

PathContext processPathContext(std::string configDir) {
    PathContext context;
    context.configDir = std::move(configDir);
    context.environment = [](const std::string& name) {
        const char* value = std::getenv(name.c_str());
        return value ? std::string(value) : std::string();
    };
    return context;
}

fs::path hostPath(std::string_view dosPath, const PathContext& context) { return mapPath(dosPath, context, false); }

fs::path programDirectory(const PathContext& context) { return mapPath(context.configDir, context, true); }

bool isPlainName(std::string_view name) {
    if (name.empty()) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
    }
    return true;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    }
    return true;
}

}  // namespace vsl
