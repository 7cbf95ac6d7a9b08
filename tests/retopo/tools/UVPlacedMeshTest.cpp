// The placed mesh and its transform handler: the selection following the handler, one "TRUN"
// step per drag, a mesh placed from a file and where the handler starts, and the end states; the
// 3D view step that drives the handler and draws the voxel scene under the retopology mesh.
#include "MC/primitives/HandleParts.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/CubPrimClose.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "tests/framework/meshes/MeshTestFiles.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "tests/retopo/tools/RetopoToolFixture.h"
#include "tests/ui/tools/PaintUndoSupport.h"

#include <gtest/gtest.h>

#include <string>

using comms::cMat4;
using comms::cVec3;

namespace {

// The retopology tool (what `uvtool()` answers here) holding a unit cube, with the undo makers.
class UVPlaced : public RetopoToolFixture {
protected:
    void SetUp() override {
        RetopoToolFixture::SetUp();
        retopotest::Cube(tool().Mesh);
    }
    void TearDown() override {
        tool().ClearMRS();
        FreeHandlerParams2();
        RetopoToolFixture::TearDown();
    }
    static UV_map_Tool& tool() { return *uvtool(); }
    static void Drag(bool on) { rtpHandler->Placer.Handles[0]->Captured = on; }
    std::string Cube(float dx) {
        const std::string path = dir.File("placed.obj");
        std::string obj;
        for (int i = 0; i < 8; ++i)
            obj += "v " + std::to_string(float(i & 1) + dx) + " " + std::to_string((i >> 1) & 1) + " " +
                   std::to_string((i >> 2) & 1) + "\n";
        obj += "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n";
        meshtest::Write(path, obj);
        return path;
    }
    meshtest::TempDir dir;
};

} // namespace

TEST_F(UVPlaced, TheSelectionFollowsTheHandlerAndOneDragRecordsOneStep) {
    tool().CreateMRS("");
    ASSERT_NE(rtpHandler, nullptr);
    EXPECT_TRUE(tool().MrsOnSelection);
    EXPECT_EQ(rtpHandler->Placer.Position, cVec3(0.5f, 0.5f, 0.5f)) << "the centre of every visible vertex";
    const int before = UndoMaster::UndoLevel;
    tool().ProcessMRS();
    EXPECT_EQ(tool().Mesh.Verts[7], cVec3(1, 1, 1)) << "a handler at the identity touches nothing";
    EXPECT_EQ(UndoMaster::UndoLevel, before);

    Drag(true);
    for (int frame = 0; frame < 3; ++frame) {
        rtpHandler->Placer.PlacerTransform.Translation(float(frame + 1), 0, 0);
        tool().ProcessMRS();
    }
    EXPECT_EQ(UndoMaster::UndoLevel, before + 1) << "one step, at the start of the drag";
    EXPECT_EQ(putest::TagOf(putest::ReadStep(UndoMaster::UndoLevel - 1)), "NURT");
    EXPECT_EQ(tool().Mesh.Verts[0], cVec3(3, 0, 0)) << "with no selection every visible vertex moves";
    EXPECT_EQ(tool().Mesh.Verts[7], cVec3(4, 1, 1));
    Drag(false);
    tool().ProcessMRS();
    Drag(true);
    tool().ProcessMRS();
    EXPECT_EQ(UndoMaster::UndoLevel, before + 2) << "the next drag records its own step";

    tool().Mesh.SelFaces.Add(0);  // the face 0 2 3 1 at z = 0
    rtpHandler->Placer.PlacerTransform.Translation(3, 0, 2);
    tool().ProcessMRS();
    EXPECT_EQ(tool().Mesh.Verts[0], cVec3(3, 0, 2)) << "only the change since the last step";
    EXPECT_EQ(tool().Mesh.Verts[4], cVec3(3, 0, 1)) << "not in the selected face";
}

// The placement closed while its handles are held: the next handler's first drag is a drag of its
// own and can be undone.
TEST_F(UVPlaced, AHandlerFreedInTheMiddleOfADragLeavesTheNextOneItsOwnStep) {
    tool().CreateMRS("");
    Drag(true);
    tool().ProcessMRS();
    const int first = UndoMaster::UndoLevel;
    tool().ClearMRS();
    FreeHandlerParams2();
    ASSERT_EQ(rtpHandler, nullptr);

    tool().CreateMRS("");
    ASSERT_NE(rtpHandler, nullptr);
    Drag(true);
    rtpHandler->Placer.PlacerTransform.Translation(1, 0, 0);
    tool().ProcessMRS();
    EXPECT_EQ(UndoMaster::UndoLevel, first + 1);
    EXPECT_EQ(tool().Mesh.Verts[7], cVec3(2, 1, 1));
    Drag(false);
}

TEST_F(UVPlaced, APlacedMeshStartsTheHandlerAtItsCentreUnlessItHoldsTheOrigin) {
    EXPECT_FALSE(tool().CreateMRS(dir.File("missing.obj").c_str()));
    EXPECT_EQ(rtpHandler, nullptr) << "an unreadable file changes nothing";
    EXPECT_EQ(tool().MrsSource, nullptr);

    tool().CreateMRS(Cube(-0.5f).c_str());
    ASSERT_NE(rtpHandler, nullptr);
    EXPECT_NE(tool().MrsSource, nullptr);
    EXPECT_TRUE(rtpHandler->Placer.LocalSpace);
    EXPECT_EQ(rtpHandler->Placer.Position, cVec3(0, 0, 0)) << "the box holds the origin";
    tool().ClearMRS();
    FreeHandlerParams2();
    EXPECT_EQ(rtpHandler, nullptr);

    tool().CreateMRS(Cube(3).c_str());
    EXPECT_EQ(rtpHandler->Placer.Position, cVec3(3.5f, 0.5f, 0.5f)) << "the box lies at positive x";
    EXPECT_STREQ(tool().MrsFileName.GetText(), dir.File("placed.obj").c_str());
}

TEST_F(UVPlaced, AfterClearingTheHandlesAnswerNothingAndTheHandlerGoesWhenUnused) {
    tool().CreateMRS("");
    rtpHandler->Placer.Handles[0]->Highlighted = true;
    EXPECT_TRUE(tool().OverMRSHandler());
    EXPECT_TRUE(tool().CanDrawInFreeSpace());
    EXPECT_TRUE(tool().ProcessMRSLMB()) << "the press is taken by the handles";
    tool().ClearMRS();
    EXPECT_NE(rtpHandler, nullptr) << "the handler waits for its panel's next draw";
    EXPECT_FALSE(tool().OverMRSHandler());
    EXPECT_FALSE(tool().ProcessMRSLMB());
    FreeHandlerParams2();
    EXPECT_EQ(rtpHandler, nullptr);

    tool().ApplyMRS();  // nothing placed: nothing happens
    EXPECT_EQ(tool().Mesh.Faces.NValues, 6);
}

TEST_F(UVPlaced, ApplyingAPlacedMeshWithoutAFileNameDoesNothing) {
    tool().CreateMRS(Cube(3).c_str());
    tool().MrsFileName.Assign("");
    tool().ApplyMRS();
    EXPECT_NE(tool().MrsSource, nullptr);
    EXPECT_EQ(tool().Mesh.Faces.NValues, 6);
}

TEST_F(UVPlaced, TheHandlerListsTheBoxMembersThenASeparatorAndItsCloseButtonWhichRemovesThePlacedMesh) {
    // The box shown first (as the voxel primitives do) must not leave the handler's list empty.
    CubPrim box;
    const int boxMembers = box.GetAmountOfElements();
    ASSERT_GT(boxMembers, 0);
    tool().CreateMRS(Cube(3).c_str());
    ASSERT_NE(rtpHandler, nullptr);
    ASSERT_NE(tool().MrsSource, nullptr);
    OneClassStorage* own = rtpHandler->GetClassStorage();
    OneClassStorage* boxes = box.GetClassStorage();
    ASSERT_NE(own, boxes);
    rtpHandler->RegisterMembers();
    ASSERT_EQ(own->Members.NValues, boxes->Members.NValues + 2);
    for (int i = 0; i < boxes->Members.NValues; ++i)
        EXPECT_STREQ(own->Members[i]->Name, boxes->Members[i]->Name) << i;
    const OneClassMemberStorage* separator = own->Members[boxes->Members.NValues];
    EXPECT_STREQ(separator->Name, "D");
    EXPECT_TRUE(separator->Static);
    EXPECT_TRUE(separator->NotSavable);

    BaseClass* type = nullptr;
    void* value = nullptr;
    ASSERT_TRUE(rtpHandler->FindElementByName("CloseDialog", &type, &value, nullptr, rtpHandler));
    ASSERT_TRUE(type->CheckIfFunction());
    type->call(value, nullptr);
    EXPECT_EQ(tool().MrsSource, nullptr) << "the placed mesh is gone";
    EXPECT_EQ(tool().MrsMesh, nullptr);
    EXPECT_EQ(tool().Mesh.Faces.NValues, 6) << "and nothing was merged";
}

// The per-frame 3D step of the tools drives the handler: a drag of its handles seen only through
// that step still moves the selection and records its one step.
TEST_F(UVPlaced, TheViewStepMovesTheSelectionWithTheHandler) {
    tool().CreateMRS("");
    ASSERT_NE(rtpHandler, nullptr);
    const int before = UndoMaster::UndoLevel;
    Drag(true);
    rtpHandler->Placer.PlacerTransform.Translation(2, 0, 0);
    tool().DrawMesh();
    EXPECT_EQ(UndoMaster::UndoLevel, before + 1);
    EXPECT_EQ(tool().Mesh.Verts[7], cVec3(3, 1, 1));
    rtpHandler->Placer.PlacerTransform.Translation(2, 1, 0);
    tool().DrawMesh();
    EXPECT_EQ(UndoMaster::UndoLevel, before + 1) << "the same drag";
    EXPECT_EQ(tool().Mesh.Verts[7], cVec3(3, 2, 1));
    Drag(false);
}

// The retopology tool draws the voxel scene under its mesh; the UV tool, which works on the paint
// mesh's own faces, does not.
TEST_F(UVPlaced, OnlyTheRetopologyToolDrawsTheVoxelSceneUnderItsMesh) {
    static int voxelFrames;
    voxelFrames = 0;
    VoxelSculptToolState::Activated = true;
    VoxelFrameStepHooks::PreRenderRawMesh = [] { ++voxelFrames; };
    m_RetopoTool.DrawMesh();
    EXPECT_EQ(voxelFrames, 1);
    m_uv_map_Tool.DrawMesh();
    EXPECT_EQ(voxelFrames, 1);
    VoxelFrameStepHooks::PreRenderRawMesh = nullptr;
    VoxelSculptToolState::Activated = false;
}
