#include "chart/output/autoprint.h"

#include <map>

#include "chart/core/messages.h"
#include "chart/core/saved_settings.h"
#include "chart/output/picture_file.h"
#include "shared/ascii_case.h"
#include "shared/directory_listing.h"
#include "shared/host_path.h"
#include "shared/number_text.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {
namespace {

constexpr double kPrinterDelaySeconds = 20;
constexpr double kSecondsPerDay = 86400;

enum class Answer { Yes, No, Leave };

// "Y" or Enter, "N", or Esc; every other key (armed function keys included) is ignored.
Answer askYesNo(Machine& machine) {
    for (;;) {
        const Key key = waitForKey(machine);
        if (key.functionKeyEvent) continue;
        if (key.is('Y') || key.is(kEnter)) return Answer::Yes;
        if (key.is('N')) return Answer::No;
        if (key.is(kEsc)) return Answer::Leave;
    }
}

AutoprintResult leaveFromQuestion(Machine& machine, const VistrelState& state) {
    machine.setTextMode();
    machine.clearScreen();
    machine.setColour(state.colour(ColourItem::mainMenuText), state.colour(ColourItem::menuBackground));
    return {};
}

std::filesystem::path pictureFile(const VistrelState& state, const PathContext& context, const std::string& name) {
    return hostPath(state.configDir + name + ".pic", context);
}

// One line on row 2 for three seconds: a picture file that cannot be printed.
void reportSkipped(Machine& machine, const std::string& name, const std::string& problem) {
    clearRow(machine, 2);
    printAt(machine, 2, 1, (name + ".pic skipped: " + problem).substr(0, 79));
    pauseThreeSeconds(machine);
}

// The strips of a page that can be read; the others reported and left blank.
std::array<std::optional<PixelBlock>, 4> loadPage(Machine& machine, const VistrelState& state,
                                                  const PathContext& context, const PicturePage& page) {
    std::array<std::optional<PixelBlock>, 4> strips;
    if (!page.stray.empty()) {
        reportSkipped(machine, page.stray, "its name does not end in a strip number 1 to 4");
        return strips;
    }
    for (std::size_t j = 0; j < strips.size(); ++j) {
        if (page.strips[j].empty()) continue;
        PictureRead read = readPictureFile(pictureFile(state, context, page.strips[j]));
        if (read.strip) {
            strips[j] = std::move(read.strip);
        } else {
            reportSkipped(machine, page.strips[j], read.problem);
        }
    }
    return strips;
}

// One page for each saved screen in turn; false when Esc stopped the run. The picture
// files of each page the printer took without an error go to `printedFiles`.
bool printPages(Machine& machine, VistrelState& state, const PathContext& context, bool formFeeds,
                std::vector<std::filesystem::path>& printedFiles) {
    for (const PicturePage& page : picturePages(state.fileList)) {
        machine.clearScreen();
        if (const auto key = machine.pollKey(); key && key->is(kEsc)) return false;
        const auto strips = loadPage(machine, state, context, page);
        bool anyStrip = false;
        for (const auto& strip : strips) anyStrip = anyStrip || strip.has_value();
        if (!anyStrip) continue;
        machine.clearScreen();  // the notes of skipped files are not part of the picture
        for (std::size_t j = 0; j < strips.size(); ++j)
            if (strips[j]) machine.put(0, static_cast<float>(kPictureStrips[j].firstRow), *strips[j], PutMode::Replace);
        // Printer failures are not reported here (the pause gives the printer its time),
        // but a page that failed keeps its files.
        bool printed = machine.printerDumpScreen();
        if (formFeeds) {
            printed = machine.printerWrite("\r\n") && printed;
            printed = machine.printerWrite("\x0c\r\n") && printed;
        }
        if (printed) {
            for (std::size_t j = 0; j < strips.size(); ++j)
                if (strips[j]) printedFiles.push_back(pictureFile(state, context, page.strips[j]));
        }
        printAt(machine, 11, 5, "Waiting for printer to finish.  Hit any key to continue now...");
        // Esc here stops the run as it does at the start of a page: the key that cuts the
        // wait short would otherwise be gone before the next page looks for it.
        if (const auto key = timedWait(machine, kPrinterDelaySeconds); key && key->is(kEsc)) return false;
    }
    return true;
}

}  // namespace

std::vector<PicturePage> picturePages(const std::vector<std::string>& names) {
    std::vector<PicturePage> pages;
    std::map<std::string, std::size_t> pageOfScreen;  // upper-cased name before the strip number
    for (const std::string& name : names) {
        const char last = name.empty() ? '\0' : name.back();
        if (last < '1' || last > '4') {
            pages.push_back({{}, name});
            continue;
        }
        const auto strip = static_cast<std::size_t>(last - '1');
        const std::string screen = upperCasedAscii(name.substr(0, name.size() - 1));
        auto found = pageOfScreen.find(screen);
        // A second file for a strip already placed (names differing only in case) starts
        // a page of its own rather than hiding the first.
        if (found == pageOfScreen.end() || !pages[found->second].strips[strip].empty()) {
            pages.push_back({});
            found = pageOfScreen.insert_or_assign(screen, pages.size() - 1).first;
        }
        pages[found->second].strips[strip] = name;
    }
    return pages;
}

std::optional<Key> timedWait(Machine& machine, double seconds) {
    const double start = machine.secondsSinceMidnight();
    printAt(machine, 12, 20, "Delay time remaining: ");
    machine.printLine(numberText(static_cast<float>(seconds)));
    int shown = static_cast<int>(intFloor(seconds));
    for (;;) {
        double elapsed = machine.secondsSinceMidnight() - start;
        if (elapsed < 0) elapsed += kSecondsPerDay;  // the clock passed midnight
        if (elapsed >= seconds) return std::nullopt;
        const int remaining = static_cast<int>(intFloor(seconds - elapsed));
        if (remaining != shown) {
            shown = remaining;
            // Printed as any number on the text screen is: its number text and a blank.
            printAt(machine, 12, 43, printedNumber(static_cast<float>(remaining)));
        }
        // Asleep until the shown number next changes (just after `seconds - remaining`),
        // woken early by a key.
        const double untilChange = std::max(seconds - remaining - elapsed, 0.0) + 0.001;
        if (auto key = machine.waitKeyFor(std::min(untilChange, seconds - elapsed))) return key;
    }
}

AutoprintResult autoprint(Machine& machine, VistrelState& state) {
    const PathContext context = machinePathContext(machine, state.configDir);
    const ListingResult listing =
        listFiles(machine, context, state.configDir, ".pic", state.colour(ColourItem::mainMenuText),
                  state.colour(ColourItem::menuBackground), ListingMode::CollectOnly);
    state.fileList = listing.names;
    if (listing.count == 0) return {};
    // The listing armed its function keys again; nothing is served in the middle of printing.
    machine.setFunctionKeysArmed({1, 2, 7}, false);

    machine.setGraphicsMode();
    printAt(machine, 10, 5, "Delete files after printing? (Y/n) -");
    const Answer deletion = askYesNo(machine);
    if (deletion == Answer::Leave) return leaveFromQuestion(machine, state);
    printAt(machine, 5, 5, "Some screen dump programs provide their own set of form feed");
    printAt(machine, 6, 5, "commands.  If yours does this, then select NO form feeds from");
    printAt(machine, 7, 5, "Vistrel.");
    printAt(machine, 10, 5, "Should Vistrel put in Form Feeds? (Y/n) -          ");
    const Answer formFeeds = askYesNo(machine);
    if (formFeeds == Answer::Leave) return leaveFromQuestion(machine, state);

    FrameSaver saver(machine);
    machine.selectFrame(Frame::fullScreen());
    AutoprintResult result;
    const bool printedAll = printPages(machine, state, context, formFeeds == Answer::Yes, result.printedFiles);
    // The run is one document, the pages printed before an Esc included. Printer failures
    // are not reported here (the pauses gave the printer its time); a document that could
    // not be finished printed none of its pages.
    if (!machine.printerEndDocument()) result.printedFiles.clear();
    machine.setTextMode();
    result.deleteWanted = printedAll && deletion == Answer::Yes;
    return result;
}

Screen autoprintCharts(Machine& machine, VistrelState& state) {
    state.fileList.clear();
    const AutoprintResult printed = autoprint(machine, state);
    if (printed.deleteWanted) {
        std::string problem;
        for (const std::filesystem::path& file : printed.printedFiles) {
            std::error_code error;
            if (!std::filesystem::remove(file, error) && error && problem.empty())
                problem = "Cannot delete " + file.string() + ": " + error.message();
        }
        if (!problem.empty()) {
            machine.setColour(14, 0);
            printAt(machine, 25, 1, problem.substr(0, 79));
            pauseThreeSeconds(machine);
        }
    }
    setSetupKeysArmed(machine, true);
    return Screen::Setup;
}

}  // namespace vsl::chart
