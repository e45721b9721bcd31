// What the week grid shows: the key line, the message and working-dates panels, the
// column titles, the seven days of a page and the highlighted cell.
#pragma once

#include <string>
#include <vector>

#include "entry/lodemar_state.h"
#include "shared/services/machine.h"

namespace vsl::entry {

// Row 4 while the grid is open: the jump key, then the split, shrink and no-save keys.
void drawGridKeysLine(Machine& machine, const LodemarState& state);
// A refusal on row 4 in colour 4 on colour 1 for three seconds; then the key line again.
void showKeyLineRefusal(Machine& machine, const LodemarState& state, std::string_view text);
// Before a save: the present days holding values that are not numbers are named in a
// question on row 4. True when there are none or the user answers Y (they are then set to
// 0); false when the save is to wait.
bool invalidValuesMayBeZero(Machine& machine, LodemarState& state);
// A CSV file is written back only in the standard layout: asked in the panel, true for Y.
// The panel shows the margins again after the answer.
bool standardCsvLayoutAccepted(Machine& machine, LodemarState& state);
// The message panel (rows 18-22 from column 23): the working margin text.
void showMarginPanel(Machine& machine, const LodemarState& state);
// Up to five lines on the message panel, each padded to its 38 columns.
void showPanelLines(Machine& machine, const LodemarState& state, const std::vector<std::string>& lines);
// The message panel saying a save failed, why, and that the old file stands.
void showSaveFailure(Machine& machine, const LodemarState& state, const std::string& error);
// Rows 18-24 of the right panel blanked in normal colours.
void blankRightPanel(Machine& machine, const LodemarState& state);
// The right panel with the working range S .. E.
void showWorkingDates(Machine& machine, const LodemarState& state);
// Rows 8 and 9: the column titles and their underlines.
void showColumnTitles(Machine& machine, const LodemarState& state);
// Rows 10-16: the days of the page, each with its date and six values.
void drawPage(Machine& machine, const LodemarState& state);
// The highlighted cell shows fields(col), at most 10 characters of it; the cursor is
// left at the cell's start, shown.
void highlightCell(Machine& machine, const LodemarState& state);
void plainCell(Machine& machine, const LodemarState& state);
// A new page: row 1, column 1, the page drawn, the fields loaded, the cell highlighted.
void showNewPage(Machine& machine, LodemarState& state);

}  // namespace vsl::entry
