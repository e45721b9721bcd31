// Replacing a whole file so that a crash or a full disk in the middle leaves either the
// old contents or the new ones, never a mixture: write a temporary file in the same
// folder, flush it to the disk, then rename it over the old one. The temporary file has
// no name while it is written (where the file system allows), so a save killed part way
// leaves nothing behind; one killed in the moment between naming and renaming leaves a
// hidden file that the next save of the same file removes.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vsl {

// What a replaced file is to its user, which decides what becomes of a symbolic link at
// its name and whether the new contents are flushed to the disk first.
enum class FileUse {
    // Price files, settings, kept lines: the user's data. Flushed before they take the
    // old file's place; a symbolic link stays, and the file it points to is replaced.
    Data,
    // Pictures, dumps, printer files: made again at will, so left to the usual writeback
    // (a flush costs more than making a picture). The program's own output lands where it
    // was asked for: a symbolic link at the name is replaced, never written through.
    Output,
};

// Replaces (or creates) `file` with exactly `bytes`. On failure the old file is untouched,
// no temporary file is left, false is returned and `error` (when given) says why. A new
// file gets the usual permissions (0666 less the umask); a replaced one keeps its own.
// The temporary file is unnamed or created exclusively under a name of its own, so two
// writers of one file never share it and nothing planted at a name is written through.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error,
                           FileUse use = FileUse::Data);

struct FileBytes {
    std::filesystem::path file;
    std::string_view bytes;
};

// Replaces several files that belong together (the strips of one saved screen): every
// new file is written and flushed beside its old one first, and only when all of them
// are written are they renamed into place. On a failure before that (a full disk) every
// old file is as it was and no new one is left.
bool replaceFilesTogether(std::span<const FileBytes> files, std::string* error);

// A store every replacement must also reach before it takes the old file's place (the
// browser build keeps each file in the browser's storage too). Called with the complete
// temporary file and the file it is about to replace; false, with `error` set, fails the
// replacement and leaves the old file as it was. Empty: none.
using ReplacementStore =
    std::function<bool(const std::filesystem::path& temporary, const std::filesystem::path& file, std::string* error)>;
void setReplacementStore(ReplacementStore store);

// Tests only: called after a data file's temporary is complete and flushed and before it is
// named and renamed, so a test can look at (or end the process at) that moment. Empty: none.
void setBeforeRenameHookForTesting(std::function<void()> hook);

}  // namespace vsl
