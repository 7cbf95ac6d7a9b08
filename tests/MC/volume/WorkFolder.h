// One work folder for the whole test program: the user folder (undo steps, the cache) settles on
// the first work path it sees, so the program gives it a temporary folder of its own and removes
// it when the last test has run.
#pragma once

#include "framework/platform/Main.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace voltest {

class WorkFolder : public ::testing::Environment {
public:
    void SetUp() override {
        m_Folder = MakeTempFolder("voxwork");
        if (m_Folder.empty()) return;
        cMain_WorkPath = m_Folder.c_str();
    }
    void TearDown() override {
        std::error_code ignored;
        if (!m_Folder.empty()) std::filesystem::remove_all(m_Folder, ignored);
    }

private:
    std::string m_Folder;
};

inline const ::testing::Environment* const g_WorkFolder = ::testing::AddGlobalTestEnvironment(new WorkFolder);

} // namespace voltest
