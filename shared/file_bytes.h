// Reading a file's bytes whole, through stdio: the programs use no C++ file streams,
// whose locale set-up would otherwise be part of every start.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vsl {

// At most `limit` bytes from the start of `file` (all of it when shorter); nothing when
// it cannot be opened or a read fails. Pass one byte more than the largest file that
// makes sense to tell a file that is too long from one that just fits.
std::optional<std::string> readFileBytes(const std::filesystem::path& file, std::size_t limit);

}  // namespace vsl
