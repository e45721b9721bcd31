// A lock that keeps the read-change-write of a file by one program from interleaving with
// another's, such as two charts of one ticker in two windows, each adding its lines to
// the ticker's kept lines file. Every writer that re-reads a shared file before it
// replaces it takes the lock of the file's folder first; the replacement itself stays
// atomic (atomic_file.h), so a reader needs no lock.
//
// The lock belongs to the folder, not to the file, because the atomic replacement puts a
// new file in the old one's place and a lock held on the old one would guard nothing. It
// is released when the lock object goes, and by the system when the process ends, so a
// killed program never leaves a folder locked.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace vsl {

class UpdateLock {
public:
    UpdateLock(UpdateLock&& other) noexcept;
    UpdateLock& operator=(UpdateLock&& other) noexcept;
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;
    ~UpdateLock();

    // The lock for updating `file`, taken once another program holding it lets it go.
    // Nothing, with `error` set ("another program is writing in FOLDER"), when it is still
    // held after `patience`, or when the folder cannot be opened. On a file system that
    // has no locks the lock is granted at once, guarding nothing, as there is no other way.
    static std::optional<UpdateLock> take(const std::filesystem::path& file, std::string* error,
                                          std::chrono::milliseconds patience = std::chrono::seconds(3));

private:
    explicit UpdateLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

}  // namespace vsl
