// The dirty cycle: which faces wait for it, how many tiles and passes the texel blocks are
// uploaded in, and the relief and normal-map normals it computes per texel.
#include "TexelFixture.h"

#include "framework/images/cImages.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/HashCounts.h"
#include "paint/mesh/MeshInCell.h"
#include "paint/texels/DirtyQuadWork.h"
#include "ui/tools/InterfaceState.h"

#include <memory>

using namespace texeltest;

namespace {

class DirtyCycle : public ::testing::Test {
protected:
    void SetUp() override {
        comms::cImages::InstallImageService();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    }
    void TearDown() override {
        scene.reset();
        comms::cRender::Free(true);
        comms::cRender::s_Images = nullptr;
    }
    // A 256 x 256 store with `count` blocks whose dirty level is `level`.
    void DirtyBlocks(int count, unsigned char level) {
        scene = std::make_unique<StoreMesh>(256, 256);
        scene->S().CreateTextures(256, 256);
        for (int i = 0; i < count; ++i) {
            const bi_DWORD key{unsigned(i % 16), unsigned(i / 16)};
            MapQuad* q = scene->S().CreateQuad(key);
            scene->S().MarkQuad(key, q);
            q->Dirty = level;
        }
        device->ClearCalls();
    }
    // The vertex bytes drawn from each staging texture (the batch may split a texture's tiles
    // into several draws), in order; draws without a staging texture count on their own.
    std::vector<size_t> TileDraws() const {
        std::vector<size_t> out;
        bool staged = false;
        for (const auto& c : device->Calls) {
            if (c.Name == "AddTexture") {
                out.push_back(0);
                staged = true;
            } else if (c.Name == "DrawArraysFromMemory" || c.Name == "DrawIndexedFromMemory") {
                if (!staged) out.push_back(0);
                out.back() += c.Vertices.size();
            }
        }
        return out;
    }

    comms::cRecordingDevice* device = nullptr;
    std::unique_ptr<StoreMesh> scene;
};

TEST_F(DirtyCycle, SixtyFiveBlocksUploadAsSixtyFourTilesAndOne) {
    DirtyBlocks(65, 1);
    scene->S().UpdateDirtyQuads();
    // Both targets per batch: the normals, then the colours.
    EXPECT_EQ(device->CountCalls("AddTexture"), 4);
    const std::vector<size_t> draws = TileDraws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_EQ(draws[0], 64 * draws[2]) << "a full batch holds 64 tiles, the last one";
    EXPECT_EQ(EntryCount(scene->S().DirtySet), 0);
    EXPECT_EQ(scene->S().FindQuad(0, 0)->Dirty, 0);
    EXPECT_EQ(scene->S().FindQuad(0, 0)->Changed, 1);
}

TEST_F(DirtyCycle, AFreezeOnlyBlockUploadsTheNormalTextureAlone) {
    DirtyBlocks(1, 2);
    scene->S().UpdateDirtyQuads();
    EXPECT_EQ(device->CountCalls("AddTexture"), 1);
}

TEST_F(DirtyCycle, ABlockInTheSetThatIsNotDirtyIsSkipped) {
    DirtyBlocks(2, 0);
    scene->S().UpdateDirtyQuads();
    EXPECT_EQ(device->CountCalls("AddTexture"), 0);
    EXPECT_EQ(scene->S().FindQuad(0, 0)->Changed, 0);
}

TEST_F(DirtyCycle, OnlyFacesWithSurfacePointsWaitAndEachOnce) {
    PolyMesh m;
    meshtest::BuildGrid(m, 2, 1, 0);
    meshtest::GiveGrid(m, 1, 2, 2);
    m.AddDirtyFace(0);
    m.AddDirtyFace(1);
    m.AddDirtyFace(1);
    m.AddDirtyFace(7);
    EXPECT_EQ(EntryCount(m.DirtyFaces), 1);
    EXPECT_NE(m.DirtyFaces.get(1u, 0, false), nullptr);
}

TEST_F(DirtyCycle, ANothingDirtyCycleDrawsNothingYetFollowsTheDisplacementSwitch) {
    meshtest::BuildGrid(PMS, 1, 1, 0);
    auto* cell = new MeshInCell;
    PMS.CellMeshes.add(tri_DWORD{0, 0, 0}, cell);
    PolyMesh::GeoChanged = false;
    PenInterfaceFrameState::DisplaceObject = !PenInterfaceFrameState::DisplaceObject;
    device->ClearCalls();
    PMS.UpdateDirtyFaces(false, -1);
    EXPECT_TRUE(TileDraws().empty());
    EXPECT_FALSE(cell->Valid);
    EXPECT_TRUE(cell->Changed);
    EXPECT_TRUE(PolyMesh::GeoChanged);
    cell->Valid = true;
    cell->Changed = false;
    PMS.UpdateDirtyFaces(false, -1);
    EXPECT_TRUE(cell->Valid) << "the switch did not change again";
    PenInterfaceFrameState::DisplaceObject = !PenInterfaceFrameState::DisplaceObject;
    PMS.Clear(true);
}

// Block normals computed by the parallel body on the store's first block list entry.
void Normals(ModelPointsScope& s, int qx, int qy) {
    tbbmps::mps = &s;
    tbbmps::DirtQuads.SetCount(0);
    tbbmps::DirtQuads.Add(tbbmps::QuadKey{qx, qy});
    tbbmps::UpdateLayersNormals(0);
}

MapQuad* FaceBlock(ModelPointsScope& s, int qx, int qy) {
    MapQuad* q = s.CreateQuad(bi_DWORD{unsigned(qx), unsigned(qy)});
    for (LayersSumm& t : q->Summ) {
        t.SetKind(LayersSumm::kFace);
        t.ScaleU = t.ScaleV = 1;
    }
    return q;
}

TEST_F(DirtyCycle, ReliefAtTheTextureEdgeTakesItsNeighbourFromTheOppositeEdge) {
    StoreMesh sm(32, 16);
    MapQuad* left = FaceBlock(sm.S(), 0, 0);
    MapQuad* right = FaceBlock(sm.S(), 1, 0);
    right->Summ[5 * 16 + 15].Depth = 1;  // texel (31, 5), left of (0, 5) across the wrap
    Normals(sm.S(), 0, 0);
    EXPECT_LT(left->Summ[5 * 16 + 0].NX, 128);
    EXPECT_EQ(left->Summ[5 * 16 + 0].NY, 128);
    EXPECT_EQ(left->Summ[5 * 16 + 8].NX, 128) << "flat inside";
}

TEST_F(DirtyCycle, ATexelWithoutFaceNeighboursIsFlat) {
    StoreMesh sm(16, 16);
    MapQuad* q = sm.S().CreateQuad(bi_DWORD{0, 0});
    LayersSumm& lone = q->Summ[3 * 16 + 3];
    lone.SetKind(LayersSumm::kFace);
    lone.ScaleU = lone.ScaleV = 1;
    lone.Depth = 5;
    Normals(sm.S(), 0, 0);
    EXPECT_EQ(lone.NX, 128);
    EXPECT_EQ(lone.NY, 128);
    EXPECT_EQ(q->Summ[0].MapNX, 128) << "no face: no normal-map offset";
}

TEST_F(DirtyCycle, ATexelWithoutSurfaceScaleIsFlatInsteadOfUndefined) {
    StoreMesh sm(16, 16);
    MapQuad* q = FaceBlock(sm.S(), 0, 0);
    for (LayersSumm& t : q->Summ) t.ScaleU = t.ScaleV = 0;
    q->Summ[3 * 16 + 4].Depth = 1;
    Normals(sm.S(), 0, 0);
    EXPECT_EQ(q->Summ[3 * 16 + 3].NX, 128);
    EXPECT_EQ(q->Summ[3 * 16 + 3].NY, 128);
}

TEST_F(DirtyCycle, ASixteenthNormalMapLayerIsIgnored) {
    for (int taken : {15, 16}) {
        SCOPED_TRACE(taken);
        StoreMesh sm(16, 16);
        MapQuad* q = FaceBlock(sm.S(), 0, 0);
        for (int id = 1; id <= taken; ++id) {
            OneLayerInfo* layer = sm.M().GetLayer(id);
            layer->ColorOp = 26;
            LayerQuad* b = q->AddLayerRef(&sm.M(), layer);
            // Only the last layer brings an offset; the others hold colour 0, which adds nothing.
            if (id == taken) b->Points[0].Color = 0xFF008080u;
        }
        Normals(sm.S(), 0, 0);
        if (taken == 15) {
            EXPECT_EQ(q->Summ[0].MapNX, 128 + 126) << "256 pulled back to 126 from the centre";
        } else {
            EXPECT_EQ(q->Summ[0].MapNX, 128);
        }
        EXPECT_EQ(q->Summ[0].MapNY, 128);
    }
}

// Two quads with separate UV islands meeting at a seam: the texels above the top edge of the
// lower island (y 24, 25) pad from the upper island's first row (y 40).
struct SeamStore : StoreMesh {
    SeamStore() : StoreMesh(64, 64) {
        const int p0 = Pos(M(), 0, 0), p1 = Pos(M(), 1, 0), p2 = Pos(M(), 1, 1), p3 = Pos(M(), 0, 1);
        const int p4 = Pos(M(), 0, 2), p5 = Pos(M(), 1, 2);
        Quad(M(), {p0, p1, p2, p3}, {{8, 8}, {24, 8}, {24, 24}, {8, 24}}, 64, 64);
        Quad(M(), {p3, p2, p5, p4}, {{8, 40}, {24, 40}, {24, 56}, {8, 56}}, 64, 64);
        Build();
        S().CreateTextures(64, 64);
    }
};

TEST_F(DirtyCycle, PaddingTexelsTakeTheirSourcesValuesAcrossTheSeam) {
    SeamStore m;
    m.M().CurrLayer = 0;
    PointAt(m.S(), 10, 40, 0)->Color = 0xFF123456u;
    OneLayerPoint2D& other = WritePoint(m.S(), 10, 40, 2);
    other.Color = 0xFF654321u;
    WritePoint(m.S(), 10, 24, 2);
    m.S().DirtySet.reset();
    m.S().RefreshAllFlag = false;  // the build asked for a refresh of all; this is a later cycle
    MapQuadRef ref;
    m.S().GetQuadRef(ref, 10, 40, false, true, false);
    ref.Quad->Dirty = 1;
    m.S().UpdateDirtyQuads();
    EXPECT_EQ(PointAt(m.S(), 10, 24, 0)->Color, 0xFF123456u) << "the current layer is padded";
    EXPECT_EQ(PointAt(m.S(), 10, 25, 0)->Color, 0xFF123456u);
    EXPECT_EQ(SumAt(m.S(), 10, 24)->Color, SumAt(m.S(), 10, 40)->Color) << "and the sums with it";
    EXPECT_NE(PointAt(m.S(), 10, 24, 2)->Color, 0xFF654321u) << "other layers wait for a refresh of all";

    m.S().RefreshAllFlag = true;
    MapQuadRef again;
    m.S().GetQuadRef(again, 10, 40, false, true, false);
    m.S().UpdateDirtyQuads();
    EXPECT_EQ(PointAt(m.S(), 10, 24, 2)->Color, 0xFF654321u);
    EXPECT_FALSE(m.S().RefreshAllFlag);
}

} // namespace
