// The directory listing both programs show: the files matching path + "*" + extension
// in a box on display page 2, 63 names a page, names without their extension. The
// same search serves the chart program's autoprint as a plain collection of names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/host_path.h"
#include "shared/services/keys.h"

namespace vsl {

class Machine;

enum class ListingMode {
    Show,         // always show the names page by page
    Pick,         // show them, and let one be picked: Up and Down move a highlight over
                  // the names (none shows until they are pressed), PgDn and PgUp change
                  // the page, Enter takes the highlighted name; any other key as in Show
    CollectOnly,  // return the names without showing them (when nothing matches, the
                  // "No matching files." page is shown and waits for a key all the same)
};

struct ListingResult {
    std::vector<std::string> names;  // in listing order (see file_search.h); the list grows
                                     // with the directory, there is no fixed capacity
    int count = 0;                   // names.size()
    // An armed function key pressed while the listing waited. The listing ends at once
    // (page 0 shown again) and hands the key to the caller, whose screen serves it.
    std::optional<Key> functionKey;
    // The name Enter took from the highlight (ListingMode::Pick), without its extension.
    std::optional<std::string> picked;
};

// The colours of the highlighted name in ListingMode::Pick.
struct ListingHighlight {
    int foreground = 0;
    int background = 7;
};

inline constexpr int kNamesPerListingPage = 63;

// F1, F2 and F7 are disarmed during the search and armed again afterwards (before the
// pages are shown, so they work while the listing waits). Page 0 is left untouched and
// is shown and written again at the end; the colours and the cursor position the machine
// had are put back.
ListingResult listFiles(Machine& machine, const PathContext& context, std::string_view path, std::string_view extension,
                        int foreground, int background, ListingMode mode, ListingHighlight highlight = {});

}  // namespace vsl
