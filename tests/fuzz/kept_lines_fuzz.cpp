// Kept lines files as the chart reads them: a text either read whole or refused with a
// reason, never partly; what is read writes back to a text that reads again to as many
// lines, and no more lines than the writer may write.
#include <cstdlib>
#include <string_view>

#include "chart/loading/kept_lines_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vsl::chart::KeptLinesRead read = vsl::chart::parseKeptLines(text);
    if (!read.ok()) {
        if (!read.lines.empty()) std::abort();
        return 0;
    }
    if (read.lines.size() > vsl::chart::kMostKeptLines) std::abort();
    const vsl::chart::KeptLinesRead again = vsl::chart::parseKeptLines(vsl::chart::keptLinesText(read.lines));
    if (!again.ok() || again.lines.size() != read.lines.size()) std::abort();
    return 0;
}
