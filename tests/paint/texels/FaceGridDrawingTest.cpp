// Surface-point faces drawn into their render target's textures by the dirty cycle: only quads,
// their grid with a border row and column, in one pass with simultaneous targets or in two
// (normals, then colours) without, also when only freeze masks changed; and the store-wide
// layer switches.
#include "TexelFixture.h"

#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/HashCounts.h"
#include "ui/tools/OptionsState.h"

#include <memory>
#include <string>
#include <vector>

using namespace texeltest;

namespace {

class FaceGridDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        // A quad and a triangle with point grids on one target of their own textures.
        meshtest::BuildGrid(m, 1, 1, 3);
        const int ring[4] = {0, 1, texeltest::Pos(m, 5, 5), 0};  // three corners, the first again
        for (int pos : ring) {
            VertexUV c{};
            c.PosIndex = c.NormalIndex = pos;
            m.AddFaceVertex(1, m.AddVertexUV(&c));
        }
        meshtest::GiveGrid(m, 1, 2, 2);
        m.Faces[1].RTIdx = 0;
        auto* rt = new MRenderTarget;
        rt->rtSizeX = rt->rtSizeY = 64;
        m.RenderTargets.Add(rt);
        m.CreateMultiRenderTargets(-1);
        m.SetAllDirty();
        device->ClearCalls();
    }
    void TearDown() override {
        AppOptionsFrameState::UseMRT = true;
        m.Clear(true);
        comms::cRender::Free(true);
    }
    // Shader name and vertex count of each draw.
    std::vector<std::pair<std::string, size_t>> Draws() const {
        std::vector<std::pair<std::string, size_t>> out;
        int shader = -1;
        for (const auto& c : device->Calls) {
            if (c.Name == "SetShader") shader = int(c.Args[0]);
            if (c.Name == "DrawIndexedFromMemory") out.emplace_back(device->ShaderName(shader), c.Vertices.size() / 16);
        }
        return out;
    }

    comms::cRecordingDevice* device = nullptr;
    PolyMesh m;
};

TEST_F(FaceGridDrawing, OnlyTheQuadIsDrawnWithItsBorderInOnePassOnSimultaneousTargets) {
    m.UpdateDirtyFaces(false, -1);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].first, "obj_render_mrt");
    EXPECT_EQ(draws[0].second, size_t(5 * 5)) << "(3 + 2) x (3 + 2) grid points";
    EXPECT_EQ(EntryCount(m.DirtyFaces), 0);
}

TEST_F(FaceGridDrawing, WithoutSimultaneousTargetsNormalsAndColoursAreDrawnApart) {
    AppOptionsFrameState::UseMRT = false;
    m.UpdateDirtyFaces(true, -1);  // freeze only: a renderer with several targets redraws both
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].first, "obj_render_normals");
    EXPECT_EQ(draws[1].first, "obj_render_color");
}

TEST(LayerSwitches, ACopiedLayerIsClearedButKeepsItsOtherBytes) {
    StoreMesh sm(32, 16);
    OneLayerPoint2D& v = WritePoint(sm.S(), 3, 4, 1);
    v = OneLayerPoint2D{2.5f, 0xFF112233u, 7, 9, 11};
    WritePoint(sm.S(), 20, 4, 2);  // a block of another layer only
    sm.S().DirtySet.reset();
    ModelPointsScope::CopyLayer(&sm.M(), 1, 3, true);
    const OneLayerPoint2D* copy = PointAt(sm.S(), 3, 4, 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Depth, 0.0f);
    EXPECT_EQ(copy->Color, 0u);
    EXPECT_EQ(copy->Specular, 0);
    EXPECT_EQ(copy->Spare1, 7);
    EXPECT_EQ(copy->Spare2, 11);
    EXPECT_EQ(PointAt(sm.S(), 3, 4, 1)->Color, 0xFF112233u) << "the source stays";
    EXPECT_EQ(PointAt(sm.S(), 20, 4, 3), nullptr);
    EXPECT_EQ(EntryCount(sm.S().DirtySet), 1);

    sm.S().DirtySet.reset();
    ModelPointsScope::CopyLayer(&sm.M(), -1, 3, false);
    EXPECT_EQ(EntryCount(sm.S().DirtySet), 0);
    sm.S().MarkDirtyLayer(2);
    EXPECT_EQ(EntryCount(sm.S().DirtySet), 1);
    EXPECT_NE(sm.S().DirtySet.get(bi_DWORD{1, 0}, 0, false), nullptr);
}

} // namespace
