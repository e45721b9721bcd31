/*
 * Builds a study's caption by copying its template and replacing each name in braces with text
 * taken from the parameters or from the last value of a computed series. captionText walks the
 * template from left to right and placeholderText supplies one replacement at a time. A missing
 * number is passed along as kNoValue, which the short and whole forms show as zero.
 */
#include "chart/study_screens/study_captions.h"

#include <cmath>
#include <string_view>

#include "chart/display/data_cursor.h"
#include "chart/studies/defined_days.h"
#include "shared/number_text.h"
#include "shared/readable_number.h"

namespace vsl::chart {

namespace {

// The sign is tested before the cast, which would turn -1 into a huge index; an index outside the
// series gives kNoValue.
float lastOf(std::span<const OutputSeries> series, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < series.size()
               ? lastValue(series[static_cast<std::size_t>(index)].values)
               : kNoValue;
}

std::string placeholderText(std::string_view name, const StudyEntry& entry, const StudyParameters& parameters,
                            std::span<const OutputSeries> series) {
    if (name == "counts") {
        std::string counts;
        // Fractions are cut off, and the number text's leading sign column separates the counts:
        // 14 and 3 give " 14 3 per. ".
        for (const float value : parameters.numbers())
            counts += numberText(static_cast<float>(static_cast<int>(value)));
        if (!parameters.numbers().empty()) counts += " per. ";
        return counts;
    }
    if (name == "short") return shortValueText(lastOf(series, entry.drawing.stored));
    if (name == "whole") return wholeValueText(lastOf(series, entry.drawing.stored));
    if (name == "printed0") return printedNumber(lastOf(series, 0));
    if (name == "printed1") return printedNumber(lastOf(series, 1));
    if (name == "other") return parameters.otherTicker + (parameters.ratio ? " R" : " D");
    // An unknown name comes back with its braces, so a misspelt placeholder shows in the caption.
    return "{" + std::string(name) + "}";
}

}  // namespace

std::string captionText(const StudyEntry& entry, const StudyParameters& parameters,
                        std::span<const OutputSeries> series) {
    const std::string_view pattern = entry.drawing.caption;
    std::string text;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        // With no opening brace, close becomes npos too, so the one test below covers either brace
        // missing and copies the rest as it stands.
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            text += pattern.substr(at);
            break;
        }
        text += pattern.substr(at, open - at);
        text += placeholderText(pattern.substr(open + 1, close - open - 1), entry, parameters, series);
        at = close + 1;
    }
    return text;
}

// floor rounds down, not toward zero: 62.8 shows 62, but -2.5 shows -3.
std::string wholeValueText(float value) { return numberText(hasValue(value) ? std::floor(value) : 0.0f); }

std::string shortValueText(float value) {
    const float shown = hasValue(value) ? value : 0.0f;
    // A sign's column as the number text keeps one; nine characters, large values with K,
    // M or B, so the caption stays short of the pane's plot and labels.
    return shown < 0 ? readableNumber(shown, kCaptionValueWidth) : " " + readableNumber(shown, kCaptionValueWidth - 1);
}

}  // namespace vsl::chart
