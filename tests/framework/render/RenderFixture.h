// A started front end over a fresh recording device, with a scratch program folder for the
// shader and font files a test writes.
#pragma once

#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("morv-render-");
        ASSERT_FALSE(pattern.empty());
        root = pattern;
        comms::cIO::SetDefaultSourceFolder(root.c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
        logStart = comms::cLog::GetLog()->Length();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        device->ClearCalls();
    }

    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        comms::cRender::Free(true);
        // The fonts' textures went with the device, and a later test's fonts are files of its
        // own folder: the next test loads its fonts afresh.
        comms::cRender::s_Fonts.Free();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void Write(const std::string& relative, const std::string& content) {
        const std::filesystem::path path = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    /// Whether the log gained the text since the test began.
    bool Logged(const char* text) const {
        return std::string(comms::cLog::GetLog()->ToCharPtr()).find(text, logStart) != std::string::npos;
    }

    std::string root;
    size_t logStart = 0;
    comms::cRecordingDevice* device = nullptr;
};
