// The scene paint mesh drawn by the OpenGL device under the test display: a 64 x 64 frame looking
// at (32, 32, 0) from 80 units above, the paint-mesh hooks installed, unlit colours, an empty
// undo folder; `TexelQuad` puts a quad with a texel store in it, `Frame` runs the frame step's paint-mesh
// part and reads pixels back.
#pragma once

#include "TexelFixture.h"

#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cViewer.h"
#include "paint/layers/PaintLayersInstall.h"
#include "paint/mesh/PaintMeshInstall.h"
#include "tests/support/GlTestContext.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"
#include "tests/support/ProcessFolder.h"

#include <cstdint>
#include <memory>

class PaintFrameFixture : public ::testing::Test {
protected:
    static constexpr int kSide = 64;

    void SetUp() override {
        context = std::make_unique<morv_test::GlTestContext>(kSide, kSide);
        if (!context->IsValid()) GTEST_SKIP() << "no GL context: " << context->Error();
        folder = testsupport::ProcessFolder();
        ASSERT_NE(folder, nullptr);
        comms::cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
        comms::cIO::SetDefaultSourceWriteFolder(folder);
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        comms::cRender::SetInstance(new comms::cRenderGL);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(comms::cVec3(32, 32, 80), comms::cVec3(32, 32, 0), 60,
                                        comms::cRect(0, 0, kSide, kSide), 1, 1000);
        comms::cRender::SetViewer(viewer.get());
        InstallPaintMeshHooks();
        InstallTexelStorageHooks();
        InstallPaintLayersHooks();
        UndoHooks::FreeMegabytes = [] { return 100000; };
        UndoMaster::RemoveAllFromDisk();
        PenInterfaceFrameState::ShadeMode = 3;  // colours unlit, so that they can be compared
    }
    void TearDown() override {
        PMS.Clear(true);
        PenInterfaceFrameState::ShadeMode = 0;
        for (int i = 0; i < UndoMaster::Makers.NValues; ++i) delete UndoMaster::Makers[i];
        UndoMaster::Makers.Clear();
        UndoMaster::RemoveAllFromDisk();
        UndoHooks::FreeMegabytes = nullptr;
        comms::cRender::s_Viewer = nullptr;
        if (comms::cRender::GetInstance()) comms::cRender::Free(true);
        comms::cRender::s_Images = nullptr;
        context.reset();
    }

    // One quad over the whole texture, its positions in texel units, with a texel store built
    // while layer 1 is current and drawn through render target 0's textures; returns the store.
    static ModelPointsScope* TexelQuad() {
        texeltest::Rect(PMS, 0, 0, kSide, kSide, kSide, kSide);
        ModelPointsScope* store = texeltest::ShownSceneStore(kSide, kSide);
        store->RefreshAll();
        return store;
    }

    // The frame step's part for the paint mesh; the pixels at the points `at`.
    template <size_t N>
    void Frame(const int (&at)[N][2], uint32_t (&out)[N]) {
        comms::cRender::BeginFrame();
        comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 1), 1);
        FrameStepHooks::UpdateDirtyFaces(false, -1);
        FrameStepHooks::RefineMeshes();
        BasicTool::ActiveTool()->DrawMesh();
        for (size_t i = 0; i < N; ++i) out[i] = context->ReadPixel(at[i][0], at[i][1]);
        comms::cRender::EndFrame();
    }

    std::unique_ptr<morv_test::GlTestContext> context;
    std::unique_ptr<comms::cViewer> viewer;
    const char* folder = nullptr;
};
