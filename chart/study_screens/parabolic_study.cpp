#include <array>
#include <optional>
#include <string>

#include "chart/core/line_entry_field.h"
#include "chart/core/messages.h"
#include "chart/studies/study_compute.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_screens.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

struct FactorPrompt {
    const char* text;
    int column;
};

constexpr FactorPrompt kFactorPrompts[] = {
    {"Initial Acceleration Factor -        ", 31},
    {"Addition Factor -                     ", 19},
    {"Acceleration Factor Limit -               ", 29},
};

// The three factors in hundredths. Each field starts from the previous answer's text (the
// first from the "N" that chose the prompts), so Enter repeats the previous number; an
// answer that reads 0 asks again. Nothing when a field is left with Esc.
std::optional<StudyParameters> askFactors(Machine& machine) {
    std::array<float, 3> hundredths{};
    std::string text = "N";
    for (std::size_t k = 0; k < hundredths.size(); ++k) {
        const FactorPrompt& prompt = kFactorPrompts[k];
        do {
            printAt(machine, 2, 1, prompt.text);
            if (lineEntryField(machine, 2, prompt.column, 5, text).escaped) return std::nullopt;
            hundredths[k] = readSingle(text);
        } while (hundredths[k] == 0);
    }
    return StudyParameters::of(hundredths);
}

// "Use Defaults (2,2,20)? (Y/n)": Y or Enter for the defaults, N for the prompts.
std::optional<StudyParameters> chooseFactors(Machine& machine) {
    for (;;) {
        const Key key = waitForKey(machine);
        if (key.is(kEsc)) {
            clearRow(machine, 2, 74);
            return std::nullopt;
        }
        if (key.is('Y') || key.is(kEnter)) return defaultParameters(studyEntry(StudyId::Parabolic));
        if (key.is('N')) {
            const auto factors = askFactors(machine);
            if (!factors) clearRow(machine, 2);
            return factors;
        }
    }
}

}  // namespace

std::optional<DrawnStudy> askParabolicFactors(Machine& machine, VistrelState& state, const StudyEntry& entry) {
    clearRow(machine, 1);
    clearRow(machine, 2);
    printAt(machine, 1, 1, "Parabolioc Time/Price Study");
    printAt(machine, 2, 1, "Use Defaults (2,2,20)? (Y/n)");
    const auto factors = chooseFactors(machine);
    if (!factors) return std::nullopt;
    printAt(machine, 2, 1, "... Please Wait ..." + std::string(40, ' '));
    DrawnStudy study = drawnStudyOf(state, entry.id);
    study.parameters = *factors;
    return study;
}

}  // namespace vsl::chart
