#include "shared/folder_case_index.h"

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

std::shared_ptr<const FolderListing> readFolder(const fs::path& folder) {
    auto listing = std::make_shared<FolderListing>();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        // The kinds the directory gives with its names, so that no entry is looked at on
        // its own: a link, a regular file, or neither.
        std::error_code typeError;
        fs::file_type type = fs::file_type::unknown;
        if (it->is_symlink(typeError)) {
            type = fs::file_type::symlink;
            listing->hasLinks = true;
        } else if (!typeError && it->is_regular_file(typeError)) {
            type = fs::file_type::regular;
        }
        auto [place, added] = listing->byUpperCase.try_emplace(upperCasedAscii(entry), entry);
        if (!added && entry < place->second) place->second = entry;
        listing->entries.push_back(FolderEntry{std::move(entry), typeError ? fs::file_type::unknown : type});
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

std::string caseVariantEntry(const fs::path& folder, std::string_view name) {
    const ListedFolder listed = listFolder(folder);
    const auto found = listed.listing->byUpperCase.find(upperCasedAscii(name));
    return found == listed.listing->byUpperCase.end() ? std::string() : found->second;
}

}  // namespace vsl
