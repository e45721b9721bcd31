#include "chart/studies/scan_terms.h"

#include <optional>
#include <variant>

#include "chart/studies/study_parameters.h"

namespace vsl::chart {

namespace {

// A line of a result as the data cursor reads it: values from firstDay on, where they
// are numbers.
struct OutputLine {
    std::span<const float> values;
    int firstDay = 1;
};

OutputLine storedLine(const StudyLine& line) {
    if (!line.computed()) return {};
    return {line.values, line.firstStoredDay};
}

template <typename Values>
OutputLine wholeLine(const Values& values) {
    return {std::span<const float>(values.data(), values.size()), 1};
}

OutputLine outputLine(const StudyResult& result, ScanOutput output) {
    const bool main = output == ScanOutput::Main;
    if (const auto* line = std::get_if<StudyLine>(&result)) return main ? storedLine(*line) : OutputLine{};
    if (const auto* study = std::get_if<OnBalanceVolume>(&result)) return main ? storedLine(study->line) : OutputLine{};
    if (const auto* study = std::get_if<Momentum>(&result)) return main ? storedLine(study->line) : OutputLine{};
    if (const auto* study = std::get_if<ParabolicStudy>(&result)) return main ? storedLine(study->line) : OutputLine{};
    if (const auto* line = std::get_if<DayValues>(&result)) return main ? wholeLine(*line) : OutputLine{};
    if (const auto* bands = std::get_if<BollingerBands>(&result)) {
        if (!bands->computed()) return {};
        if (output == ScanOutput::UpperBand) return {wholeLine(bands->upper).values, bands->firstDay};
        if (output == ScanOutput::LowerBand) return {wholeLine(bands->lower).values, bands->firstDay};
        return {};
    }
    if (const auto* study = std::get_if<DirectionalMovement>(&result)) {
        if (main) return wholeLine(study->averageIndex);
        if (output == ScanOutput::PlusIndicator) return wholeLine(study->plusIndicator);
        if (output == ScanOutput::MinusIndicator) return wholeLine(study->minusIndicator);
        return {};
    }
    if (const auto* study = std::get_if<Macd>(&result)) {
        if (main) return wholeLine(study->macd);
        if (output == ScanOutput::Signal) return wholeLine(study->signal);
        return {};
    }
    if (const auto* study = std::get_if<Envelope>(&result)) {
        if (main) return wholeLine(study->average);
        if (output == ScanOutput::UpperBand) return wholeLine(study->upper);
        if (output == ScanOutput::LowerBand) return wholeLine(study->lower);
        return {};
    }
    if (const auto* study = std::get_if<Stochastic>(&result)) {
        if (main) return wholeLine(study->percentK);
        if (output == ScanOutput::PercentD) return wholeLine(study->percentD);
        return {};
    }
    return {};
}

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
    const StudyResult result =
        computeStudy(studyEntry(term.study), days, StudyParameters::of(*parameters), context);
    const OutputLine line = outputLine(result, term.output);
    const std::size_t first = static_cast<std::size_t>(std::max(line.firstDay, 1));
    const std::size_t last = std::min(line.values.size(), values.size());
    for (std::size_t day = first; day < last; ++day) values[day] = line.values[day];
    return values;
}

}  // namespace vsl::chart
