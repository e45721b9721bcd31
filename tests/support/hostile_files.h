// Files a reader must refuse without reading them: a named pipe nobody writes to (an
// ordinary open of it waits for good) and a sparse file of any size (no disk space taken).
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace vsl::testing {

inline void makeNamedPipe(const std::filesystem::path& file) {
    if (::mkfifo(file.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed for " + file.string());
}

inline std::filesystem::path makeSparseFile(const std::filesystem::path& file, std::uintmax_t bytes) {
    writeFile(file, "");
    std::filesystem::resize_file(file, bytes);
    return file;
}

}  // namespace vsl::testing
