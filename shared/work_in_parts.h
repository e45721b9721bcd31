// Work split into parts that run at once on the processors this process may use: a long
// file's days are read and checked a stretch per part. On this kind of machine a fresh
// page of memory costs more than the arithmetic done on it, and the system fills pages
// for several threads at once, so a part per processor shortens the wait even for work
// that is mostly the memory's.
#pragma once

#include <cstddef>
#include <functional>

namespace vsl {

// The processors this process may run on (its affinity), learnt once; at least 1. The
// browser build has no threads and answers 1.
std::size_t usableProcessors();

// How many parts `items` of work are worth: one for each `itemsPerPart` items, at least
// 1, at most `most` and the usable processors. Starting a thread costs tens of
// microseconds, so a part should hold well more work than that.
std::size_t partsWorthStarting(std::size_t items, std::size_t itemsPerPart, std::size_t most);

// Runs work(part) for every part in [0, parts): several parts each on a thread of its
// own, the calling thread waiting, and returns when all have ended. An exception thrown
// by a part is thrown again here once all have ended (the lowest part's when several
// throw). One part, or the browser build, runs on the calling thread (in turn).
void workInParts(std::size_t parts, const std::function<void(std::size_t part)>& work);

}  // namespace vsl
