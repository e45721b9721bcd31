#include "shared/partner_program.h"

namespace vsl {

std::vector<std::filesystem::path> partnerProgramCandidates(std::string_view name, const PathContext& context) {
    std::vector<std::filesystem::path> candidates;
    if (!context.configDir.empty()) candidates.push_back(hostPath(context.configDir + std::string(name), context));
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        candidates.push_back(self.parent_path() / std::string(name));
    } else {
        // No executable file to stand beside (the browser build, whose machine switches
        // programs by name): the name alone, which a native machine refuses.
        candidates.push_back(std::string(name));
    }
    return candidates;
}

void startPartnerProgram(Machine& machine, std::string_view name, const PathContext& context) {
    for (const std::filesystem::path& program : partnerProgramCandidates(name, context))
        machine.replaceProgram(program);
}

}  // namespace vsl
