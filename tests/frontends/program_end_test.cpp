// The end of a run: the terminal is restored before the last words and any failure are
// said, so they stay on the person's screen instead of vanishing with the program's.
#include "frontends/program_main.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/fake_frontend.h"

namespace vsl::testing {
namespace {

// A frontend whose restore is seen in the same stream as the words.
class RestoringFrontend : public FakeFrontend {
public:
    explicit RestoringFrontend(std::ostringstream& seen) : seen_(seen) {}
    void shutdown() override { seen_ << "[restored]"; }

private:
    std::ostringstream& seen_;
};

TEST(ProgramEnd, LastWordsAndFailuresComeAfterTheTerminalIsRestored) {
    const struct {
        const char* label;
        RunEnding ending;
        bool screenWasShown;
        const char* said;
    } cases[] = {
        {"closing words", {0, "Lodemar Terminated.", ""}, true, "[restored]Lodemar Terminated.\n"},
        {"an internal failure", {1, "", "boom"}, true, "[restored]lodemar: internal failure: boom\n"},
        {"both",
         {1, "Lodemar Terminated.", "boom"},
         true,
         "[restored]Lodemar Terminated.\nlodemar: internal failure: boom\n"},
        {"nothing to say", {0, "", ""}, true, "[restored]"},
        {"a screen nobody saw keeps its words", {0, "Lodemar Terminated.", ""}, false, "[restored]"},
    };
    for (const auto& c : cases) {
        std::ostringstream seen;
        RestoringFrontend frontend(seen);
        const Say record = [&seen](const std::string& text) { seen << text; };
        endRun(frontend, ProgramInfo{"lodemar", "", false, ""}, c.ending, c.screenWasShown, record, record);
        EXPECT_EQ(seen.str(), c.said) << c.label;
    }
}

}  // namespace
}  // namespace vsl::testing
