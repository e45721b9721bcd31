// Which study pane a study goes into. A pane study replaces the lowest pane, unless N in
// a study menu asked for a new pane under the others (up to three); the volume bars stay
// in their own pane, where V draws them again and M draws over them. Each pane keeps the
// name and values of the study it shows, for the data cursor.
#pragma once

#include "chart/core/vistrel_state.h"
#include "chart/studies/study_table.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The pane the next pane study draws into: a new one under the others after N (while
// fewer than three are open), otherwise the lowest one.
int paneForNextStudy(const VistrelState& state);
// Where V draws the volume bars: as any pane study after N, else their own pane while
// they are shown there, else the lowest pane.
int paneForVolume(const VistrelState& state);
// Where M draws the average of volume: the volume's pane while it is shown, else the
// lowest pane.
int paneForVolumeAverage(const VistrelState& state);
// The pane a build draws the volume bars into: theirs, or the first once another study
// took theirs (as the single pane always shows the volume after a build).
int volumePaneOfBuild(const VistrelState& state);

// The study drawn into pane `pane`: its name and the study values kept for the data
// cursor; N is used up, and the volume bars are no longer shown there.
void notePaneStudy(VistrelState& state, int pane, std::string_view name);

// The volume bars drawn into pane `pane` and noted as its study; false (and the
// message on row 2) when the series has no volume.
bool drawVolumePane(Machine& machine, VistrelState& state, int pane);
// The open interest drawn into pane `pane` and noted as its study.
void drawOpenInterestPane(Machine& machine, VistrelState& state, int pane);
// The moving average of volume asked for and drawn over pane `pane`, and noted as the
// pane's study when drawn; the volume bars under it stay the pane's.
void drawVolumeAveragePane(Machine& machine, VistrelState& state, int pane);

// The open interest and the average of volume drawn again where they were shown, on a
// chart drawn again after the studies of its list.
void drawLoopStudiesAgain(Machine& machine, VistrelState& state, const LoopPaneStudies& loop);

// N: the next pane study opens a new pane (a second N takes it back); row 2 says which,
// or that three panes are the most.
void askForNewPane(Machine& machine, VistrelState& state);

// True for a study drawn in a study pane rather than over the price bars.
bool drawsInStudyPane(StudyId id);

}  // namespace vsl::chart
