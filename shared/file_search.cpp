/*
 * Finds the files of one folder that match a DOS pattern, and deletes a single file by name. The
 * pattern is split into folder and file part, the folder is listed, and matchingEntries filters
 * and sorts its regular files. Each search goes through searchFolder, which keeps the last result
 * under a lock, so the same search of an unchanged folder is answered without filtering again.
 * deleteOneFile relies on the same search, and so finds its file whatever the letter case.
 */
#include "shared/file_search.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>

#include "shared/ascii_case.h"
#include "shared/folder_case_index.h"
#include "shared/link_outside.h"

namespace vsl {

namespace fs = std::filesystem;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One part (name or extension) of an 8.3 match.
bool matchesPart(std::string_view pattern, std::string_view part) {
    // The first '*' accepts whatever follows, and the rest of the pattern is not looked at: "A*9"
    // matches "AB". A '?' needs a character to stand for, so "A?" does not match "A".
    std::size_t i = 0;
    for (; i < pattern.size(); ++i) {
        if (pattern[i] == '*') return true;
        if (i >= part.size()) return false;
        if (pattern[i] != '?' && upperAscii(pattern[i]) != upperAscii(part[i])) return false;
    }
    return i == part.size();
}

void splitAtFirstDot(std::string_view text, std::string_view& name, std::string_view& extension) {
    std::size_t dot = text.find('.');
    name = text.substr(0, dot);
    extension = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
}

// Folder part (with its final separator) and file part of a DOS pattern.
void splitPattern(std::string_view pattern, std::string_view& folder, std::string_view& file) {
    std::size_t cut = pattern.find_last_of("\\/");
    // A drive letter without a separator still ends the folder part: "C:X.DAT" splits into "C:"
    // and "X.DAT".
    if (cut == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') cut = 1;
    if (cut == std::string_view::npos) {
        folder = {};
        file = pattern;
    } else {
        folder = pattern.substr(0, cut + 1);
        file = pattern.substr(cut + 1);
    }
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char x = upperAscii(a[i]);
        char y = upperAscii(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

// Both parts have to match, so "*" alone finds only names with an empty extension: "IBM" but not
// "IBM.DAT".
bool matchesWildcard(std::string_view pattern, std::string_view name) {
    std::string_view patternName, patternExtension, fileName, fileExtension;
    splitAtFirstDot(pattern, patternName, patternExtension);
    splitAtFirstDot(name, fileName, fileExtension);
    return matchesPart(patternName, fileName) && matchesPart(patternExtension, fileExtension);
}

bool hasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// Compares the names without their last digit, then that digit, with -1 for none. So "A" comes
// before "A1", and "A2" before "A10", whose stems are "A" and "A1".
bool listingOrderLess(std::string_view a, std::string_view b) {
    auto stem = [](std::string_view s) { return (!s.empty() && isDigit(s.back())) ? s.substr(0, s.size() - 1) : s; };
    auto digit = [](std::string_view s) { return (!s.empty() && isDigit(s.back())) ? s.back() - '0' : -1; };
    if (int order = compareIgnoringCase(stem(a), stem(b)); order != 0) return order < 0;
    if (digit(a) != digit(b)) return digit(a) < digit(b);
    return a < b;  // names differing only in letter case, in a fixed order
}

namespace {

std::vector<FoundFile> matchingEntries(const fs::path& folder, const FolderListing& listing,
                                       std::string_view filePattern) {
    std::vector<FoundFile> found;
    for (const FolderEntry& entry : listing.entries) {
        if (entry.name.empty() || entry.name.front() == '.') continue;
        if (entry.type == fs::file_type::symlink) {
            std::error_code typeError;  // a link counts as the file it leads to, as it is now
            if (!fs::is_regular_file(folder / entry.name, typeError) || typeError) continue;
        } else if (entry.type != fs::file_type::regular) {
            continue;
        }
        if (!matchesWildcard(filePattern, entry.name)) continue;
        found.push_back(FoundFile{entry.name, folder / entry.name});
    }
    // Ordered by the names as listed (cut before the first "."), then by the whole name.
    auto listed = [](const std::string& name) { return std::string_view(name).substr(0, name.find('.')); };
    // Under "*.*", IBM.DAT and IBM.TXT are listed alike; the whole name then decides, so their
    // order does not depend on the folder's.
    std::sort(found.begin(), found.end(), [&listed](const FoundFile& a, const FoundFile& b) {
        if (listingOrderLess(listed(a.name), listed(b.name))) return true;
        if (listingOrderLess(listed(b.name), listed(a.name))) return false;
        return a.name < b.name;
    });
    return found;
}

// The last search of a kept listing without links, which the next one of the same
// pattern in the unchanged folder (each flip of a chart) answers from.
struct LastSearch {
    // Holding the listing keeps its address from being used for another one, so an equal pointer
    // means the same listing.
    std::shared_ptr<const FolderListing> listing;
    fs::path folder;
    std::string pattern;
    std::shared_ptr<const std::vector<FoundFile>> found;
};
// Guards lastSearch and is held just for the comparison and the store, not while filtering. Two
// threads may do the same search at once; the later store stays.
std::mutex lastSearchLock;
LastSearch lastSearch;

std::shared_ptr<const std::vector<FoundFile>> searchFolder(std::string_view dosPattern, const PathContext& context) {
    std::string_view folderText, filePattern;
    splitPattern(dosPattern, folderText, filePattern);
    const fs::path folder = hostPath(folderText, context);
    const ListedFolder listed = listFolder(folder);
    // A link's target can change while the link's folder stays the same, so a result that may rest
    // on links is worked out anew.
    const bool keepable = listed.kept && !listed.listing->hasLinks;
    if (keepable) {
        std::lock_guard<std::mutex> hold(lastSearchLock);
        if (lastSearch.listing == listed.listing && lastSearch.folder == folder && lastSearch.pattern == filePattern)
            return lastSearch.found;
    }
    auto found = std::make_shared<const std::vector<FoundFile>>(matchingEntries(folder, *listed.listing, filePattern));
    if (keepable) {
        std::lock_guard<std::mutex> hold(lastSearchLock);
        lastSearch = LastSearch{listed.listing, folder, std::string(filePattern), found};
    }
    return found;
}

}  // namespace

std::vector<FoundFile> findMatchingFiles(std::string_view dosPattern, const PathContext& context) {
    return *searchFolder(dosPattern, context);
}

std::vector<std::string> findMatchingNames(std::string_view dosPattern, const PathContext& context) {
    // The pointer keeps this list alive if another thread replaces lastSearch meanwhile.
    const std::shared_ptr<const std::vector<FoundFile>> files = searchFolder(dosPattern, context);
    std::vector<std::string> names;
    names.reserve(files->size());
    for (const FoundFile& file : *files) names.push_back(file.name.substr(0, file.name.find('.')));
    return names;
}

OneDeleteResult deleteOneFile(std::string_view dosName, const PathContext& context) {
    OneDeleteResult result;
    std::string_view folder, spelling;
    splitPattern(dosName, folder, spelling);
    // Refused before the search, or a pattern could delete whichever single file happened to match
    // it.
    if (hasWildcards(spelling)) return result;
    const std::vector<FoundFile> found = findMatchingFiles(dosName, context);
    // A single match is taken whatever its letter case; among several, only the exact spelling is.
    // For "ibm.dat" with IBM.DAT and Ibm.dat present, nothing is chosen and the outcome is
    // SeveralByCase. The pointer leads into `found`, which must stay unchanged until the end.
    const FoundFile* chosen = found.size() == 1 ? &found.front() : nullptr;
    for (const FoundFile& file : found) {
        if (file.name == spelling) chosen = &file;
    }
    if (chosen == nullptr) {
        if (found.size() > 1) result.outcome = OneFileDeletion::SeveralByCase;
        return result;
    }
    if (linksOutsideItsFolder(chosen->host)) {
        result.outcome = OneFileDeletion::LinkOutside;
        result.error = linkOutsideRefusal(chosen->name);
        return result;
    }
    std::error_code error;
    // For a link this removes the link itself, not the file it leads to.
    if (fs::remove(chosen->host, error)) {
        result.outcome = OneFileDeletion::Deleted;
    } else {
        result.outcome = OneFileDeletion::Failed;
        result.error = "Cannot delete " + chosen->host.string() + ": " + error.message();
    }
    return result;
}

}  // namespace vsl
