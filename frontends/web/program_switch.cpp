// The machine's program replacement for the browser, in place of the process
// replacement of the native build.
#include "frontends/web/program_switch.h"

#include "shared/services/machine.h"

namespace vsl {

bool isWebProgram(const std::string& name) { return name == "vistrel" || name == "lodemar"; }

bool Machine::replaceProgram(const std::filesystem::path& program) {
    const std::string name = program.filename().string();
    if (!isWebProgram(name)) return false;
    if (printer_) printer_->finish();
    frontend_.shutdown();
    throw ProgramSwitch{name, dateOverride_};
}

}  // namespace vsl
