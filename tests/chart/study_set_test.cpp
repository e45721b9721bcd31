// Study sets: the file kept whole or not at all and read back as written, a damaged or
// foreign file skipped and never written over, and the set drawn on every new chart of
// the ticker (or of any ticker, for the default set) as if typed.
#include "chart/loading/study_set_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/display/redraw_chart.h"
#include "chart/loading/load_series.h"
#include "chart/shell/command_loop.h"
#include "chart/studies/study_compute.h"
#include "chart/study_screens/chart_build.h"
#include "chart/study_screens/chosen_study.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_panes.h"
#include "chart/study_screens/study_sets.h"
#include "shared/atomic_file.h"
#include "shared/file_bytes.h"
#include "tests/chart/chart_test_support.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart {
namespace {

// The price, ratio, other ticker, label and histogram keep their defaults; a test that needs
// others sets them on the result.
DrawnStudy drawn(StudyId id, std::initializer_list<float> values, int colour, int pane) {
    DrawnStudy study;
    study.study = id;
    study.parameters = StudyParameters::of(std::vector<float>(values));
    study.colour = colour;
    study.pane = pane;
    return study;
}

// Numbers are compared exactly, as vectors, so a missing value fails as well as a changed one. A
// float such as 0.1f must therefore survive being written as text to the last bit.
void expectSame(const DrawnStudy& a, const DrawnStudy& b) {
    EXPECT_EQ(a.study, b.study);
    EXPECT_EQ(std::vector<float>(a.parameters.numbers().begin(), a.parameters.numbers().end()),
              std::vector<float>(b.parameters.numbers().begin(), b.parameters.numbers().end()));
    EXPECT_EQ(a.parameters.price, b.parameters.price);
    EXPECT_EQ(a.parameters.ratio, b.parameters.ratio);
    EXPECT_EQ(a.parameters.otherTicker, b.parameters.otherTicker);
    EXPECT_EQ(a.parameters.label, b.parameters.label);
    EXPECT_EQ(a.parameters.histogram, b.parameters.histogram);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.pane, b.pane);
}

// The studies are picked for what is hard to write as text: a negative and a fractional number, a
// study with no numbers at all, one with three, and both price panes and study panes.
TEST(StudySetFile, EveryChoiceComesBackAsWritten) {
    std::vector<DrawnStudy> studies = {
        drawn(StudyId::DisplacedAverage, {20, -2.5f}, 5, 0), drawn(StudyId::RelativeStrength, {14}, 10, 1),
        drawn(StudyId::Parabolic, {2, 0.1f, 20}, 10, 0),     drawn(StudyId::Spreads, {}, 10, 1),
        drawn(StudyId::SupportResistance, {0.25f}, 4, 0),    drawn(StudyId::ConvergenceDivergence, {12, 26, 9}, 10, 1)};
    studies[0].parameters.price = PriceKind::Typical;
    // The space is deliberate: words in the file are separated by spaces, and the label must still
    // come back in one piece.
    studies[0].parameters.label = "D20 A";
    studies[3].parameters.ratio = true;
    studies[3].parameters.otherTicker = "IBM";
    studies[4].parameters.histogram = HistogramMode::Simple;
    SetPanes panes;
    panes.volumePane = 2;
    // In order: the open interest's pane, the pane of the average of volume, and that average's
    // period.
    panes.loop = {3, 2, 10};
    const StudySetRead read = parseStudySet(studySetText(studies, panes));
    ASSERT_TRUE(read.ok()) << read.problem;
    ASSERT_EQ(read.studies.size(), studies.size());
    for (std::size_t k = 0; k < studies.size(); ++k) expectSame(read.studies[k], studies[k]);
    EXPECT_EQ(read.panes.volumePane, 2);
    EXPECT_EQ(read.panes.loop.openInterestPane, 3);
    EXPECT_EQ(read.panes.loop.volumeAveragePane, 2);
    EXPECT_EQ(read.panes.loop.volumeAveragePeriod, 10);
    EXPECT_EQ(parseStudySet(studySetText(studies)).panes.count(), 0u) << "none kept, none read";
    // The pane records' words are no study's, or a study would be read as one of them.
    for (const StudyEntry& entry : kStudyTable)
        for (const std::string_view word : {"Vol", "OI", "MVA"}) EXPECT_NE(entry.menuWord, word);
}

TEST(StudySetFile, ADamagedOrForeignTextGivesNothingAndSaysWhy) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The values sit just outside what is taken: MACD with two of its three numbers, RSI with one
    // too many, panes 0 and 4 where 1 to 3 are used elsewhere. The word nan is refused although it
    // can be read as a float, and a second Vol is refused although each of the two is good alone.
    const Case cases[] = {
        {"", "not a study set"},
        {"vistrel lines 1\r\nline 01/08/1990 23.5 03/14/1990 27.25 4\r\n", "not a study set"},
        {"vistrel studies 2\r\n", "unknown version  2"},
        {"vistrel studies 1\r\nRSI 14 colour=10 pane=1\r\nRSX 14\r\n", "line 3: no study RSX"},
        {"vistrel studies 1\r\nMACD 12 26\r\n", "line 2: bad values"},
        {"vistrel studies 1\r\nRSI 14 15\r\n", "line 2: bad values"},
        {"vistrel studies 1\r\nRSI x\r\n", "line 2: bad values"},
        {"vistrel studies 1\r\nRSI 14 colour=16\r\n", "line 2: bad colour"},
        {"vistrel studies 1\r\nAvg 20 price=Q\r\n", "line 2: bad price"},
        {"vistrel studies 1\r\nRSI 14 size=2\r\n", "line 2: bad size"},
        {"vistrel studies 1\r\nRSI nan\r\n", "line 2: bad values"},
        {"vistrel studies 1\r\nOI pane=4\r\n", "line 2: bad OI"},
        {"vistrel studies 1\r\nVol pane=0\r\n", "line 2: bad Vol"},
        {"vistrel studies 1\r\nOI\r\n", "line 2: bad OI"},
        {"vistrel studies 1\r\nMVA pane=1\r\n", "line 2: bad MVA"},
        {"vistrel studies 1\r\nMVA 0 pane=1\r\n", "line 2: bad MVA"},
        {"vistrel studies 1\r\nMVA 10 colour=3\r\n", "line 2: bad MVA"},
        {"vistrel studies 1\r\nRSI 14 pane=1\r\nVol pane=1\r\nVol pane=2\r\n", "line 4: Vol twice"},
    };
    for (const Case& c : cases) {
        const StudySetRead read = parseStudySet(c.text);
        EXPECT_FALSE(read.ok()) << c.text;
        EXPECT_TRUE(read.studies.empty());
        EXPECT_EQ(read.problem, c.problem) << c.text;
    }
    // Blank lines and comments may come before the header, comments may be indented, and lines may
    // end in a bare newline. A header with no studies is a good, empty set, unlike the empty text
    // above.
    const StudySetRead blanks = parseStudySet("# kept by hand\n\nvistrel studies 1\n\n# none yet\n  \t# indented\n");
    EXPECT_TRUE(blanks.ok());
    EXPECT_TRUE(blanks.studies.empty());
}

TEST(StudySetFile, KeepingReplacesTheWholeFileAndNeverAForeignOne) {
    vsl::testing::TempDir dir;
    const auto file = dir / "T.SET";
    const std::vector<DrawnStudy> first = {drawn(StudyId::RelativeStrength, {14}, 10, 1)};
    ASSERT_EQ(keepStudySet(file, first).outcome, StudySetKept::Written);
    // The result is dereferenced unchecked, which the ASSERT before it allows: the file has just
    // been written. The second argument, 65536, is far more than these sets need.
    const std::string firstText = *readFileBytes(file, 1 << 16);

    // Killed while keeping a second set: up to the moment the new file takes the old
    // one's name, the old one is whole.
    std::string seenMeanwhile;
    // The hook runs inside the second keeping, just before the rename, and reads the file under
    // its final name.
    setBeforeRenameHookForTesting([&] { seenMeanwhile = *readFileBytes(file, 1 << 16); });
    const std::vector<DrawnStudy> second = {drawn(StudyId::Volatility, {20}, 10, 1),
                                            drawn(StudyId::SimpleAverage, {5}, 5, 0)};
    EXPECT_EQ(keepStudySet(file, second).outcome, StudySetKept::Written);
    // The hook must be cleared: it holds references to locals of this test and would otherwise run
    // again, after they are gone, at a later write.
    setBeforeRenameHookForTesting({});
    // This also proves that the hook ran, since the string would otherwise still be empty.
    EXPECT_EQ(seenMeanwhile, firstText);
    // Two studies, not three: the second set replaces the first and is not added to it.
    EXPECT_EQ(readStudySetFile(file).read.studies.size(), 2u);

    const std::string foreign = "not ours\r\n";
    vsl::testing::writeFile(file, foreign);
    // Keeping looks at what is there before it writes, and gives the same reason as reading such a
    // file would.
    const StudySetKeeping refused = keepStudySet(file, first);
    EXPECT_EQ(refused.outcome, StudySetKept::Foreign);
    EXPECT_EQ(refused.problem, "not a study set");
    EXPECT_EQ(*readFileBytes(file, 1 << 16), foreign);
}

TEST(StudySetFile, ALinkToAFileOutsideTheFolderIsNeverWrittenThrough) {
    vsl::testing::TempDir dir;
    std::filesystem::create_directory(dir / "DATA");
    const auto outside = dir / "notes.txt";
    // The target is itself a good, empty study set, so the refusal below can only come from the
    // link and not from the check for foreign files.
    vsl::testing::writeFile(outside, "vistrel studies 1\r\n");
    const auto file = dir / "DATA" / "T.SET";
    std::filesystem::create_symlink(outside, file);
    const std::vector<DrawnStudy> studies = {drawn(StudyId::RelativeStrength, {14}, 10, 1)};
    const StudySetKeeping refused = keepStudySet(file, studies);
    // The exact outcome is left open; the message below pins down why nothing was written.
    EXPECT_NE(refused.outcome, StudySetKept::Written);
    EXPECT_EQ(refused.problem, "T.SET is a link to a file outside the data folder: nothing was written.");
    EXPECT_EQ(*readFileBytes(outside, 1 << 16), "vistrel studies 1\r\n");
}

// Gives each test a fresh folder with price files for T and U and a state to chart them with. Sets
// kept in that folder are picked up by the next call of chart(), so a test keeps or writes a set
// first and then charts the ticker.
struct StudySetCharts : ::testing::Test {
    vsl::testing::TempDir dir;
    vsl::testing::FakeFrontend frontend;
    Machine machine{frontend};
    VistrelState state;

    StudySetCharts() {
        for (const char* ticker : {"T", "U"}) {
            std::vector<PriceRecord> days = testing::weekdays(2000, 200);
            for (std::size_t k = 0; k < days.size(); ++k) {
                // Closes swing between 40 and 60, with a different wavelength for each ticker, so
                // the two charts and their studies differ.
                const float close = 50 + 10 * std::sin(static_cast<float>(k) / (ticker[0] == 'T' ? 9.0f : 13.0f));
                // T has open interest, U none; the volume varies, so that its average is a line.
                days[k] = testing::dayAt(days[k].day, close, 1000.0f + static_cast<float>(k % 7) * 100,
                                         ticker[0] == 'T' ? 5000.0f + static_cast<float>(k) : 0.0f);
            }
            vsl::testing::writeFile(dir / (std::string(ticker) + ".VSL"), encodePriceRecords(days));
        }
    }

    // A new chart of the ticker, as F10 builds it.
    void chart(const std::string& ticker, ChartMode mode = ChartMode::Daily) {
        const ColorSet colours = kDefaultColours;
        // This comes before the assignments, so that whatever it clears is filled in again for the
        // new chart.
        state.forgetChart();
        state.colours = colours;
        state.chartMode = mode;
        state.configDir = dir.path().string() + "/";
        state.field(kDataPath) = dir.path().string() + "/";
        state.field(kExtension) = ".VSL";
        state.field(kTicker) = ticker;
        SeriesLoad load = loadTickerSeries(machinePathContext(machine, state.configDir), state.field(kDataPath), ticker,
                                           ".VSL", "", "");
        // A failed ASSERT leaves only this helper, not the test that called it, so further
        // failures in the test may just follow from this one.
        ASSERT_TRUE(load.ok()) << load.refusal;
        // The series, its scale and its first record must come from the same load; the build below
        // works from all three.
        state.priceSeries = std::move(load.series);
        state.chartScale = load.scale;
        state.firstRecord = load.firstRecord;
        // The kept set is drawn during this build, so the studies and the chart notice can be
        // checked as soon as it returns.
        ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
    }
};

// Follows a set through its life: kept for T and drawn again there, absent on U, kept again as the
// default and drawn on U, and at last removed for T.
TEST_F(StudySetCharts, KeptSetsComeBackOnTheTickerAndTheDefaultOnOthers) {
    chart("T");
    resetStudyValues(state);
    ASSERT_TRUE(drawStudy(machine, state, drawn(StudyId::BollingerBands, {20}, 10, 0)));
    resetStudyValues(state);
    ASSERT_TRUE(drawStudy(machine, state, drawn(StudyId::RelativeStrength, {14}, 10, 1)));
    // Answers are queued before the call because the menu asks for them while it runs.
    frontend.type("T\r");  // for this ticker
    keepStudySetFromMenu(machine, state);
    ASSERT_TRUE(std::filesystem::exists(dir / "T.SET"));
    // A copy, since the next chart starts by forgetting this one.
    const std::vector<DrawnStudy> kept = state.studiesDrawn;

    chart("T");
    ASSERT_EQ(state.studiesDrawn.size(), 2u) << "drawn again on the next chart";
    for (std::size_t k = 0; k < kept.size(); ++k) expectSame(state.studiesDrawn[k], kept[k]);
    // Works out the RSI apart from the chart, from the parameters kept. Bars are numbered from 1,
    // so the last value stands at the index dayCount().
    const float lastRsi =
        storedValuesOf(studyEntry(StudyId::RelativeStrength).drawing,
                       computeStudy(studyEntry(StudyId::RelativeStrength), loadedDays(state), kept[1].parameters, {}),
                       state.dayCount())[static_cast<std::size_t>(state.dayCount())];
    // Without this, two values that were never filled in could agree at zero and pass the next
    // check.
    EXPECT_NE(lastRsi, 0);
    EXPECT_EQ(state.studyValues.at(state.dayCount()), lastRsi) << "the data cursor reads the set's last study";

    // At this point only T.SET exists, so there is no default to fall back on.
    chart("U");
    EXPECT_TRUE(state.studiesDrawn.empty()) << "another ticker has no set of its own";
    chart("T");
    frontend.type("D\r");  // as the default set
    keepStudySetFromMenu(machine, state);
    // U has no set of its own and takes DEFAULT.SET. A weekly chart has far fewer bars than a
    // daily one, yet enough for the periods 20 and 14, hence the empty notice.
    chart("U", ChartMode::Weekly);
    ASSERT_EQ(state.studiesDrawn.size(), 2u) << "the default set, on weekly bars";
    EXPECT_EQ(state.barsMode, ChartMode::Weekly);
    EXPECT_TRUE(state.chartNotice.empty()) << state.chartNotice;

    // The waiting Y would confirm any question, so the default set's survival shows that it is not
    // removed in place of the one U lacks.
    frontend.type("Y");
    removeStudySetFromMenu(machine, state);  // U has none: nothing asked, nothing removed
    EXPECT_TRUE(std::filesystem::exists(dir / "DEFAULT.SET"));
    chart("T");
    frontend.type("Y");
    removeStudySetFromMenu(machine, state);
    EXPECT_FALSE(std::filesystem::exists(dir / "T.SET"));
}

// Volume, open interest and the average of volume are kept as pane records beside the studies, so
// they need a check of their own: the text written, the panes opened again and the pixels in them.
TEST_F(StudySetCharts, TheVolumeOpenInterestAndAverageOfVolumeComeBackInTheirPanes) {
    chart("T");
    resetStudyValues(state);
    ASSERT_TRUE(drawStudy(machine, state, drawn(StudyId::RelativeStrength, {14}, 10, 1)));  // takes the volume's pane
    ASSERT_EQ(openStudyPanes(machine, state, 3), Screen::LoopTop);
    drawVolumePane(machine, state, 2);
    // The period, which the average of volume asks for.
    frontend.type("10\r");
    drawVolumeAveragePane(machine, state, 2);
    drawOpenInterestPane(machine, state, 3);
    // Taken before the menu is used, as the picture the next chart has to match.
    const std::vector<std::uint8_t> shown = machine.display().frame();
    frontend.type("T\r");
    keepStudySetFromMenu(machine, state);
    // The pane records follow the studies in the order Vol, OI, MVA, whatever the order of
    // drawing: here the average was drawn before the open interest.
    EXPECT_EQ(*readFileBytes(dir / "T.SET", 1 << 16),
              "vistrel studies 1\r\nRSI 14 colour=10 pane=1\r\nVol pane=2\r\nOI pane=3\r\nMVA 10 pane=2\r\n");
    std::string said;
    // The message has 24 characters; the two columns after it must be blank, so nothing of an
    // earlier text is left behind it. The volume bars are kept but not counted among the three.
    for (int column = 1; column <= 26; ++column)
        said += static_cast<char>(machine.display().shownCell(2, column).character);
    EXPECT_EQ(said, "3 studies kept in T.SET.  ") << "RSI, the open interest and the average of volume";

    chart("T");
    EXPECT_TRUE(state.chartNotice.empty()) << state.chartNotice;
    EXPECT_EQ(state.chartScale.studyPanes, 3);
    EXPECT_EQ(state.volumePane, 2);
    EXPECT_EQ(state.loopStudies.openInterestPane, 3);
    EXPECT_EQ(state.loopStudies.volumeAveragePane, 2);
    EXPECT_EQ(state.loopStudies.volumeAveragePeriod, 10);
    // Readouts are indexed from 0, so pane 2 is entry 1. That pane holds both the volume and its
    // average, and the average, drawn later, is the one read.
    EXPECT_EQ(state.paneReadouts[0].name, "RSI");
    EXPECT_EQ(state.paneReadouts[1].name, "MVA");
    EXPECT_EQ(state.paneReadouts[2].name, "OI");
    // The first two panes as they were kept, pixel for pixel (the open interest's grid dots
    // take whatever colour is current, so its pane is left out).
    const auto panesOf = [](const std::vector<std::uint8_t>& frame) {
        // Cuts out screen rows 225 to 305; the frame holds its rows one after another,
        // kScreenWidth entries each.
        return std::vector<std::uint8_t>(frame.begin() + 225 * kScreenWidth, frame.begin() + 306 * kScreenWidth);
    };
    EXPECT_TRUE(panesOf(machine.display().frame()) == panesOf(shown)) << "the next chart shows the panes as kept";

    chart("U");  // the default set, on a ticker without open interest
    // No volume pane, the open interest in pane 2 and a 10-day average of volume in pane 1. U's
    // open interest is zero on every day, so pane 2 is opened but its study is named in the
    // notice.
    ASSERT_EQ(keepStudySet(dir / "DEFAULT.SET", {}, SetPanes{0, {2, 1, 10}}).outcome, StudySetKept::Written);
    chart("U");
    EXPECT_EQ(state.chartNotice, "Not drawn on this chart: OI.");
    EXPECT_EQ(state.loopStudies.volumeAveragePane, 1);
    EXPECT_EQ(state.chartScale.studyPanes, 2) << "the panes the set names are opened all the same";
}

// The two studies that fail stand before the one that works, so a build that stopped at the first
// failure would draw nothing.
TEST_F(StudySetCharts, AStudyThatCannotBeDrawnIsPassedOverAndNamed) {
    // RSI over 250 days cannot be drawn from a file of 200.
    const std::vector<DrawnStudy> set = {drawn(StudyId::RelativeStrength, {250}, 10, 1),
                                         drawn(StudyId::Spreads, {}, 10, 1), drawn(StudyId::Volatility, {20}, 10, 1)};
    std::vector<DrawnStudy> withTicker = set;
    // The folder has no price file for this ticker, so the spread has nothing to compare with.
    withTicker[1].parameters.otherTicker = "NONE";
    ASSERT_EQ(keepStudySet(dir / "T.SET", withTicker).outcome, StudySetKept::Written);
    chart("T");
    ASSERT_EQ(state.studiesDrawn.size(), 1u);
    EXPECT_EQ(state.studiesDrawn[0].study, StudyId::Volatility);
    EXPECT_EQ(state.chartNotice, "Not drawn on this chart: RSI, Sprd.");
}

// A damaged set for the ticker does not fall back to the default: DEFAULT.SET is good here, and
// still nothing is drawn.
TEST_F(StudySetCharts, ADamagedSetIsSkippedWithItsReasonAndLeftAsItWas) {
    const std::string damaged = "vistrel studies 1\r\nRSI 14\r\nRSX 3\r\n";
    vsl::testing::writeFile(dir / "T.SET", damaged);
    const std::vector<DrawnStudy> defaults = {drawn(StudyId::Volatility, {20}, 10, 1)};
    ASSERT_EQ(keepStudySet(dir / "DEFAULT.SET", defaults).outcome, StudySetKept::Written);
    chart("T");
    EXPECT_TRUE(state.studiesDrawn.empty()) << "neither its studies nor the default's";
    EXPECT_EQ(state.chartNotice, "T.SET skipped: line 3: no study RSX");
    resetStudyValues(state);
    ASSERT_TRUE(drawStudy(machine, state, drawn(StudyId::RelativeStrength, {14}, 10, 1)));
    frontend.type("\r");  // Enter: for this ticker
    keepStudySetFromMenu(machine, state);
    // Keeping a set from the menu must not replace a file that cannot be read as one, so the bytes
    // stay as they were and can still be mended by hand.
    EXPECT_EQ(*readFileBytes(dir / "T.SET", 1 << 16), damaged);
}

}  // namespace
}  // namespace vsl::chart
