/// Runs one disabled test of this test program in a fresh process of its own, with one variable
/// of the environment set (none for a null name), and tells whether it passed: what a program
/// that starts again sees.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace morv_test {

/// True when the test `filter` (a "Suite.DISABLED_Name") passed in the new process.
inline bool PassesInFreshProcess(const char* filter, const char* variable, const std::string& value) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (variable != nullptr) setenv(variable, value.c_str(), 1);
        const std::string option = std::string("--gtest_filter=") + filter;
        execl("/proc/self/exe", "app_tests", option.c_str(), "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace morv_test
