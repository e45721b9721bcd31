// The headless key script: plain characters typed as they stand, key names and commands
// in braces ({Enter}, {F10}, {Alt-B}, {wait 3}, {shot FILE}, {text FILE}, {pixels FILE}),
// "{{}" for a literal "{". Line breaks in a script are layout only and type nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shared/services/keys.h"

namespace vsl {

struct ScriptKey {
    Key key;
};
struct ScriptWait {
    double seconds = 0;
};
enum class DumpKind { Screenshot, Text, Pixels };
struct ScriptDump {
    DumpKind kind = DumpKind::Screenshot;
    std::string file;
};

using ScriptItem = std::variant<ScriptKey, ScriptWait, ScriptDump>;

struct KeyScriptResult {
    std::vector<ScriptItem> items;
    std::string error;  // empty when the script was read whole
    bool ok() const { return error.empty(); }
};

// The program clock runs on through every wait; far beyond any real run it would leave
// the dates the calendar can show. Each wait, and all of a script's waits together, are
// held to ten years.
inline constexpr double kLongestWaitSeconds = 10.0 * 366 * 24 * 3600;

KeyScriptResult parseKeyScript(std::string_view text);

// The script text of items, so the rest of a script can be handed to another program.
std::string formatKeyScript(const std::vector<ScriptItem>& items, std::size_t from = 0);

}  // namespace vsl
