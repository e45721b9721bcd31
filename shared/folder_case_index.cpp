#include "shared/folder_case_index.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "shared/ascii_case.h"

namespace vsl {

namespace fs = std::filesystem;

namespace {

// What tells one state of a folder from another: adding, removing or renaming an entry
// sets its change and modification times, and a folder put in its place is another inode.
struct FolderStamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FolderStamp& other) const {
        return device == other.device && inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec;
    }
};

bool stampOf(const fs::path& folder, FolderStamp& stamp) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.modified = status.st_mtim;
    stamp.changed = status.st_ctim;
    return true;
}

long long nanoseconds(const timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

// A folder's times step by the file system's clock, not by the nanosecond: an entry added
// within the same step as the listing would leave them as they were. A listing is only
// kept once the folder's last change is older than such a step, as seen at the listing's
// start. Times in whole seconds (the stamp of a file system that keeps no more, FAT's two
// seconds the coarsest) call for a longer wait than the kernel's tick of a few
// milliseconds.
bool settledBefore(const FolderStamp& stamp, const timespec& listedAt) {
    const bool wholeSeconds = stamp.modified.tv_nsec == 0 && stamp.changed.tv_nsec == 0;
    const long long step = wholeSeconds ? 2'000'000'000LL : 20'000'000LL;
    const long long lastChange = std::max(nanoseconds(stamp.modified), nanoseconds(stamp.changed));
    return lastChange + step < nanoseconds(listedAt);
}

fs::file_type kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return fs::file_type::symlink;
    return S_ISREG(mode) ? fs::file_type::regular : fs::file_type::unknown;
}

std::shared_ptr<const FolderListing> readFolder(const fs::path& folder) {
    auto listing = std::make_shared<FolderListing>();
    listing->entries = readFolderEntries(folder);
    for (const FolderEntry& entry : listing->entries) {
        if (entry.type == fs::file_type::symlink) listing->hasLinks = true;
        auto [place, added] = listing->byUpperCase.try_emplace(upperCasedAscii(entry.name), entry.name);
        if (!added && entry.name < place->second) place->second = entry.name;
    }
    return listing;
}

struct CachedFolder {
    fs::path folder;
    FolderStamp stamp;
    std::shared_ptr<const FolderListing> listing;
};

// A few folders are enough: a run looks in its data folder, its program directory and
// their drive folders.
constexpr std::size_t kFoldersKept = 8;

std::mutex cacheLock;
std::vector<CachedFolder> cache;  // the most recently listed last

}  // namespace

ListedFolder listFolder(const fs::path& folder) {
#ifdef __EMSCRIPTEN__
    // The browser's in-memory file system does not keep a folder's times as a disk does.
    return ListedFolder{readFolder(folder), false};
#else
    FolderStamp stamp;
    if (!stampOf(folder, stamp)) return ListedFolder{readFolder(folder), false};
    {
        std::lock_guard<std::mutex> hold(cacheLock);
        for (const CachedFolder& cached : cache) {
            if (cached.folder == folder && cached.stamp == stamp) return ListedFolder{cached.listing, true};
        }
    }
    timespec listedAt{};
    clock_gettime(CLOCK_REALTIME, &listedAt);
    std::shared_ptr<const FolderListing> listing = readFolder(folder);
    if (!settledBefore(stamp, listedAt)) return ListedFolder{listing, false};
    std::lock_guard<std::mutex> hold(cacheLock);
    std::erase_if(cache, [&folder](const CachedFolder& cached) { return cached.folder == folder; });
    if (cache.size() == kFoldersKept) cache.erase(cache.begin());
    cache.push_back(CachedFolder{folder, stamp, listing});
    return ListedFolder{listing, true};
#endif
}

std::vector<FolderEntry> readFolderEntries(const fs::path& folder) {
    std::vector<FolderEntry> entries;
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr) return entries;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // The kinds the directory gives with its names, so that no entry is looked at on
        // its own (but where the file system gives none): a link, a regular file, or neither.
        fs::file_type type = fs::file_type::unknown;
#ifdef DT_UNKNOWN
        if (entry->d_type == DT_LNK) {
            type = fs::file_type::symlink;
        } else if (entry->d_type == DT_REG) {
            type = fs::file_type::regular;
        } else if (entry->d_type == DT_UNKNOWN)
#endif
        {
            struct stat status {};
            if (::lstat((folder / name).c_str(), &status) == 0) type = kindOf(status.st_mode);
        }
        entries.push_back(FolderEntry{std::string(name), type});
    }
    ::closedir(listing);
    return entries;
}

std::string caseVariantEntry(const fs::path& folder, std::string_view name) {
    const ListedFolder listed = listFolder(folder);
    const auto found = listed.listing->byUpperCase.find(upperCasedAscii(name));
    return found == listed.listing->byUpperCase.end() ? std::string() : found->second;
}

}  // namespace vsl
