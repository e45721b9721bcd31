// A study's caption as its table row's template makes it (study_outputs.h says what each
// placeholder stands for) from the values chosen and the series computed.
#pragma once

#include <span>
#include <string>

#include "chart/studies/study_inputs.h"
#include "chart/studies/study_table.h"

namespace vsl::chart {

std::string captionText(const StudyEntry& entry, const StudyParameters& parameters,
                        std::span<const OutputSeries> series);

// A caption's value: the number text of INT(value) for the panes of a fixed range; for
// the scaled panes nine characters, a blank or the sign first, then the value as
// readable_number.h writes it (" 407.25", "-59.9443M"); a value the last day does not
// have reads " 0", as the data cursor shows it.
inline constexpr int kCaptionValueWidth = 9;
std::string wholeValueText(float value);
std::string shortValueText(float value);

}  // namespace vsl::chart
