/*
 * Opens the terminal frontend on the process's standard input and output, handing its result
 * straight back.
 */
#include "frontends/terminal/terminal_choice.h"

#include <unistd.h>

#include "frontends/terminal/terminal_frontend.h"

namespace vsl {

std::unique_ptr<Frontend> makeTerminalFrontend(const std::string& programName, std::string* error) {
    return TerminalFrontend::open(programName, STDIN_FILENO, STDOUT_FILENO, error);
}

}  // namespace vsl
