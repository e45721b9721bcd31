// Files the person adds from their own computer through the page (the rules are
// shared/added_price_file.h): each file's name and size are checked before its bytes
// are read, a price file that is there already is merged into or replaced only as the
// person answers, and the page lists how every file went.
#pragma once

namespace vsl {

// Adds every file the page has received since the last call.
void serveFileUploads();

}  // namespace vsl
