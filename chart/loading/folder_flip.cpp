/*
 * Steps from the charted ticker to its neighbour in a listing-ordered list, counting names that
 * differ only in letter case as one.
 */
#include "chart/loading/folder_flip.h"

#include <algorithm>

#include "shared/ascii_case.h"
#include "shared/file_search.h"
#include "shared/host_path.h"

namespace vsl::chart {

std::optional<std::string> neighbourTicker(std::span<const std::string> names, std::string_view current,
                                           FlipDirection direction) {
    const auto same = [current](const std::string& name) { return equalsIgnoringCase(name, current); };
    const auto at = std::find_if(names.begin(), names.end(), same);
    if (direction == FlipDirection::Next) {
        auto next =
            at != names.end() ? at + 1 : std::find_if(names.begin(), names.end(), [current](const std::string& name) {
                return listingOrderLess(current, name);
            });
        // Names differing from the current one only in letter case are the same file here.
        while (next != names.end() && same(*next)) ++next;
        // Also reached for an empty list, where the search gives the end at once.
        if (next == names.end()) return std::nullopt;
        return upperCasedAscii(*next);
    }
    // Without a match this is the first name not sorting before the current one, so the element
    // ahead of it is the answer: AAA and CCC with BBB current stops at CCC and gives AAA.
    auto before = at != names.end() ? at : std::find_if(names.begin(), names.end(), [current](const std::string& name) {
        return !listingOrderLess(name, current);
    });
    while (before != names.begin() && same(*(before - 1))) --before;
    if (before == names.begin()) return std::nullopt;
    return upperCasedAscii(*(before - 1));
}

}  // namespace vsl::chart
