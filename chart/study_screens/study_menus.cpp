#include "chart/study_screens/study_menus.h"

#include "chart/display/chart_frames.h"
#include "chart/display/line_tools.h"
#include "chart/output/screen_save.h"
#include "chart/core/messages.h"
#include "chart/studies/average_colour.h"
#include "chart/display/redraw_chart.h"
#include "chart/study_screens/study_screens.h"
#include "chart/studies/study_table.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

struct MenuPlace {
    StudyMenu menu;
    Screen screen;          // this menu's own entry point
    ReturnMenu redrawBack;  // where Alt-R's redraw comes back to
    ReturnMenu screenSaveBack;  // where Alt-B comes back to
    char otherMenuKey;
    Screen otherMenu;
};

constexpr MenuPlace kFirstMenu{StudyMenu::First, Screen::StudyMenu1, ReturnMenu::StudyMenu1, ReturnMenu::StudyMenu1, '2',
                               Screen::StudyMenu2};
constexpr MenuPlace kSecondMenu{StudyMenu::Second, Screen::StudyMenu2, ReturnMenu::StudyMenu2, ReturnMenu::StudyMenu2, '1',
                                Screen::StudyMenu1};

// A study of the first menu, run the way the menu runs every study: the study values
// made anew, the price frame for the studies that find it selected, row 2 cleared for
// all but the averages (on-balance volume clears it itself).
void runFirstMenuStudy(Machine& machine, VistrelState& state, StudyId id) {
    switch (id) {
        case StudyId::SimpleAverage:
            resetStudyValues(state);
            runMovingAverage(machine, state, AverageKind::Simple);
            break;
        case StudyId::ExponentialAverage:
            resetStudyValues(state);
            runMovingAverage(machine, state, AverageKind::Exponential);
            break;
        case StudyId::DisplacedAverage:
            resetStudyValues(state);
            runMovingAverage(machine, state, AverageKind::Displaced);
            break;
        case StudyId::VolumeWeightedAverage:
            selectPriceFrame(machine, state.chartScale);
            resetStudyValues(state);
            clearRow(machine, 2);
            drawVolumeWeightedAverage(machine, state);
            state.averageColour = nextAverageColour(state.averageColour);
            break;
        case StudyId::Parabolic:
            selectPriceFrame(machine, state.chartScale);
            resetStudyValues(state);
            clearRow(machine, 2);
            runParabolicStudy(machine, state);
            break;
        case StudyId::OnBalanceVolume:
            resetStudyValues(state);
            drawOnBalanceVolume(machine, state);
            break;
        case StudyId::RelativeStrength:
            resetStudyValues(state);
            clearRow(machine, 2);
            runRelativeStrength(machine, state);
            break;
        case StudyId::Momentum:
            resetStudyValues(state);
            clearRow(machine, 2);
            runMomentum(machine, state);
            break;
        case StudyId::BollingerBands:
            resetStudyValues(state);
            clearRow(machine, 2);
            runBollingerBands(machine, state);
            break;
        default:
            // The menu-only entries compute nothing here: the menu simply comes back.
            break;
    }
}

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
        if (key.is(ScanCode::AltR)) {
            state.returnMenu = place.redrawBack;
            return redrawChart(machine, state);
        }
        if (key.is(ScanCode::AltB)) {
            state.screenSaveBack = place.screenSaveBack;
            saveScreen(machine, state);
            return screenSaveReturn(state);
        }
        if (key.isExtended()) continue;
        if (key.is(static_cast<std::uint8_t>(place.otherMenuKey))) return place.otherMenu;
        if (key.is('L')) return openLineTools(state, place.screen);  // they come back here
        const StudyEntry* entry = findStudy(place.menu, static_cast<char>(key.character));
        if (entry == nullptr) continue;
        if (place.menu == StudyMenu::First) runFirstMenuStudy(machine, state, entry->id);
        return place.screen;
    }
}

}  // namespace

Screen showStudyMenu1(Machine& machine, VistrelState& state) { return showStudyMenu(machine, state, kFirstMenu); }

Screen showStudyMenu2(Machine& machine, VistrelState& state) { return showStudyMenu(machine, state, kSecondMenu); }

}  // namespace vsl::chart
