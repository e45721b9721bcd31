// The machine's program starter for the browser, in place of the process replacement
// of the native build.
#include "frontends/web/program_switch.h"

namespace vsl {
namespace {

class PageProgramSwitch final : public ProgramStarter {
public:
    bool canStart(const std::filesystem::path& program) const override {
        return isWebProgram(program.filename().string());
    }
    void start(const std::filesystem::path& program, const ProgramHandover& handover) override {
        throw ProgramSwitch{program.filename().string(), handover.date};
    }
};

}  // namespace

bool isWebProgram(const std::string& name) { return name == "vistrel" || name == "lodemar"; }

ProgramStarter& pageProgramSwitch() {
    static PageProgramSwitch programSwitch;
    return programSwitch;
}

}  // namespace vsl
