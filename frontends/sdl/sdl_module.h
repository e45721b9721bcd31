// The window frontend's module (vsl_sdl.so), loaded only when a window is asked for, so
// a headless or terminal run never maps SDL2 and the window system's libraries.
#pragma once

#include <string>

namespace vsl {

class Frontend;

inline constexpr const char* kSdlModule = "vsl_sdl";
inline constexpr const char* kSdlFrontendSymbol = "vslMakeSdlFrontend";

// Opens the window titled `programName`, placed as `placementFile` (in the program
// directory) kept it: the frontend, owned by the caller, or nothing with `error` set.
using SdlFrontendFunction = Frontend* (*)(const std::string& programName, const std::string& placementFile,
                                          std::string& error);

}  // namespace vsl

extern "C" vsl::Frontend* vslMakeSdlFrontend(const std::string& programName, const std::string& placementFile,
                                             std::string& error);
