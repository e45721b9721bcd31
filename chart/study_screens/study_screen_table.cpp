/*
 * Pairs studies with their own question and drawing functions. studyScreen searches a constant
 * table and hands back two function pointers, where a null one tells the caller to fall back on
 * the study's table row. The two are independent, so a study may replace just one of them.
 */
#include "chart/study_screens/study_screen_table.h"

#include <array>
#include <utility>

#include "chart/study_screens/study_screens.h"

namespace vsl::chart {

namespace {

struct OwnScreen {
    StudyId id;
    StudyScreen screen;
};

// Each pair is ask, then draw. The three averages share both functions, which can tell them apart
// by the entry or the study they receive.
constexpr std::array kOwnScreens{
    OwnScreen{StudyId::SimpleAverage, {askMovingAverage, drawMovingAverage}},
    OwnScreen{StudyId::ExponentialAverage, {askMovingAverage, drawMovingAverage}},
    OwnScreen{StudyId::DisplacedAverage, {askMovingAverage, drawMovingAverage}},
    OwnScreen{StudyId::VolumeWeightedAverage, {askVolumeWeightedAverage, drawVolumeWeightedAverage}},
    OwnScreen{StudyId::Parabolic, {askParabolicFactors, nullptr}},
    OwnScreen{StudyId::OnBalanceVolume, {askOnBalanceVolume, drawOnBalanceVolume}},
    OwnScreen{StudyId::Momentum, {nullptr, drawMomentum}},
    OwnScreen{StudyId::Spreads, {askSpread, nullptr}},
    OwnScreen{StudyId::CandleCharts, {nullptr, drawCandles}},
    OwnScreen{StudyId::PointAndFigure, {askPointAndFigure, drawPointAndFigure}},
    OwnScreen{StudyId::SupportResistance, {askSupportResistance, drawSupportResistance}},
};

}  // namespace

StudyScreen studyScreen(StudyId id) {
    for (const OwnScreen& own : kOwnScreens)
        if (own.id == id) return own.screen;
    // A study without a line gets both pointers null, so callers test each before calling it.
    return {};
}

}  // namespace vsl::chart
