// The grid's file work: loading a price file into the day store (whatever its length,
// order or faults), the six fields of the current day, and the save.
#pragma once

#include <filesystem>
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
    std::string error;    // why, when Unreadable
    std::string refusal;  // what the user is told, when Unreadable
    std::string problem;  // what was wrong with a file that was loaded all the same; empty when clean
};

// Loads grid.hostFile: every whole record into the slot of its own day (a later record of
// a day replaces an earlier one), firstDay and lastDay the earliest and latest day met,
// the working range, the store, lowDay and highDay. Nothing is written.
GridLoad loadGrid(GridState& grid);

// A new price file of one record: `day` with six zero values.
bool createPriceFile(const std::filesystem::path& hostFile, int day, std::string* error);

// The text of a value in a field: its number text without the leading blank.
std::string fieldText(float value);

// fields 1..6 from the current day ("0" for each value of an empty day).
void loadFields(GridState& grid);
// The current day's six values from fields 1..6 (each the number its text starts with,
// 0 when none, in single precision), lowDay and highDay widened to hold the day. A day
// that a record cannot hold takes nothing.
void storeFields(GridState& grid);

// Replaces the file by the present days from lowDay to highDay, atomically: on failure the
// old file is as it was and `error` says why.
bool saveGrid(const GridState& grid, std::string* error);

}  // namespace vsl::entry
