// In-process helpers for the data entry program's tests: a machine fed by a key script
// and the screen it leaves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frontends/headless/key_script.h"
#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

namespace vsl::testing {

// The keys of a headless key script ("12.5{Bksp}{Enter}"), typed in order.
inline void typeScript(FakeFrontend& frontend, std::string_view script) {
    const KeyScriptResult parsed = parseKeyScript(script);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    for (const ScriptItem& item : parsed.items)
        if (const auto* key = std::get_if<ScriptKey>(&item)) frontend.key(key->key);
}

// Characters of the written page from (row, column), `width` long.
inline std::string screenText(const Machine& machine, int row, int column, int width) {
    std::string text;
    for (int c = column; c < column + width; ++c)
        text += static_cast<char>(machine.display().cell(machine.display().activePage(), row, c).character);
    return text;
}

}  // namespace vsl::testing
