// Drawing a study's line over the days and handing its values to the data cursor.
#pragma once

#include <span>

#include "chart/core/vistrel_state.h"
#include "chart/studies/study_inputs.h"
#include "chart/studies/study_series.h"
#include "chart/studies/study_table.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Days 1..dayCount of the loaded series, element k = day k + 1, as the computations take
// them.
std::span<const PriceRecord> loadedDays(const VistrelState& state);

// The most days a study's count may ask for: the chart's days, or when studies use the
// whole history (and the file can be read whole) every bar up to the chart's last.
int studyDayLimit(const Machine& machine, VistrelState& state);

// What the studies take from the chart on the screen: the length of its bars and its
// price range (no second series).
StudyContext studyContextOf(const VistrelState& state);

// In the current frame, one segment per day from firstDay + 1 on, joining the day
// before to the day (x = (day + displacement) x barSpacing), in `colour`.
void drawStudyLine(Machine& machine, const VistrelState& state, const StudyLine& line, int colour,
                   float displacement = 0);

// The line's values from firstStoredDay on into the study values.
void storeStudyLine(VistrelState& state, const StudyLine& line);

// A study of the row with no values chosen yet, in First Tech Color, in the pane its row
// draws in (for a pane study, the pane the next one goes into).
DrawnStudy drawnStudyOf(const VistrelState& state, StudyId id);

}  // namespace vsl::chart
