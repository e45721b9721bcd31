/*
 * Turns a column's heading into the role of that column by looking up its folded spelling in a
 * fixed table. A lookup keeps no state, so headings can be asked about in any order, and two
 * columns of one file may come back with the same role ("Close" and "Last"). Telling such columns
 * apart is left to the caller.
 */
#include "shared/csv_headings.h"

#include <array>
#include <string>

#include "shared/text_folding.h"

namespace vsl {

namespace {

// The spelling has to be in folded form, without capitals, accents, blanks or punctuation, or no
// field will match it.
struct Name {
    std::string_view folded;  // as foldedWord gives it
    CsvRole role;
    bool english;
};

// No spelling stands here twice; if one did, the earlier row would win. An umlaut can need two
// rows, as "eroffnung" and "eroeffnung" do, one for each way of writing it. A word that English
// shares with other languages, such as "volume", is marked English.
constexpr std::array kNames = {
    Name{"date", CsvRole::Date, true},
    Name{"day", CsvRole::Date, true},
    Name{"dtyyyymmdd", CsvRole::Date, true},
    Name{"datum", CsvRole::Date, false},
    Name{"fecha", CsvRole::Date, false},
    Name{"data", CsvRole::Date, false},
    Name{"timestamp", CsvRole::Timestamp, true},
    Name{"time", CsvRole::Timestamp, true},
    Name{"unix", CsvRole::Timestamp, true},

    Name{"open", CsvRole::Open, true},
    Name{"eroffnung", CsvRole::Open, false},
    Name{"eroeffnung", CsvRole::Open, false},
    Name{"eroffn", CsvRole::Open, false},
    Name{"erster", CsvRole::Open, false},
    Name{"ouverture", CsvRole::Open, false},
    Name{"ouv", CsvRole::Open, false},
    Name{"apertura", CsvRole::Open, false},
    Name{"abertura", CsvRole::Open, false},

    Name{"high", CsvRole::High, true},
    Name{"hoch", CsvRole::High, false},
    Name{"hochst", CsvRole::High, false},
    Name{"plushaut", CsvRole::High, false},
    Name{"maximo", CsvRole::High, false},
    Name{"maxima", CsvRole::High, false},
    Name{"massimo", CsvRole::High, false},
    Name{"hoog", CsvRole::High, false},

    Name{"low", CsvRole::Low, true},
    Name{"tief", CsvRole::Low, false},
    Name{"tiefst", CsvRole::Low, false},
    Name{"plusbas", CsvRole::Low, false},
    Name{"minimo", CsvRole::Low, false},
    Name{"minima", CsvRole::Low, false},
    Name{"laag", CsvRole::Low, false},

    Name{"close", CsvRole::Close, true},
    Name{"last", CsvRole::Close, true},
    Name{"price", CsvRole::Close, true},
    Name{"closelast", CsvRole::Close, true},
    Name{"schluss", CsvRole::Close, false},
    Name{"schlusskurs", CsvRole::Close, false},
    Name{"zuletzt", CsvRole::Close, false},
    Name{"letzter", CsvRole::Close, false},
    Name{"cloture", CsvRole::Close, false},
    Name{"dernier", CsvRole::Close, false},
    Name{"cierre", CsvRole::Close, false},
    Name{"ultimo", CsvRole::Close, false},
    Name{"chiusura", CsvRole::Close, false},
    Name{"slot", CsvRole::Close, false},
    Name{"slotkoers", CsvRole::Close, false},
    Name{"koers", CsvRole::Close, false},
    Name{"fechamento", CsvRole::Close, false},

    Name{"adjclose", CsvRole::AdjustedClose, true},
    Name{"adjustedclose", CsvRole::AdjustedClose, true},

    Name{"volume", CsvRole::Volume, true},
    Name{"vol", CsvRole::Volume, true},
    Name{"volumen", CsvRole::Volume, false},

    Name{"openinterest", CsvRole::OpenInterest, true},
    Name{"oi", CsvRole::OpenInterest, true},
    Name{"openint", CsvRole::OpenInterest, true},
};

}  // namespace

CsvHeadingWord csvHeadingWord(std::string_view field) {
    const std::string folded = foldedWord(field);
    // Whole words are compared, not beginnings: "fecha" is a date but "fechamento" a close, and
    // "open" must not catch "openinterest".
    for (const Name& name : kNames) {
        if (name.folded == folded) return {name.role, name.english};
    }
    // The defaults are Ignored and English, so an unknown word does not pass for a foreign one.
    return {};
}

}  // namespace vsl
