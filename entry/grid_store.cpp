/*
 * Loads a price file into a store with one slot per day, moves the current day's six values
 * between that store and editable text, and saves the store back. loadGrid sets the day range and
 * the store the other functions work on. loadFields then turns one day into text, typeField marks
 * what the user changed, and storeFields parses the marked fields into the slot of currentDay. The
 * text carries no day of its own, so storeFields has to run before currentDay moves on. saveGrid
 * writes what is in the store and does not look for values that are not finite.
 */
#include "entry/grid_store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "entry/grid_paging.h"
#include "shared/number_text.h"

namespace vsl::entry {
namespace {

constexpr const char* kCannotBeRead = "Sorry, that file cannot be read.";

// The default also answers for statuses that loadGrid has dealt with before it calls this, so the
// switch needs no case for them.
std::string refusalOf(PriceFileStatus status) {
    switch (status) {
        case PriceFileStatus::NotAFile: return "Error - Not a price file";
        case PriceFileStatus::TooLarge: return "Error - File too large";
        default: return kCannotBeRead;
    }
}

}  // namespace

GridLoad loadGrid(GridState& grid) {
    GridLoad result;
    PriceFile::OpenResult opened = PriceFile::open(grid.hostFile);
    // A fresh GridLoad already says NotFound, so it is returned as it is, and the grid has not
    // been touched.
    if (opened.status == PriceFileStatus::NotFound) return result;
    if (opened.status != PriceFileStatus::Opened) {
        result.status = GridFileStatus::Unreadable;
        result.error = opened.error;
        result.refusal = refusalOf(opened.status);
        return result;
    }
    const PriceFile& file = *opened.file;
    // The first record's day is just the starting range given to loadDayStore; the real extent
    // comes back in lowestDay and highestDay.
    const std::optional<PriceRecord> first = file.readRecord(1);
    if (!first) {
        result.status = GridFileStatus::Unreadable;
        result.error = "the file holds no whole record";
        result.refusal = kCannotBeRead;
        return result;
    }

    const DayStoreLoad load = loadDayStore(file, first->day, first->day);
    // Both are empty when no day was met, so this test has to come before they are dereferenced
    // below.
    if (!load.lowestDay || !load.highestDay) {
        result.status = GridFileStatus::Unreadable;
        result.error = "the file could not be read";
        result.refusal = kCannotBeRead;
        return result;
    }
    // The earliest and latest days met, not the first and last records: a file out of
    // order still gets a working range that holds every one of its days.
    grid.firstDay = *load.lowestDay;
    grid.lastDay = *load.highestDay;
    grid.recordCount = load.recordsRead;
    const WorkingRange range = workingRange(grid.firstDay, grid.lastDay, grid.recordCount);
    grid.margin = range.margin;
    grid.workStart = range.workStart;
    grid.workEnd = range.workEnd;
    // A page shows a whole week from its Monday, so the week of a day at the edge of the working
    // range can reach up to six days past it. The padding keeps those days inside the store: with
    // a padding of 8, a range of 1000 to 1500 gives slots 992 to 1508.
    grid.store = DayStore(range.workStart - kStorePadding, range.workEnd + kStorePadding);
    for (int day = load.store.firstDay(); day <= load.store.lastDay(); ++day) grid.store.at(day) = load.store.at(day);
    // The span to save starts as the file's own days, not the wider working range; storeFields
    // widens it when a day outside is stored.
    grid.lowDay = grid.firstDay;
    grid.highDay = grid.lastDay;

    result.status = GridFileStatus::Opened;
    if (!load.clean()) result.problem = load.problemText();
    result.firstInvalidDay = load.firstNotFiniteDay;
    return result;
}

// The day is narrowed to 16 bits without a check here, so the caller has to pass one that fits a
// record.
bool createPriceFile(const std::filesystem::path& hostFile, int day, std::string* error) {
    PriceRecord record;
    record.day = static_cast<std::int16_t>(day);
    return writePriceFile(hostFile, std::span<const PriceRecord>(&record, 1), error);
}

// Slot 0 is a filler, so that the grid's column numbers 1 to 6 index the array directly.
std::array<float, 7> columnValues(const PriceRecord& record) {
    return {0, record.open, record.high, record.low, record.close, record.volume, record.openInterest};
}

std::string valueText(float value, int col) {
    const bool counted = col == 5 || col == 6;  // volume, open interest
    // The limit of 1e10 keeps the digits inside the buffer: at most ten digits, a minus sign and
    // the terminator take 12 of its 16 bytes.
    if (counted && std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e10f) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(value));
        std::string text = (value < 0 ? "" : " ") + std::string(digits);
        // The blank holds the place of a sign and is given up when room is short. In a cell of 10,
        // 2147483648 with its blank has 11 characters and fits once the blank is gone; -2147483648
        // also has 11 but no blank to drop, so it falls through to numberText.
        if (text.size() > kCellWidth && text.front() == ' ') text.erase(0, 1);
        if (text.size() <= kCellWidth) return text;
    }
    return numberText(value);
}

std::string fieldText(float value, int col) {
    std::string text = valueText(value, col);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

void loadFields(GridState& grid) {
    PriceRecord record;
    if (grid.store.contains(grid.currentDay)) record = grid.store.at(grid.currentDay);
    const std::array<float, 7> values = columnValues(record);
    for (int col = 1; col <= kGridColumns; ++col) {
        const auto at = static_cast<std::size_t>(col);
        grid.fields[at] = fieldText(values[at], col);
    }
    grid.typed = {};
}

// The mark is set even when the text equals the old one. It stays set after storeFields and is
// cleared by the next loadFields.
void typeField(GridState& grid, int col, std::string text) {
    grid.fields[static_cast<std::size_t>(col)] = std::move(text);
    grid.typed[static_cast<std::size_t>(col)] = true;
}

void storeFields(GridState& grid) {
    const int day = grid.currentDay;
    // Days that cannot be stored are turned away before lowDay and highDay are widened, so they
    // never stretch the span to save. For other days the span widens even if nothing was typed.
    if (!isStorableDay(day) || !grid.store.contains(day)) return;
    grid.lowDay = std::min(grid.lowDay, day);
    grid.highDay = std::max(grid.highDay, day);
    PriceRecord& record = grid.store.at(day);
    const std::array<float*, 7> values = {nullptr,       &record.open,   &record.high,        &record.low,
                                          &record.close, &record.volume, &record.openInterest};
    for (std::size_t col = 1; col <= static_cast<std::size_t>(kGridColumns); ++col) {
        if (grid.typed[col]) *values[col] = readSingle(grid.fields[col]);
    }
}

namespace {

// Visits the present days of the save span that hold a value that is not finite. The span is cut
// to the store's bounds first, so at() is not asked for a day outside. The visitor gets a day
// number rather than a record, which lets zeroInvalidValues change the store during the walk.
template <typename Visit>
void forEachInvalidDay(const GridState& grid, Visit visit) {
    const int from = std::max(grid.lowDay, grid.store.firstDay());
    const int to = std::min(grid.highDay, grid.store.lastDay());
    for (int day = from; day <= to; ++day) {
        if (grid.store.isPresent(day) && !allFinite(grid.store.at(day))) visit(day);
    }
}

}  // namespace

int daysWithInvalidValues(const GridState& grid) {
    int count = 0;
    forEachInvalidDay(grid, [&count](int) { ++count; });
    return count;
}

void zeroInvalidValues(GridState& grid) {
    DayStore& store = grid.store;
    forEachInvalidDay(grid, [&store](int day) {
        PriceRecord& r = store.at(day);
        for (float* value : {&r.open, &r.high, &r.low, &r.close, &r.volume, &r.openInterest}) {
            if (!std::isfinite(*value)) *value = 0;
        }
    });
}

// Text still waiting in the fields is not written: storeFields has to have run for the current day
// first.
bool saveGrid(const GridState& grid, std::string* error) {
    return rewritePriceFile(grid.hostFile, grid.store, grid.lowDay, grid.highDay, error);
}

}  // namespace vsl::entry
