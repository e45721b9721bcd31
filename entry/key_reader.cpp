/*
 * Hands waits and pauses to the machine, upper-casing the keys.
 */
#include "entry/key_reader.h"

namespace vsl::entry {

Key readKey(Machine& machine) { return machine.waitKey().upper(); }

void pauseSeconds(Machine& machine, double seconds) { machine.pause(seconds); }

}  // namespace vsl::entry
