/*
 * Shows the names matching a path and extension in a box on a screen page, and returns them with
 * the function key that ended the viewing, if one did. listFiles saves the colours and cursor,
 * searches, draws with startPage and showMessage, waits for a key and puts the screen back.
 * Drawing goes to page 2, so the contents of page 0 are kept. Function keys 1, 2 and 7 are
 * disarmed for the search and armed again before returning.
 */
#include "shared/directory_listing.h"

#include <algorithm>

#include "shared/file_search.h"
#include "shared/services/machine.h"
#include "shared/services/text_rows.h"

namespace vsl {

namespace {

constexpr int kListingPage = 2;
constexpr int kNamesPerColumn = 9;
constexpr int kNameWidth = 9;           // one blank is left before the next column
constexpr std::size_t kTitleWidth = 55;  // columns 25 to 79, inside the right border

std::string boxRow(std::uint8_t left, std::uint8_t fill, std::uint8_t right) {
    std::string row(80, static_cast<char>(fill));
    row.front() = static_cast<char>(left);
    row.back() = static_cast<char>(right);
    return row;
}

// Write page 2 while page 0 stays as it is, clear it, show it, and draw the box.
void startPage(Machine& machine, int foreground, int background, std::string_view pattern) {
    machine.setActivePage(kListingPage);
    // On the first call the page is cleared before it is shown, so that its old contents do not
    // appear.
    machine.setColour(0, 0);
    machine.clearScreen();
    machine.setColour(foreground, background);
    machine.setVisiblePage(kListingPage);
    printAt(machine, 1, 1, boxRow(201, 205, 187));
    printAt(machine, 2, 1, boxRow(186, ' ', 186));
    std::string title = "Files Matching " + std::string(pattern);
    printAt(machine, 2, 25, std::string_view(title).substr(0, kTitleWidth));
    printAt(machine, 3, 1, boxRow(204, 205, 185));
    for (int row = 4; row <= 14; ++row) printAt(machine, row, 1, boxRow(186, ' ', 186));
    printAt(machine, 15, 1, boxRow(200, 205, 188));
}

void showMessage(Machine& machine, bool namesRemain) {
    machine.setColour(15, 0);
    if (namesRemain) {
        printAt(machine, 16, 25, " Hit any key to see more files ...");
    } else {
        printAt(machine, 16, 20, "  Hit any key to return to main menu ...");
    }
    machine.setColour(15, 1);
}

}  // namespace

ListingResult listFiles(Machine& machine, const PathContext& context, std::string_view path,
                        std::string_view extension, int foreground, int background, ListingMode mode) {
    const int savedForeground = machine.foreground();
    const int savedBackground = machine.background();
    const int savedRow = machine.cursorRow();
    const int savedColumn = machine.cursorColumn();

    machine.setFunctionKeysArmed({1, 2, 7}, false);
    const std::string pattern = std::string(path) + "*" + std::string(extension);
    ListingResult result;
    result.names = findMatchingNames(pattern, context);
    result.count = static_cast<int>(result.names.size());

    if (result.count > 0) {
        machine.setFunctionKeysArmed({1, 2, 7}, true);
        // Nothing has been drawn yet, so there is no screen to restore. With no match, even
        // CollectOnly goes on to show the page below.
        if (mode == ListingMode::CollectOnly) return result;
    }

    if (result.count == 0) {
        startPage(machine, foreground, background, pattern);
        printAt(machine, 10, 25, "No matching files.");
        showMessage(machine, false);
        Key key = machine.waitKey();
        if (key.functionKeyEvent) result.functionKey = key;
    } else {
        int nextIndex = 1;  // the number of the first name of the page
        while (true) {
            startPage(machine, foreground, background, pattern);
            for (int slot = 0; slot < kNamesPerListingPage; ++slot) {
                int index = nextIndex + slot;
                if (index > result.count) break;
                const std::string& name = result.names[static_cast<std::size_t>(index - 1)];
                // Names run down rows 5 to 13 and then start again ten columns to the right: slot
                // 10 goes to row 6, column 15.
                printAt(machine, 5 + slot % kNamesPerColumn, 5 + 10 * (slot / kNamesPerColumn),
                        std::string_view(name).substr(0, kNameWidth));
            }
            nextIndex += kNamesPerListingPage;
            // nextIndex counts from 1 and now stands at the first name not yet shown, so a list
            // that exactly fills a page does not promise another.
            const bool namesRemain = nextIndex <= result.count;
            showMessage(machine, namesRemain);
            Key key = machine.waitKey();
            if (key.functionKeyEvent) {
                result.functionKey = key;
                break;
            }
            // On the last page any key ends the list, as Esc does on the earlier ones; other
            // ordinary keys draw the next page.
            if (key.is(kEsc) || !namesRemain) break;
        }
    }

    machine.setVisiblePage(0);
    machine.setActivePage(0);
    machine.setFunctionKeysArmed({1, 2, 7}, true);
    // Drawing changed the colours and moved the cursor, so the caller gets back the values saved
    // at the start.
    machine.setColour(savedForeground, savedBackground);
    machine.locate(savedRow, savedColumn);
    return result;
}

}  // namespace vsl
