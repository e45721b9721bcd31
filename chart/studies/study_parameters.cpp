/*
 * Turns a typed answer into a usable parameter in a fixed order: read, default, round, then check
 * against the row's bounds. The overload taking a study id only looks up the table row.
 */
#include "chart/studies/study_parameters.h"

#include <cmath>

#include "shared/number_text.h"

namespace vsl::chart {

namespace {

bool withinLimit(CountLimit limit, double value, int dayCount) {
    switch (limit) {
        case CountLimit::None: return true;
        case CountLimit::DayCount: return value <= dayCount;
        // With 30 days loaded, 14 passes (14 <= 14) and 15 fails (15 <= 13).
        case CountLimit::HalfDaysLessTwo: return value <= dayCount - value - 2;
    }
    return false;
}

std::optional<float> outOfRange(const StudyParameter& parameter) {
    switch (parameter.outOfRange) {
        case OutOfRange::Refused: return std::nullopt;
        case OutOfRange::WhenEmpty: return parameter.whenEmpty;
    }
    return std::nullopt;
}

}  // namespace

std::optional<float> readStudyParameter(const StudyParameter& parameter, std::string_view typed, int dayCount) {
    double value = readSingle(typed);
    // This runs before rounding, so a typed 0.4 under Nearest becomes 0 and fails a lowest of 1
    // instead of taking the default.
    if (value == 0) value = parameter.whenEmpty;
    switch (parameter.rounding) {
        case CountRounding::Nearest: value = roundHalfEven(value); break;
        case CountRounding::WholeOnly:
            if (value != std::floor(value)) return outOfRange(parameter);
            break;
        case CountRounding::AsTyped: break;
    }
    if (value < parameter.lowest || !withinLimit(parameter.limit, value, dayCount)) return outOfRange(parameter);
    return static_cast<float>(value);
}

std::optional<float> readStudyParameter(StudyId id, std::size_t index, std::string_view typed, int dayCount) {
    return readStudyParameter(studyEntry(id).parameters[index], typed, dayCount);
}

}  // namespace vsl::chart
