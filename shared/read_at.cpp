/*
 * Repeats pread until the buffer is full, the file ends or an error comes.
 */
#include "shared/read_at.h"

#include <unistd.h>

#include <cerrno>

namespace vsl {

ssize_t readAt(int descriptor, void* into, std::size_t size, std::uint64_t offset) {
    auto* bytes = static_cast<char*>(into);
    std::size_t got = 0;
    while (got < size) {
        // With 10 of 26 bytes got, the next call asks for 16 at offset + 10.
        const ssize_t count = ::pread(descriptor, bytes + got, size - got, static_cast<off_t>(offset + got));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return -1;
        if (count == 0) break;
        got += static_cast<std::size_t>(count);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace vsl
