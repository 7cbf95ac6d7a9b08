/// A test fixture with the recording device and an orthographic viewer at the origin looking
/// down -z, 2 pixels per unit on a 640 x 480 window; the preset meshes are freed after each test.
/// `ShippedMeshesTest` also reads the shipped preset meshes by their data-relative paths.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "MC/primitives/PrimLib.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"

class OrthoViewTest : public testing::Test {
protected:
    void SetUp() override {
        comms::cRender::SetInstance(&m_Device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        InitVP = Rct{0, 0, 640, 480};
        m_Viewer.Ortho = true;
        m_Viewer.OrthoZoom = 2;
        m_Viewer.Update();
        comms::cRender::s_Viewer = &m_Viewer;
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        FreeMeshLib();
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
    }
    // The window pixel over the world point (x, y).
    static comms::cVec2 At(float x, float y) { return comms::cVec2(320 + 2 * x, 240 - 2 * y); }
    comms::cRecordingDevice m_Device;
    comms::cViewer m_Viewer;
};

class ShippedMeshesTest : public OrthoViewTest {
protected:
    void SetUp() override {
        OrthoViewTest::SetUp();
        const char* folder = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        m_Folder = folder != nullptr ? folder : "";
        comms::cIO::SetDefaultSourceFolder(MORV_SHIPPED_DATA);
        comms::cMeshIO::Init();
    }
    void TearDown() override {
        comms::cIO::SetDefaultSourceFolder(m_Folder.c_str());
        OrthoViewTest::TearDown();
    }
    std::string m_Folder;
};
