/*
 * Turns study results into short label texts and places values of a pane's scale at world y
 * positions. Each function works from its arguments alone and draws nothing, so the caller prints
 * the result. Numbers pass through numberText or printedNumber, and only paneLabelText shortens
 * large ones with a suffix.
 */
#include "chart/study_screens/study_labels.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shared/number_text.h"

namespace vsl::chart {

std::string momentumLowLabel(const Momentum& study) { return numberText(std::floor(study.lowest)); }

std::string momentumHighLabel(const Momentum& study) { return numberText(std::floor(study.highest)); }

float zeroLabelY(PaneScale scale, Viewport pane) {
    // The part of the scale above zero; top and bottom must differ. From -10 to 30 it is 0.75, so
    // a pane 94 high gives y2 + 3 - 70.
    const float share = scale.top / (scale.top - scale.bottom);
    return static_cast<float>(pane.y2 + 3) - std::floor(share * static_cast<float>(pane.y2 - pane.y1));
}

std::string onBalanceRangeText(const OnBalanceVolume& study) {
    return "On Balance Volume Range = " + printedNumber(study.highest) + "to " + printedNumber(study.lowest) + ".";
}

float paneLabelY(float y, float scaleTop, Viewport pane) {
    float share = y / scaleTop;
    share = share * static_cast<float>(pane.y2 - pane.y1);
    return static_cast<float>(roundHalfEven(static_cast<float>(pane.y1 + 2) + share));
}

std::string paneLabelText(float y) {
    const double whole = std::floor(y);
    // Seven characters fit between the label's x 590 and the screen's edge.
    constexpr double kLargestPlain = 999999;
    constexpr double kLargestShortened = 999.5e9;
    // The second test is negated so that NaN, which fails both comparisons, also leaves here as
    // plain number text.
    if (std::fabs(whole) <= kLargestPlain || !(std::fabs(whole) < kLargestShortened)) {
        std::string text = numberText(static_cast<float>(whole));
        if (!text.empty() && text.front() == ' ') text.erase(0, 1);
        return text;
    }
    static constexpr struct {
        double size;
        char suffix;
    } kUnits[] = {{1e3, 'K'}, {1e6, 'M'}, {1e9, 'B'}};
    for (const auto& unit : kUnits) {
        const double mantissa = whole / unit.size;
        const double size = std::fabs(mantissa);
        if (size >= 1000) continue;
        // At most three significant digits, without trailing zeros or point.
        const int decimals = size < 10 ? 2 : size < 100 ? 1 : 0;
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.*f", decimals, mantissa);
        std::string text = digits;
        // 999,600,000 prints as "1000" in millions, one digit too many, so the next unit takes it
        // and gives "1B".
        if (std::fabs(std::strtod(digits, nullptr)) >= 1000) continue;  // rounded up into the next unit
        // Zeros are stripped only behind a decimal point; otherwise 910 would become 91.
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
        }
        return text + unit.suffix;
    }
    return numberText(static_cast<float>(whole));  // not reached: the last unit always fits
}

// floor cuts downwards, so 32.149 gives 32.14 but -1.234 gives -1.24.
float readoutValue(float average) { return std::floor(average * 100.0f) / 100.0f; }

std::string averageReadout(std::string_view label, float average) {
    std::string readout(label);
    readout += " Avg = ";
    readout += numberText(readoutValue(average));
    return readout;
}

}  // namespace vsl::chart
