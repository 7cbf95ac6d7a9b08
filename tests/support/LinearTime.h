/// The time and memory bounds of the tests that feed a reader a hostile input: a second in the
/// plain build, scaled for the sanitizer build, which runs about three times slower. A quadratic walk over
/// such an input takes minutes, a linear one a fraction of a second.
#pragma once

#include <chrono>

#ifndef MORV_TEST_WAIT_SCALE
#define MORV_TEST_WAIT_SCALE 1
#endif

namespace testsupport {

inline constexpr double kLinearTimeBound = 1.0 * MORV_TEST_WAIT_SCALE;

/// How much more memory a process takes under AddressSanitizer (its red zones round every block
/// and freed blocks wait in quarantine): a bound on peak memory is that much wider there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr long long kMemoryScale = 3;
#else
inline constexpr long long kMemoryScale = 1;
#endif

/// Seconds from `start` to now.
inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace testsupport
