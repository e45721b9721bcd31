// The terminal frontend: text as ANSI colour text, graphics as an image or block picture.
#pragma once

#include <memory>
#include <string>

#include "shared/services/frontend.h"

namespace vsl {

// Nothing, with `error` set, when standard input and output are not a usable terminal.
std::unique_ptr<Frontend> makeTerminalFrontend(const std::string& programName, std::string* error);

}  // namespace vsl
