/*
 * Runs an interactive reader over the price chart: a vertical cursor marks one day while two text
 * rows show that day's prices and a study value. The key loop keeps the current day and source in
 * local variables, and helpers work out the next day, the next source or the day nearest a click.
 * As the cursor is drawn by exclusive-or, it must be toggled off at the old day before the day
 * changes and on again afterwards, in the same colour.
 */
#include "chart/display/data_cursor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/core/messages.h"
#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "shared/calendar.h"
#include "shared/number_text.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

constexpr int kReadoutColour = 14;

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The cursor's own frame over the price pane: x 0 to 567, y 0 to 100.
Frame cursorFrame(const ChartScale& scale) {
    return Frame::of(pricePane(scale), WorldWindow{0, 0, 567, 100, FrameDirection::Upward});
}

// The line (x, 5)-(x, 95) by exclusive-or, so drawing it a second time removes it.
void toggleCursor(Machine& machine, const ChartScale& scale, float x, int colour) {
    const Frame frame = cursorFrame(scale);
    FrameSaver saver(machine);
    machine.selectFrame(frame);
    // The frame points upward, so world y 95 gives the smaller pixel row. The + 1 counts both end
    // rows: rows 20 to 110 make a height of 91.
    const int top = frame.map(x, 95).y;
    const int bottom = frame.map(x, 5).y;
    PixelBlock column;
    column.width = 1;
    column.height = bottom - top + 1;
    column.pixels.assign(static_cast<std::size_t>(column.height), static_cast<std::uint8_t>(colour));
    machine.put(x, 95, column, PutMode::Xor);
}

// A source outside the study panes, 0 included, reads the last study's values. Panes count from 1
// and their readouts from 0, hence source - 1.
float techValue(const VistrelState& state, int source, int day) {
    if (source < 1 || source > kMostStudyPanes) return state.studyValues.at(day);
    return state.paneReadouts[static_cast<std::size_t>(source - 1)].on(state.priceSeries, day);
}

// New values are printed straight over the previous day's, so the padding is what wipes the tail
// of a longer old number. The labels are not reprinted here.
void showReadout(Machine& machine, const VistrelState& state, int day, int source) {
    const PriceRecord& record = state.day(day);
    machine.setForeground(kReadoutColour);
    auto number = [](float value, std::size_t width) { return padded(shortenedReadout(numberText(value)), width); };
    printAt(machine, 1, 16, padded(dayToText(record.day), 8));
    printAt(machine, 1, 41, number(record.close, 11));
    printAt(machine, 1, 66, number(techValue(state, source, day), 14));
    printAt(machine, 2, 6, number(record.open, 11));
    printAt(machine, 2, 20, number(record.high, 11));
    printAt(machine, 2, 35, number(record.low, 11));
    printAt(machine, 2, 53, number(record.volume, 11));
    printAt(machine, 2, 72, openInterestReadout(numberText(record.openInterest)));
    machine.setForeground(state.colour(ColourItem::mainMenuText));
}

}  // namespace

std::string shortenedReadout(std::string_view text) {
    std::string shortened(text);
    if (const auto e = shortened.find('E'); e != std::string::npos) {
        const std::size_t position = e + 1;  // 1-based, the leading blank counted
        // In " 1.234568E+07" the E is at index 9, so position is 10 and the mantissa is cut, not
        // rounded, to " 1.23"; in " 1.5E+07" position is 5 and it stays whole. The number is then
        // rebuilt from mantissa and exponent and turned into text again.
        const std::string mantissa = position > 6 ? shortened.substr(0, 5) : shortened.substr(0, e);
        const double exponent = readNumber(std::string_view(shortened).substr(e + 1));
        const double value = readNumber(mantissa) * std::pow(10.0, exponent);
        shortened = numberText(static_cast<float>(value));
    }
    if (shortened.size() > 13) shortened.resize(13);
    return shortened;
}

std::string openInterestReadout(std::string_view text) {
    if (text.size() > 7) return std::string(text.substr(0, 7));
    return padded(std::string(text), 8);
}

int steppedTechSource(const VistrelState& state, int source, bool down) {
    // A pane count of 0 still leaves the first pane to be considered; a pane beyond the count is
    // skipped even if its readout has a name.
    const int open = std::clamp(state.chartScale.studyPanes, 1, kMostStudyPanes);
    const auto shown = [&](int pane) {
        return pane == 0 || (pane <= open && !state.paneReadouts[static_cast<std::size_t>(pane - 1)].name.empty());
    };
    int next = source;
    for (int step = 0; step <= kMostStudyPanes; ++step) {
        // The sources form a ring with 0 in it. Up adds kMostStudyPanes instead of taking 1 away,
        // so the remainder is not negative: with three panes, 0 goes up to 3 % 4 = 3 and 3 goes
        // down to 4 % 4 = 0. Source 0 counts as shown whatever the panes hold, so one trip round
        // finds a stop.
        next = down ? (next + 1) % (kMostStudyPanes + 1) : (next + kMostStudyPanes) % (kMostStudyPanes + 1);
        if (shown(next)) return next;
    }
    return 0;
}

std::string techLabel(const VistrelState& state, int source) {
    if (source < 1 || source > kMostStudyPanes) return "Tech = ";
    constexpr std::size_t kNameWidth = 4;  // as wide as "Tech"
    return padded(state.paneReadouts[static_cast<std::size_t>(source - 1)].name.substr(0, kNameWidth), kNameWidth) +
           " = ";
}

int movedCursorDay(int day, int dayCount, CursorMove move) {
    switch (move) {
        case CursorMove::Back: return day > 1 ? day - 1 : dayCount;
        case CursorMove::Forward: return day < dayCount ? day + 1 : 1;
        // Day 10 goes to day 1, but day 9 wraps to the last day instead of stopping at 1.
        case CursorMove::BackNine: return day >= 10 ? day - 9 : dayCount;
        // Of 100 days, 89 goes to 98 but 90 already wraps to 1, so there this move does not land
        // on 99 or 100.
        case CursorMove::ForwardNine: return day < dayCount - 10 ? day + 9 : 1;
    }
    return day;
}

std::optional<int> dayAtPixel(const VistrelState& state, int x) {
    const int n = state.dayCount();
    const Frame frame = cursorFrame(state.chartScale);
    if (n < 1 || x < frame.viewport.x1 || x > frame.viewport.x2) return std::nullopt;
    int nearest = 1;
    int nearestDistance = std::abs(frame.map(state.chartScale.barX(1), 50).x - x);
    // Days are mapped through the cursor's own frame, so the match is with the column the cursor
    // would be drawn on. The strict comparison keeps the earlier day on a tie: where several days
    // share a column, a click picks the first.
    for (int day = 2; day <= n; ++day) {
        const int distance = std::abs(frame.map(state.chartScale.barX(day), 50).x - x);
        if (distance < nearestDistance) {
            nearest = day;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void showDataCursor(Machine& machine, VistrelState& state, int startDay) {
    clearRow(machine, 1);
    const int n = state.dayCount();
    const int cursorColour = state.colour(ColourItem::firstTechColor);
    // The default startDay of 0, like any other day out of range, becomes the last day.
    int day = startDay >= 1 && startDay <= n ? startDay : n;
    const MouseWanted mouse(machine);
    machine.setForeground(state.colour(ColourItem::mainMenuText));
    printAt(machine, 1, 10, "Date: ");
    printAt(machine, 1, 35, "Close=");
    int source = 0;
    printAt(machine, 1, 60, techLabel(state, source));
    printAt(machine, 2, 1, "Open=           Hi=           Low=           Volume=           Op.Int.=");
    toggleCursor(machine, state.chartScale, state.chartScale.barX(day), cursorColour);
    showReadout(machine, state, day, source);
    for (;;) {
        const Key key = waitForKey(machine);
        if (key.isMouse()) {
            // A click on another bar takes the cursor there.
            const Viewport pane = pricePane(state.chartScale);
            const bool inPane = key.mouse.y >= pane.y1 && key.mouse.y <= pane.y2;
            const std::optional<int> clicked =
                inPane && key.mouse.action == MouseAction::Press ? dayAtPixel(state, key.mouse.x) : std::nullopt;
            if (!clicked || *clicked == day) continue;
            toggleCursor(machine, state.chartScale, state.chartScale.barX(day), cursorColour);
            day = *clicked;
            toggleCursor(machine, state.chartScale, state.chartScale.barX(day), cursorColour);
            showReadout(machine, state, day, source);
            continue;
        }
        if (key.is(ScanCode::Up) || key.is(ScanCode::Down)) {
            source = steppedTechSource(state, source, key.is(ScanCode::Down));
            machine.setForeground(state.colour(ColourItem::mainMenuText));
            // Labels are seven characters wide for every source, so the new one covers the old.
            printAt(machine, 1, 60, techLabel(state, source));
            showReadout(machine, state, day, source);
            continue;
        }
        std::optional<CursorMove> move;
        if (key.is(ScanCode::Left)) move = CursorMove::Back;
        else if (key.is(ScanCode::Right)) move = CursorMove::Forward;
        else if (key.is('4')) move = CursorMove::BackNine;
        else if (key.is('6')) move = CursorMove::ForwardNine;
        else if (key.is(kEsc)) break;
        if (!move) continue;
        toggleCursor(machine, state.chartScale, state.chartScale.barX(day), cursorColour);
        day = movedCursorDay(day, n, *move);
        toggleCursor(machine, state.chartScale, state.chartScale.barX(day), cursorColour);
        showReadout(machine, state, day, source);
    }
    toggleCursor(machine, state.chartScale, state.chartScale.barX(day), cursorColour);
    clearRow(machine, 2);
    machine.setForeground(state.colour(ColourItem::mainMenuText));
}

}  // namespace vsl::chart
