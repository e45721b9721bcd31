// Kept apart from host_path.cpp so that the path rules build without the machine (the
// sample converter is compiled from a handful of files).
#include "shared/host_path.h"
#include "shared/services/machine.h"

namespace vsl {

PathContext machinePathContext(const Machine& machine, std::string configDir) {
    PathContext context;
    context.configDir = std::move(configDir);
    context.environment = [&machine](const std::string& name) { return machine.environment(name.c_str()); };
    return context;
}

}  // namespace vsl
