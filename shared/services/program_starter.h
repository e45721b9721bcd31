// How a program hands over to the other one. The machine is given a starter: the
// native builds replace the process (exec), the browser, which has no processes to
// replace, runs the other program in the same page.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vsl {

struct ProgramHandover {
    std::vector<std::string> arguments;  // the frontend's, then the machine's own options
    std::optional<std::tm> date;         // the programs' date, when one was set
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Whether `program` can be started at all: asked before the running program shuts
    // anything down, so a refusal changes nothing.
    virtual bool canStart(const std::filesystem::path& program) const = 0;
    // Starts `program` in the running one's place, once its printer and frontend are done.
    // Returns only when that failed after all.
    virtual void start(const std::filesystem::path& program, const ProgramHandover& handover) = 0;
};

// The process replacement: only a program named by an absolute path, an executable
// file the system can start, is started.
ProgramStarter& processReplacement();

}  // namespace vsl
