#include "frontends/terminal/terminal_choice.h"

namespace vsl {

std::unique_ptr<Frontend> makeTerminalFrontend(const std::string&, std::string* error) {
    *error = "the terminal frontend is not part of this build yet; use --frontend=sdl or --frontend=headless";
    return nullptr;
}

}  // namespace vsl
