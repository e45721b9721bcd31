// Flipping through the data folder from the chart: the ticker after or before the one
// charted, in the order the directory listing shows the price files.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vsl::chart {

enum class FlipDirection { Next, Previous };

// The name beside `current` in `names` (listing order, as the directory listing gives
// them), upper-cased as a typed ticker is. A current ticker that is not in the list (its
// file was removed, or it was typed for a file of another extension) stands where the
// listing would put it. Nothing at either end of the list.
std::optional<std::string> neighbourTicker(std::span<const std::string> names, std::string_view current,
                                           FlipDirection direction);

}  // namespace vsl::chart
