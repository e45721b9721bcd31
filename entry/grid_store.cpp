#include "entry/grid_store.h"

#include <algorithm>

#include "entry/grid_paging.h"
#include "shared/number_text.h"

namespace vsl::entry {
namespace {

constexpr const char* kCannotBeRead = "Sorry, that file cannot be read.";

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
    if (opened.status == PriceFileStatus::NotFound) return result;
    if (opened.status != PriceFileStatus::Opened) {
        result.status = GridFileStatus::Unreadable;
        result.error = opened.error;
        result.refusal = refusalOf(opened.status);
        return result;
    }
    const PriceFile& file = *opened.file;
    const std::optional<PriceRecord> first = file.readRecord(1);
    if (!first) {
        result.status = GridFileStatus::Unreadable;
        result.error = "the file holds no whole record";
        result.refusal = kCannotBeRead;
        return result;
    }

    const DayStoreLoad load = loadDayStore(file, first->day, first->day);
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
    grid.store = DayStore(range.workStart - kStorePadding, range.workEnd + kStorePadding);
    for (int day = load.store.firstDay(); day <= load.store.lastDay(); ++day) grid.store.at(day) = load.store.at(day);
    grid.lowDay = grid.firstDay;
    grid.highDay = grid.lastDay;

    result.status = GridFileStatus::Opened;
    if (!load.clean()) result.problem = load.problemText();
    return result;
}

bool createPriceFile(const std::filesystem::path& hostFile, int day, std::string* error) {
    PriceRecord record;
    record.day = static_cast<std::int16_t>(day);
    return writePriceFile(hostFile, std::span<const PriceRecord>(&record, 1), error);
}

std::string fieldText(float value) {
    std::string text = numberText(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

void loadFields(GridState& grid) {
    PriceRecord record;
    if (grid.store.contains(grid.currentDay)) record = grid.store.at(grid.currentDay);
    grid.fields[1] = fieldText(record.open);
    grid.fields[2] = fieldText(record.high);
    grid.fields[3] = fieldText(record.low);
    grid.fields[4] = fieldText(record.close);
    grid.fields[5] = fieldText(record.volume);
    grid.fields[6] = fieldText(record.openInterest);
}

void storeFields(GridState& grid) {
    const int day = grid.currentDay;
    if (!isStorableDay(day) || !grid.store.contains(day)) return;
    grid.lowDay = std::min(grid.lowDay, day);
    grid.highDay = std::max(grid.highDay, day);
    PriceRecord& record = grid.store.at(day);
    record.open = readSingle(grid.fields[1]);
    record.high = readSingle(grid.fields[2]);
    record.low = readSingle(grid.fields[3]);
    record.close = readSingle(grid.fields[4]);
    record.volume = readSingle(grid.fields[5]);
    record.openInterest = readSingle(grid.fields[6]);
}

bool saveGrid(const GridState& grid, std::string* error) {
    return rewritePriceFile(grid.hostFile, grid.store, grid.lowDay, grid.highDay, error);
}

}  // namespace vsl::entry
