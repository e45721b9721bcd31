// Which entry of a folder a name means when its exact spelling is not there: the entry
// that differs from it only in letter case (ASCII), the first in byte order when several
// do. Answered from a listing of the folder kept by the process and made again when the
// folder changes, so that looking up a missing name (a chart's kept lines file, most
// often) costs the same in a folder of ten files as in one of thousands.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vsl {

// The entry's own name, or "" when no entry of `folder` matches `name` without regard to
// case (or the folder cannot be listed).
std::string caseVariantEntry(const std::filesystem::path& folder, std::string_view name);

}  // namespace vsl
