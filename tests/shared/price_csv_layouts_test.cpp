// The layouts quote sites, exchanges, banks and spreadsheets download, read through the
// one CSV reader: one small fixture per layout and per way of writing a date, each with
// the days it must give; the day-first decision; and the adjusted import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shared/calendar.h"
#include "shared/csv_day_rows.h"
#include "shared/price_adjustment.h"
#include "shared/price_csv.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

// Expected days are written as calendar dates and compared as day numbers, the form in which a
// record stores them.
int dayOf(int year, int month, int dayOfMonth) { return dayNumber(CalendarDate{year, month, dayOfMonth}); }

// A record keeps its day in 16 bits, so the date must lie within that range for the cast to keep
// it.
PriceRecord day(int year, int month, int dayOfMonth, float open, float high, float low, float close, float volume = 0) {
    return PriceRecord{static_cast<std::int16_t>(dayOf(year, month, dayOfMonth)), open, high, low, close, volume, 0};
}

// What the reader gives for a file with no price column but the close: open, high and low repeat
// the close, and the volume is 0.
PriceRecord closeOnly(int year, int month, int dayOfMonth, float close) {
    return day(year, month, dayOfMonth, close, close, close, close);
}

// UTF-16 of ASCII text, with its byte order mark.
std::string utf16(std::string_view text, bool bigEndian) {
    // The mark is the character U+FEFF in the byte order of the text, and it is what tells the two
    // orders apart.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        // Each ASCII character becomes two bytes, one of them zero: "A" is 00 41 in big-endian
        // order and 41 00 in little-endian. The braces list the two characters, so the NUL is kept
        // in the string.
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

struct LayoutCase {
    const char* label;
    // A std::string and not a C string, because the UTF-16 cases contain NUL bytes.
    std::string text;
    // In ascending order of days, whatever the order of the rows in the text.
    std::vector<PriceRecord> records;
};

TEST(PriceCsvLayouts, ReadsTheDownloadsOfSitesBanksAndSpreadsheets) {
    // Most layouts below carry the same two days, so a heading or number form that is misread
    // shows up as a difference from one known result.
    const PriceRecord sep18 = day(2003, 9, 18, 25.5f, 26, 25.25f, 25.75f, 845200);
    const PriceRecord sep19 = day(2003, 9, 19, 25.9f, 26.2f, 25.8f, 26.07f, 10600000);
    // Semicolons separate the fields, which leaves the comma free as the decimal sign: "25,5" is
    // 25.5. The rows are shared by the languages, so in those cases only the headings can tell
    // which column is which.
    const std::string europeanRows =
        "18.09.2003;25,5;26;25,25;25,75;845200\n19.09.2003;25,9;26,2;25,8;26,07;10600000\n";
    // Some results worked out: "845.20K" is 845.2 times 1000, and 1063929600 seconds are exactly
    // 12314 days after 1 January 1970, which is 19 September 2003. The timestamp -1 is one second
    // before 1970 and must fall on 31 December 1969, so the division into days rounds down, not
    // towards zero. The two millisecond rows lie on one day and give one record. Literals are
    // split after \xF6 and \x80 because the next character is a hexadecimal digit and would join
    // the escape.
    const LayoutCase cases[] = {
        {"an exchange's download: newest first, dollar signs",
         "Date,Close/Last,Volume,Open,High,Low\n09/19/2003,$26.07,10600000,$25.90,$26.20,$25.80\n"
         "09/18/2003,$25.75,845200,$25.50,$26.00,$25.25\n",
         {sep18, sep19}},
        {"a quote site's: Price, Vol. with K and M, a percent column ignored",
         "\"Date\",\"Price\",\"Open\",\"High\",\"Low\",\"Vol.\",\"Change %\"\n"
         "\"Sep 19, 2003\",\"26.07\",\"25.90\",\"26.20\",\"25.80\",\"10.60M\",\"1.24%\"\n"
         "\"Sep 18, 2003\",\"25.75\",\"25.50\",\"26.00\",\"25.25\",\"845.20K\",\"-0.52%\"\n",
         {sep18, sep19}},
        {"German", "Datum;Eröffnung;Hoch;Tief;Schlusskurs;Volumen\n" + europeanRows, {sep18, sep19}},
        {"French", "Date;Ouverture;Plus haut;Plus bas;Clôture;Volume\n" + europeanRows, {sep18, sep19}},
        {"Spanish", "Fecha;Apertura;Máximo;Mínimo;Cierre;Volumen\n" + europeanRows, {sep18, sep19}},
        {"Italian", "Data;Apertura;Massimo;Minimo;Chiusura;Volume\n" + europeanRows, {sep18, sep19}},
        {"Dutch", "Datum;Open;Hoog;Laag;Slot;Volume\n" + europeanRows, {sep18, sep19}},
        {"Portuguese", "Data;Abertura;Máxima;Mínima;Fechamento;Volume\n" + europeanRows, {sep18, sep19}},
        {"headings in any case, accents and punctuation",
         "DATUM;eröffn.;HÖCHST;tiefst;„Schluß“;Vol.\n" + europeanRows,
         {sep18, sep19}},
        {"a Latin-1 heading",
         "Datum;Er\xF6"
         "ffnung;Hoch;Tief;Schlusskurs;Volumen\n" +
             europeanRows,
         {sep18, sep19}},
        {"day-first slashes",
         "Date,Open,High,Low,Close,Volume\n19/06/2003,1,2,0.5,1.5,100\n",
         {day(2003, 6, 19, 1, 2, 0.5f, 1.5f, 100)}},
        {"UTF-16, little-endian, tabs",
         utf16("Date\tOpen\tHigh\tLow\tClose\tVolume\r\n2003-09-19\t25.9\t26.2\t25.8\t26.07\t10600000\r\n", false),
         {sep19}},
        {"UTF-16, big-endian", utf16("Date,Close\n2003-09-19,26.07\n", true), {closeOnly(2003, 9, 19, 26.07f)}},
        {"currency signs before and after, with blanks",
         "Date;Open;High;Low;Close\n19.09.2003;25,90 €;€ 26,20;£25,80;26,07¥\n20.09.2003;\x80"
         "1;-$2;$-3;4 \xA3\n",
         {day(2003, 9, 19, 25.9f, 26.2f, 25.8f, 26.07f), day(2003, 9, 20, 1, -2, -3, 4)}},
        {"volumes in thousands, millions and billions",
         "Date,Close,Volume\n2003-09-19,1,10.60M\n2003-09-20,1,845.2K\n2003-09-21,1,1.5B\n2003-09-22,1,\"1,234.5K\"\n",
         {day(2003, 9, 19, 1, 1, 1, 1, 10'600'000), day(2003, 9, 20, 1, 1, 1, 1, 845'200),
          day(2003, 9, 21, 1, 1, 1, 1, 1'500'000'000), day(2003, 9, 22, 1, 1, 1, 1, 1'234'500)}},
        {"Unix seconds in a timestamp column",
         "timestamp,open,high,low,close\n1063929600,25.9,26.2,25.8,26.07\n1064016000,1,2,0.5,1.5\n-1,1,2,0.5,1.5\n",
         {day(1969, 12, 31, 1, 2, 0.5f, 1.5f), day(2003, 9, 19, 25.9f, 26.2f, 25.8f, 26.07f),
          day(2003, 9, 20, 1, 2, 0.5f, 1.5f)}},
        {"Unix milliseconds in a time column",
         "time,close\n1063929600000,26.07\n1063929600999,26.07\n",
         {closeOnly(2003, 9, 19, 26.07f)}},
        {"a time column beside a date column stays ignored",
         "Date,Time,Close\n2003-09-19,1063929600,26.07\n",
         {closeOnly(2003, 9, 19, 26.07f)}},
    };
    for (const LayoutCase& c : cases) {
        const PriceCsvRead read = readPriceCsv(c.text);
        // An empty error stands for success; comparing the text shows the reader's message when a
        // layout is refused.
        EXPECT_EQ(read.error, "") << c.label;
        EXPECT_EQ(read.records, c.records) << c.label;
    }
}

TEST(PriceCsvLayouts, ReadsEveryWayOfWritingTheDay) {
    // The month may be written in several languages, in any letter case and with a dot after it. A
    // time of day behind the date is ignored, and the two-digit year 03 means 2003.
    const struct {
        const char* field;
        int year, month, dayOfMonth;
    } cases[] = {
        {"19-Sep-03", 2003, 9, 19},         {"19-Sep-2003", 2003, 9, 19},   {"Sep 19, 2003", 2003, 9, 19},
        {"19 Sep 2003", 2003, 9, 19},       {"19 SEPT 2003", 2003, 9, 19},  {"september 19, 2003", 2003, 9, 19},
        {"19-Okt-2003", 2003, 10, 19},      {"19 oct. 2003", 2003, 10, 19}, {"19 déc. 2003", 2003, 12, 19},
        {"1-Mär-2004", 2004, 3, 1},         {"3 mrt 2004", 2004, 3, 3},     {"5 févr. 2004", 2004, 2, 5},
        {"7-dic-2004", 2004, 12, 7},        {"8 gen 2004", 2004, 1, 8},     {"9 out 2004", 2004, 10, 9},
        {"10 mei 2004", 2004, 5, 10},       {"11-Mag-2004", 2004, 5, 11},   {"19-Sep-2003 16:00", 2003, 9, 19},
        {"Sep 19, 2003 4:00", 2003, 9, 19},
    };
    for (const auto& c : cases) {
        // The quotes are part of the field as downloads write it, and must be gone before the date
        // is read.
        const PriceCsvRead read = readPriceCsv("Date;Close\n\"" + std::string(c.field) + "\";1\n");
        // A refused file has no records, so the test stops here before at(0) can throw.
        ASSERT_EQ(read.error, "") << c.field;
        EXPECT_EQ(read.records.at(0).day, dayOf(c.year, c.month, c.dayOfMonth)) << c.field;
    }
    // Every abbreviation of three letters or more names its own month, in every language.
    const std::vector<std::vector<const char*>> names = {
        {"january", "januar", "janvier", "enero", "gennaio", "januari", "janeiro"},
        {"february", "februar", "février", "febrero", "febbraio", "februari", "fevereiro"},
        {"march", "märz", "mars", "marzo", "maart", "março"},
        {"april", "avril", "abril", "aprile"},
        {"may", "mai", "mayo", "maggio", "mei", "maio"},
        {"june", "juni", "juin", "junio", "giugno", "junho"},
        {"july", "juli", "juillet", "julio", "luglio", "julho"},
        {"august", "août", "agosto", "augustus"},
        {"september", "septembre", "septiembre", "settembre", "setembro"},
        {"october", "oktober", "octobre", "octubre", "ottobre", "outubro"},
        {"november", "novembre", "noviembre"},
        {"december", "dezember", "décembre", "diciembre", "dicembre", "dezembro"},
    };
    for (std::size_t month = 0; month < names.size(); ++month) {
        for (const std::string name : names[month]) {
            // The length counts bytes, not letters, so an accented letter of two bytes can be cut
            // in half or make a prefix look longer than it is.
            for (std::size_t length = 3; length <= name.size(); ++length) {
                const std::string prefix = name.substr(0, length);
                // Bytes of the form 10xxxxxx continue a UTF-8 letter and are not counted. The
                // first three bytes of "février" hold only two letters, and the first four hold
                // the three of "fév".
                const auto letters =
                    std::count_if(prefix.begin(), prefix.end(), [](char c) { return (c & 0xC0) != 0x80; });
                // A last byte of the form 11xxxxxx starts a letter whose rest is cut off, as after
                // three bytes of "août"; such a prefix is not text that a file would contain.
                if ((name[length - 1] & 0xC0) == 0xC0 || letters < 3) continue;  // inside an accented letter, or short
                const std::string field = "9 " + prefix + " 2004";
                bool shared = false;  // "jui": juin or juillet, which cannot be told
                for (std::size_t other = 0; other < names.size(); ++other) {
                    for (const std::string otherName : names[other])
                        shared |= other != month && otherName.starts_with(prefix);
                }
                const PriceCsvRead read = readPriceCsv("Date;Close\n" + field + ";1\n");
                if (shared) {
                    EXPECT_EQ(read.error, "Bad date in line 2") << field;
                    continue;
                }
                ASSERT_EQ(read.error, "") << field;
                // The stored day number is turned back into a date to compare its month; the index
                // starts at 0, hence the 1 added.
                EXPECT_EQ(calendarDate(read.records.at(0).day).month, static_cast<int>(month) + 1) << field;
            }
        }
    }
    // An abbreviation of fewer than three letters, an unknown name or a missing part is no date.
    for (const char* field :
         {"19-Ma-2003", "19-Ju-2003", "19-Foo-2003", "Sep 2003", "19 Sep", "32 Sep 2003", "Sep-19-3"})
        EXPECT_EQ(readPriceCsv("Date;Close\n" + std::string(field) + ";1\n").error, "Bad date in line 2") << field;
}

// Slash dates of one or two digits: one reading for the whole file.
TEST(PriceCsvLayouts, DecidesDayFirstOrMonthFirstForTheWholeFile) {
    // The two headings differ only in the separator, and that alone settles the reading when the
    // dates leave it open.
    const std::string commas = "Date,Close\n";
    const std::string semicolons = "Date;Close\n";
    std::string manyAmbiguous;
    // Twelve dates from 05/1 to 05/12, each valid in both readings. Only the row that a case adds
    // after them can decide.
    for (int month = 1; month <= 12; ++month) manyAmbiguous += "05/" + std::to_string(month) + "/2003,1\n";
    const struct {
        const char* label;
        std::string text;
        std::vector<int> days;  // ascending
        // Cases that name no error expect the file to be accepted.
        const char* error = "";
    } cases[] = {
        {"English commas, every date fits both: month first",
         commas + "01/02/2003,1\n03/04/2003,2\n",
         {dayOf(2003, 1, 2), dayOf(2003, 3, 4)}},
        {"semicolons, every date fits both: day first",
         semicolons + "01/02/2003;1\n03/04/2003;2\n",
         {dayOf(2003, 2, 1), dayOf(2003, 4, 3)}},
        {"another language's heading: day first", "Datum,Schluss\n01/02/2003,1\n", {dayOf(2003, 2, 1)}},
        {"one first number above 12 at the end makes it all day first",
         commas + manyAmbiguous + "13/01/2003,1\n",
         {dayOf(2003, 1, 5), dayOf(2003, 1, 13), dayOf(2003, 2, 5), dayOf(2003, 3, 5), dayOf(2003, 4, 5),
          dayOf(2003, 5, 5), dayOf(2003, 6, 5), dayOf(2003, 7, 5), dayOf(2003, 8, 5), dayOf(2003, 9, 5),
          dayOf(2003, 10, 5), dayOf(2003, 11, 5), dayOf(2003, 12, 5)}},
        {"one second number above 12 makes a semicolon file month first",
         semicolons + "02/01/2003;1\n01/13/2003;2\n",
         {dayOf(2003, 1, 13), dayOf(2003, 2, 1)}},
        {"two-digit years", commas + "25/12/03,1\n", {dayOf(2003, 12, 25)}},
        {"year first stays year, month, day", semicolons + "2003/02/01;1\n", {dayOf(2003, 2, 1)}},
        {"rows without prices count towards the decision", commas + "13/01/2003,\n02/01/2003,1\n", {dayOf(2003, 1, 2)}},
        {"both readings fail: the line where the second one does",
         commas + "13/01/2003,1\n01/02/2003,1\n01/13/2003,1\n",
         {},
         "Bad date in line 4"},
        {"a date that fits neither reading", commas + "01/02/2003,1\n13/13/2003,1\n", {}, "Bad date in line 3"},
        {"February 30 both ways", commas + "02/30/2004,1\n", {}, "Bad date in line 2"},
    };
    for (const auto& c : cases) {
        const PriceCsvRead read = readPriceCsv(c.text);
        EXPECT_EQ(read.error, c.error) << c.label;
        std::vector<int> days;
        for (const PriceRecord& r : read.records) days.push_back(r.day);
        // For a refused file this also checks that no days come back, not even from rows before
        // the bad one.
        EXPECT_EQ(days, c.days) << c.label;
    }
}

TEST(PriceCsvLayouts, AValueOfTheNewFormsOutOfPlaceRefusesNamingItsLine) {
    const struct {
        const char* label;
        std::string text;
        const char* error;
    } cases[] = {
        {"K on a price", "Date,Close,Volume\n2003-09-19,1,1\n2003-09-20,1K,1\n", "Bad number in line 3"},
        {"a currency sign on a volume", "Date,Close,Volume\n2003-09-19,1,$1\n", "Bad number in line 2"},
        {"two currency signs", "Date,Close\n2003-09-19,$1$\n", "Bad number in line 2"},
        {"a suffix on an exponent", "Date,Close,Volume\n2003-09-19,1,1e3K\n", "Bad number in line 2"},
        {"a suffix alone", "Date,Close,Volume\n2003-09-19,1,M\n", "Bad number in line 2"},
        {"a timestamp that is no number", "timestamp,close\n1063929600,1\n10639x29600,1\n", "Bad date in line 3"},
        {"a timestamp beyond the storable days", "timestamp,close\n9999999999,1\n", "Bad date in line 2"},
        {"a percent column is no close", "Date,Change %\n2003-09-19,1.2%\n", "No close column in line 1"},
        {"a UTF-16 NUL", utf16("Date,Close\n2003-09-19,1\n", false) + std::string("\0\0", 2),
         "Bad character in line 3"},
    };
    for (const auto& c : cases) {
        const PriceCsvRead read = readPriceCsv(c.text);
        EXPECT_EQ(read.error, c.error) << c.label;
        EXPECT_TRUE(read.records.empty()) << c.label;
    }
}

TEST(PriceCsvLayouts, AdjustsPricesBySplitsAndDividendsOnlyWhenAsked) {
    // Hand-worked: a 4-for-1 split after the first day (adjusted close a quarter of the
    // close), a dividend of 1 on a close of 20 (nineteen twentieths), a day without one.
    const std::string text =
        "Date,Open,High,Low,Close,Adj Close,Volume\n"
        "2003-09-19,36,44,32,40,10,1000\n"
        "2003-09-22,10,12,8,10,10,4000\n"
        "2003-09-23,20,24,16,20,19,500\n"
        "2003-09-24,5,6,4,5,,700\n";
    PriceCsvRead read = readPriceCsv(text);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_TRUE(read.hasAdjustedCloses());
    // A copy, because the adjustment changes the records of the read in place.
    const std::vector<PriceRecord> traded = read.records;
    EXPECT_EQ(traded[0], day(2003, 9, 19, 36, 44, 32, 40, 1000));  // as traded until asked
    adjustForSplitsAndDividends(read);
    EXPECT_EQ(read.records, (std::vector<PriceRecord>{
                                day(2003, 9, 19, 9, 11, 8, 10, 1000), day(2003, 9, 22, 10, 12, 8, 10, 4000),
                                day(2003, 9, 23, 19, 22.8f, 15.2f, 19, 500), day(2003, 9, 24, 5, 6, 4, 5, 700)}));
    // The note counts the day with the empty adjusted close, whose prices stay unchanged.
    EXPECT_EQ(priceCsvNotes(read),
              "prices adjusted for splits and dividends (1 day without an adjusted close as traded)");

    // The text is read afresh, since the first result is already adjusted. Keeping the prices
    // changes no record; the choice shows in the note.
    PriceCsvRead kept = readPriceCsv(text);
    keepPricesAsTraded(kept);
    EXPECT_EQ(kept.records, traded);
    EXPECT_EQ(priceCsvNotes(kept), "prices as traded");
    // Dots, blanks, asterisks and the ending of "Adjusted" must not hide the column.
    for (const char* heading : {"Adj. Close", "Adjusted Close", "adjclose", "Adj Close**"}) {
        EXPECT_TRUE(readPriceCsv("Date,Close," + std::string(heading) + "\n2003-09-19,2,1\n").hasAdjustedCloses())
            << heading;
    }
    EXPECT_FALSE(readPriceCsv("Date,Close\n2003-09-19,2\n").hasAdjustedCloses());
}

// A file is read in pieces of a megabyte: lines cut between two pieces, and a decision
// made by the file's very last line, come out as from the whole text.
TEST(PriceCsvLayouts, AFileReadInPiecesGivesWhatItsWholeTextGives) {
    testing::TempDir dir;
    std::string text = "Date,Open,High,Low,Close,Volume\r\n";
    // Five megabytes make sure of several cuts between pieces. The lines vary in length and hold
    // quoted commas and two-character line ends, so that a cut can fall in awkward places.
    for (int k = 0; text.size() < (std::size_t{5} << 20); ++k) {
        const CalendarDate date = calendarDate(k % 20000 + 1);
        // Taking month and day modulo 12 and adding 1 keeps both numbers between 1 and 12, so none
        // of these rows can settle the reading. The days start again after 20000 rows, which also
        // produces repeated days.
        text += std::to_string(date.month % 12 + 1) + "/" + std::to_string(date.day % 12 + 1) + "/" +
                std::to_string(date.year) + "," + std::to_string(k % 977) + ".25,1e3,0.5," + std::to_string(k % 13) +
                ",\"1,234\"\r\n";
    }
    // The 13 cannot be a month and turns the whole file day first, although commas and English
    // headings alone would mean month first. No generated row has a number above 12, so 13 January
    // can come only from this line.
    text += "13/01/2003,1,2,0.5,1.5,7\r\n";
    testing::writeFile(dir / "long.csv", text);
    const PriceCsvFile file = readPriceCsvFile(dir / "long.csv");
    ASSERT_EQ(file.status, FileText::Status::Read);
    EXPECT_EQ(file.bytes, text.size());
    const PriceCsvRead whole = readPriceCsv(text);
    ASSERT_TRUE(whole.ok()) << whole.error;
    // The whole text is the reference: reading in pieces must give the same records and the same
    // count of repeated days.
    EXPECT_EQ(file.read.records, whole.records);
    EXPECT_EQ(file.read.repeatedDays, whole.repeatedDays);
    // Read day first throughout, by its last line.
    EXPECT_TRUE(std::any_of(whole.records.begin(), whole.records.end(),
                            [](const PriceRecord& r) { return r.day == dayOf(2003, 1, 13) && r.volume == 7; }));

    // A line too long or a bad value far into the file is named by its line either way.
    testing::writeFile(dir / "bad.csv", text + "2003-01-14,x,1,1,1,1\n");
    EXPECT_EQ(readPriceCsvFile(dir / "bad.csv").read.error, readPriceCsv(text + "2003-01-14,x,1,1,1,1\n").error);
    // Two empty errors would also be equal, so this makes sure that the bad price was refused at
    // all.
    EXPECT_NE(readPriceCsvFile(dir / "bad.csv").read.error, "");
}

// Repeated days are folded as the rows come in: the rows held never pass twice the days
// there can be, however long the file.
TEST(PriceCsvLayouts, TheRowsHeldAreBoundedByTheDaysThereCanBe) {
    CsvDayRows rows(false);
    // The highest number of rows held after any single add; looking only at the end would miss a
    // peak in between.
    std::size_t most = 0;
    PriceRecord record = day(2003, 9, 19, 1, 1, 1, 1);
    for (int k = 0; k < 1'000'000; ++k) {
        // The days run from -20000 to 19999 and start again every 40000 rows, so a million rows
        // pass over each day 25 times.
        record.day = static_cast<std::int16_t>(k % 40000 - 20000);
        // The row number serves as the price, so the result shows which row of a day was kept.
        // Numbers below 2^24 are exact in a float.
        record.close = static_cast<float>(k);
        rows.add(record, NAN);
        most = std::max(most, rows.size());
    }
    // A 16-bit day has 65536 values, and twice that is 131072, far below the million rows added.
    EXPECT_LE(most, std::size_t{2} << 16);
    const CsvDayRows::Days days = rows.takeDays();
    ASSERT_EQ(days.records.size(), 40000u);
    // Each row beyond the first of its day counts as a repeat.
    EXPECT_EQ(days.repeatedDays, 1'000'000 - 40000);
    // The first day, -20000, comes up when the row number is a multiple of 40000, for the last
    // time at 960000. The last day, 19999, ends with row 999999. A later row therefore replaces an
    // earlier one of the same day.
    EXPECT_EQ(days.records.front().close, 960000.0f);  // the last row of the first day
    EXPECT_EQ(days.records.back().close, 999999.0f);
}

}  // namespace
}  // namespace vsl
