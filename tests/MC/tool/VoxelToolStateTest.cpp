// The voxel tool's state at the end of a volume undo record, its replay, and the volumes that the
// wrap and axial modes copy in the layer walk.
#include "MC/tool/VoxSculptToolInstall.h"
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/tool/VoxelToolFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/Main.h"
#include "ui/tools/UndoMaster.h"

#include <cstring>

namespace {

using comms::cMat4;
using comms::cVec3;

// Fills the shared tool with marker values, writes them to a memory stream or an undo record,
// wipes or changes the live fields, and checks what reading or undoing brings back. The same
// fixture also covers clearing a volume and the copies made by the layer walk. The tool is one
// global object, so the fixture resets its box and active list both before and after a test.
// Matrices made by Moved differ from identity only in elements 12 to 14, so one float is enough to
// recognise each of them.
cMat4 Moved(float x, float y, float z) {
    cMat4 m = cMat4::Identity;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

void ExpectVec(const cVec3& v, float x, float y, float z, const char* what) {
    EXPECT_FLOAT_EQ(v.x, x) << what;
    EXPECT_FLOAT_EQ(v.y, y) << what;
    EXPECT_FLOAT_EQ(v.z, z) << what;
}

// Copies straight out of the stream's buffer instead of using its read calls, and memcpy allows an
// offset of any alignment. There is no range check: offset + 4 must not exceed the stream's size,
// which the size assertion before the field loop ensures.
float FloatAt(MemoryBinStream& s, int offset) {
    float f = 0;
    std::memcpy(&f, s.GetData() + offset, 4);
    return f;
}

class VoxelToolStateRecord : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        InstallVoxSculptToolHooks();
        v = NewVolume("V");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
        LastUsedVO = v;
        // With this set, a question asked on leaving a mode is answered yes, so a mode switch
        // inside a test does not wait for a user.
        VoxelSculptTool::SilentMode = true;
        ResetBox();
        tool.WrapParams.ActiveVO.Clear();
    }
    void TearDown() override {
        ResetBox();
        tool.WrapParams.ActiveVO.Clear();
        VoxelToolScene::TearDown();
    }
    // Puts the box to zero axes, zero position and an identity transform. The reading test relies
    // on this too: any other value found afterwards must have come from the stream.
    void ResetBox() {
        for (cVec3& axis : tool.Placer.Axes) axis = cVec3(0, 0, 0);
        tool.Placer.Position = cVec3(0, 0, 0);
        tool.Placer.GlobalTransform = cMat4::Identity;
    }
    // Distinct values in every field the state carries.
    void FillState() {
        VoxelSculptTool::LastPos = cVec3(1, 2, 3);
        VoxelSculptTool::LastAngle = comms::cAngles(4, 5, 6);
        VoxelSculptTool::LastScale = cVec3(7, 8, 9);
        tool.SHandler.CommittedTM = Moved(10, 0, 0);
        tool.SHandler.LiveTM = Moved(20, 0, 0);
        // The live and stored ends differ on purpose. The record takes the live ones (31, 32),
        // writing then copies the stored ones (41, 42) over the live ones, and reading puts 31 and
        // 32 into the stored ones.
        tool.SHandler.Pivot1 = cVec3(31, 0, 0);
        tool.SHandler.Pivot2 = cVec3(32, 0, 0);
        tool.SHandler.StoredPivot1 = cVec3(41, 0, 0);
        tool.SHandler.StoredPivot2 = cVec3(42, 0, 0);
        tool.Placer.Axes[0] = cVec3(51, 0, 0);
        tool.Placer.Axes[1] = cVec3(52, 0, 0);
        tool.Placer.Axes[2] = cVec3(53, 0, 0);
        tool.Placer.Position = cVec3(60, 61, 62);
        tool.Placer.GlobalTransform = Moved(70, 0, 0);
    }
    // The fixed part, then the two (empty) curve sets of 29 bytes each.
    static constexpr int kStateSize = 3 * 12 + 2 * 64 + 2 * 12 + 4 * 12 + 64 + 2 * 29;
    // A reference to the global tool, not a copy, so what a test changes here is what the
    // installed hooks see, and it outlives the test unless it is reset.
    VoxelSculptTool& tool = m_VoxelSculptTool;
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
};

TEST_F(VoxelToolStateRecord, StateIsWrittenInRecordOrderAndTheHandleEndsGoBackToTheStoredOnes) {
    FillState();
    MemoryBinStream s;
    LayerTreeHooks::WriteToolState(s);
    // 36 bytes of position, angle and scale, 128 of handle matrices, 24 of handle ends, 48 of box
    // axes and position, 64 of box transform and 58 of empty curve sets make 358. It is an
    // assertion because the reads below would otherwise run past a shorter buffer.
    ASSERT_EQ(s.Size(), kStateSize);
    // A matrix takes 64 bytes and its element 12 lies 48 bytes in. The handle matrices start at
    // bytes 36 and 100, so byte 84 must hold the 10 of CommittedTM and byte 148 the 20 of LiveTM:
    // the committed matrix is written first.
    struct Field {
        int offset;
        float value;
        const char* what;
    } fields[] = {{0, 1, "last position"},  {12, 4, "last angle"},       {24, 7, "last scale"},
                  {36 + 48, 10, "second matrix"}, {100 + 48, 20, "first matrix"}, {164, 31, "first end"},
                  {176, 32, "second end"}, {188, 51, "x axis"},            {212, 53, "z axis"},
                  {224, 60, "box position"}, {236 + 48, 70, "box placement"}};
    for (const Field& f : fields) EXPECT_FLOAT_EQ(FloatAt(s, f.offset), f.value) << f.what;
    ExpectVec(tool.SHandler.Pivot1, 41, 0, 0, "first end after writing");
    ExpectVec(tool.SHandler.Pivot2, 42, 0, 0, "second end after writing");
}

TEST_F(VoxelToolStateRecord, ReadingGivesTheGizmosTheRecordedState) {
    FillState();
    MemoryBinStream s;
    LayerTreeHooks::WriteToolState(s);
    ResetBox();
    // A fresh handle drops the markers left by FillState, so the matrices and ends checked below
    // can only come from the stream.
    tool.SHandler = StrightHandlers();
    s.SetReadPos(0);
    ASSERT_TRUE(tool.ReadToolState(s));
    // The values were recorded from LastPos, LastAngle and LastScale but arrive in the Curr
    // fields.
    ExpectVec(VoxelSculptTool::CurrPos, 1, 2, 3, "position");
    const comms::cAngles& angle = VoxelSculptTool::CurrAngle;
    ExpectVec(cVec3(angle.x, angle.y, angle.z), 4, 5, 6, "angle");
    ExpectVec(VoxelSculptTool::CurrScale, 7, 8, 9, "scale");
    EXPECT_FLOAT_EQ(tool.SHandler.CommittedTM.m[12], 10);
    EXPECT_FLOAT_EQ(tool.SHandler.LiveTM.m[12], 20);
    ExpectVec(tool.SHandler.StoredPivot1, 31, 0, 0, "stored first end");
    ExpectVec(tool.SHandler.StoredPivot2, 32, 0, 0, "stored second end");
    ExpectVec(tool.Placer.Axes[1], 52, 0, 0, "y axis");
    ExpectVec(tool.Placer.Position, 60, 61, 62, "box position");
    EXPECT_FLOAT_EQ(tool.Placer.GlobalTransform.m[12], 70);
}

// A state cut anywhere is refused and changes nothing: not even the fields before the cut.
TEST_F(VoxelToolStateRecord, AStateCutShortIsRefusedAndChangesNothing) {
    FillState();
    MemoryBinStream whole;
    tool.WriteToolState(whole);
    // The cuts fall both inside fields and on their borders: 11 and 12 around the end of the
    // position, 163 one byte short of the handle ends, 299 and 300 around the end of the fixed
    // part. 328 is one byte short of the first curve set's end, and the last cut lacks only the
    // final byte.
    for (int cut : {0, 11, 12, 35, 100, 163, 187, 235, 299, 300, 328, kStateSize - 1}) {
        // Negative markers that occur nowhere in the record. One field from the start, one from
        // the middle and one near the end of the fixed part show whether a refused read had
        // already stored something.
        VoxelSculptTool::CurrPos = cVec3(-5, -5, -5);
        tool.SHandler.StoredPivot1 = cVec3(-6, 0, 0);
        tool.Placer.Position = cVec3(-7, 0, 0);
        MemoryBinStream s;
        s.Write(whole.GetData(), cut);
        s.SetReadPos(0);
        EXPECT_FALSE(tool.ReadToolState(s)) << cut;
        ExpectVec(VoxelSculptTool::CurrPos, -5, -5, -5, "position");
        ExpectVec(tool.SHandler.StoredPivot1, -6, 0, 0, "stored end");
        ExpectVec(tool.Placer.Position, -7, 0, 0, "box position");
    }
}

// The first curve set of the state is the one the curve commands act on in the recorded mode:
// the text set in the text mode, the curves set in every other; the stroke set is never in it.
TEST_F(VoxelToolStateRecord, TheStateCarriesTheCurveSetOfTheMode) {
    // The boxes get 3, 1 and 2 points, so the size found after reading tells which box was
    // recorded.
    const auto fill = [](SplineBox& box, int points) {
        box.Clear();
        for (int i = 0; i < points; ++i) box.AddPoint(cVec3(float(i), 0, 0), cVec3(1, 1, 1));
    };
    for (int mode : {32, 3, 34, 38}) {
        SCOPED_TRACE(mode);
        VoxelSculptTool::CurrentMode = mode;
        fill(tool.CurvesBox, 3);
        fill(tool.SplineStrokeBox, 1);
        fill(tool.TextBox, 2);
        MemoryBinStream s;
        tool.WriteToolState(s);
        for (SplineBox* box : {&tool.CurvesBox, &tool.SplineStrokeBox, &tool.TextBox}) box->Clear();
        s.SetReadPos(0);
        ASSERT_TRUE(tool.ReadToolState(s));
        // In mode 38 the text set takes the first place, so the curves box stays empty after
        // reading. The text box gets its 2 points back in all four modes.
        EXPECT_EQ(tool.CurvesBox.SharedPoints.size(), mode == 38 ? 0u : 3u);
        EXPECT_TRUE(tool.SplineStrokeBox.SharedPoints.empty());
        EXPECT_EQ(tool.TextBox.SharedPoints.size(), 2u);
    }
    for (SplineBox* box : {&tool.CurvesBox, &tool.SplineStrokeBox, &tool.TextBox}) box->Clear();
    // CurrentMode is static, so the last mode of the loop would otherwise still be set after this
    // test.
    VoxelSculptTool::CurrentMode = 0;
}

// Undoing a step recorded in mode 3 switches the tool back to mode 3 and gives the gizmo the
// position, angle and scale it had when the step was recorded.
TEST_F(VoxelToolStateRecord, UndoOfAStepRecordedInMode3SwitchesBackAndRestoresTheGizmo) {
    StartVolumeUndo();
    UniformCell(*v, 0, 0, 0, 65535);
    VoxelSculptTool::CurrentMode = 3;
    FillState();
    // The backup has to come before the cell is changed, since it holds the 65535 that undo must
    // give back. Drop then closes the record, which makes it one undo level.
    v->CreateBackup(0, 0, 0);
    v->GetCell(0, 0, 0, false, false, false)->Uniform = 0;
    Volume_Undo::Drop();
    ASSERT_EQ(UndoMaster::UndoLevel, 1);

    VoxelSculptTool::SetCurrentMode(12, false);
    VoxelSculptTool::CurrPos = cVec3(0, 0, 0);
    VoxelSculptTool::CurrScale = cVec3(0, 0, 0);
    // This marker differs from both the zero scale above and the recorded 7, 8, 9, so the check
    // after undo shows that the previous scale is restored along with the current one.
    VoxelSculptTool::PrevScale = cVec3(-1, -1, -1);
    UndoMaster::Undo();
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 3);
    EXPECT_EQ(v->GetCell(0, 0, 0, false, false, false)->Uniform, 65535);
    ExpectVec(VoxelSculptTool::CurrPos, 1, 2, 3, "position after undo");
    ExpectVec(VoxelSculptTool::CurrScale, 7, 8, 9, "scale after undo");
    ExpectVec(VoxelSculptTool::PrevScale, 7, 8, 9, "previous scale after undo");
    ExpectVec(tool.SHandler.StoredPivot1, 31, 0, 0, "straight handle after undo");
    UndoMaster::RemoveAllFromDisk();
}

// The clear command empties the current volume in one undo step that gives every cell back.
TEST_F(VoxelToolStateRecord, ClearingTheSceneIsUndone) {
    StartVolumeUndo();
    UniformCell(*v, 0, 0, 0, 65535);
    UniformCell(*v, 1, 0, 0, 40000);
    // The return value is 0 with and without a current volume, so the undo level and the cells
    // have to show whether anything was cleared.
    EXPECT_EQ(tool.ClearScene(), 0);
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    for (int x : {0, 1}) {
        const VolumeCell* cell = v->GetCell(x, 0, 0, false, false, false);
        // A cleared cell may be gone altogether or still be there with a uniform value of 0 and no
        // voxel array; both count as empty.
        EXPECT_TRUE(cell == nullptr || (cell->Uniform == 0 && cell->Vox == nullptr)) << x;
    }
    UndoMaster::Undo();
    EXPECT_EQ(v->GetCell(0, 0, 0, false, false, false)->Uniform, 65535);
    EXPECT_EQ(v->GetCell(1, 0, 0, false, false, false)->Uniform, 40000);
    CurVObj = nullptr;
    EXPECT_EQ(tool.ClearScene(), 0) << "no current volume: nothing";
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    CurVObj = v;
    UndoMaster::RemoveAllFromDisk();
}

// The wrap and axial modes draw copies of the volumes in the tool's active list only.
TEST_F(VoxelToolStateRecord, OnlyTheActiveVolumesGetAxialCopies) {
    // The child's layer hangs below the layer of V, while Other stands beside it under the root.
    // Collecting from V's layer must therefore pick up V and Child but not Other.
    VolumeObject* child = NewVolume("Child");
    NewLayer(layer, child);
    VolumeObject* other = NewVolume("Other");
    NewLayer(&RootVTree, other);
    LayerTreeHooks::AxialTransforms = [](DynArray<cMat4, 15>& out) {
        out.Add(Moved(1, 0, 0));
        out.Add(Moved(2, 0, 0));
    };
    auto copies = [](VolumeObject* of) {
        DynArray<VORenderQueue, 15> queue;
        RootVTree.ProcessNode(queue, true, false);
        int n = 0;
        for (int i = 0; i < queue.NValues; ++i) n += queue[i].Volume == of;
        return n;
    };
    VoxelSculptTool::CurrentMode = 24;
    EXPECT_FALSE(LayerTreeHooks::InActiveList(v));
    EXPECT_EQ(copies(v), 1) << "not active: drawn once";
    tool.WrapParams.CollectActiveVO(layer);
    for (VolumeObject* active : {v, child}) {
        EXPECT_TRUE(LayerTreeHooks::InActiveList(active));
        // Two matrices give two entries, not three: the copies take the place of the plain drawing
        // instead of adding to it.
        EXPECT_EQ(copies(active), 2);
    }
    EXPECT_FALSE(LayerTreeHooks::InActiveList(other));
    EXPECT_EQ(copies(other), 1);
    LayerTreeHooks::AxialTransforms = nullptr;
}

} // namespace
