// In the browser both programs live in one module, so starting the other program in
// place of this one ends this program's run and starts the other's in the same page.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "shared/services/program_starter.h"

namespace vsl {

// Thrown out of the running program when it starts the other one; the page's main
// loop catches it and runs `program` on a new machine.
struct ProgramSwitch {
    std::string program;          // "vistrel" or "lodemar"
    std::optional<std::tm> date;  // the programs' date, when one was set
};

// The programs of this build.
bool isWebProgram(const std::string& name);

// The machine's program starter in the browser: throws ProgramSwitch.
ProgramStarter& pageProgramSwitch();

}  // namespace vsl
