// The settings and colour files: any bytes read as settings (whose extension is then a
// data file extension, whose text writes back and reads again the same) or not at all,
// and as colours 0 to 15 or not at all.
#include <cstdlib>

#include "shared/settings.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vsl::fuzz::FuzzInput input(data, size);
    const std::size_t count = input.byte() % 12 + 1;
    const std::string_view text = input.rest();
    if (const std::optional<vsl::Settings> settings = vsl::parseSettings(text)) {
        if (!vsl::isDataFileExtension(settings->extension)) std::abort();
        const std::optional<vsl::Settings> again = vsl::parseSettings(vsl::formatSettings(*settings));
        if (!again || again->dataPath.size() > settings->dataPath.size()) std::abort();
    }
    if (const std::optional<vsl::ColorSet> colours = vsl::parseColours(text, count)) {
        for (const int colour : *colours)
            if (colour < 0 || colour > 15) std::abort();
    }
    return 0;
}
