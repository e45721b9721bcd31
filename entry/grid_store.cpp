/*
 * Moves days between a price file on the disk, a store indexed by day number, and the six text
 * fields of the day being edited. Loading takes one of two ways, records or CSV, and both end in
 * takeDays, which sets the working range, the store and the span a save will cover. From then on
 * loadFields turns the current day into text, typeField marks what was typed, and storeFields puts
 * the marked fields back. That must happen before currentDay moves on, because the next loadFields
 * clears the marks. saveGrid writes from the store and not from the fields, so typed text has to
 * be stored first.
 */
#include "entry/grid_store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "entry/grid_paging.h"
#include "shared/atomic_file.h"
#include "shared/link_outside.h"
#include "shared/number_text.h"
#include "shared/price_csv.h"

namespace vsl::entry {
namespace {

constexpr const char* kCannotBeRead = "Sorry, that file cannot be read.";

}  // namespace

// The caller's own wording is used for every status without words of its own here, so each screen
// can phrase the general refusal to suit itself.
std::string priceFileRefusal(PriceFileStatus status, std::string unreadable) {
    switch (status) {
        case PriceFileStatus::NotAFile: return "Error - Not a price file";
        case PriceFileStatus::TooLarge: return "Error - File too large";
        default: return unreadable;
    }
}

namespace {

// The grid's working range and store around the days loaded.
void takeDays(GridState& grid, const DayStore& loaded, int lowestDay, int highestDay, std::int64_t records) {
    // The earliest and latest days met, not the first and last records: a file out of
    // order still gets a working range that holds every one of its days.
    grid.firstDay = lowestDay;
    // The store is wider than the working range because a page shows whole weeks: the Monday of
    // the week holding workStart can lie up to six days before it, and the Sunday after workEnd up
    // to six days past it.
    grid.lastDay = highestDay;
    grid.recordCount = records;
    const WorkingRange range = workingRange(grid.firstDay, grid.lastDay, grid.recordCount);
    grid.margin = range.margin;
    grid.workStart = range.workStart;
    grid.workEnd = range.workEnd;
    grid.store = DayStore(range.workStart - kStorePadding, range.workEnd + kStorePadding);
    // Slots are copied by day number, empty ones included, so the loaded span has to lie inside
    // the new store.
    for (int day = loaded.firstDay(); day <= loaded.lastDay(); ++day) grid.store.at(day) = loaded.at(day);
    // A save covers just the file's own days to begin with; storeFields widens the span when a day
    // outside it is edited.
    grid.lowDay = grid.firstDay;
    grid.highDay = grid.lastDay;
}

GridLoad unreadable(std::string error, std::string refusal) {
    GridLoad result;
    result.status = GridFileStatus::Unreadable;
    result.error = std::move(error);
    result.refusal = std::move(refusal);
    return result;
}

GridLoad loadCsvGrid(GridState& grid) {
    const PriceCsvFile file = readPriceCsvFile(grid.hostFile);
    // A default GridLoad already has the status NotFound, so the caller can tell an absent file
    // from one that is refused.
    if (file.status == FileText::Status::NotFound) return {};
    if (file.status == FileText::Status::TooLarge) return unreadable("the file is too large", "Error - File too large");
    if (file.status != FileText::Status::Read) return unreadable(file.error, kCannotBeRead);
    const PriceCsvRead& read = file.read;
    // The CSV reader's message goes to the user as well as into error, since it says more than the
    // general refusal.
    if (!read.ok()) return unreadable(read.error, "Error - " + read.error);
    // front() and back() below need at least one record, so an empty result has to be refused
    // first.
    if (read.records.empty()) return unreadable("the file holds no day", kCannotBeRead);
    // Ascending, one record a day: the CSV reader has put the rows in order.
    const int lowest = read.records.front().day, highest = read.records.back().day;
    DayStore loaded(lowest, highest);
    for (const PriceRecord& record : read.records) loaded.at(record.day) = record;
    takeDays(grid, loaded, lowest, highest, static_cast<std::int64_t>(read.records.size()));
    GridLoad result;
    result.status = GridFileStatus::Opened;
    return result;
}

}  // namespace

// The grid is filled in by takeDays after the last refusal, so a load that does not end in Opened
// leaves the grid's values as they were. A file with faults that still gave days is Opened, with
// problem saying what was wrong.
GridLoad loadGrid(GridState& grid) {
    if (grid.csvText) return loadCsvGrid(grid);
    GridLoad result;
    PriceFile::OpenResult opened = PriceFile::open(grid.hostFile);
    if (opened.status == PriceFileStatus::NotFound) return result;
    if (opened.status != PriceFileStatus::Opened)
        return unreadable(opened.error, priceFileRefusal(opened.status, kCannotBeRead));
    const PriceFile& file = *opened.file;
    // The first record's day gives loadDayStore a span to begin with; the true earliest and latest
    // days come back in its result.
    const std::optional<PriceRecord> first = file.readRecord(1);
    if (!first) return unreadable("the file holds no whole record", kCannotBeRead);

    const DayStoreLoad load = loadDayStore(file, first->day, first->day);
    if (!load.lowestDay || !load.highestDay) return unreadable("the file could not be read", kCannotBeRead);
    takeDays(grid, load.store, *load.lowestDay, *load.highestDay, load.recordsRead);

    result.status = GridFileStatus::Opened;
    if (!load.clean()) result.problem = load.problemText();
    result.firstInvalidDay = load.firstNotFiniteDay;
    return result;
}

// The day is narrowed to 16 bits for the record, so the caller must pass one that fits.
bool createPriceFile(const std::filesystem::path& hostFile, int day, std::string* error) {
    PriceRecord record;
    record.day = static_cast<std::int16_t>(day);
    return writePriceFile(hostFile, std::span<const PriceRecord>(&record, 1), error);
}

// Slot 0 is a filler, so the grid's 1-based column number serves directly as the index.
std::array<float, 7> columnValues(const PriceRecord& record) {
    return {0, record.open, record.high, record.low, record.close, record.volume, record.openInterest};
}

std::string valueText(float value, int col) {
    const bool counted = col == 5 || col == 6;  // volume, open interest
    // The limit keeps the text to ten digits and a sign, which fits the 16-character buffer.
    // Values that are fractional, larger or not finite fall through to numberText.
    if (counted && std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e10f) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(value));
        std::string text = (value < 0 ? "" : " ") + std::string(digits);
        // The blank in the sign's place is given up when it alone makes the text too long.
        // 2147483648 with its blank has 11 characters and fits the cell of 10 without it;
        // -2147483648 has 11 with nothing to drop, so it goes to numberText.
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
    // A day outside the store leaves the record at its defaults, so the fields can be filled
    // without reading past the store.
    if (grid.store.contains(grid.currentDay)) record = grid.store.at(grid.currentDay);
    const std::array<float, 7> values = columnValues(record);
    for (int col = 1; col <= kGridColumns; ++col) {
        const auto at = static_cast<std::size_t>(col);
        grid.fields[at] = fieldText(values[at], col);
    }
    grid.typed = {};
}

void typeField(GridState& grid, int col, std::string text) {
    grid.fields[static_cast<std::size_t>(col)] = std::move(text);
    grid.typed[static_cast<std::size_t>(col)] = true;
}

void storeFields(GridState& grid) {
    const int day = grid.currentDay;
    // This check comes before the span is widened, so a day that cannot be stored does not stretch
    // the save either.
    if (!isStorableDay(day) || !grid.store.contains(day)) return;
    // The span widens even when no field was typed into. With a file of days 100 to 200 and
    // current day 205, highDay becomes 205; a save still writes just the days that are present.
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

// Visits each affected day once, in ascending order. The span is clamped to the store first, so no
// slot outside it is looked up. Counting and zeroing share this walk, which keeps the number named
// in the question equal to the days changed.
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
        // Values are tested one by one, so the finite values of an affected day survive.
        for (float* value : {&r.open, &r.high, &r.low, &r.close, &r.volume, &r.openInterest}) {
            if (!std::isfinite(*value)) *value = 0;
        }
    });
}

// Values that are not finite are not dealt with here; the question about them belongs before this
// call. For CSV, the link check and the gathering of the days both come before the replacement, so
// a failure in either leaves the file untouched.
bool saveGrid(const GridState& grid, std::string* error) {
    if (!grid.csvText) return rewritePriceFile(grid.hostFile, grid.store, grid.lowDay, grid.highDay, error);
    if (refusedAsLinkOutside(grid.hostFile, error)) return false;
    const std::optional<std::vector<PriceRecord>> days = presentRecords(grid.store, grid.lowDay, grid.highDay, error);
    return days && replaceFileAtomically(grid.hostFile, priceCsvText(*days), error);
}

}  // namespace vsl::entry
