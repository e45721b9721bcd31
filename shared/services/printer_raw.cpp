#include "shared/services/printer_raw.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "shared/atomic_file.h"
#include "shared/services/display.h"
#include "shared/services/png_file.h"

namespace vsl {
namespace {

// Sends all of `bytes` to a descriptor, going on after short writes and interrupted calls.
bool sendAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::write(descriptor, bytes.data(), bytes.size());
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// A printer device or a pipe to one takes the bytes as they come; only a file is replaced.
bool sendToDevice(const std::filesystem::path& device, std::string_view bytes) {
    const int descriptor = ::open(device.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool sent = sendAll(descriptor, bytes);
    return ::close(descriptor) == 0 && sent;
}

// What the file holds so far: empty when there is none, or when a symbolic link stands
// at its name (the link is replaced, never read or written through); nothing when it is
// there and cannot be read.
std::optional<std::string> printedSoFar(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ELOOP) return std::string();
        return std::nullopt;
    }
    std::string contents;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(descriptor);
            return std::nullopt;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return contents;
}

}  // namespace

bool RawPrinter::write(std::string_view bytes) {
    struct stat target {};
    if (::lstat(file_.c_str(), &target) == 0 && (S_ISCHR(target.st_mode) || S_ISFIFO(target.st_mode)))
        return sendToDevice(file_, bytes);
    std::optional<std::string> contents = printedSoFar(file_);
    if (!contents) return false;
    contents->append(bytes);
    return replaceFileAtomically(file_, *contents, nullptr, FileUse::Output);
}

bool RawPrinter::dumpScreen(const Display& display) {
    std::error_code ec;
    std::filesystem::path target;
    for (;; ++nextDump_) {
        target = file_;
        target += "-dump-" + std::to_string(nextDump_) + ".png";
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) break;
    }
    if (!writePng(target, renderRgb(display), kScreenWidth, kScreenHeight, nullptr)) return false;
    ++nextDump_;
    return true;
}

}  // namespace vsl
