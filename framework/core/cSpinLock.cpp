/*
 * Spins on the lock byte with doubling pauses, then yields between tries so that a holder waiting
 * for the processor can run and release it.
 */
#include "framework/core/cSpinLock.h"

#include <sched.h>

namespace comms {

namespace {
constexpr int kMaxPauses = 16;

inline void Pause() {
#if defined(__i386__) || defined(__x86_64__)
    __builtin_ia32_pause();
#endif
}
} // namespace

void cSpinLock::Lock() {
    if (TryLock()) return;
    int pauses = 1;
    do {
        if (pauses <= kMaxPauses) {
            for (int i = 0; i < pauses; ++i) Pause();
            pauses *= 2;
        } else {
            sched_yield();
        }
    } while (!TryLock());
}

} // namespace comms
