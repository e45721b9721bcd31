// Keeping a chart's lines with its ticker: "W" in the line tools writes every line on the
// chart to TICKER.LIN beside the price file, "K" removes that file after asking, and every
// chart of the ticker reads it and draws its lines into the chart picture.
#pragma once

#include <filesystem>
#include <optional>

#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

// TICKER.LIN in the data folder; nothing when the lines cannot be kept beside the price
// file (a ticker that is not a plain name, or price files that are themselves .LIN files).
std::optional<std::filesystem::path> keptLinesFileOf(const Machine& machine, const VistrelState& state);

// Reads the ticker's kept lines into the state before its chart is built; a file that is
// not a kept lines file is left alone and named in the chart notice.
void loadKeptLines(const Machine& machine, VistrelState& state);

// "W": the kept lines and those drawn since the chart picture was taken, all written to
// the file and drawn into the picture, so a redraw keeps them. A file that could not be
// read as kept lines is never written over. The outcome is said on row 2.
void keepDrawnLines(Machine& machine, VistrelState& state);

enum class KillOutcome {
    Kept,      // no file, or it could not be removed: said on row 2
    Declined,  // any answer but "Y": row 2 is the caller's again
    Removed,   // the caller redraws the chart from its picture, now without the lines
};

// "K": "Remove the kept lines of TICKER? (y/N)" on row 2; "Y" removes the file and takes the
// kept lines out of the chart picture.
KillOutcome killKeptLines(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
