// The texts a refused load shows over the "Thinking about the data" box (row 12, from
// column 20), each padded so that it covers the box's line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vsl::chart {

inline constexpr std::string_view kMessageNotFound = "     Error - File not found              ";
inline constexpr std::string_view kMessageUnreadable = "     Error - File cannot be read";
inline constexpr std::string_view kMessageNotAPriceFile = "     Error - Not a price file";
inline constexpr std::string_view kMessageTooLarge = "     Error - File too large";
inline constexpr std::string_view kMessageBadTicker = "     Error - Bad ticker symbol";
inline constexpr std::string_view kMessageBadBeginDate = "     Error - Begin is not a date";
inline constexpr std::string_view kMessageBadEndDate = "     Error - End is not a date";
inline constexpr std::string_view kMessageBelowOne = "     Error - Begin/End below 1";
inline constexpr std::string_view kMessageNoDays = "     Error - No days in that range";
inline constexpr std::string_view kMessageTooFew = "     Error - Too few records in file";

// "     Error - Bad date in record N" and "... Bad number in record N".
std::string badDateMessage(std::int64_t record);
std::string badNumberMessage(std::int64_t record);
// "     Error - " and a reason of the CSV reader: "Bad number in line 8".
std::string csvRefusalMessage(std::string_view reason);

// A message as one line of text: without the box's indent and padding
// ("Error - File cannot be read").
std::string unpaddedMessage(std::string_view message);

// The text as shown: padded with blanks to the 41 columns of the not-found message and
// cut to the 43 columns inside the box.
std::string boxMessage(std::string_view text);

}  // namespace vsl::chart
