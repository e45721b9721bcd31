// The entry points the chart program's screens hand control to. Every screen function
// returns the next one; the loop in runVistrel dispatches them, so the stack never grows
// with the user's path.
#pragma once

namespace vsl::chart {

enum class Screen {
    Startup,       // the whole start-up, title box included (also the restart)
    Title,         // the title box
    Setup,         // the setup screen
    Help,          // the help box over the setup screen
    Elsewhere,     // the go-elsewhere menu
    ColourMenu,    // the colour selection
    Autoprint,     // print every saved screen
    Load,          // the load stage: the series read from its file
    FullBuild,     // chart command loop: full build
    PartialBuild,  // chart command loop: partial build after "Change"
    LoopTop,       // chart command loop: menu bar printed again
    KeyWait,       // chart command loop: next key, menu bar left as it is
    LeaveChart,    // Esc on the chart screen: the chart forgotten, back to the setup
    StudyMenu1,
    StudyMenu2,
    LineTools,
    Scan,         // the folder scanned for the condition asked for on the setup screen
    ScanListing,  // the tickers the scan found, one to be charted
    End,          // the program ends
};

// Where a chart redraw or a screen save goes back to.
enum class ReturnMenu : int { StudyMenu1 = 0, CommandLoop = 1, StudyMenu2 = 2, LineTools = 3 };

// The entry point of that menu (the command loop's top for the command loop).
constexpr Screen screenOf(ReturnMenu menu) {
    switch (menu) {
        case ReturnMenu::StudyMenu1: return Screen::StudyMenu1;
        case ReturnMenu::StudyMenu2: return Screen::StudyMenu2;
        case ReturnMenu::LineTools: return Screen::LineTools;
        case ReturnMenu::CommandLoop: break;
    }
    return Screen::LoopTop;
}

}  // namespace vsl::chart
