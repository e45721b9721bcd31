#include "chart/studies/scan_terms.h"

#include <optional>

#include "chart/studies/study_outputs.h"
#include "chart/studies/study_parameters.h"

namespace vsl::chart {

namespace {

// The row's parameter values for these days, as its prompts would read the typed numbers;
// nothing when one is outside the row's limits.
std::optional<std::vector<float>> parameterValues(const ScanStudyTerm& term, int dayCount) {
    const StudyEntry& row = studyEntry(term.study);
    std::vector<float> values;
    for (int k = 0; k < row.parameterCount; ++k) {
        const auto index = static_cast<std::size_t>(k);
        const std::string_view typed = index < term.parameters.size() ? std::string_view(term.parameters[index]) : "";
        const std::optional<float> value = readStudyParameter(row.parameters[index], typed, dayCount);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

}  // namespace

const ScanStudyName* findScanStudyName(std::string_view name) {
    for (const ScanStudyName& entry : kScanStudyNames)
        if (entry.name == name) return &entry;
    return nullptr;
}

std::vector<float> scanTermValues(const ScanStudyTerm& term, std::span<const PriceRecord> days,
                                  const StudyContext& context) {
    std::vector<float> values(days.size() + 1, kNoValue);
    const std::optional<std::vector<float>> parameters = parameterValues(term, static_cast<int>(days.size()));
    if (!parameters || days.empty()) return values;
    const StudyEntry& row = studyEntry(term.study);
    const StudyResult result = computeStudy(row, days, StudyParameters::of(*parameters), context);
    const std::vector<OutputSeries> series = outputSeries(result);
    const int index = term.series == kStoredSeries ? row.drawing.stored : term.series;
    if (index < 0 || static_cast<std::size_t>(index) >= series.size()) return values;
    // A day has a value as the data cursor reads one: from the series' first stored day,
    // where it is a number.
    const OutputSeries& line = series[static_cast<std::size_t>(index)];
    const std::size_t last = std::min(line.values.size(), values.size());
    for (std::size_t day = static_cast<std::size_t>(std::max(line.firstStoredDay, 1)); day < last; ++day)
        values[day] = line.values[day];
    return values;
}

}  // namespace vsl::chart
