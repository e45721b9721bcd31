// The chart program's state: the program-wide values every screen reads and writes.
// One object for the whole run; a test makes a fresh one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/services/keys.h"
#include "shared/settings.h"

namespace vsl::chart {

// Indices of the setup fields, in the order the setup screen shows them.
enum SetupField : int { kTicker = 1, kBeginAt = 2, kEndAt = 3, kDataPath = 4, kExtension = 5 };

struct VistrelState {
    std::array<std::string, 8> setupFields;  // 1..5 used
    int chartMode = 0;                       // 1 daily, 2 weekly
    int reservedSetting = 0;                 // third item of the settings file, kept as read
    std::string configDir;                   // empty or ending in "\"
    ColorSet colours{};
    std::vector<std::string> messageLines = std::vector<std::string>(26);
    std::vector<std::string> fileList;
    std::string blankLine = std::string(79, ' ');
    std::array<int, 13> daysPerMonth{};
    int lineColor = 1;
    Key key;                                 // the last key read
    std::string startupProblem;              // a settings or colour file that could not be written

    int colour(std::size_t item) const { return colours[item]; }
    std::string& field(int index) { return setupFields[static_cast<std::size_t>(index)]; }
};

}  // namespace vsl::chart
