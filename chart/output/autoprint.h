// Autoprint (entry "A" of the go-elsewhere menu): every saved screen of the program
// directory put back on the screen and dumped to the printer, one page each, optionally
// followed by form feeds, with a 20-second pause between pages for the printer to
// finish; the picture files can be deleted afterwards.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The picture files of one printed page: the names (without ".pic") of strips 1 to 4,
// empty where that strip has no file. A name whose last character is not 1 to 4 cannot
// be a strip and makes a page of its own, holding only that stray name.
struct PicturePage {
    std::array<std::string, 4> strips;
    std::string stray;
};

// The pages of a list of picture names in listing order: the strips of one saved screen
// (the same name before the strip number, letter case aside) go on one page, in the
// order their first strip appears; an incomplete screen still gets its page.
std::vector<PicturePage> picturePages(const std::vector<std::string>& names);

// At row 12, column 20 "Delay time remaining: " and the seconds, then the whole seconds
// left at column 43 as they go down (each as its number text and a blank), until the time is up or a key is pressed (that key
// is returned).
std::optional<Key> timedWait(Machine& machine, double seconds);

struct AutoprintResult {
    bool deleteWanted = false;  // the user asked for the pictures to be deleted and the run went to its end
    // The picture files of the pages the printer took without an error: only these may
    // go. A file skipped as unreadable, a stray name and a page a switched-off printer
    // refused are kept.
    std::vector<std::filesystem::path> printedFiles;
};

// The two questions and the pages. Leaves the screen in text mode.
AutoprintResult autoprint(Machine& machine, VistrelState& state);

// The go-elsewhere entry: autoprint, the deletion of the printed picture files when
// asked for, the setup screen's keys armed again, then the setup screen's re-entry.
Screen autoprintCharts(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
