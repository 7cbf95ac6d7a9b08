/// How long a test that drives the program through real input waits for the effect it expects:
/// a generous bound in seconds, scaled for the sanitizer build as the linear-time bound is
/// (tests/support/LinearTime.h). A test waits for the effect itself, step by step, never for a
/// fixed number of frames or a fixed sleep; the bound only ends a wait for an effect that never
/// comes, and the timeout names what was waited for.
#pragma once

#include "tests/support/LinearTime.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace testsupport {

/// The bound of a wait for an effect in the plain build, in milliseconds.
inline constexpr int kEffectWaitMs = 20000;

/// A bound written for the plain build, in seconds of this build.
inline constexpr double ScaledSeconds(int ms) { return ms / 1000.0 * MORV_TEST_WAIT_SCALE; }

/// Runs `step` until `done` holds, for at most `seconds` (checked before each step); false when
/// the time ran out, after a line on the error output that names `what`.
inline bool WaitForEffect(const std::string& what, const std::function<bool()>& done,
                          const std::function<void()>& step, double seconds = ScaledSeconds(kEffectWaitMs)) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (SecondsSince(start) > seconds) {
            std::fprintf(stderr, "Waited %.0f s in vain for %s\n", seconds, what.c_str());
            return false;
        }
        step();
    }
    return true;
}

} // namespace testsupport
