// What the topological symmetry tool draws over the mesh, on the recording device: the hovered
// face's outline only while picking, and the pen copy that its drawing step runs while the left
// button is held in pen-copy mode.
#include "tests/paint/tools/TopoSymmFixture.h"

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/AppVertexFormats.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

namespace {

using namespace topotest;
using SM = SurfaceModificator;

// Counts recorded draw calls and reads back layer colours. SetUp puts a recording device behind
// cRender, registers the vertex formats, then builds two quads, matches face 0 with face 1 and
// places the pick in the middle of face 0. DrawCalls runs one DrawMesh, which the tests use either
// for its count or simply as one frame that may also copy paint.
class TopoDraw : public TopoScene {
protected:
    void SetUp() override {
        TopoScene::SetUp();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        meshtest::BuildGrid(PMS, 2, 1, 2);
        Match(0, 1);
        PMS.LastPick.Hit = true;
        PMS.LastPick.Face = 0;
        PMS.LastPick.Pos = comms::cVec3(0.5f, 0.5f, 0);
    }
    // These are globals, so they are reset here; a button left pressed would reach the next test's
    // frames.
    void TearDown() override {
        Widgets::lPressed = false;
        GeneralPen::PenPressureType = 0;
        SM::NearFaces.Clear();
        PMS.LastPick = MeshPick{};
        TopoScene::TearDown();
        comms::cRender::Free(true);
    }
    size_t DrawCalls() {
        device->ClearCalls();
        m_TopoSymmTool.DrawMesh();
        size_t n = 0;
        // A search from position 0 backwards can match only at the start, so this counts the names
        // that begin with "Draw".
        for (const auto& c : device->Calls) n += c.Name.rfind("Draw", 0) == 0;
        return n;
    }
    comms::cRecordingDevice* device = nullptr;
};

TEST_F(TopoDraw, TheHoveredFaceIsOutlinedOnlyWhilePicking) {
    T::SCWorkMode = 1;  // no pick text
    T::PickMode = 1;
    const size_t picking = DrawCalls();
    T::PickMode = 0;
    const size_t stopped = DrawCalls();
    EXPECT_GT(picking, stopped);
    PMS.LastPick.Hit = false;
    T::PickMode = 1;
    EXPECT_LT(DrawCalls(), picking) << "nothing is hovered off the mesh";
}

TEST_F(TopoDraw, HoldingTheButtonInPenCopyModeCopiesEveryFrame) {
    for (int f = 0; f < 2; ++f) {
        OneLayerPoint* p = PMS.GetCurrentLayer(f, true)->Points;
        // The two faces get different colours, so a copy onto face 0 shows as a change.
        for (int i = 0; i < 4; ++i) p[i] = OneLayerPoint{comms::cVec3(0, 0, 0), f == 0 ? 0xFF0000FFu : 0xFFFF0000u, 1, 0};
    }
    GeneralPen::PenPressureType = 9;
    SM::UseViewDir = false;
    SM::NearFaces.Clear();
    SM::NearFaces.Add(0);
    T::SCWorkMode = 1;
    DrawCalls();
    EXPECT_EQ(PMS.GetCurrentLayer(0, false)->Points[0].Color, 0xFF0000FFu) << "the button is up";
    // The only difference from the frame before, so the button alone must start the copy.
    Widgets::lPressed = true;
    DrawCalls();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PMS.GetCurrentLayer(0, false)->Points[i].Color, 0xFFFF0000u);
}

} // namespace
