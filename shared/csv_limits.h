// The sizes the CSV reader takes: one place for every reader of CSV text and for the
// browser page, which refuses a larger upload before reading any of it.
#pragma once

#include <cstddef>

namespace vsl {

// The longest CSV file the programs read: 256 MiB, far beyond any daily history, which a
// day number limits to 65,536 days. The reader streams it, so this bounds the time a read
// takes, not the memory.
inline constexpr std::size_t kLargestCsvBytes = std::size_t{256} << 20;

// The longest line, without its line end: 64 KiB, far beyond any row of prices. A longer
// line refuses the file, naming it, so that memory never grows with a line.
inline constexpr std::size_t kLongestCsvLine = std::size_t{64} << 10;

}  // namespace vsl
