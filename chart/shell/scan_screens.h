// The folder scan from the setup screen: F4 asks for the condition on row 24, the scan
// runs with its progress line (Esc stops it and keeps what was found), and the matches are
// listed in the directory's style, one to be charted; at such a chart PgDn and PgUp flip
// through the matches only, and Esc comes back to the listing.
#pragma once

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// "Scan for? -" on row 24 with the last condition as the default. A condition that does
// not read is named on row 25 and asked for again; true when one reads (kept in
// state.scan), false for Esc, which leaves rows 24 and 25 blank.
bool askScanCondition(Machine& machine, VistrelState& state);

// The files the directory listing shows for the setup's path and extension, in its order,
// with the setup's chart mode; then the listing.
Screen scanFolder(Machine& machine, VistrelState& state);

// The matches on display page 2, eighteen a page: Up and Down move the highlight, PgDn and
// PgUp the page, Enter charts the highlighted ticker, Esc returns to the setup screen.
Screen scanListing(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
