// Finding files by a DOS wildcard pattern ("C:\VSL\*.VSL"), matched by the rules of 8.3
// names without regard to case, and deleting one of them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/host_path.h"

namespace vsl {

// `name` against the file part of a pattern. Name and extension are matched apart (a
// name is split at its first "."): "*" matches the rest of its part, so anything after it
// before the "." is ignored (*1.PIC matches every .PIC file); "?" matches one character;
// other characters match without regard to case. A pattern without "." matches only
// names without an extension.
bool matchesWildcard(std::string_view pattern, std::string_view name);

// True when the text holds "*" or "?": callers that mean one file refuse such names.
bool hasWildcards(std::string_view text);

// The order listings use: names compared without regard to case on all but a final
// digit, then by that digit. The four strips of one saved screen (GM1 .. GM4) therefore
// come one after another, even beside those of another screen (GM11 .. GM14, GM1X1 ...).
bool listingOrderLess(std::string_view a, std::string_view b);

struct FoundFile {
    std::string name;            // the file's own name, "GM.VSL"
    std::filesystem::path host;  // where it is
};

// Regular files of the pattern's folder that match its file part, in listing order of
// their names cut before the first "." (then by the whole name). Names starting with "." (hidden, and the temporary files of saves) are
// never found.
std::vector<FoundFile> findMatchingFiles(std::string_view dosPattern, const PathContext& context);

// The matching names cut before their first "." (GM.VSL is GM), in listing order.
std::vector<std::string> findMatchingNames(std::string_view dosPattern, const PathContext& context);

enum class OneFileDeletion {
    Deleted,
    NotFound,
    SeveralByCase,  // no exact spelling, and several names that differ only in letter case
    Failed,         // found but not removed: see the error
    LinkOutside,    // a link to a file outside its folder (link_outside.h): left as it is
};

struct OneDeleteResult {
    OneFileDeletion outcome = OneFileDeletion::NotFound;
    std::string error;
};

// Deletes the one file a DOS name without wildcards gives: the name as spelt when such a
// file exists, otherwise the one name that matches it without regard to case. When
// several names match only by case, which one was meant cannot be told: none is deleted.
OneDeleteResult deleteOneFile(std::string_view dosName, const PathContext& context);

}  // namespace vsl
