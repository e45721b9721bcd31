// Parts that need large libraries (the window, PDF pages, sixel images) are built as
// modules, NAME.so beside the executable (or, installed, in PREFIX/lib/vistrel with the
// programs in PREFIX/bin), and loaded the first time they are used: a
// run that never opens a window or prints never maps those libraries, which is most
// of a short run's start-up.
#pragma once

#include <string>
#include <string_view>

namespace vsl {

struct ModuleSymbol {
    void* address = nullptr;  // nothing when the module or the symbol cannot be loaded
    std::string error;        // why not, for a message
};

// The symbol `symbol` of module `module` ("vsl_sdl"), loading the module once for the
// life of the process. Safe to call from several threads.
ModuleSymbol moduleSymbol(std::string_view module, const char* symbol);

// Whether the module's file is where it would be loaded from (nothing is loaded).
bool moduleInstalled(std::string_view module);

}  // namespace vsl
