// Every file the programs keep (settings, colours, price files, pictures) lives in the
// browser's storage as well as in the page's memory, so a reload finds it. The page
// loads the stored files before the program starts (frontends/web/page/storage.js).
// Other tabs of the page share the storage: what they save reaches this page's files
// before the program acts on its next key, and a save over a file another tab saved
// since the program read it is refused.
#pragma once

namespace vsl {

// From now on every whole-file replacement reaches the browser's storage before it
// takes the old file's place: a refusal there (the storage is full) fails the save,
// and the old file stays whole in both places; so does a refusal because another tab
// saved the file since the program read it ("GOOG.VSL was changed in another tab: not
// saved.").
void installBrowserStorage();

// Brings the browser's storage level with the files as they are now: files deleted
// since, and any written some other way. Returns when the storage has them.
void syncBrowserStorage();

// Takes into the files what other tabs stored or deleted since this page last looked.
void refreshFromBrowserStorage();

}  // namespace vsl
