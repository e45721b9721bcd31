/*
 * Exposes the window frontend under an unmangled name and releases its ownership to the caller.
 */
#include "frontends/sdl/sdl_module.h"

#include "frontends/sdl/sdl_frontend.h"

extern "C" vsl::Frontend* vslMakeSdlFrontend(const std::string& programName, const std::string& placementFile,
                                             std::string& error) {
    return vsl::makeSdlFrontend(programName, placementFile, &error).release();
}
