// Files the person adds from their own computer: price files as they are and CSV price
// histories turned into price files, both into the data folder the settings name. A file
// that is not what it claims to be is refused in the programs' own words and nothing
// is written.
#pragma once

#include <filesystem>
#include <string>

namespace vsl {

class WebFrontend;

// The notice for one file added: `name` as the person's computer calls it, its bytes
// in `received`. The price file is written only when the whole file is good.
std::string addUploadedFile(const std::string& name, const std::filesystem::path& received);

// Adds every file the page has received since the last call, telling the page how each went.
void serveFileUploads(WebFrontend& frontend);

}  // namespace vsl
