// Large blocks of memory that a program fills at once (a long history's days) asked to be
// backed by the system's large pages where it has them: one page fault for each 2 MB
// instead of one for each 4 KB page, which on a virtual machine cost as much as the
// program's own work on them. Where the system gives large pages only when asked (the
// transparent huge page setting "madvise"), this asks; where it gives them anyway
// ("always") or never, or has no such pages, nothing changes.
#pragma once

#include <cstddef>

namespace vsl {

// Only the whole large pages inside the block are asked for; its edges stay small pages.
void adviseLargePages(void* begin, std::size_t bytes);

// How much more than `bytes` to reserve for a block that is to be advised so: one large
// page more, where large pages are given, for a block that fills a few, so that its last
// partial large page lies wholly inside the block and is given as one too (a block begins
// wherever the allocator puts it). Untouched, the room beyond the days costs nothing; the
// last large page is filled with zeros whole, up to 2 MB more than the days hold.
std::size_t largePageSlack(std::size_t bytes);

}  // namespace vsl
