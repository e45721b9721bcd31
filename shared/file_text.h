// A whole file read into memory in one go, for the readers of text files (CSV prices)
// that take a file or nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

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

}  // namespace vsl
