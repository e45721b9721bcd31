// The entry points the data entry program's screens hand control to. Every screen
// function returns the next one; the loop in runLodemar dispatches them, so the stack
// never grows with the user's path.
#pragma once

namespace vsl::entry {

enum class Screen {
    Startup,       // colours, help page, settings, then the main screen
    MainScreen,    // draw the main screen (ticker empty, keys armed)
    TickerEntry,   // the ticker entry loop, the ticker kept as it is
    Help,          // F1: the help page on display page 1
    SetupChange,   // F2: date, path and extension in the setup panel
    Directory,     // F3: the listing of the data files
    KillFile,      // F7: delete a price file
    ImportCsv,     // F8: a CSV file into a price file
    ExportCsv,     // F9: a price file as a CSV file
    Grid,          // Enter: the ticker's file in the week grid
    ExitMenu,      // Esc: end, start the chart program or come back
    ReturnToMain,  // the end of every grid use and the exit menu's Space
    End,           // the program ends
};

}  // namespace vsl::entry
