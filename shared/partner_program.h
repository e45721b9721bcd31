// Handing over from one program to the other (the chart program to the data entry
// program and back). The other program is the one installed beside this executable; the
// program directory is tried first only when the VISTREL variable names one, because that
// is the user's own choice. The current folder is never searched: a program of that name
// planted wherever the user happens to be would otherwise run in its place.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/host_path.h"
#include "shared/services/machine.h"

namespace vsl {

// Where `name` ("vistrel" or "lodemar") is looked for, in order. `context.configDir` is
// the program directory (empty when VISTREL is not set). Where the running executable
// cannot be found (no /proc: the browser build), the last candidate is the bare name.
std::vector<std::filesystem::path> partnerProgramCandidates(std::string_view name, const PathContext& context);

// Replaces this program by the first candidate that can be started; returns only when
// none can.
void startPartnerProgram(Machine& machine, std::string_view name, const PathContext& context);

}  // namespace vsl
