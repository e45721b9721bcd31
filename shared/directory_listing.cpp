/*
 * Shows the names a search finds on display page 2 and returns them with the key or pick that
 * ended the listing. listFiles searches, then repeats three steps: draw the page, wait for a key,
 * act on it; with no names it shows a single message page. ListingPages holds the state between
 * rounds, the page's first name and the highlight, and turns keys into changes of it without
 * drawing. Each round redraws the whole page from that state. A listing that was shown ends by
 * putting back page 0, the colours and the cursor.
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
constexpr int kNameWidth = 9;  // one blank is left before the next column
constexpr int kColumnStep = 10;
constexpr int kFirstNameRow = 5;
constexpr int kFirstNameColumn = 5;
constexpr std::size_t kTitleWidth = 55;  // columns 25 to 79, inside the right border

// Write page 2 while page 0 stays as it is, clear it, show it, and draw the box.
void startPage(Machine& machine, int foreground, int background, std::string_view pattern) {
    machine.setActivePage(kListingPage);
    machine.setColour(0, 0);
    machine.clearScreen();
    machine.setColour(foreground, background);
    machine.setVisiblePage(kListingPage);
    drawListingBox(machine, 15);
    std::string title = "Files Matching " + std::string(pattern);
    // The heading words take 15 of the 55 columns, so a pattern longer than 40 characters is cut.
    printAt(machine, 2, 25, std::string_view(title).substr(0, kTitleWidth));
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

// A name in its column; the highlighted one as a bar over the whole column width.
std::string nameCell(std::string_view name, bool highlighted) {
    std::string cell(name.substr(0, kNameWidth));
    if (highlighted) cell.resize(kNameWidth, ' ');
    return cell;
}

// Which page shows and which name is highlighted, and what each key does to them.
struct ListingPages {
    enum class Step { Stay, Close, Pick };
    int count = 0;
    bool picking = false;
    int firstOfPage = 0;   // index of the page's first name
    int highlighted = -1;  // index of the highlighted name; -1: none yet

    bool namesRemain() const { return firstOfPage + kNamesPerListingPage < count; }

    // The index of the name a press is on, on the page shown.
    std::optional<int> nameAt(const MouseEvent& event) const {
        if (event.action != MouseAction::Press) return std::nullopt;
        const int row = event.row() - kFirstNameRow;
        const int column = event.column() - kFirstNameColumn;
        // A negative column must be refused before the division below, which rounds towards zero
        // and would put it in the first column. A remainder of 9 is the blank between columns.
        if (row < 0 || row >= kNamesPerColumn || column < 0 || column % kColumnStep >= kNameWidth) return std::nullopt;
        // Reverses the placing in listFiles, where names run down the columns: a press at row 7,
        // column 27 leaves row 2 and column 22, so slot 2 * 9 + 2 = 20, which on the second page
        // is index 83.
        const int slot = column / kColumnStep * kNamesPerColumn + row;
        const int index = firstOfPage + slot;
        // Slots from 63 on lie right of the last column drawn and would otherwise give a name of
        // the next page.
        if (slot >= kNamesPerListingPage || index >= count) return std::nullopt;
        return index;
    }

    // Moves the highlight and makes the page follow it: index 70 gives 70 / 63 * 63 = 63 as the
    // page's first name. Indexes out of range stop at the ends. count must be at least 1, or the
    // clamp has no valid range.
    void highlight(int index) {
        highlighted = std::clamp(index, 0, count - 1);
        firstOfPage = highlighted / kNamesPerListingPage * kNamesPerListingPage;
    }

    Step take(const Key& key) {
        if (picking) {
            if (key.is(ScanCode::Down)) {
                highlight(highlighted < 0 ? firstOfPage : highlighted + 1);
                return Step::Stay;
            }
            if (key.is(ScanCode::Up)) {
                highlight(highlighted < 0 ? firstOfPage : highlighted - 1);
                return Step::Stay;
            }
            if (key.is(ScanCode::PgDn) || key.is(ScanCode::PgUp)) {
                // With 70 names and index 20 highlighted on the first page, PgDn asks for 63 + 20
                // = 83 and highlight stops at 69. A page outside the list leaves everything as it
                // was.
                const int page = firstOfPage + (key.is(ScanCode::PgDn) ? kNamesPerListingPage : -kNamesPerListingPage);
                if (page < 0 || page >= count) return Step::Stay;
                // The highlight keeps its place on the page, or the last name of a shorter one.
                if (highlighted >= 0) highlight(page + (highlighted - firstOfPage));
                else firstOfPage = page;
                return Step::Stay;
            }
            // Enter with nothing highlighted falls through and acts like any other key.
            if (key.is(kEnter) && highlighted >= 0) return Step::Pick;
        }
        // A key not served above turns to the next page, or closes the listing on the last one;
        // without picking, Up and Down do the same.
        if (key.is(kEsc) || !namesRemain()) return Step::Close;
        firstOfPage += kNamesPerListingPage;
        if (highlighted >= 0) highlight(std::min(highlighted + kNamesPerListingPage, count - 1));
        return Step::Stay;
    }
};

}  // namespace

ListingResult listFiles(Machine& machine, const PathContext& context, std::string_view path, std::string_view extension,
                        int foreground, int background, ListingMode mode, ListingHighlight highlight) {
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
        // Has to come before the CollectOnly return, which skips the restoring at the end. No
        // page, colour or cursor position has been changed by then.
        machine.setFunctionKeysArmed({1, 2, 7}, true);
        if (mode == ListingMode::CollectOnly) return result;
    }

    if (result.count == 0) {
        startPage(machine, foreground, background, pattern);
        printAt(machine, 10, 25, "No matching files.");
        showMessage(machine, false);
        Key key = machine.waitKey();
        if (key.functionKeyEvent) result.functionKey = key;
    } else {
        ListingPages pages{result.count, mode == ListingMode::Pick};
        while (true) {
            startPage(machine, foreground, background, pattern);
            for (int slot = 0; slot < kNamesPerListingPage; ++slot) {
                const int index = pages.firstOfPage + slot;
                if (index >= result.count) break;
                const bool lit = index == pages.highlighted;
                if (lit) machine.setColour(highlight.foreground, highlight.background);
                printAt(machine, kFirstNameRow + slot % kNamesPerColumn,
                        kFirstNameColumn + kColumnStep * (slot / kNamesPerColumn),
                        nameCell(result.names[static_cast<std::size_t>(index)], lit));
                if (lit) machine.setColour(foreground, background);
            }
            showMessage(machine, pages.namesRemain());
            Key key;
            std::optional<int> clicked;
            {
                // A click on a name picks it; other mouse events change nothing.
                std::optional<MouseWanted> mouse;
                // The MouseWanted lives for this wait only and is gone before the key is acted on.
                if (mode == ListingMode::Pick) mouse.emplace(machine);
                do {
                    key = machine.waitKey();
                    if (key.isMouse()) clicked = pages.nameAt(key.mouse);
                } while (key.isMouse() && !clicked);
            }
            if (clicked) {
                result.picked = result.names[static_cast<std::size_t>(*clicked)];
                break;
            }
            // Has to be tested before take, which would treat a function key as a wish for the
            // next page or the end.
            if (key.functionKeyEvent) {
                result.functionKey = key;
                break;
            }
            const ListingPages::Step step = pages.take(key);
            if (step == ListingPages::Step::Pick) {
                result.picked = result.names[static_cast<std::size_t>(pages.highlighted)];
                break;
            }
            if (step == ListingPages::Step::Close) break;
        }
    }

    machine.setVisiblePage(0);
    machine.setActivePage(0);
    machine.setFunctionKeysArmed({1, 2, 7}, true);
    machine.setColour(savedForeground, savedBackground);
    machine.locate(savedRow, savedColumn);
    return result;
}

}  // namespace vsl
