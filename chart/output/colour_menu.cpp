/*
 * Shows the colour file's entries as a list with samples, lets the cursor keys and plus or minus
 * change a copy in memory, and writes that copy back when Esc ends the loop. A key redraws just
 * the sample or the pointer it touches, so the whole menu is drawn once, before the first pointer.
 * The returned screen is the same whether the write succeeded or failed.
 */
#include "chart/output/colour_menu.h"

#include "chart/core/messages.h"
#include "shared/host_path.h"
#include "shared/services/text_rows.h"
#include "shared/settings.h"

namespace vsl::chart {
namespace {

constexpr int kFirstRow = 8;  // row of colour 1; colour k is on row k + 7
constexpr int kLabelColumn = 10;
constexpr int kSampleColumn = 30;
constexpr int kPointerColumn = 40;
constexpr char kFullBlock = static_cast<char>(219);

int rowOf(std::size_t item) { return kFirstRow + static_cast<int>(item); }

// The entry's value is the foreground the eight full blocks are printed in, so an entry of 0
// cannot be seen against the background of 0.
void drawSample(Machine& machine, const ColorSet& colours, std::size_t item) {
    machine.setColour(colours[item], 0);
    printAt(machine, rowOf(item), kSampleColumn, std::string(8, kFullBlock));
}

void drawPointer(Machine& machine, std::size_t item, bool shown) {
    machine.setColour(15, 0);
    printAt(machine, rowOf(item), kPointerColumn, shown ? "<--" : "   ");
}

void drawMenu(Machine& machine, const ColorSet& colours) {
    machine.setColour(0, 0);
    machine.clearScreen();
    machine.setColour(15, 0);
    printAt(machine, 2, 5, "     Vistrel Color Selection Menu");
    printAt(machine, 5, 3, "Use Cursor Keys to move pointer to desired location.");
    printAt(machine, 6, 3, "Hit Plus (+) or Minus (-) key to toggle new colors.");
    for (std::size_t k = 0; k < colours.size(); ++k) {
        machine.setColour(15, 0);
        printAt(machine, rowOf(k), kLabelColumn, kColourLabels[k]);
        drawSample(machine, colours, k);
    }
    machine.setColour(15, 0);
    printAt(machine, 21, 3, "..... Hit <Esc> to exit to Vistrel .....");
}

}  // namespace

Screen selectColours(Machine& machine, VistrelState& state) {
    const PathContext context = machinePathContext(machine, state.configDir);
    ColorSet colours = readColours(context, 12, ProgramKind::Chart).colours;

    machine.setCursorVisible(false);
    drawMenu(machine, colours);
    std::size_t pointer = 0;
    drawPointer(machine, pointer, true);
    for (;;) {
        const Key key = machine.waitKey();
        if (key.is(kEsc)) break;
        if (key.is('+') || key.is('-')) {
            int& colour = colours[pointer];
            // Adding 15 modulo 16 steps back by one without going negative: minus takes 0 to 15,
            // and plus takes 15 to 0.
            colour = (colour + (key.is('+') ? 1 : 15)) % 16;
            drawSample(machine, colours, pointer);
        } else if (key.is(ScanCode::Up) || key.is(ScanCode::Down)) {
            drawPointer(machine, pointer, false);
            // The index is unsigned, so Up adds 11 instead of subtracting 1: with twelve colours,
            // Up from item 0 gives 11 and Down from item 11 gives 0.
            pointer = (pointer + (key.is(ScanCode::Up) ? colours.size() - 1 : 1)) % colours.size();
            drawPointer(machine, pointer, true);
        }
    }

    std::string error;
    if (!writeColours(context, colours, &error)) {
        // The choice cannot be kept; the restart goes on with the file as it is.
        machine.beep();
        machine.setColour(14, 0);
        // From column 3, 77 characters end at column 79, so a long error stays on its row.
        printAt(machine, 23, 3, ("Colors not saved: " + error).substr(0, 77));
        pauseThreeSeconds(machine);
    }
    return Screen::Startup;
}

}  // namespace vsl::chart
