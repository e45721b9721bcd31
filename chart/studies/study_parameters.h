// The one reader of a study's typed parameters: what an answer on the prompt row gives,
// as the parameter's row of the study table says.
#pragma once

#include <optional>
#include <string_view>

#include "chart/studies/study_table.h"

namespace vsl::chart {

// The answer read as a number; one that reads 0 (nothing typed, or no number) takes the
// row's whenEmpty. The count is rounded as the row says (WholeOnly refuses a fraction),
// then held to the row's lowest and, from the days loaded (dayCount), its limit. Outside
// them: nothing, or whenEmpty where the row says so.
std::optional<float> readStudyParameter(const StudyParameter& parameter, std::string_view typed, int dayCount);

// The same for parameter `index` of a study.
std::optional<float> readStudyParameter(StudyId id, std::size_t index, std::string_view typed, int dayCount);

}  // namespace vsl::chart
