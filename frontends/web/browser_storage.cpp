/*
 * Connects whole-file replacement to the page's storage object through asynchronous JavaScript
 * calls. Once installed, the hook passes both paths to the page and turns its answer into success
 * or an error text; the sync and refresh calls go straight through. Each call suspends the C++
 * code until the page's promise settles.
 */
#include "frontends/web/browser_storage.h"

#include <emscripten.h>

#include <array>
#include <filesystem>
#include <string>

#include "shared/atomic_file.h"

namespace vsl {
namespace {

// clang-format off
EM_ASYNC_JS(int, page_store_replacement, (const char* temporary, const char* file, char* error, int errorSize), {
    const failure = await Module.web.storage.storeReplacement(UTF8ToString(temporary), UTF8ToString(file));
    if (failure === "") return 1;
    stringToUTF8(failure, error, errorSize);
    return 0;
});
EM_ASYNC_JS(void, page_sync_storage, (), {
    await Module.web.storage.sync();
});
EM_ASYNC_JS(void, page_refresh_storage, (), {
    await Module.web.storage.refresh();
});
// clang-format on

bool storeReplacement(const std::filesystem::path& temporary, const std::filesystem::path& file, std::string* error) {
    std::array<char, 200> message{};
    const std::filesystem::path absoluteTemporary = std::filesystem::absolute(temporary);
    const std::filesystem::path absoluteFile = std::filesystem::absolute(file);
    // The named paths and the buffer must outlive this call, since the page uses their pointers
    // after its await. A message over 199 bytes is cut to leave room for the terminator.
    if (page_store_replacement(absoluteTemporary.c_str(), absoluteFile.c_str(), message.data(),
                               static_cast<int>(message.size())))
        return true;
    if (error) *error = message.data();
    return false;
}

}  // namespace

void installBrowserStorage() { setReplacementStore(storeReplacement); }

void syncBrowserStorage() { page_sync_storage(); }

void refreshFromBrowserStorage() { page_refresh_storage(); }

}  // namespace vsl
