#include "shared/services/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

namespace vsl {
namespace {

// The folder of the running executable, where the modules are built and installed;
// nothing when the system does not say (no /proc) or says no absolute path.
std::optional<std::filesystem::path> executableFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !self.is_absolute()) return std::nullopt;
    return self.parent_path();
}

// Beside the executable in a build tree; installed, the programs are in PREFIX/bin and
// the modules in PREFIX/lib/vistrel (VSL_INSTALLED_MODULES, relative to PREFIX). Always
// an absolute path: a bare name would have the loader search the library path, and a
// relative one the current folder, so a file of that name planted there would run.
std::optional<std::filesystem::path> modulePath(std::string_view module) {
    const std::optional<std::filesystem::path> folder = executableFolder();
    if (!folder) return std::nullopt;
    const std::string file = std::string(module) + ".so";
    std::filesystem::path beside = *folder / file;
    if (::access(beside.c_str(), F_OK) == 0) return beside;
    return folder->parent_path() / VSL_INSTALLED_MODULES / file;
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
        const std::optional<std::filesystem::path> path = modulePath(module);
        // Kept for the life of the process: the libraries behind a window keep state
        // past the frontend's end.
        if (path) entry.handle = ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!path) {
            entry.error = "cannot load " + std::string(module) + ": the program's own folder is not known";
        } else if (entry.handle == nullptr) {
            const char* why = ::dlerror();
            entry.error = why != nullptr ? why : "cannot load " + path->string();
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

bool moduleInstalled(std::string_view module) {
    const std::optional<std::filesystem::path> path = modulePath(module);
    return path && ::access(path->c_str(), R_OK) == 0;
}

}  // namespace vsl
