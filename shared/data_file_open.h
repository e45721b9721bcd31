// Opening a file that records are read from (price files and the foreign daily and
// futures files) without ever waiting on it: a named pipe or a device would block an
// ordinary open for good, and a file far larger than any series would have the reader
// allocate or scan for minutes. Both are refused before a byte is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vsl {

enum class PriceFileStatus {
    Opened,
    NotFound,    // no such file, or an empty one
    Unreadable,  // a folder of that name, no permission, an input/output error
    NotAFile,    // a named pipe, a device or a socket, or text: never a price file
    TooLarge,    // more records than any file of distinct days could hold
};

// A file of distinct day numbers holds at most 65,536 records; four times that leaves
// room for the repeated days of a faulty file.
inline constexpr std::int64_t kLargestRecordCount = 4 * 65536;

struct OpenedDataFile {
    PriceFileStatus status = PriceFileStatus::NotFound;
    int descriptor = -1;           // open for reading when Opened; the caller closes it
    std::int64_t lengthBytes = 0;  // when Opened
    std::string error;             // why, when neither Opened nor NotFound
};

// Opens a regular file of records `recordSize` bytes long for reading. Nothing is created.
// A file whose first bytes are text (printable characters and line ends: a CSV file, a
// settings file, notes) is NotAFile, so no reader of records, and no repair that writes
// what it read back in order, ever takes it for records.
OpenedDataFile openDataFile(const std::filesystem::path& hostFile, std::size_t recordSize);

// Whether these first bytes of a file are text: printable ASCII, tabs and line ends only
// (after a UTF-8 byte order mark), with at least one line end. Records of prices hold
// binary numbers, whose bytes are never all of these over a line's length.
bool startsAsText(std::string_view firstBytes);

}  // namespace vsl
