// Runs a check in a forked child, for tests of the once-per-run out-of-memory path: the child
// starts from the parent's state, so the parent itself never spends its first failure.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

// `body` returns an empty text on success or a description of what went wrong. A child that
// hangs (a lock taken twice) is ended by the alarm and fails the test.
template <class Body>
void RunInChild(Body body) {
    auto run = [&] {
        alarm(20);
        std::string failure = body();
        if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
        std::fflush(stderr);
        _exit(failure.empty() ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
