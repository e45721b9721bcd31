/*
 * Works out which character separates the columns of a CSV text and cuts its lines into fields.
 * Where quotes matter, a flag flips at each double quote, so a doubled one leaves the state as it
 * was, and every line starts unquoted. The fields are views into the line given, so they last only
 * as long as its characters do.
 */
#include "shared/csv_fields.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace vsl {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The field as it stands between separators, without blanks and enclosing quotes. The
// tab separator's own blanks are not dropped from the field ends; they cannot be there.
std::string_view cleanField(std::string_view field) {
    field = trimmed(field);
    // The size check keeps a lone quote from counting as both ends. The inside is trimmed again,
    // so a quoted " 12 " gives 12; doubled quotes within it stay doubled.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = trimmed(field.substr(1, field.size() - 2));
    return field;
}

}  // namespace

bool isBlankLine(std::string_view line) { return trimmed(line).empty(); }

char detectCsvSeparator(std::span<const std::string_view> sampleLines) {
    constexpr std::array<char, 3> candidates = {'\t', ';', ','};
    std::array<std::size_t, 3> fewest;
    // Starts at the maximum so that the first line's counts replace it. One line without a
    // separator rules that separator out: in "Date;Close" and "19.08.2004;1,5" the comma comes to
    // 0 and the semicolon to 1.
    fewest.fill(std::numeric_limits<std::size_t>::max());
    int sampled = 0;
    for (std::string_view line : sampleLines) {
        std::array<std::size_t, 3> counts{};
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            for (std::size_t k = 0; k < candidates.size(); ++k) counts[k] += c == candidates[k] ? 1 : 0;
        }
        for (std::size_t k = 0; k < candidates.size(); ++k) fewest[k] = std::min(fewest[k], counts[k]);
        ++sampled;
    }
    std::size_t best = candidates.size() - 1;
    // Runs from comma back to tab, so that >= hands a tie to the earlier candidate.
    for (std::size_t k = candidates.size(); k-- > 0;) {
        if (sampled > 0 && fewest[k] > 0 && fewest[k] >= fewest[best]) best = k;
    }
    return candidates[best];
}

void splitCsvLine(std::string_view line, char separator, std::vector<std::string_view>& fields) {
    fields.clear();
    if (std::memchr(line.data(), '"', line.size()) == nullptr) {
        for (;;) {
            const void* at = std::memchr(line.data(), separator, line.size());
            if (at == nullptr) break;
            const auto length = static_cast<std::size_t>(static_cast<const char*>(at) - line.data());
            fields.push_back(trimmed(line.substr(0, length)));
            line.remove_prefix(length + 1);
        }
        // What follows the last separator is a field even when empty: "a,b," gives three.
        fields.push_back(trimmed(line));
        return;
    }
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == separator && !quoted) {
            fields.push_back(cleanField(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    fields.push_back(cleanField(line.substr(start)));
}

}  // namespace vsl
