#include "shared/services/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace vsl {
namespace {

// The folder of the running executable: the modules are built and installed beside it.
std::filesystem::path executableFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

// Beside the executable in a build tree; installed, the programs are in PREFIX/bin and
// the modules in PREFIX/lib/vistrel (VSL_INSTALLED_MODULES, relative to PREFIX).
std::filesystem::path modulePath(std::string_view module) {
    const std::filesystem::path folder = executableFolder();
    const std::string file = std::string(module) + ".so";
    std::filesystem::path beside = folder / file;
    if (::access(beside.c_str(), F_OK) == 0) return beside;
    return folder.parent_path() / VSL_INSTALLED_MODULES / file;
}

struct Loaded {
    void* handle = nullptr;
    std::string error;
};

}  // namespace

ModuleSymbol moduleSymbol(std::string_view module, const char* symbol) {
    static std::mutex mutex;
    static std::map<std::string, Loaded, std::less<>> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = loaded.find(module);
    if (it == loaded.end()) {
        Loaded entry;
        const std::filesystem::path path = modulePath(module);
        // Kept for the life of the process: the libraries behind a window keep state
        // past the frontend's end.
        entry.handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (entry.handle == nullptr) {
            const char* why = ::dlerror();
            entry.error = why != nullptr ? why : "cannot load " + path.string();
        }
        it = loaded.emplace(std::string(module), std::move(entry)).first;
    }
    ModuleSymbol result;
    if (it->second.handle == nullptr) {
        result.error = it->second.error;
        return result;
    }
    ::dlerror();
    result.address = ::dlsym(it->second.handle, symbol);
    if (result.address == nullptr) {
        const char* why = ::dlerror();
        result.error = why != nullptr ? why : std::string(symbol) + " is not in " + std::string(module);
    }
    return result;
}

bool moduleInstalled(std::string_view module) { return ::access(modulePath(module).c_str(), R_OK) == 0; }

}  // namespace vsl
