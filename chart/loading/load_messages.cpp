/*
 * Builds the refusal texts of a load and pads, trims or cuts messages for display.
 */
#include "chart/loading/load_messages.h"

namespace vsl::chart {

std::string badDateMessage(std::int64_t record) { return "     Error - Bad date in record " + std::to_string(record); }

std::string badNumberMessage(std::int64_t record) {
    return "     Error - Bad number in record " + std::to_string(record);
}

std::string csvRefusalMessage(std::string_view reason) { return "     Error - " + std::string(reason); }

std::string unpaddedMessage(std::string_view message) {
    const std::size_t first = message.find_first_not_of(' ');
    // An empty or all-blank message gives an empty string.
    if (first == std::string_view::npos) return "";
    return std::string(message.substr(first, message.find_last_not_of(' ') - first + 1));
}

std::string boxMessage(std::string_view text) {
    // Cut to 43 characters, then padded to at least 41: 10 become 41, 42 stay, 50 become 43.
    std::string shown(text.substr(0, 43));
    if (shown.size() < 41) shown.append(41 - shown.size(), ' ');
    return shown;
}

}  // namespace vsl::chart
