#include "chart/output/print_menu.h"

#include "chart/core/messages.h"
#include "chart/output/listing_text.h"
#include "chart/output/title_line.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {
namespace {

constexpr char kFormFeed[] = "\x0c";
constexpr char kLineFeed[] = "\x0a";
constexpr char kPrinterReset[] = "\x1b@";  // Esc, commercial at

void showMenu(Machine& machine) {
    clearRow(machine, 1);
    clearRow(machine, 2);
    printAt(machine, 1, 1, "Screen   Form feed   Line feed   Align  Data");
    printAt(machine, 1, 75, "<Esc>");
}

// A printer that is off, out of paper or otherwise failing: said on row 2 for three seconds.
void reportPrinterFailure(Machine& machine) {
    machine.beep();
    printAt(machine, 2, 1, "Try turning on the printer!");
    pauseThreeSeconds(machine);
    clearRow(machine, 2);
}

bool printLine(Machine& machine, std::string_view text) {
    std::string line(text);
    line += "\r\n";
    return machine.printerWrite(line);
}

}  // namespace

bool printScreen(Machine& machine) {
    printTitleLine(machine);
    return machine.printerDumpScreen();
}

bool printDataListing(Machine& machine, const VistrelState& state) {
    if (!printLine(machine, listingHeading())) return false;
    for (int i = state.dayCount(); i >= 1; --i) {
        const PriceRecord& record = state.day(i);
        printAt(machine, 2, 1, listingDateText(record.day));
        if (!printLine(machine, listingLine(record))) return false;
        const auto key = machine.pollKey();
        if (key && key->is(kEsc)) break;
    }
    return true;
}

void openPrintMenu(Machine& machine, VistrelState& state) {
    showMenu(machine);
    for (;;) {
        const Key key = waitForKey(machine);
        bool printed = true;
        if (key.is(kEsc)) {
            clearRow(machine, 2);
            return;
        }
        if (key.is('S')) {
            clearRow(machine, 1);
            printed = printScreen(machine);
            // The menu comes back in place of the title line, after a failure as well, so
            // the keys stay in sight.
            showMenu(machine);
        } else if (key.is('F')) {
            printed = machine.printerWrite(kFormFeed);
        } else if (key.is('L')) {
            printed = machine.printerWrite(kLineFeed);
        } else if (key.is('A')) {
            printed = machine.printerWrite(kPrinterReset);
        } else if (key.is('D')) {
            printed = printDataListing(machine, state);
        } else {
            continue;
        }
        // Each command is one document: the listing's pages or the dump come out now,
        // not with whatever is printed next.
        const bool delivered = machine.printerEndDocument();
        if (!printed || !delivered) reportPrinterFailure(machine);
    }
}

}  // namespace vsl::chart
