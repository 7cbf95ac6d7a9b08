// What the render room's tests share: a scratch program folder that the file names of the render
// settings and the shaders resolve into, removed afterwards, and the render settings put back
// to their defaults around every test.
#pragma once

#include "MC/render/RenderParams.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace rendertest {

// Each test gets a folder of its own as both working folder and source folder, plus fresh global
// settings.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("morv-render-");
        ASSERT_FALSE(pattern.empty());
        // Set after the check, so root stays empty if no folder was made and TearDown then removes
        // nothing.
        root = pattern;
        ASSERT_EQ(chdir(root.c_str()), 0);
        comms::cIO::SetDefaultSourceFolder(root.c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
        logStart = comms::cLog::GetLog()->Length();
        RParam.reset_class(&RParam);
        RParam.ShadowPercent = 0;
        RParam.EditedLight = -1;
        RParam.EditingLight = false;
        RP_PlanePos = nullptr;
    }
    void TearDown() override {
        RParam.reset_class(&RParam);
        RP_PlanePos = nullptr;
        InitVP = Rct{0, 0, 0, 0};
        // The process steps out first, so it is not left standing in a deleted folder.
        if (chdir("/tmp") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
        // With an error code remove_all reports a failure instead of throwing, so a failed cleanup
        // does not fail the test.
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
    // Missing parent folders are made first. The temporary stream closes at the end of its
    // statement, so the file is complete on return.
    void Write(const std::string& relative, const std::string& content) {
        const std::filesystem::path path = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // A missing file reads as an empty string, just like an empty one.
    std::string Read(const std::string& relative) const {
        std::ifstream in(std::filesystem::path(root) / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Searches only what was logged since SetUp.
    bool Logged(const std::string& text) const {
        return std::string(comms::cLog::GetLog()->ToCharPtr()).find(text, logStart) != std::string::npos;
    }

    std::string root;
    size_t logStart = 0;
};

} // namespace rendertest
