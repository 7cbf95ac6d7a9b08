/// Runs a piece of work on a thread with a small, fixed stack, so a test shows that the work
/// needs no more stack than that whatever its input (a recursion over hostile data overflows it).
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace test_support {

/// Runs `work` to its end on a new thread whose stack holds `bytes`; false when no such thread
/// could be started (the work has then not run).
inline bool RunOnSmallStack(std::size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    const bool sized = pthread_attr_setstacksize(&attributes, bytes) == 0;
    pthread_t thread;
    const auto start = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    const bool started =
        sized && pthread_create(&thread, &attributes, start, const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    return started && pthread_join(thread, nullptr) == 0;
}

} // namespace test_support
