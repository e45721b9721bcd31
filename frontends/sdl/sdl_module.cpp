/*
 * Unwraps the factory's unique_ptr for a C-linkage export; failure yields null.
 */
#include "frontends/sdl/sdl_module.h"

#include "frontends/sdl/sdl_frontend.h"

extern "C" vsl::Frontend* vslMakeSdlFrontend(const std::string& programName, std::string& error) {
    return vsl::makeSdlFrontend(programName, &error).release();
}
