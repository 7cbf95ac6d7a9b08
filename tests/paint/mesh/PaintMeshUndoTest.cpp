// The scene mesh behind the landed undo records and the frame step: whole-face and freeze steps
// replayed through the undo manager, and the answers of the installed hooks.
#include "MeshFixture.h"

#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "framework/platform/Main.h"
#include "paint/mesh/PaintMeshInstall.h"
#include "paint/mesh/PaintMeshUndoViews.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FaceUndoRecords.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/tools/ToolHooks.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using meshtest::BuildGrid;

// Works on the global scene mesh PMS, rebuilt for each test as 2 x 2 quads with 3 x 3 points per
// face, which gives 9 vertices and 4 faces. Only the two undo makers these tests need are
// registered.
class SceneMeshUndo : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed answer keeps the tests independent of how much memory the machine has free.
        UndoHooks::FreeMegabytes = [] { return 100000; };
        // The list holds raw pointers, so the makers are deleted by hand before it is cleared.
        // Makers left by other tests would otherwise stand beside the new ones.
        for (int i = 0; i < UndoMaster::Makers.NValues; ++i) delete UndoMaster::Makers[i];
        UndoMaster::Makers.Clear();
        UndoMaster::RegisterUndoMaker(new FullFaceUndo);
        UndoMaster::RegisterUndoMaker(new FreezeUndo);
        UndoMaster::RemoveAllFromDisk();
        BasicTool::Tools.Clear();
        InstallPaintMeshHooks();
        PMS.Clear(true);
        BuildGrid(PMS, 2, 2, 3);
    }
    void TearDown() override {
        PMS.Clear(true);
        for (int i = 0; i < UndoMaster::Makers.NValues; ++i) delete UndoMaster::Makers[i];
        UndoMaster::Makers.Clear();
        UndoMaster::RemoveAllFromDisk();
        UndoHooks::FreeMegabytes = nullptr;
    }
    // Covers the face's surface points only, TexW * TexH records. Layer points are stored apart,
    // so the tests check them on their own.
    static std::vector<unsigned char> Bytes(const OneFace& f) {
        const auto* p = reinterpret_cast<const unsigned char*>(f.Points);
        return std::vector<unsigned char>(p, p + sizeof(SurfPoint3D) * size_t(f.TexW) * size_t(f.TexH));
    }
};

TEST_F(SceneMeshUndo, WholeFaceStepRestoresTheGridByteForByte) {
    OneFace& f = PMS.Faces[3];
    ASSERT_NE(ResizeSceneFace(3, 3, 3, 1), nullptr);
    for (int i = 0; i < 9; ++i) {
        // Each point gets its own colour and position, so a record restored to the wrong place
        // would show in the byte comparison.
        f.Points[i].Color = 0x01020300u + unsigned(i);
        f.Points[i].Pos = comms::cVec3(float(i), 1, 2);
        f.Points[i].Freeze = 0.25f * float(i % 4);
        f.Layers[0].Points[i] = OneLayerPoint::Fresh();
    }
    f.Layers[0].LayerID = 4;
    // A copy is needed because the resize below replaces the face's point arrays.
    const std::vector<unsigned char> before = Bytes(f);
    // The step must be dropped before the resize, since it records the face as it is now: 3 x 3
    // points and one layer with ID 4. The resize then makes it 6 x 5 with no layers, so Undo has
    // to bring back size, points and layer together.
    FullFaceUndo::Drop({3});
    ASSERT_NE(ResizeSceneFace(3, 6, 5, 0), nullptr);
    EXPECT_EQ(PMS.Faces[3].TexW, 6);
    UndoMaster::Undo();
    const OneFace& g = PMS.Faces[3];
    EXPECT_EQ(g.TexW, 3);
    EXPECT_EQ(g.TexH, 3);
    EXPECT_EQ(Bytes(g), before);
    ASSERT_EQ(g.NumLayers, 1);
    EXPECT_EQ(g.Layers[0].LayerID, 4);
    EXPECT_EQ(g.Layers[0].Points[8].Color, 0x00808080u);
    // The neighbouring face was not part of the step and keeps its size.
    EXPECT_EQ(PMS.Faces[2].TexW, 3);
}

TEST_F(SceneMeshUndo, FreezeStepRestoresAmountsAsBytes) {
    OneFace& f = PMS.Faces[1];
    // Four points fully frozen and five not at all make a mixed face, state 1. Amounts of 0 and 1
    // come back exactly from a byte, so the test can compare without a tolerance.
    for (int i = 0; i < 9; ++i) f.Points[i].Freeze = i < 4 ? 1.0f : 0.0f;
    CPMS = &PMS;
    PMS.UpdateFreezeState(1);
    EXPECT_EQ(f.FreezeState, 1);
    FreezeUndo::DropFreezeUndo();
    for (int i = 0; i < 9; ++i) f.Points[i].Freeze = 0.3f;
    UndoMaster::Undo();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(f.Points[i].Freeze, i < 4 ? 1.0f : 0.0f) << i;
    // The state is cleared first, so the 1 below must have been worked out again from the restored
    // amounts.
    f.FreezeState = 0;
    PMS.UpdateFreezeState(1);
    EXPECT_EQ(f.FreezeState, 1);
}

TEST_F(SceneMeshUndo, ViewsPointIntoTheSceneRecords) {
    UndoFaceState* v = PaintMeshUndoHooks::Face(2);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(PaintMeshUndoHooks::Face(4), nullptr);
    // Vertices run three to a row, so face 2, the left quad of the second row, has corners 3, 4,
    // 7, 6. FaceCorners repeats the first one to close the ring.
    EXPECT_EQ(v->Corners, (std::vector<int>{3, 4, 7, 6}));
    EXPECT_EQ(PaintMeshUndoHooks::FaceCorners(2), (std::vector<int>{3, 4, 7, 6, 3}));
    *v->Visible = false;
    EXPECT_FALSE(PMS.Faces[2].Visible);
    EXPECT_EQ(v->Width, 3);
    UndoCornerState* c = PaintMeshUndoHooks::Corner(4);
    *c->u2 = 0.5f;
    // The view's u2 is a pointer to the corner's U0, so writing through it changes the scene mesh
    // directly.
    EXPECT_EQ(PMS.UVVerts[4].U0, 0.5f);
    UndoVertexState* p = PaintMeshUndoHooks::Vertex(8);
    EXPECT_EQ(p->Pos->x, 2.0f);
    *p->Touched = true;
    EXPECT_TRUE(PMS.Verts[8].Touched);
    // Nine vertices have indices 0 to 8. An index past the end gives null, as it does for faces.
    EXPECT_EQ(PaintMeshUndoHooks::Vertex(9), nullptr);
    // 0x8000 is 32768, one more than a signed 16-bit number can hold. Such a width is refused with
    // null.
    EXPECT_EQ(ResizeSceneFace(0, 0x8000, 1, 0), nullptr);
    EXPECT_EQ(PaintMeshUndoHooks::FaceCount(), 4);
}

TEST_F(SceneMeshUndo, FrameStepAndVolumeHooksReadTheSceneMesh) {
    EXPECT_TRUE(FrameStepHooks::HasFaces());
    EXPECT_TRUE(FrameStepHooks::SceneHasVertices());
    PMS.Faces[1].Editable = false;
    EXPECT_EQ(FrameStepHooks::FaceState2(1), 0);
    EXPECT_EQ(FrameStepHooks::FaceState2(0), 1);
    // An index past the last face gets the same answer as an editable one, 1, not 0.
    EXPECT_EQ(FrameStepHooks::FaceState2(40), 1);
    PMS.Scale = 3;
    comms::cVec3 min, max;
    ASSERT_TRUE(ToolRegistryHooks::SceneMeshBox(min, max));
    // The grid is 2 units wide and the box is given with the mesh's scale applied: 2 * 3 = 6.
    EXPECT_EQ(max.x, 6.0f);
    float scale = 0, cell = 0;
    comms::cVec3 shift;
    LayerTreeHooks::SceneScale(scale, shift, cell);
    EXPECT_EQ(scale, 3.0f);
    ToolBox box{comms::cVec3(1, 1, 1), comms::cVec3(2, 2, 2)};
    FrameStepHooks::SetActiveAABB(box);
    ToolBox got{};
    ASSERT_TRUE(FrameStepHooks::GetActiveAABB(got));
    EXPECT_EQ(got.Max.y, 2.0f);
    PMS.SubObjects.Add(new OneSubObject);
    // Hidden beforehand so that the restore is tested properly: it must bring back each face's
    // former visibility, not simply show everything.
    PMS.Faces[3].Visible = false;
    WholeVolumeHooks::HidePaintMesh();
    EXPECT_FALSE(PMS.Faces[0].Visible);
    EXPECT_FALSE(PMS.SubObjects[0]->Visible);
    WholeVolumeHooks::RestorePaintMesh();
    EXPECT_TRUE(PMS.Faces[0].Visible);
    EXPECT_FALSE(PMS.Faces[3].Visible);
    EXPECT_TRUE(PMS.SubObjects[0]->Visible);
    EXPECT_EQ(FrameStepHooks::CurrentLayer(), 1);
    FrameStepHooks::ClearScene();
    EXPECT_FALSE(FrameStepHooks::HasFaces());
    // With the scene emptied there is no box to give, so the hook reports failure.
    EXPECT_FALSE(ToolRegistryHooks::SceneMeshBox(min, max));
}

// A mesh that is not the scene's owns the face backups its steps drop: clearing (or destroying)
// it frees them, so a face of its next contents has no history of a former face.
TEST(PartMeshBackups, AClearedMeshKeepsNoBackupOfItsFormerFaces) {
    PolyMesh part;
    BuildGrid(part, 2, 2, 3);
    part.DropFaceToUndo(0u);
    ASSERT_NE(part.GetFaceHistory(0, nullptr), nullptr);
    part.Clear(true);
    // The same layout is built again, so face 0 exists once more under its old index. A backup
    // that survived the clear would be found as its history.
    BuildGrid(part, 2, 2, 3);
    EXPECT_EQ(part.GetFaceHistory(0, nullptr), nullptr);
}

} // namespace
