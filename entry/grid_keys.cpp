/*
 * Routes function keys pressed in a waiting editor to the grid's dialogs and hands each dialog's
 * outcome back; a key without a case lets the editor resume.
 */
#include "entry/grid_keys.h"

namespace vsl::entry {

KeyEventOutcome serveGridKey(Machine& machine, LodemarState& state, int functionKey) {
    switch (functionKey) {
        case 2: return jumpToDate(machine, state);
        case 4: return splitAdjust(machine, state);
        case 5: return shrinkFile(machine, state);
        case 10: return KeyEventOutcome::Leave;
        default: return KeyEventOutcome::Resume;
    }
}

KeyEventOutcome serveDialogKey(int functionKey, FieldEdit&) {
    return functionKey == 10 ? KeyEventOutcome::Leave : KeyEventOutcome::Resume;
}

}  // namespace vsl::entry
