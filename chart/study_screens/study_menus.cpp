/*
 * Shows one of two study menus on row 1 and turns each key into an action or the next screen. Both
 * entry points share showStudyMenu and differ only in the constant MenuPlace they pass. The loop
 * ends by returning a Screen: the command loop, the other menu, a redraw's or tool's destination,
 * or the menu itself to start it over. Keys with no meaning here are read past, and the fixed
 * command letters are tested before the study table is searched.
 */
#include "chart/study_screens/study_menus.h"

#include "chart/core/messages.h"
#include "chart/display/line_tools.h"
#include "chart/display/redraw_chart.h"
#include "chart/output/screen_save.h"
#include "chart/studies/study_table.h"
#include "chart/study_screens/study_panes.h"
#include "chart/study_screens/study_runs.h"
#include "chart/study_screens/study_sets.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// What differs between the two menus, so that the key loop needs no branches of its own for where
// control returns.
struct MenuPlace {
    StudyMenu menu;
    Screen screen;              // this menu's own entry point
    ReturnMenu redrawBack;      // where Alt-R's redraw comes back to
    ReturnMenu screenSaveBack;  // where Alt-B comes back to
    char otherMenuKey;
    Screen otherMenu;
};

constexpr MenuPlace kFirstMenu{
    StudyMenu::First, Screen::StudyMenu1, ReturnMenu::StudyMenu1, ReturnMenu::StudyMenu1, '2', Screen::StudyMenu2};
constexpr MenuPlace kSecondMenu{
    StudyMenu::Second, Screen::StudyMenu2, ReturnMenu::StudyMenu2, ReturnMenu::StudyMenu2, '1', Screen::StudyMenu1};

Screen showStudyMenu(Machine& machine, VistrelState& state, const MenuPlace& place) {
    clearRow(machine, 1);
    machine.setForeground(state.colour(ColourItem::mainMenuText));
    printAt(machine, 1, 1, place.menu == StudyMenu::First ? kFirstStudyMenuLine : kSecondStudyMenuLine);
    for (;;) {
        const Key key = waitForKey(machine);
        if (key.is(kEsc)) {
            clearRow(machine, 2);
            return Screen::LoopTop;
        }
        // The way back must be stored before the redraw starts, since redrawChart gets only the
        // state and not this menu's place.
        if (key.is(ScanCode::AltR)) {
            state.returnMenu = place.redrawBack;
            return redrawChart(machine, state);
        }
        if (key.is(ScanCode::AltB)) {
            state.screenSaveBack = place.screenSaveBack;
            saveScreen(machine, state);
            return screenSaveReturn(state);
        }
        // The Alt keys above are extended keys, so this test has to follow them; it keeps other
        // extended keys from being compared as characters below.
        if (key.isExtended()) continue;
        if (key.is(static_cast<std::uint8_t>(place.otherMenuKey))) return place.otherMenu;
        if (key.is('L')) return openLineTools(state, place.screen);  // they come back here
        if (key.is('W')) {
            keepStudySetFromMenu(machine, state);
            return place.screen;
        }
        if (key.is('K')) {
            removeStudySetFromMenu(machine, state);
            return place.screen;
        }
        // Stays in the loop instead of returning, so row 1 is not printed again and the message
        // about the next pane remains on row 2.
        if (key.is('N')) {
            askForNewPane(machine, state);
            continue;
        }
        // A letter used by a command above never reaches this search, so a study's menu key must
        // differ from those letters and from the other menu's digit.
        const StudyEntry* entry = findStudy(place.menu, static_cast<char>(key.character));
        if (entry == nullptr) continue;
        if (!entry->computes()) return place.screen;
        // Clears what the previous study left before any question is asked; the questions and the
        // drawing then fill the values anew.
        resetStudyValues(state);
        return runStudy(machine, state, *entry, place.screen);
    }
}

}  // namespace

Screen showStudyMenu1(Machine& machine, VistrelState& state) { return showStudyMenu(machine, state, kFirstMenu); }

Screen showStudyMenu2(Machine& machine, VistrelState& state) { return showStudyMenu(machine, state, kSecondMenu); }

}  // namespace vsl::chart
