/*
 * Turns kept lines into text and back, and merges newly drawn lines into the file on disk. Writing
 * passes both points through placeText, which confines the day to dates the reader takes back.
 * Reading builds each record in recordOf, whose number helpers accept a word only when all of it
 * parses, and the first problem discards the lines read before it. addKeptLines joins the two
 * directions under one update lock: read, merge, check the limit, write.
 */
#include "chart/loading/kept_lines_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

#include "chart/loading/small_text_file.h"
#include "shared/atomic_file.h"
#include "shared/calendar.h"
#include "shared/link_outside.h"
#include "shared/update_lock.h"

namespace vsl::chart {

namespace {

constexpr std::string_view kFormatName[] = {"vistrel", "lines"};
constexpr std::string_view kFormatVersion = "1";
constexpr int kLowestColour = 1;
constexpr int kHighestColour = 15;
constexpr int kFewestBands = 2;
constexpr int kMostBands = 9;
// Prices beyond this are no chart's; they would only overflow the mapping.
constexpr double kLargestPrice = 1e30;

struct KindName {
    KeptLineKind kind;
    std::string_view name;
};
// The writer and the reader both look names up here, so a kind needs a row to be written under a
// name and read back.
constexpr KindName kKindNames[] = {
    {KeptLineKind::Segment, "line"},
    {KeptLineKind::Fibonacci, "fib"},
    {KeptLineKind::Sectors, "sectors"},
};

std::string_view kindName(KeptLineKind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.name;
    return {};
}

std::optional<KeptLineKind> kindNamed(std::string_view name) {
    for (const KindName& k : kKindNames)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

// A day the file can hold: one whose date the reader takes back (a price record's range).
double storableDay(double day) {
    // NaN would pass through the clamp unchanged, and placeText's cast to int would then be
    // undefined.
    if (!std::isfinite(day)) return 0;
    return std::clamp(day, static_cast<double>(kLowestDay), static_cast<double>(kHighestDay));
}

std::string placeText(ChartPlace place) {
    const double day = storableDay(place.day);
    double whole = std::floor(day);
    double fraction = day - whole;
    // Six places of a day are far finer than a pixel on any chart.
    if (fraction >= 0.9999995) {
        whole += 1;
        fraction = 0;
    }
    const CalendarDate date = calendarDate(static_cast<int>(whole));
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month, date.day, date.year);
    std::string result = text;
    // A fraction too small for six places is dropped and the date stands alone. One half prints as
    // 0.500000, loses its trailing zeros and is joined on as "+0.5".
    if (fraction >= 0.0000005) {
        std::snprintf(text, sizeof text, "%.6f", fraction);
        std::string decimals = text;
        while (decimals.back() == '0') decimals.pop_back();
        result += "+" + decimals;
    }
    // The price keeps nine significant digits.
    std::snprintf(text, sizeof text, " %.9g", place.price);
    return result + text;
}

std::optional<double> realOf(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "23.5x" is refused. The finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> wholeOf(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "4.0" is refused, since parsing stops at the point.
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// "mm/dd/yyyy" or "mm/dd/yyyy+fraction".
std::optional<double> dayOf(std::string_view word) {
    const std::size_t plus = word.find('+');
    // With no plus sign the position is npos, and substr then takes the whole word.
    const std::optional<int> day = textToDay(word.substr(0, plus));
    if (!day) return std::nullopt;
    if (plus == std::string_view::npos) return *day;
    const std::optional<double> fraction = realOf(word.substr(plus + 1));
    // A fraction of 1 or more would move the point to another date than the one written.
    if (!fraction || *fraction < 0 || *fraction >= 1) return std::nullopt;
    return *day + *fraction;
}

std::optional<double> priceOf(std::string_view word) {
    const std::optional<double> price = realOf(word);
    if (!price || std::abs(*price) > kLargestPrice) return std::nullopt;
    return price;
}

// One record, or the reason it is not one.
std::optional<KeptLine> recordOf(const std::vector<std::string_view>& words, std::string& problem) {
    const std::optional<KeptLineKind> kind = kindNamed(words[0]);
    if (!kind) {
        // The name is cut to 12 characters to keep the message short, whatever the file holds.
        problem = "unknown kind " + std::string(words[0].substr(0, 12));
        return std::nullopt;
    }
    // Kind, two dates, two prices and the colour make six words; sectors adds the band count. The
    // count is settled before any word after the first is indexed.
    const std::size_t expected = *kind == KeptLineKind::Sectors ? 7 : 6;
    if (words.size() != expected) {
        problem = words.size() < expected ? "too few values" : "too many values";
        return std::nullopt;
    }
    KeptLine line;
    line.kind = *kind;
    const std::optional<double> fromDay = dayOf(words[1]), toDay = dayOf(words[3]);
    const std::optional<double> fromPrice = priceOf(words[2]), toPrice = priceOf(words[4]);
    if (!fromDay || !toDay) {
        problem = "bad date";
        return std::nullopt;
    }
    if (!fromPrice || !toPrice) {
        problem = "bad price";
        return std::nullopt;
    }
    line.from = {*fromDay, *fromPrice};
    line.to = {*toDay, *toPrice};
    if (*kind == KeptLineKind::Sectors) {
        const std::optional<int> bands = wholeOf(words[5]);
        if (!bands || *bands < kFewestBands || *bands > kMostBands) {
            problem = "bad band count";
            return std::nullopt;
        }
        line.bandCount = *bands;
    }
    // The colour is the last word of either length of record, so its position need not depend on
    // the kind.
    const std::optional<int> colour = wholeOf(words.back());
    if (!colour || *colour < kLowestColour || *colour > kHighestColour) {
        problem = "bad colour";
        return std::nullopt;
    }
    line.colour = *colour;
    return line;
}

}  // namespace

std::string keptLinesText(std::span<const KeptLine> lines) {
    // Appended piece by piece: GCC 12 misreads chains of joined temporaries here.
    std::string text;
    text.append(kFormatName[0]).append(" ").append(kFormatName[1]).append(" ").append(kFormatVersion).append("\r\n");
    for (const KeptLine& line : lines) {
        text.append(kindName(line.kind))
            .append(" ")
            .append(placeText(line.from))
            .append(" ")
            .append(placeText(line.to));
        if (line.kind == KeptLineKind::Sectors) text.append(" ").append(std::to_string(line.bandCount));
        text.append(" ").append(std::to_string(line.colour)).append("\r\n");
    }
    return text;
}

KeptLinesRead parseKeptLines(std::string_view text) {
    KeptLinesRead result;
    bool headerSeen = false;
    const TextLinesEnd end = forEachTextLine(text, [&](const TextLine& line) {
        const std::vector<std::string_view>& words = line.words;
        if (!headerSeen) {
            if (words.size() < 2 || words[0] != kFormatName[0] || words[1] != kFormatName[1]) {
                result = {{}, "not a kept lines file"};
            } else if (words.size() != 3 || words[2] != kFormatVersion) {
                result = {{}, "unknown version " + std::string(words.size() > 2 ? words[2].substr(0, 8) : "")};
            }
            // The header is used up here in either case; a refused one returns false just as a bad
            // record does.
            headerSeen = true;
            return result.ok();
        }
        // Tested before the next record is parsed: 10000 records are accepted and the 10001st
        // refuses the whole text.
        if (result.lines.size() == kMostKeptLines) {
            result = {{}, "more than " + std::to_string(kMostKeptLines) + " lines"};
            return false;
        }
        std::string problem;
        const std::optional<KeptLine> record = recordOf(words, problem);
        if (!record) {
            // Assigning a fresh result drops the records already gathered, which keeps the reading
            // all or nothing.
            result = {{}, "line " + std::to_string(line.number) + ": " + problem};
            return false;
        }
        result.lines.push_back(*record);
        return true;
    });
    // This verdict replaces whatever the callback had gathered or reported.
    if (end == TextLinesEnd::NotText) return {{}, "not a text file"};
    // Text that yields no line to the callback, such as an empty file, has no header and is
    // refused.
    if (!headerSeen) return {{}, "not a kept lines file"};
    return result;
}

KeptLinesFile readKeptLinesFile(const std::filesystem::path& hostFile) {
    const SmallTextFile small = readSmallTextFile(hostFile, kLargestKeptLinesFile);
    KeptLinesFile file;
    file.found = small.found;
    if (small.text) file.read = parseKeptLines(*small.text);
    else file.read.problem = small.problem;
    return file;
}

bool writeKeptLinesFile(const std::filesystem::path& hostFile, std::span<const KeptLine> lines, std::string* error) {
    // The link check comes first, so a refused path is not replaced.
    if (refusedAsLinkOutside(hostFile, error)) return false;
    return replaceFileAtomically(hostFile, keptLinesText(lines), error);
}

KeptLinesAddition addKeptLines(const std::filesystem::path& hostFile, std::span<const KeptLine> drawn) {
    KeptLinesAddition addition;
    // The lock lives until the function returns, so it covers the read, the merge and the write.
    // Without it another window could write in between and its lines would be lost. The outcome
    // starts as Failed, which is what the early returns for the lock and the write rely on.
    const std::optional<UpdateLock> lock = UpdateLock::take(hostFile, &addition.problem);
    if (!lock) return addition;
    KeptLinesFile there = readKeptLinesFile(hostFile);
    // A missing file passes this test and is merged as an empty list.
    if (there.found && !there.read.ok()) {
        addition.outcome = KeptLinesAdded::Foreign;
        addition.problem = std::move(there.read.problem);
        return addition;
    }
    addition.lines = std::move(there.read.lines);
    // Each line is compared with the growing list, so repeats within the drawn lines are dropped
    // too: a file holding A and B, with B, C and C drawn, ends as A, B, C.
    for (const KeptLine& line : drawn)
        if (std::find(addition.lines.begin(), addition.lines.end(), line) == addition.lines.end())
            addition.lines.push_back(line);
    // Counted after the merge, so a full file still accepts drawn lines it already holds.
    if (addition.lines.size() > kMostKeptLines) {
        addition.outcome = KeptLinesAdded::TooMany;
        addition.lines.clear();
        return addition;
    }
    if (!writeKeptLinesFile(hostFile, addition.lines, &addition.problem)) {
        // The merged list did not reach the file, so it is not handed back as its content.
        addition.lines.clear();
        return addition;
    }
    addition.outcome = KeptLinesAdded::Written;
    return addition;
}

}  // namespace vsl::chart
