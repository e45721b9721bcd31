// A study worked out over a longer stretch of bars than the chart shows (the file's
// history up to the chart's last bar), cut to the bars the chart shows, so that it draws
// from the chart's first bar with values warmed up over every bar before it.
#pragma once

#include "chart/studies/study_result.h"

namespace vsl::chart {

// The result of a study over bars 1..before + count, as over the chart of bars before + 1
// .. before + count: each line's days counted from the chart's first bar, the days before
// it dropped, a line that started before the chart starting at its first bar, and the
// scales that on-balance volume and momentum take from their own values worked out again
// over the days shown. A study none of whose days falls on the chart comes back as one
// computed on no day (as with too few days), of the same kind, for its drawing to skip. Point
// and figure columns and the support and resistance histogram are not days: they are
// given back as they are (the chart computes those on the days it shows).
StudyResult windowedResult(StudyResult result, int before, int count);

}  // namespace vsl::chart
