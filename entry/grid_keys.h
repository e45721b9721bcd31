// The grid's function keys, served while its field editor waits: F2 jump to a date,
// F4 split adjustment, F5 shrink, F10 leave without saving. Each returns what the
// waiting editor is to do next.
#pragma once

#include "entry/edit_field.h"
#include "entry/lodemar_state.h"
#include "shared/services/machine.h"

namespace vsl::entry {

// The handler of the grid's own editor.
KeyEventOutcome serveGridKey(Machine& machine, LodemarState& state, int functionKey);

// The handler of the dialogs' prompts (jump, split, shrink): F10 still leaves the grid;
// the other keys are held while a dialog runs, so dialogs never open inside each other.
KeyEventOutcome serveDialogKey(int functionKey, FieldEdit& field);

KeyEventOutcome jumpToDate(Machine& machine, LodemarState& state);
KeyEventOutcome splitAdjust(Machine& machine, LodemarState& state);
KeyEventOutcome shrinkFile(Machine& machine, LodemarState& state);

}  // namespace vsl::entry
