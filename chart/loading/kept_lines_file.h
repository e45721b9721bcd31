// Kept lines: the lines drawn on a chart, written beside the ticker's price file as
// TICKER.LIN and drawn again on every later chart of that ticker. Each line is kept by the
// dates and prices of its two points, not by pixels, so it lands on the same days and
// prices whatever the range, the bar period or the price scale of the chart.
//
// The file is text, one line per drawn line, ended by CR LF (LF alone is read too):
//
//   vistrel lines 1
//   line    01/08/1990 23.5 03/14/1990+0.5 27.25 4
//   fib     01/08/1990 23.5 03/14/1990 27.25 14
//   sectors 01/08/1990 20 03/14/1990 30 4 2
//
// The first line names the format and its version. Each record is a kind, two points
// (date "mm/dd/yyyy" with an optional "+fraction" of a day, then a price) and the colour
// (1-15); "sectors" puts its band count (2-9) before the colour. A "line" is drawn from
// point to point; "fib" and "sectors" span the price pane at the levels their two prices
// give, as the line tools draw them. Blank lines and lines starting with "#" are skipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/core/kept_line.h"

namespace vsl::chart {

inline constexpr std::string_view kKeptLinesExtension = ".LIN";
// Far more than anyone draws; a bigger file is not one of ours. The writer keeps to it
// too, so a file written is always one the reader takes back.
inline constexpr std::size_t kMostKeptLines = 10000;
inline constexpr std::uintmax_t kLargestKeptLinesFile = 1u << 20;

// The file's text for these lines, header first.
std::string keptLinesText(std::span<const KeptLine> lines);

struct KeptLinesRead {
    std::vector<KeptLine> lines;
    std::string problem;  // why the text is not a kept lines file; empty when it is
    bool ok() const { return problem.empty(); }
};

// Reads the whole text: either every line, or nothing and the first problem met
// ("line 3: bad date"). Never partly.
KeptLinesRead parseKeptLines(std::string_view text);

struct KeptLinesFile {
    bool found = false;  // a file of that name exists
    KeptLinesRead read;  // its lines, or why it was skipped (when found)
};

// Reads the file at a host path. A missing file is not found and not a problem.
KeptLinesFile readKeptLinesFile(const std::filesystem::path& hostFile);

// Replaces the file by these lines atomically; false with `error` when it cannot be
// written (the old file is then untouched).
bool writeKeptLinesFile(const std::filesystem::path& hostFile, std::span<const KeptLine> lines, std::string* error);

enum class KeptLinesAdded {
    Written,  // the file now holds `lines`
    Foreign,  // the file there is not a kept lines file (`problem` says why): left as it is
    TooMany,  // the lines would be more than kMostKeptLines, which no chart would read back
    Failed,   // the file could not be written (`problem` says why): left as it was
};

struct KeptLinesAddition {
    KeptLinesAdded outcome = KeptLinesAdded::Failed;
    std::vector<KeptLine> lines;  // what the file holds now, when written
    std::string problem;
};

// Adds `drawn` to the lines the file holds at this moment, read again under the folder's
// update lock, leaving out any the file has already: two charts of one ticker (two
// windows) each add what was drawn on them and neither loses the other's lines. A file
// removed meanwhile (K on the other chart) is made again with `drawn` alone. Nothing is
// written unless the outcome is Written.
KeptLinesAddition addKeptLines(const std::filesystem::path& hostFile, std::span<const KeptLine> drawn);

}  // namespace vsl::chart
