/*
 * Reads a file through stdio into one growing string, and returns nothing rather than partial
 * bytes when a read fails.
 */
#include "shared/file_bytes.h"

#include <algorithm>
#include <cstdio>

namespace vsl {

std::optional<std::string> readFileBytes(const std::filesystem::path& file, std::size_t limit) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    std::string contents;
    // Grown as it fills, so a large limit costs nothing for a small file.
    constexpr std::size_t kFirstRead = 4096;
    while (contents.size() < limit) {
        const std::size_t at = contents.size();
        // After the first chunk the buffer doubles: a limit of 10000 gives reads of at most 4096,
        // 4096 and 1808 bytes.
        const std::size_t want = std::min(limit - at, std::max(kFirstRead, at));
        contents.resize(at + want);
        const std::size_t got = std::fread(contents.data() + at, 1, want, in);
        contents.resize(at + got);
        if (got < want) break;
    }
    // A short read means end of file or an error, and only the stream tells which, so it is asked
    // before closing.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    return contents;
}

}  // namespace vsl
