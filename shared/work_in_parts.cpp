#include "shared/work_in_parts.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <sched.h>
#endif

namespace vsl {

namespace {

std::size_t countUsableProcessors() {
#ifdef __EMSCRIPTEN__
    return 1;
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace

std::size_t usableProcessors() {
    static const std::size_t processors = countUsableProcessors();
    return processors;
}

std::size_t partsWorthStarting(std::size_t items, std::size_t itemsPerPart, std::size_t most) {
    const std::size_t worth = std::min(itemsPerPart == 0 ? items : items / itemsPerPart, most);
    // Short work, most of it, asks the system nothing.
    if (worth <= 1) return 1;
    return std::min(worth, usableProcessors());
}

void workInParts(std::size_t parts, const std::function<void(std::size_t part)>& work) {
#ifdef __EMSCRIPTEN__
    for (std::size_t part = 0; part < parts; ++part) work(part);
#else
    if (parts <= 1) {
        if (parts == 1) work(0);
        return;
    }
    std::vector<std::exception_ptr> failures(parts);
    const auto guarded = [&](std::size_t part) {
        try {
            work(part);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    // Every part on a thread of its own, the calling thread only waiting: the thread
    // started first is often queued on the calling thread's processor until the calling
    // thread sleeps, so a part of its own there made that thread's part start only once
    // it had ended (a 262,144-day load took a part's time longer).
    std::vector<std::thread> threads;
    threads.reserve(parts);
    try {
        for (std::size_t part = 0; part < parts; ++part) threads.emplace_back(guarded, part);
    } catch (...) {
        // No thread to be had: the parts not started run here.
    }
    for (std::size_t part = threads.size(); part < parts; ++part) guarded(part);
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
#endif
}

}  // namespace vsl
