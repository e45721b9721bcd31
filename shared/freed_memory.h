// Large blocks freed by the program kept for its next allocations rather than handed back
// to the system. A chart's studies make lines of a few megabytes each time they are
// computed over a long history; memory handed back comes again as fresh pages, each of
// which the system fills with zeros on its first touch, and that cost more than the
// study's own arithmetic.
#pragma once

namespace vsl {

// Called once at the start of a program, before any large allocation.
void keepFreedMemoryForReuse();

}  // namespace vsl
