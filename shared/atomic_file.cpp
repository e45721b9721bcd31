#include "shared/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#if defined(__linux__)
#include <sys/random.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

#include "shared/folder_case_index.h"

namespace vsl {

namespace {

std::function<void()>& beforeRenameHook() {
    static std::function<void()> hook;
    return hook;
}

ReplacementStore& replacementStore() {
    static ReplacementStore store;
    return store;
}

void setError(std::string* error, const std::string& what, const std::filesystem::path& file, int code) {
    if (error) *error = what + " " + file.string() + ": " + std::strerror(code);
}

// Writes all of `bytes`, going on after short writes and interrupted calls.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// The digits and dashes a temporary name adds after its prefix, at most.
constexpr std::size_t kLongestTemporarySuffix = 3 * 10 + 2;

// The start of every temporary name of `file`: the file's own name after a ".", so that
// listings of the folder never show it, cut where a long name would take the whole name
// past `longest`, the folder's limit on the length of a name.
std::string temporaryPrefix(std::size_t longest, const std::filesystem::path& file) {
    std::string name = file.filename().string();
    const std::size_t room = longest - std::min(longest, 1 + kTemporaryMark.size() + kLongestTemporarySuffix);
    if (name.size() > room) name.resize(room);
    // Appended piece by piece: GCC 12 misreads the same join written with + (-Wrestrict).
    std::string prefix = ".";
    prefix += name;
    prefix += kTemporaryMark;
    return prefix;
}

// A number drawn once per process for its temporary names. From the system's random
// source: the standard library's device first asks the processor whether it has a
// random instruction (CPUID), which traps to the host in a virtual machine.
unsigned drawnSeed() {
    unsigned seed = 0;
#if defined(__linux__)
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed)) return seed;
#endif
    return std::random_device{}();
}

// A name no other writer in this folder uses at the same time: the prefix, then the
// writer's process number, a number drawn at its start and a count of its temporaries.
std::string temporaryName(const std::string& prefix) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = drawnSeed();
    std::string name = prefix;
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(seed);
    name += '-';
    name += std::to_string(counter.fetch_add(1));
    return name;
}

// The writer of a temporary name, when the name starts with one file's `prefix`.
std::optional<pid_t> temporaryWriter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    pid_t writer = 0;
    const auto [end, problem] = std::from_chars(name.data(), name.data() + name.size(), writer);
    if (problem != std::errc() || end == name.data() || end == name.data() + name.size() || *end != '-')
        return std::nullopt;
    return writer;
}

// What a process learns of a folder at its first save there: the longest name the folder
// takes, and the names that may be temporaries left by killed saves. A save killed between
// naming its temporary file and the rename leaves that file behind; the next save of the
// same file removes it, once its writer has gone. The folder is listed for such files once
// in a process and what that listing found is kept for the later saves of its files:
// listing a folder of thousands of pictures at every save made each picture of a batch
// cost more the more the folder held. A save killed later than that listing, by another
// process, is left to the next process's saves.
class SavedFolders {
public:
    // The start of `file`'s temporary names, once its killed saves' temporaries are gone.
    std::string temporaryPrefixOf(const std::filesystem::path& folder, const std::filesystem::path& file) {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto found = seen_.find(folder.native());
        Seen unkept;  // a folder that cannot be looked at (not there yet) is looked at again
        Seen& seen = found != seen_.end() ? found->second : (unkept = firstLook(folder));
        std::string prefix = temporaryPrefix(seen.longestName, file);
        std::erase_if(seen.candidates, [&](const std::string& name) { return removedIfStale(folder, name, prefix); });
        if (found == seen_.end() && seen.lookedAt) seen_.emplace(folder.native(), std::move(unkept));
        return prefix;
    }

private:
    struct Seen {
        bool lookedAt = false;
        std::size_t longestName = 255;
        std::vector<std::string> candidates;  // names that may be some file's temporaries
    };

    static Seen firstLook(const std::filesystem::path& folder) {
        Seen seen;
        const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
        seen.lookedAt = limit > 0;
        if (seen.lookedAt) seen.longestName = static_cast<std::size_t>(limit);
        for (FolderEntry& entry : readFolderEntries(folder))
            if (entry.name.starts_with('.') && entry.name.find(kTemporaryMark) != std::string::npos)
                seen.candidates.push_back(std::move(entry.name));
        return seen;
    }

    // Removes `name` when it is a temporary of the file of `prefix` whose writer has gone;
    // true when it needs no further look (removed, or this process's own), false when it is
    // another file's or its writer still runs (looked at again at the next save).
    static bool removedIfStale(const std::filesystem::path& folder, const std::string& name, std::string_view prefix) {
        const std::optional<pid_t> writer = temporaryWriter(name, prefix);
        if (!writer) return false;
        if (*writer == ::getpid()) return true;
        if (::kill(*writer, 0) == 0 || errno != ESRCH) return false;  // still running, or not ours to judge
        std::error_code ignored;
        std::filesystem::remove(folder / name, ignored);
        return true;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, Seen> seen_;
};

std::string temporaryPrefixOf(const std::filesystem::path& folder, const std::filesystem::path& file) {
    static SavedFolders folders;
    return folders.temporaryPrefixOf(folder, file);
}

// Gives an unnamed temporary file a hidden name in its folder. Through /proc when the
// process may not link a descriptor directly.
bool nameUnnamedFile(int descriptor, const std::filesystem::path& temporary) {
#ifdef AT_EMPTY_PATH
    if (::linkat(descriptor, "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) == 0) return true;
#endif
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

struct Temporary {
    int descriptor = -1;
    bool unnamed = false;        // O_TMPFILE: it has no name until it is complete
    std::filesystem::path path;  // its name, once it has one
};

// A new temporary file in the folder: unnamed where the file system has such files, so
// that a process killed while writing leaves nothing; otherwise a hidden name.
Temporary openTemporary(const std::filesystem::path& folder, const std::string& prefix, bool unnamedWanted) {
    Temporary temporary;
#ifdef O_TMPFILE
    if (unnamedWanted) {
        temporary.descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (temporary.descriptor >= 0) {
            temporary.unnamed = true;
            return temporary;
        }
    }
#else
    (void)unnamedWanted;
#endif
    for (int attempt = 0; attempt < 100 && temporary.descriptor < 0; ++attempt) {
        temporary.path = folder / temporaryName(prefix);
        temporary.descriptor = ::open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (temporary.descriptor < 0 && errno != EEXIST) break;
    }
    return temporary;
}

enum class Attempt { Done, Failed, NoUnnamedName };

// A file's new contents written beside it, waiting to be renamed over it.
struct Prepared {
    std::filesystem::path file;  // the file replaced (a link's target, for data)
    std::filesystem::path folder;
    std::string prefix;  // of its temporary names
    std::filesystem::path temporary;
    FileUse use = FileUse::Data;
    bool replacesRegularFile = false;  // a regular file was at the name when the temporary was made
};

// Writes the new contents (flushed, for data) under a hidden name beside the file;
// nothing is replaced yet.
Attempt writeTemporary(Prepared& prepared, std::string_view bytes, bool unnamedWanted, std::string* error) {
    const std::filesystem::path& folder = prepared.folder;
    const std::filesystem::path& file = prepared.file;
    Temporary temporary = openTemporary(folder, prepared.prefix, unnamedWanted);
    if (temporary.descriptor < 0) {
        setError(error, "Cannot write in", folder, errno);
        return Attempt::Failed;
    }
    auto fail = [&](const std::string& what, int code) {
        if (temporary.descriptor >= 0) ::close(temporary.descriptor);
        if (!temporary.path.empty()) ::unlink(temporary.path.c_str());
        setError(error, what, file, code);
        return Attempt::Failed;
    };

    struct stat old {};
    prepared.replacesRegularFile = ::lstat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (prepared.replacesRegularFile && ::fchmod(temporary.descriptor, old.st_mode & 07777) != 0)
        return fail("Cannot set the mode of", errno);
    if (!writeAll(temporary.descriptor, bytes)) return fail("Cannot write", errno);
    if (prepared.use == FileUse::Data && ::fsync(temporary.descriptor) != 0) return fail("Cannot flush", errno);

    if (prepared.use == FileUse::Data && beforeRenameHook()) beforeRenameHook()();

    if (temporary.unnamed) {
        temporary.path = folder / temporaryName(prepared.prefix);
        if (!nameUnnamedFile(temporary.descriptor, temporary.path)) {
            ::close(temporary.descriptor);
            return Attempt::NoUnnamedName;
        }
    }
    const int closed = ::close(temporary.descriptor);
    temporary.descriptor = -1;
    if (closed != 0) return fail("Cannot write", errno);
    if (replacementStore()) {
        std::string storeError;
        if (!replacementStore()(temporary.path, file, &storeError)) {
            ::unlink(temporary.path.c_str());
            if (error) *error = storeError;
            return Attempt::Failed;
        }
    }
    prepared.temporary = temporary.path;
    return Attempt::Done;
}

std::optional<Prepared> prepare(const std::filesystem::path& name, std::string_view bytes, std::string* error,
                                FileUse use) {
    Prepared prepared;
    prepared.use = use;
    // A link to data stays a link: the file it points to is the one replaced.
    prepared.file = name;
    std::error_code linkError;
    if (use == FileUse::Data && std::filesystem::is_symlink(name, linkError)) {
        std::filesystem::path target = std::filesystem::weakly_canonical(name, linkError);
        if (!linkError) prepared.file = target;
    }
    prepared.folder = prepared.file.parent_path().empty() ? std::filesystem::path(".") : prepared.file.parent_path();
    prepared.prefix = temporaryPrefixOf(prepared.folder, prepared.file);

    Attempt attempt = writeTemporary(prepared, bytes, true, error);
    // An unnamed file that cannot be given a name (no /proc, no right to link it): the
    // bytes go again into a named one.
    if (attempt == Attempt::NoUnnamedName) attempt = writeTemporary(prepared, bytes, false, error);
    if (attempt != Attempt::Done) return std::nullopt;
    return prepared;
}

// When the output's name is a file already, swaps the names of the temporary file and
// that file and removes the old one, now under the temporary name; false, nothing done,
// otherwise. The name holds the old contents or the new ones at every moment, as with a
// rename, but ext4 starts writing a file's data to the disk when a rename replaces
// another file (its guard for programs that never flush), which costs more than making
// a picture; an exchange of names it leaves to the usual writeback. Whether the name is a
// regular file was seen when the temporary was made, moments before: a file gone since
// fails the exchange, and the rename puts the new one in place all the same.
bool exchangedIntoPlace(const Prepared& prepared) {
#ifdef RENAME_EXCHANGE
    if (!prepared.replacesRegularFile) return false;
    if (::renameat2(AT_FDCWD, prepared.temporary.c_str(), AT_FDCWD, prepared.file.c_str(), RENAME_EXCHANGE) != 0)
        return false;
    ::unlink(prepared.temporary.c_str());
    return true;
#else
    (void)prepared;
    return false;
#endif
}

bool commit(const Prepared& prepared, std::string* error) {
    if (prepared.use == FileUse::Output) {
        if (exchangedIntoPlace(prepared)) return true;
        if (::rename(prepared.temporary.c_str(), prepared.file.c_str()) == 0) return true;
        setError(error, "Cannot replace", prepared.file, errno);
        ::unlink(prepared.temporary.c_str());
        return false;
    }
    if (::rename(prepared.temporary.c_str(), prepared.file.c_str()) != 0) {
        setError(error, "Cannot replace", prepared.file, errno);
        ::unlink(prepared.temporary.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here no longer endangers either version.
    int folderDescriptor = ::open(prepared.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return true;
}

}  // namespace

bool replaceFileAtomically(const std::filesystem::path& name, std::string_view bytes, std::string* error, FileUse use) {
    const std::optional<Prepared> prepared = prepare(name, bytes, error, use);
    return prepared && commit(*prepared, error);
}

bool replaceFilesTogether(std::span<const FileBytes> files, std::string* error) {
    std::vector<Prepared> prepared;
    for (const FileBytes& one : files) {
        std::optional<Prepared> next = prepare(one.file, one.bytes, error, FileUse::Data);
        if (!next) {
            for (const Prepared& done : prepared) ::unlink(done.temporary.c_str());
            return false;
        }
        prepared.push_back(std::move(*next));
    }
    bool replaced = true;
    for (const Prepared& one : prepared) replaced = commit(one, replaced ? error : nullptr) && replaced;
    return replaced;
}

void setReplacementStore(ReplacementStore store) { replacementStore() = std::move(store); }

void setBeforeRenameHookForTesting(std::function<void()> hook) { beforeRenameHook() = std::move(hook); }

}  // namespace vsl
