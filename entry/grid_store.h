// The grid's file work: loading a price file into the day store (whatever its length,
// order or faults), the six fields of the current day, and the save.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "entry/grid_state.h"

namespace vsl::entry {

enum class GridFileStatus {
    Opened,
    NotFound,    // no such file, or an empty one
    Unreadable,  // cannot be opened or read, or holds no whole record
};

struct GridLoad {
    GridFileStatus status = GridFileStatus::NotFound;
    std::string error;                   // why, when Unreadable
    std::string refusal;                 // what the user is told, when Unreadable
    std::string problem;                 // what was wrong with a file that was loaded all the same; empty when clean
    std::optional<int> firstInvalidDay;  // the earliest day holding a value that is not finite
};

// What the user is told about a price file that could not be opened: a pipe or a device
// and a file too large for any series have their own words, anything else `unreadable`.
std::string priceFileRefusal(PriceFileStatus status, std::string unreadable);

// Loads grid.hostFile: every whole record into the slot of its own day (a later record of
// a day replaces an earlier one), firstDay and lastDay the earliest and latest day met,
// the working range, the store, lowDay and highDay. Nothing is written. With
// grid.csvText the file is read by the CSV reader instead, and never as records.
GridLoad loadGrid(GridState& grid);

// A new price file of one record: `day` with six zero values.
bool createPriceFile(const std::filesystem::path& hostFile, int day, std::string* error);

// A day's values by grid column (1-6: open, high, low, close, volume, open interest).
std::array<float, 7> columnValues(const PriceRecord& record);

// The text of column `col`'s value on the page: the number text, except that a volume or
// open interest that is a whole number is written in plain digits when they fit the
// cell (10 characters), so 10,597,800 reads as such rather than as 1.05978E+07.
std::string valueText(float value, int col);
// The same in a field: without the leading blank.
std::string fieldText(float value, int col);

// fields 1..6 from the current day ("0" for each value of an empty day); nothing typed.
void loadFields(GridState& grid);
// The user typed `text` into field `col`: it is what the next storeFields stores.
void typeField(GridState& grid, int col, std::string text);
// The current day's typed fields into the store (each the number its text starts with, 0
// when none, in single precision); a field not typed into keeps its stored value bit for
// bit. lowDay and highDay are widened to hold the day. A day that a record cannot hold
// takes nothing.
void storeFields(GridState& grid);

// The present days from lowDay to highDay holding a value that is not finite.
int daysWithInvalidValues(const GridState& grid);
// Those values set to 0 (the day then stays only if a price is left).
void zeroInvalidValues(GridState& grid);

// Replaces the file by the present days from lowDay to highDay, atomically: on failure the
// old file is as it was and `error` says why. A CSV file is written in the standard
// layout (priceCsvText), its other columns not kept.
bool saveGrid(const GridState& grid, std::string* error);

}  // namespace vsl::entry
