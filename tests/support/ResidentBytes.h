/// The resident memory of the test process, for tests that check a structure costs only the
/// pages it uses.
#pragma once

#include <fstream>
#include <unistd.h>

namespace testsupport {

/// Resident bytes of this process now (0 when /proc cannot be read).
inline long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace testsupport
