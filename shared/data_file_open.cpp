/*
 * Opens a record file only after ruling out what could block or mislead its reader. openDataFile
 * opens first and then tests the descriptor itself, so what is checked is the very file handed
 * over. The tests go from kind to length and then to the first bytes, which startsAsText judges.
 * Only the Opened result carries a descriptor; every other path after a successful open closes it.
 */
#include "shared/data_file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vsl {

namespace {

// Enough of a file to hold a CSV heading and a first row, or several records.
constexpr std::size_t kTextProbeBytes = 4096;

bool startsAsTextAt(int descriptor) {
    char bytes[kTextProbeBytes];
    ssize_t got = 0;
    // pread leaves the file position at 0, so the caller still reads from the first record after
    // this look.
    do got = ::pread(descriptor, bytes, sizeof bytes, 0);
    while (got < 0 && errno == EINTR);
    return got > 0 && startsAsText(std::string_view(bytes, static_cast<std::size_t>(got)));
}

}  // namespace

bool startsAsText(std::string_view firstBytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (firstBytes.starts_with(kByteOrderMark)) firstBytes.remove_prefix(kByteOrderMark.size());
    bool lineEnd = false;
    for (const char c : firstBytes) {
        if (c == '\n' || c == '\r') {
            lineEnd = true;
            continue;
        }
        // Bytes above 127 are refused whether char is signed (below ' ') or unsigned (above '~').
        if (c != '\t' && (c < ' ' || c > '~')) return false;
    }
    return lineEnd;
}

OpenedDataFile openDataFile(const std::filesystem::path& hostFile, std::size_t recordSize) {
    OpenedDataFile result;
    // Without O_NONBLOCK, opening a named pipe waits until something writes to it.
    const int descriptor = ::open(hostFile.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = PriceFileStatus::Unreadable;
        result.error = "Cannot open " + hostFile.string() + ": " + std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        result.status = PriceFileStatus::Unreadable;
        result.error = "Cannot read " + hostFile.string() + ": " + std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        result.status = PriceFileStatus::Unreadable;
        result.error = hostFile.string() + " is a folder";
    } else if (!S_ISREG(info.st_mode)) {
        result.status = PriceFileStatus::NotAFile;
        result.error = hostFile.string() + " is not a file";
    } else if (info.st_size == 0) {
        result.status = PriceFileStatus::NotFound;
    } else if (static_cast<std::int64_t>(info.st_size) / static_cast<std::int64_t>(recordSize) > kLargestRecordCount) {
        // The division drops a partial last record: with 32-byte records, 8,388,639 bytes still
        // count as 262,144 and pass, one byte more is refused. recordSize must not be 0.
        result.status = PriceFileStatus::TooLarge;
        result.error = hostFile.string() + " is too large for a price file";
    } else if (startsAsTextAt(descriptor)) {
        result.status = PriceFileStatus::NotAFile;
        result.error = hostFile.string() + " is text, not price records";
    } else {
        result.status = PriceFileStatus::Opened;
        result.descriptor = descriptor;
        result.lengthBytes = static_cast<std::int64_t>(info.st_size);
        return result;
    }
    ::close(descriptor);
    return result;
}

}  // namespace vsl
