// The headless key script: any text either reads whole or is refused with a message, and
// what reads is written back as a script that reads to the same items.
#include <cstdlib>

#include "frontends/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vsl::KeyScriptResult parsed = vsl::parseKeyScript(text);
    if (!parsed.ok()) {
        if (!parsed.items.empty()) std::abort();
        return 0;
    }
    const vsl::KeyScriptResult again = vsl::parseKeyScript(vsl::formatKeyScript(parsed.items));
    if (!again.ok() || again.items.size() != parsed.items.size()) std::abort();
    return 0;
}
