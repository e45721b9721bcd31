// Every file the programs keep (settings, colours, price files, pictures) lives in the
// browser's storage as well as in the page's memory, so a reload finds it. The page
// loads the stored files before the program starts (frontends/web/page/storage.js).
#pragma once

namespace vsl {

// From now on every whole-file replacement reaches the browser's storage before it
// takes the old file's place: a refusal there (the storage is full) fails the save,
// and the old file stays whole in both places.
void installBrowserStorage();

// Brings the browser's storage level with the files as they are now: files deleted
// since, and any written some other way. Returns when the storage has them.
void syncBrowserStorage();

}  // namespace vsl
