// Study sets: the studies drawn on a chart, kept as the ticker's set in TICKER.SET beside
// its price file (or as the default set, DEFAULT.SET in the program's folder) and drawn
// again, in the order kept, on every later chart of the ticker (of any ticker without a
// set of its own, for the default).
//
// The file is text, one study a line, ended by CR LF (LF alone is read too):
//
//   vistrel studies 1
//   Avg 20 price=H colour=5 pane=0 label=20H
//   RSI 14 colour=10 pane=1
//   Sprd ratio=1 other=IBM colour=10 pane=1
//
// The first line names the format and its version. Each record is the study's menu word,
// its parameter values (as many as its row of the study table has, as the computation
// takes them), then named choices: price= (O, H, L, C or A: the price an average is taken
// of), ratio= (1 for a spread's ratio), other= (a spread's second ticker), histogram= (S
// or V, support/resistance), colour= (0-15), pane= (0 the price pane, 1 to 3 a study
// pane) and last label= (an average's label, the rest of the line). After the studies,
// what the chart shows in its study panes besides them, each at most once:
//
//   Vol pane=2        the volume bars (kept wherever they are shown)
//   OI pane=3         the open interest
//   MVA 10 pane=2     the moving average of volume, of 10 days
//
// Blank lines and lines starting with "#" are skipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/core/drawn_study.h"
#include "chart/core/study_panes.h"

namespace vsl::chart {

inline constexpr std::string_view kStudySetExtension = ".SET";
inline constexpr std::string_view kDefaultStudySetName = "DEFAULT.SET";
// More than a chart can show; a bigger file is not one of ours.
inline constexpr std::size_t kMostStudiesInASet = 100;
inline constexpr std::uintmax_t kLargestStudySetFile = 1u << 16;

// What a set keeps of the study panes besides the table's studies: the pane of the volume
// bars, of the open interest and of the average of volume (0: not kept).
struct SetPanes {
    int volumePane = 0;
    LoopPaneStudies loop;
    // How many of the three are kept.
    std::size_t count() const {
        return (volumePane != 0 ? 1u : 0u) + (loop.openInterestPane != 0 ? 1u : 0u) +
               (loop.volumeAveragePane != 0 ? 1u : 0u);
    }
};

// The longest average of volume the period prompt takes.
inline constexpr int kLongestVolumeAverage = 999;

// The file's text for these studies and panes, header first.
std::string studySetText(std::span<const DrawnStudy> studies, const SetPanes& panes = {});

struct StudySetRead {
    std::vector<DrawnStudy> studies;
    SetPanes panes;
    std::string problem;  // why the text is not a study set; empty when it is
    bool ok() const { return problem.empty(); }
};

// Reads the whole text: either every study, or nothing and the first problem met
// ("line 3: no study RSX"). Never partly.
StudySetRead parseStudySet(std::string_view text);

struct StudySetFile {
    bool found = false;  // a file of that name exists
    StudySetRead read;   // its studies, or why it was skipped (when found)
};

// Reads the file at a host path. A missing file is not found and not a problem.
StudySetFile readStudySetFile(const std::filesystem::path& hostFile);

enum class StudySetKept {
    Written,  // the file now holds the studies
    Foreign,  // the file there is not a study set (`problem` says why): left as it is
    TooMany,  // more studies than a set holds: nothing written
    Failed,   // the file could not be written (`problem` says why): left as it was
};

struct StudySetKeeping {
    StudySetKept outcome = StudySetKept::Failed;
    std::string problem;
};

// Replaces the set by these studies and panes, whole or not at all, under the folder's
// update lock (the one the kept lines' writer takes); a file there that is not a study
// set is never written over.
StudySetKeeping keepStudySet(const std::filesystem::path& hostFile, std::span<const DrawnStudy> studies,
                             const SetPanes& panes = {});

}  // namespace vsl::chart
