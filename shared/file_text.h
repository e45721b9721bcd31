// A whole file read into memory in one go, for the readers of text files (CSV prices)
// that take a file or nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vsl {

struct FileText {
    enum class Status {
        Read,
        NotFound,    // no such file
        Unreadable,  // a folder, no permission, an input/output error
        NotAFile,    // a named pipe, a device or a socket
        TooLarge,    // longer than the reader takes
    };
    Status status = Status::NotFound;
    std::string text;   // the bytes, when Read
    std::string error;  // why, when Unreadable
};

// The whole file, when it is a regular file of at most `largestBytes`. A pipe or a device
// is refused at once, without waiting on it.
FileText readFileText(const std::filesystem::path& file, std::size_t largestBytes);

// A regular file of at most `largestBytes` opened for reading, for a reader that takes it
// piece by piece: status Read with its descriptor (the caller closes it) and its size, or
// the status readFileText would give, without a descriptor.
struct OpenedTextFile {
    FileText::Status status = FileText::Status::NotFound;
    int descriptor = -1;
    std::uintmax_t bytes = 0;
    std::string error;  // why, when Unreadable
};
OpenedTextFile openTextFile(const std::filesystem::path& file, std::size_t largestBytes);

// "Cannot read FILE: WHY", the words of an Unreadable status.
std::string cannotReadText(const std::filesystem::path& file, std::string_view why);

}  // namespace vsl
