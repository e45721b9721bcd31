/*
 * Reads a regular file into memory, or opens one for a caller that reads it itself, and turns
 * failures to open or read into a status. readFileText goes through openTextFile, so both refuse
 * the same things; it then reads to the end and closes the descriptor on each way out. The size is
 * checked from the metadata and again while reading, since the file can grow in between.
 */
#include "shared/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vsl {

namespace {

FileText unreadable(const std::filesystem::path& file, std::string_view why) {
    FileText result;
    result.status = FileText::Status::Unreadable;
    result.error = cannotReadText(file, why);
    return result;
}

}  // namespace

std::string cannotReadText(const std::filesystem::path& file, std::string_view why) {
    return "Cannot read " + file.string() + ": " + std::string(why);
}

OpenedTextFile openTextFile(const std::filesystem::path& file, std::size_t largestBytes) {
    OpenedTextFile opened;
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        // Nothing is there in either case: ENOTDIR means a part of the path above the last is not
        // a folder. The default status, NotFound, stands.
        if (errno == ENOENT || errno == ENOTDIR) return opened;
        opened.status = FileText::Status::Unreadable;
        opened.error = cannotReadText(file, std::strerror(errno));
        return opened;
    }
    struct stat info {};
    // The kind is asked of the open descriptor, not of the path, so what is checked is what will
    // be read.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(descriptor);
        opened.status = folder ? FileText::Status::Unreadable : FileText::Status::NotAFile;
        if (folder) opened.error = cannotReadText(file, "a folder");
        return opened;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > largestBytes) {
        ::close(descriptor);
        opened.status = FileText::Status::TooLarge;
        return opened;
    }
    opened.status = FileText::Status::Read;
    opened.descriptor = descriptor;
    opened.bytes = static_cast<std::uintmax_t>(info.st_size);
    return opened;
}

FileText readFileText(const std::filesystem::path& file, std::size_t largestBytes) {
    OpenedTextFile opened = openTextFile(file, largestBytes);
    FileText result;
    result.status = opened.status;
    result.error = std::move(opened.error);
    if (opened.status != FileText::Status::Read) return result;
    const int descriptor = opened.descriptor;
    // Sized from the file (one byte over, to see a file that grew since), then read to its
    // end or to one byte past the largest size.
    result.text.resize(static_cast<std::size_t>(opened.bytes) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got > largestBytes) {
            ::close(descriptor);
            result.text.clear();
            result.status = FileText::Status::TooLarge;
            return result;
        }
        // Here got is at most largestBytes, so this always grows the buffer, and read is never
        // asked for 0 bytes, which would look like the end. With a limit of 10, a 4-byte file that
        // keeps growing gets 5, then 10, then 11 bytes.
        if (got == result.text.size()) result.text.resize(std::min(result.text.size() * 2, largestBytes + 1));
        const ssize_t count = ::read(descriptor, result.text.data() + got, result.text.size() - got);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            // Taken before close, which may set errno itself.
            const std::string why = std::strerror(errno);
            ::close(descriptor);
            return unreadable(file, why);
        }
        if (count == 0) break;
        got += static_cast<std::size_t>(count);
    }
    ::close(descriptor);
    result.text.resize(got);
    return result;
}

}  // namespace vsl
