// A folder's entries as the process last listed them, kept until the folder changes, so
// that looking a name up in it (a chart's kept lines file, most often missing) or listing
// it again (the next file of a flip) costs the same in a folder of ten files as in one of
// thousands.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vsl {

struct FolderEntry {
    std::string name;
    std::filesystem::file_type type;  // symlink, regular, or unknown for anything else
};

struct FolderListing {
    std::vector<FolderEntry> entries;                          // in the folder's own order
    std::unordered_map<std::string, std::string> byUpperCase;  // upper-cased name: entry
    bool hasLinks = false;  // an entry is a symbolic link, whose target can change unseen
};

struct ListedFolder {
    std::shared_ptr<const FolderListing> listing;  // never null; empty when unreadable
    // The listing is the one kept for the folder: the same object comes back until the
    // folder changes, so what is worked out from it can be kept beside it.
    bool kept = false;
};

ListedFolder listFolder(const std::filesystem::path& folder);

// A folder's entries as it is now, "." and ".." left out; none when it cannot be read. Read
// with the system's directory calls: std::filesystem's iterator makes a path of every
// entry, a few thousand instructions a name.
std::vector<FolderEntry> readFolderEntries(const std::filesystem::path& folder);

// Which entry a name means when its exact spelling is not there: the entry that differs
// from it only in letter case (ASCII), the first in byte order when several do; "" when
// none does (or the folder cannot be listed).
std::string caseVariantEntry(const std::filesystem::path& folder, std::string_view name);

}  // namespace vsl
