// The end every command-line tool shares: whatever fails inside it (memory running out
// under an address-space limit, say) ends the tool with its name and the reason on
// standard error and status 1, never with an abort. The tools write their output files
// whole or not at all, so nothing partial is left behind.
#pragma once

#include <cstdio>
#include <exception>
#include <new>

namespace vsl {

inline int runTool(const char* name, int (*body)(int, char**), int argc, char** argv) {
    try {
        return body(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory; nothing written\n", name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: internal failure: %s; nothing written\n", name, e.what());
    }
    return 1;
}

}  // namespace vsl
