#include "chart/loading/study_set_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "chart/loading/small_text_file.h"
#include "shared/atomic_file.h"
#include "shared/link_outside.h"
#include "shared/update_lock.h"

namespace vsl::chart {

namespace {

constexpr std::string_view kHeader = "vistrel studies 1";
constexpr std::string_view kFormatName = "vistrel studies";

constexpr char kPriceLetters[] = {'O', 'H', 'L', 'C', 'A'};  // in PriceKind's order

// Written so that reading it back gives the same float.
std::string numberOf(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::optional<float> readNumber(std::string_view word) {
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> readWhole(std::string_view word, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

const StudyEntry* rowOfWord(std::string_view word) {
    for (const StudyEntry& entry : kStudyTable)
        if (entry.computes() && entry.menuWord == word) return &entry;
    return nullptr;
}

// One record, or nothing with `problem` set.
std::optional<DrawnStudy> recordOf(std::string_view line, std::string& problem) {
    std::string_view label;
    if (const std::size_t at = line.find(" label="); at != std::string_view::npos) {
        label = line.substr(at + 7);
        line = line.substr(0, at);
    }
    const std::vector<std::string_view> words = wordsOf(line);
    const StudyEntry* row = words.empty() ? nullptr : rowOfWord(words[0]);
    if (row == nullptr) {
        problem = "no study " + std::string(words.empty() ? "" : words[0].substr(0, 12));
        return std::nullopt;
    }
    DrawnStudy study;
    study.study = row->id;
    study.parameters.label = std::string(label);
    std::size_t k = 1;
    for (; k < words.size() && words[k].find('=') == std::string_view::npos; ++k) {
        const std::optional<float> value = readNumber(words[k]);
        if (!value || study.parameters.count == row->parameterCount) {
            problem = "bad values";
            return std::nullopt;
        }
        study.parameters.values[static_cast<std::size_t>(study.parameters.count++)] = *value;
    }
    if (study.parameters.count != row->parameterCount) {
        problem = "bad values";
        return std::nullopt;
    }
    for (; k < words.size(); ++k) {
        const std::size_t equals = words[k].find('=');
        const std::string_view name = words[k].substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? "" : words[k].substr(equals + 1);
        bool good = equals != std::string_view::npos;
        if (name == "price") {
            good = good && value.size() == 1;
            std::size_t kind = 0;
            while (good && kind < std::size(kPriceLetters) && kPriceLetters[kind] != value[0]) ++kind;
            good = good && kind < std::size(kPriceLetters);
            if (good) study.parameters.price = static_cast<PriceKind>(kind);
        } else if (name == "ratio") {
            good = good && (value == "0" || value == "1");
            study.parameters.ratio = value == "1";
        } else if (name == "other") {
            study.parameters.otherTicker = std::string(value);
        } else if (name == "histogram") {
            good = good && (value == "S" || value == "V");
            study.parameters.histogram = value == "S" ? HistogramMode::Simple : HistogramMode::VolumeWeighted;
        } else if (name == "colour") {
            const std::optional<int> colour = readWhole(value, 0, 15);
            good = good && colour.has_value();
            study.colour = colour.value_or(0);
        } else if (name == "pane") {
            const std::optional<int> pane = readWhole(value, 0, 3);
            good = good && pane.has_value();
            study.pane = pane.value_or(0);
        } else {
            good = false;
        }
        if (!good) {
            problem = "bad " + std::string(name.substr(0, 12));
            return std::nullopt;
        }
    }
    return study;
}

// The study pane of a `pane=` choice, the only choice a pane record takes.
std::optional<int> paneChoiceOf(std::string_view word) {
    constexpr std::string_view kChoice = "pane=";
    if (word.substr(0, kChoice.size()) != kChoice) return std::nullopt;
    return readWhole(word.substr(kChoice.size()), 1, kMostStudyPanes);
}

// A record of what a study pane shows besides the table's studies: true when the line is
// one (`problem` set when it does not read), false when it is no such record.
bool takePaneRecord(std::string_view line, SetPanes& panes, std::string& problem) {
    const std::vector<std::string_view> words = wordsOf(line);
    if (words.empty() || (words[0] != "Vol" && words[0] != "OI" && words[0] != "MVA")) return false;
    const bool average = words[0] == "MVA";
    const std::size_t count = average ? 3 : 2;
    const std::optional<int> period =
        average && words.size() == count ? readWhole(words[1], 1, kLongestVolumeAverage) : std::optional<int>(0);
    const std::optional<int> pane = words.size() == count ? paneChoiceOf(words.back()) : std::nullopt;
    if (!period || !pane) {
        problem = "bad " + std::string(words[0]);
        return true;
    }
    int& kept = words[0] == "Vol" ? panes.volumePane
                : average         ? panes.loop.volumeAveragePane
                                  : panes.loop.openInterestPane;
    if (kept != 0) {
        problem = std::string(words[0]) + " twice";
        return true;
    }
    kept = *pane;
    if (average) panes.loop.volumeAveragePeriod = *period;
    return true;
}

// What a text that is not a study set reads as: no studies, and why.
StudySetRead refusal(std::string problem) {
    StudySetRead read;
    read.problem = std::move(problem);
    return read;
}

}  // namespace

std::string studySetText(std::span<const DrawnStudy> studies, const SetPanes& panes) {
    std::string text(kHeader);
    text += "\r\n";
    for (const DrawnStudy& study : studies) {
        const StudyEntry& row = studyEntry(study.study);
        const StudyParameters& chosen = study.parameters;
        text += row.menuWord;
        for (const float value : chosen.numbers()) text += " " + numberOf(value);
        if (row.input == StudyInput::ChosenPrice)
            text += std::string(" price=") + kPriceLetters[static_cast<std::size_t>(chosen.price)];
        if (row.input == StudyInput::ClosesOfTwoSeries)
            text += std::string(" ratio=") + (chosen.ratio ? "1" : "0") + " other=" + chosen.otherTicker;
        if (row.id == StudyId::SupportResistance)
            text += std::string(" histogram=") + (chosen.histogram == HistogramMode::Simple ? "S" : "V");
        text += " colour=" + std::to_string(study.colour) + " pane=" + std::to_string(study.pane);
        if (!chosen.label.empty()) text += " label=" + chosen.label;
        text += "\r\n";
    }
    if (panes.volumePane != 0) text += "Vol pane=" + std::to_string(panes.volumePane) + "\r\n";
    if (panes.loop.openInterestPane != 0) text += "OI pane=" + std::to_string(panes.loop.openInterestPane) + "\r\n";
    if (panes.loop.volumeAveragePane != 0)
        text += "MVA " + std::to_string(panes.loop.volumeAveragePeriod) +
                " pane=" + std::to_string(panes.loop.volumeAveragePane) + "\r\n";
    return text;
}

StudySetRead parseStudySet(std::string_view text) {
    StudySetRead result;
    bool headerSeen = false;
    const TextLinesEnd end = forEachTextLine(text, [&](const TextLine& line) {
        if (!headerSeen) {
            if (line.text.substr(0, kFormatName.size()) != kFormatName) result = refusal("not a study set");
            else if (line.text != kHeader)
                result = refusal("unknown version " + std::string(line.text.substr(kFormatName.size(), 8)));
            headerSeen = true;
            return result.ok();
        }
        if (result.studies.size() == kMostStudiesInASet) {
            result = refusal("more than " + std::to_string(kMostStudiesInASet) + " studies");
            return false;
        }
        std::string problem;
        if (takePaneRecord(line.text, result.panes, problem)) {
            if (problem.empty()) return true;
            result = refusal("line " + std::to_string(line.number) + ": " + problem);
            return false;
        }
        const std::optional<DrawnStudy> study = recordOf(line.text, problem);
        if (!study) {
            result = refusal("line " + std::to_string(line.number) + ": " + problem);
            return false;
        }
        result.studies.push_back(*study);
        return true;
    });
    if (end == TextLinesEnd::NotText || !headerSeen) return refusal("not a study set");
    return result;
}

StudySetFile readStudySetFile(const std::filesystem::path& hostFile) {
    const SmallTextFile small = readSmallTextFile(hostFile, kLargestStudySetFile);
    StudySetFile file;
    file.found = small.found;
    if (small.text) file.read = parseStudySet(*small.text);
    else file.read.problem = small.problem;
    return file;
}

StudySetKeeping keepStudySet(const std::filesystem::path& hostFile, std::span<const DrawnStudy> studies,
                             const SetPanes& panes) {
    StudySetKeeping keeping;
    if (studies.size() > kMostStudiesInASet) {
        keeping.outcome = StudySetKept::TooMany;
        return keeping;
    }
    const std::optional<UpdateLock> lock = UpdateLock::take(hostFile, &keeping.problem);
    if (!lock) return keeping;
    StudySetFile there = readStudySetFile(hostFile);
    if (there.found && !there.read.ok()) {
        keeping.outcome = StudySetKept::Foreign;
        keeping.problem = std::move(there.read.problem);
        return keeping;
    }
    if (refusedAsLinkOutside(hostFile, &keeping.problem)) return keeping;
    if (!replaceFileAtomically(hostFile, studySetText(studies, panes), &keeping.problem)) return keeping;
    keeping.outcome = StudySetKept::Written;
    return keeping;
}

}  // namespace vsl::chart
