// A real OpenGL device on an off-screen context of the test display, reading the shipped shaders
// and textures, for the brush tests that draw a frame and read its pixels back.
#pragma once

#include "tests/support/ProcessFolder.h"

#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class BrushGLFixture : public ::testing::Test {
protected:
    static constexpr int kSide = 64;

    void SetUp() override {
        context = std::make_unique<morv_test::GlTestContext>(kSide, kSide);
        if (!context->IsValid()) GTEST_SKIP() << "no GL context: " << context->Error();
        previousProgram = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        comms::cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
        comms::cIO::SetDefaultSourceWriteFolder(testsupport::ProcessFolder());
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        comms::cRender::SetInstance(new comms::cRenderGL);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        if (comms::cRender::GetInstance()) comms::cRender::Free(true);
        comms::cRender::s_Images = nullptr;
        context.reset();
        // Later tests of the program must not read from or write into the checkout's data.
        if (!previousProgram.empty()) {
            comms::cIO::SetDefaultSourceWriteFolder("");
            comms::cIO::SetDefaultSourceFolder(previousProgram.c_str());
        }
    }

    std::unique_ptr<morv_test::GlTestContext> context;
    std::string previousProgram;
};
