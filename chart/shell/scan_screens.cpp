/*
 * Takes a scan condition from the prompt row, tests the folder's files against it and lists the
 * tickers that matched, one of which can be charted. The three public functions work in turn on
 * the shared state.scan: askScanCondition leaves a parsed condition there, scanFolder fills in the
 * counts, the matches and the unreadable files, and scanListing pages through them. A condition
 * must therefore have been read before scanFolder runs. Picking a line puts its ticker into the
 * setup field and hands over to the load screen, while scan.highlighted keeps the place in the
 * list.
 */
#include "chart/shell/scan_screens.h"

#include <algorithm>

#include "chart/core/messages.h"
#include "chart/core/saved_settings.h"
#include "chart/loading/folder_scan.h"
#include "chart/loading/weekly_conversion.h"
#include "chart/output/scan_text.h"
#include "shared/ascii_case.h"
#include "shared/file_search.h"
#include "shared/host_path.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

constexpr int kPromptRow = 24;
constexpr int kProblemRow = 25;
constexpr std::string_view kPrompt = "Scan for? -";
constexpr int kFieldColumn = 12;
constexpr int kFieldWidth = 67;
constexpr std::size_t kLongestCondition = 240;

constexpr int kListingPage = 2;
constexpr int kFirstLineRow = 5;
constexpr int kLinesPerPage = 18;
constexpr int kLineColumn = 3;
constexpr std::size_t kLineWidth = 76;  // columns 3 to 78, inside the borders
constexpr std::size_t kProgressEvery = 50;

// The text shown in the field: its last `width` characters, padded with blanks.
std::string fieldView(const std::string& text) {
    const std::size_t width = kFieldWidth;
    // A text of 70 characters is shown from its fourth character on, so the end being typed stays
    // in view.
    std::string view = text.size() > width ? text.substr(text.size() - width) : text;
    view.resize(width, ' ');
    return view;
}

void showField(Machine& machine, const std::string& text) {
    printAt(machine, kPromptRow, kFieldColumn, fieldView(text));
    // The cursor stands just after the text, but at most 66 columns into the field: from 67
    // characters on it rests on the last one, in column 78.
    machine.locate(kPromptRow, kFieldColumn + static_cast<int>(std::min<std::size_t>(text.size(), kFieldWidth - 1)));
    machine.setCursorVisible(true);
}

// The condition typed on the prompt row, blanks and all: the default stands until a
// character is typed, Backspace on an empty text shows it again. Nothing for Esc.
std::optional<std::string> editCondition(Machine& machine, const std::string& shown) {
    // Stays empty while the default is on show, so the first character accepted replaces the
    // default instead of extending it.
    std::string typed;
    showField(machine, shown);
    for (;;) {
        const Key key = machine.waitKey();
        if (key.functionKeyEvent) continue;
        if (key.is(kEsc)) return std::nullopt;
        if (key.is(kEnter)) return typed.empty() ? shown : typed;
        if (key.is(kBackspace)) {
            if (!typed.empty()) typed.pop_back();
        } else if (!key.isExtended() && key.character >= 32 && key.character < 127 &&
                   typed.size() < kLongestCondition) {
            // Only codes 32 to 126 get here, so the cast loses nothing. At 240 characters further
            // typing falls to the branch below and is ignored.
            typed += static_cast<char>(key.character);
        } else {
            continue;
        }
        showField(machine, typed.empty() ? shown : typed);
    }
}

void useMenuColours(Machine& machine, const VistrelState& state) {
    machine.setColour(state.colour(ColourItem::mainMenuText), state.colour(ColourItem::menuBackground));
}

void showProgress(Machine& machine, std::size_t done, std::size_t total) {
    std::string text = "Scanning " + countText(static_cast<std::int64_t>(done)) + " of " +
                       countText(static_cast<std::int64_t>(total)) + " ...";
    // Padding wipes the prompt or a longer earlier progress text from the row.
    text.resize(79, ' ');
    printAt(machine, kPromptRow, 1, text);
}

std::string cut(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

// "12 of 5,000 files matched." or "Stopped at 1,200 of 5,000 files: 12 matched.", and
// the files that could not be read, by name.
std::string summaryText(const ScanResults& scan) {
    const auto count = [](std::size_t n) { return countText(static_cast<std::int64_t>(n)); };
    // Fewer files scanned than listed means the scan was stopped. Esc after the last file still
    // reads as a complete scan, and an empty folder gives "0 of 0 files matched."
    std::string text = scan.scanned < scan.listed
                           ? "Stopped at " + count(scan.scanned) + " of " + count(scan.listed) +
                                 " files: " + count(scan.matches.size()) + " matched."
                           : count(scan.matches.size()) + " of " + count(scan.listed) + " files matched.";
    if (!scan.unreadable.empty()) {
        text += "  " + count(scan.unreadable.size()) + " could not be read:";
        for (std::size_t k = 0; k < scan.unreadable.size(); ++k) {
            const std::string& problem = scan.unreadable[k];
            // scanFolder stores each entry as name, colon, reason. Only the part before the first
            // colon is shown, and an entry without a colon would appear whole.
            text += (k ? ", " : " ") + problem.substr(0, problem.find(':'));
        }
    }
    return text;
}

void drawListingPage(Machine& machine, const VistrelState& state, std::size_t firstOfPage) {
    const ScanResults& scan = state.scan;
    // Page 2 becomes the active page before the clear, so the drawing goes there and not to page
    // 0, which leaveListing shows again.
    machine.setActivePage(kListingPage);
    machine.setColour(0, 0);
    machine.clearScreen();
    useMenuColours(machine, state);
    machine.setVisiblePage(kListingPage);
    machine.setCursorVisible(false);
    drawListingBox(machine, kFirstLineRow + kLinesPerPage);
    printAt(machine, 2, kLineColumn, cut("Tickers Matching " + scan.conditionText, kLineWidth));
    if (scan.matches.empty()) {
        printAt(machine, 10, 25, "No matching tickers.");
    } else {
        printAt(machine, 4, kLineColumn, cut(scanListingHeading(scan.condition), kLineWidth));
        for (int line = 0; line < kLinesPerPage; ++line) {
            const std::size_t index = firstOfPage + static_cast<std::size_t>(line);
            // The last page may be short: with 20 matches it starts at index 18 and stops after
            // two lines.
            if (index >= scan.matches.size()) break;
            const TickerScan& match = scan.matches[index];
            // back() needs a non-empty list, which holds because scanFolder keeps only tickers
            // that have at least one match.
            std::string text = cut(scanListingLine(match.ticker, match.matches.back()), kLineWidth);
            if (index == scan.highlighted) {
                // Padded so that the bar spans the full width of the line, however short its text.
                text.resize(kLineWidth, ' ');
                machine.setColour(state.colour(ColourItem::barText), state.colour(ColourItem::highlitedBars));
            }
            printAt(machine, kFirstLineRow + line, kLineColumn, text);
            // Puts the menu colours back, or the lines after the highlighted one would be printed
            // in the bar's colours too.
            useMenuColours(machine, state);
        }
    }
    machine.setColour(15, 0);
    printAt(machine, 24, 2, cut(summaryText(scan), 78));
    printAt(machine, 25, 2,
            scan.matches.empty() ? " Hit any key to return to main menu ..."
                                 : " Up/Down choose   Enter charts   PgDn/PgUp more   Esc returns to main menu");
    useMenuColours(machine, state);
}

void leaveListing(Machine& machine) {
    // Both pages are set back, so that what the next screen prints lands on the page being shown.
    machine.setVisiblePage(0);
    machine.setActivePage(0);
}

}  // namespace

bool askScanCondition(Machine& machine, VistrelState& state) {
    std::string text = state.scan.conditionText;
    for (;;) {
        useMenuColours(machine, state);
        clearRow(machine, kPromptRow);
        printAt(machine, kPromptRow, 1, kPrompt);
        const std::optional<std::string> typed = editCondition(machine, text);
        useMenuColours(machine, state);
        if (!typed) {
            clearRow(machine, kPromptRow);
            clearRow(machine, kProblemRow);
            machine.setCursorVisible(false);
            return false;
        }
        text = *typed;
        state.scan.conditionText = text;  // offered again next time, refused or not
        ScanConditionRead read = readScanCondition(text);
        // Cleared whatever the result, so an earlier error does not outlast the text it was about.
        clearRow(machine, kProblemRow);
        if (read.ok()) {
            // Only a text that reads replaces the parsed condition; a refused one changes
            // conditionText alone and becomes the default of the next round.
            state.scan.condition = std::move(read.condition);
            machine.setCursorVisible(false);
            return true;
        }
        printWithinRowAt(machine, kProblemRow, 1, read.error);
    }
}

Screen scanFolder(Machine& machine, VistrelState& state) {
    ScanResults& scan = state.scan;
    // Comes before any counting, because the callback below adds to the results in scan and does
    // not replace them.
    scan.endMatches();
    const PathContext context = machinePathContext(machine, state.configDir);
    FolderScanRequest request;
    request.dataPath = state.field(kDataPath);
    request.extension = state.field(kExtension);
    request.period = barPeriodOf(state.chartMode);
    // The parts are joined as they stand, so the path must already end in its separator:
    // "C:\DATA\" and ".DAT" give "C:\DATA\*.DAT".
    const std::vector<std::string> tickers = findMatchingNames(request.dataPath + "*" + request.extension, context);
    scan.listed = tickers.size();
    useMenuColours(machine, state);
    showProgress(machine, 0, scan.listed);
    // The callback takes one file's result at a time, and returning false ends the scan. The
    // ticker's name has to be used before the result is moved into matches.
    scanTickers(scan.condition, request, context, tickers, [&](TickerScan&& found) {
        ++scan.scanned;
        if (!found.problem.empty()) scan.unreadable.push_back(found.ticker + request.extension + ": " + found.problem);
        if (!found.matches.empty()) scan.matches.push_back(std::move(found));
        // With 120 files the line is refreshed at 50, 100 and 120.
        if (scan.scanned % kProgressEvery == 0 || scan.scanned == scan.listed)
            showProgress(machine, scan.scanned, scan.listed);
        // Empties the key queue after each file, so an Esc behind other keys is still found and
        // those keys are dropped. The file just handled is already recorded by then.
        while (const std::optional<Key> key = machine.pollKey())
            if (key->is(kEsc)) return false;
        return true;
    });
    clearRow(machine, kPromptRow);
    return Screen::ScanListing;
}

Screen scanListing(Machine& machine, VistrelState& state) {
    ScanResults& scan = state.scan;
    scan.charting = false;
    // The setup screen arms these keys again when it is entered.
    setSetupKeysArmed(machine, false);
    const std::size_t count = scan.matches.size();
    // Coming back from a chart keeps the highlight on its ticker. The test for zero keeps the
    // unsigned count - 1 from wrapping round.
    scan.highlighted = count == 0 ? 0 : std::min(scan.highlighted, count - 1);
    const std::size_t page = kLinesPerPage;
    for (;;) {
        // Integer division finds the page start: highlight 40 gives 40 / 18 * 18 = 36.
        const std::size_t firstOfPage = scan.highlighted / page * page;
        drawListingPage(machine, state, firstOfPage);
        Key key;
        {
            // A click on a ticker's line charts it, as Enter on it; other mouse events
            // change nothing.
            std::optional<MouseWanted> mouse;
            if (count > 0) mouse.emplace(machine);
            for (key = machine.waitKey(); key.isMouse(); key = machine.waitKey()) {
                const int line = key.mouse.row() - kFirstLineRow;
                // A click above the list gives a negative line, which is raised to 0 before the
                // unsigned cast and then rejected by the line >= 0 test.
                const std::size_t index = firstOfPage + static_cast<std::size_t>(std::max(line, 0));
                if (key.mouse.action == MouseAction::Press && line >= 0 && line < kLinesPerPage && index < count &&
                    key.mouse.column() >= kLineColumn &&
                    key.mouse.column() < kLineColumn + static_cast<int>(kLineWidth)) {
                    scan.highlighted = index;
                    // Turned into Enter so that the click takes the same charting branch below.
                    key = Key::ofCharacter(kEnter);
                    break;
                }
            }
        }
        // With no matches any key leaves, so the page arithmetic below can rely on count being at
        // least 1.
        if (count == 0 || key.is(kEsc)) break;
        if (key.is(ScanCode::Down) && scan.highlighted + 1 < count) {
            ++scan.highlighted;
        } else if (key.is(ScanCode::Up) && scan.highlighted > 0) {
            --scan.highlighted;
        } else if (key.is(ScanCode::PgDn) && scan.highlighted / page + 1 <= (count - 1) / page) {
            // Keeps the same line on the next page, or the last match if that page is shorter:
            // with 40 matches, 30 goes to 39 and not 48.
            scan.highlighted = std::min(scan.highlighted + page, count - 1);
        } else if (key.is(ScanCode::PgUp) && scan.highlighted >= page) {
            scan.highlighted -= page;
        } else if (key.is(kEnter)) {
            leaveListing(machine);
            state.field(kTicker) = upperCasedAscii(scan.matches[scan.highlighted].ticker);
            // Set only on this way out; entering the listing resets it.
            scan.charting = true;
            return Screen::Load;
        }
    }
    leaveListing(machine);
    return Screen::Setup;
}

}  // namespace vsl::chart
