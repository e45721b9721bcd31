// A file of a data folder that is a symbolic link to a file outside that folder. Reading
// through such a link is the user's own arrangement and stays as it is; writing through
// it would change a file that was never put among the prices (a note, a configuration, a
// file of another program), so every save, import, kill, shrink and split refuses it.
#pragma once

#include <filesystem>
#include <string>

namespace vsl {

// True when `file` is a symbolic link (through any number of links) to a file that is not
// in `file`'s own folder or below it. A link that cannot be followed counts as outside.
bool linksOutsideItsFolder(const std::filesystem::path& file);

// "GM.VSL is a link to a file outside the data folder: nothing was written."
std::string linkOutsideRefusal(const std::string& fileName);

// A writer's first step: true, with `error` (when given) set to the refusal, when `file`
// is such a link and must not be written.
bool refusedAsLinkOutside(const std::filesystem::path& file, std::string* error);

}  // namespace vsl
