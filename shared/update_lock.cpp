/*
 * Holds an exclusive flock on a file's folder for as long as a move-only object lives. take opens
 * the folder, then tries the lock without blocking and sleeps between tries until it succeeds or
 * the patience runs out. The open descriptor is the whole state: -1 means none, a move hands it
 * on, and closing it ends the lock.
 */
#include "shared/update_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace vsl {

namespace {

// How often a held lock is tried again while waiting for it.
constexpr std::chrono::milliseconds kRetryEvery{20};

// A file system (or a platform) that keeps no locks answers with one of these.
bool locksUnsupported(int code) { return code == ENOSYS || code == EOPNOTSUPP || code == ENOLCK || code == EINVAL; }

}  // namespace

// The source is left at -1, so its destructor closes nothing and the lock has one owner.
UpdateLock::UpdateLock(UpdateLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

UpdateLock& UpdateLock::operator=(UpdateLock&& other) noexcept {
    if (this != &other) {
        // A lock already held here is let go before the other one is taken over.
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

UpdateLock::~UpdateLock() {
    if (descriptor_ >= 0) ::close(descriptor_);  // closing the last descriptor releases the lock
}

std::optional<UpdateLock> UpdateLock::take(const std::filesystem::path& file, std::string* error,
                                           std::chrono::milliseconds patience) {
    // A bare name such as "T.VSL" has an empty parent path, which open would refuse, so "." stands
    // in.
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        if (error) *error = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // From here the object owns the descriptor, so the failing return below closes it too.
    UpdateLock lock(descriptor);
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return lock;
        const int code = errno;
        if (code == EINTR) continue;
        if (locksUnsupported(code)) return lock;
        // The deadline is looked at only after a failed try, so even a patience of zero gets one
        // attempt.
        if (code != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUpAt) {
            if (error)
                *error = code == EWOULDBLOCK ? "another program is writing in " + folder.string()
                                             : "cannot lock " + folder.string() + ": " + std::strerror(code);
            return std::nullopt;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
}

}  // namespace vsl
