#include "chart/study_screens/study_screen_table.h"

#include <array>

#include "chart/display/chart_frames.h"
#include "chart/studies/average_colour.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// Each line names a study's screen (as a lambda: only those compare with nullptr when
// compiled), with what its menu did before and after it: the price
// frame selected for the studies that find it selected, row 2 cleared for all but the
// averages (on-balance volume clears it itself).
constexpr std::array<StudyScreen, kStudyTable.size()> kStudyScreens = [] {
    std::array<StudyScreen, kStudyTable.size()> screens{};
    auto add = [&screens](StudyId id, StudyScreen screen) { screens[studyIndex(id)] = screen; };
    add(StudyId::SimpleAverage, [](Machine& m, VistrelState& s) { runMovingAverage(m, s, StudyId::SimpleAverage); });
    add(StudyId::ExponentialAverage,
        [](Machine& m, VistrelState& s) { runMovingAverage(m, s, StudyId::ExponentialAverage); });
    add(StudyId::DisplacedAverage, [](Machine& m, VistrelState& s) { runMovingAverage(m, s, StudyId::DisplacedAverage); });
    add(StudyId::VolumeWeightedAverage, [](Machine& m, VistrelState& s) {
        selectPriceFrame(m, s.chartScale);
        clearRow(m, 2);
        drawVolumeWeightedAverage(m, s);
        s.averageColour = nextAverageColour(s.averageColour);
    });
    add(StudyId::Parabolic, [](Machine& m, VistrelState& s) {
        selectPriceFrame(m, s.chartScale);
        clearRow(m, 2);
        runParabolicStudy(m, s);
    });
    add(StudyId::OnBalanceVolume, [](Machine& m, VistrelState& s) { drawOnBalanceVolume(m, s); });
    add(StudyId::RelativeStrength, [](Machine& m, VistrelState& s) {
        clearRow(m, 2);
        runRelativeStrength(m, s);
    });
    add(StudyId::Momentum, [](Machine& m, VistrelState& s) {
        clearRow(m, 2);
        runMomentum(m, s);
    });
    add(StudyId::BollingerBands, [](Machine& m, VistrelState& s) {
        clearRow(m, 2);
        runBollingerBands(m, s);
    });
    add(StudyId::Spreads, [](Machine& m, VistrelState& s) { runSpread(m, s); });
    add(StudyId::CandleCharts, [](Machine& m, VistrelState& s) { runCandles(m, s); });
    add(StudyId::PointAndFigure, [](Machine& m, VistrelState& s) { runPointAndFigure(m, s); });
    add(StudyId::Oscillator, [](Machine& m, VistrelState& s) { runPriceOscillator(m, s); });
    add(StudyId::DirectionalMovement, [](Machine& m, VistrelState& s) { runDirectionalMovement(m, s); });
    add(StudyId::ConvergenceDivergence, [](Machine& m, VistrelState& s) { runConvergenceDivergence(m, s); });
    add(StudyId::AccumulationDistribution, [](Machine& m, VistrelState& s) { runAccumulationDistribution(m, s); });
    add(StudyId::CommodityChannel, [](Machine& m, VistrelState& s) { runCommodityChannel(m, s); });
    add(StudyId::PercentR, [](Machine& m, VistrelState& s) { runWilliamsPercentR(m, s); });
    add(StudyId::Envelope, [](Machine& m, VistrelState& s) { runEnvelope(m, s); });
    add(StudyId::Stochastic, [](Machine& m, VistrelState& s) { runStochastic(m, s); });
    add(StudyId::Volatility, [](Machine& m, VistrelState& s) { runVolatility(m, s); });
    add(StudyId::SupportResistance, [](Machine& m, VistrelState& s) { runSupportResistance(m, s); });
    return screens;
}();

constexpr bool screensMatchTheTable() {
    for (const StudyEntry& entry : kStudyTable)
        if (entry.computes() != (kStudyScreens[studyIndex(entry.id)] != nullptr)) return false;
    return true;
}
static_assert(screensMatchTheTable(), "every study that computes has a screen, and no menu-only entry has one");

}  // namespace

StudyScreen studyScreen(StudyId id) { return kStudyScreens[studyIndex(id)]; }

}  // namespace vsl::chart
