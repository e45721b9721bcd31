#include "shared/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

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

// A name no other writer in this folder uses at the same time. It starts with "." so
// that listings of the folder never show it.
std::string temporaryName(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    // Appended piece by piece: GCC 12 misreads the same join written with + (-Wrestrict).
    std::string name = ".";
    name += file.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(seed);
    name += '-';
    name += std::to_string(counter.fetch_add(1));
    return name;
}

}  // namespace

bool replaceFileAtomically(const std::filesystem::path& name, std::string_view bytes, std::string* error) {
    // A symbolic link stays a link: the file it points to is the one replaced.
    std::filesystem::path file = name;
    std::error_code linkError;
    if (std::filesystem::is_symlink(name, linkError)) {
        std::filesystem::path target = std::filesystem::weakly_canonical(name, linkError);
        if (!linkError) file = target;
    }
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();

    std::filesystem::path temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = folder / temporaryName(file);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    if (descriptor < 0) {
        setError(error, "Cannot write in", folder, errno);
        return false;
    }

    auto fail = [&](const std::string& what, int code) {
        if (descriptor >= 0) ::close(descriptor);
        ::unlink(temporary.c_str());
        setError(error, what, file, code);
        return false;
    };

    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (::fchmod(descriptor, old.st_mode & 07777) != 0) return fail("Cannot set the mode of", errno);
    }
    if (!writeAll(descriptor, bytes)) return fail("Cannot write", errno);
    if (::fsync(descriptor) != 0) return fail("Cannot flush", errno);
    int closed = ::close(descriptor);
    descriptor = -1;
    if (closed != 0) return fail("Cannot write", errno);

    if (beforeRenameHook()) beforeRenameHook()();

    if (replacementStore()) {
        std::string storeError;
        if (!replacementStore()(temporary, file, &storeError)) {
            ::unlink(temporary.c_str());
            if (error) *error = storeError;
            return false;
        }
    }

    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("Cannot replace", errno);

    // Make the rename itself durable; a failure here no longer endangers either version.
    int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return true;
}

void setReplacementStore(ReplacementStore store) { replacementStore() = std::move(store); }

void setBeforeRenameHookForTesting(std::function<void()> hook) { beforeRenameHook() = std::move(hook); }

}  // namespace vsl
