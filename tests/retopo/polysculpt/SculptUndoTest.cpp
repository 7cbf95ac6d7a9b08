// The sculpt pool's undo steps: one "VERT" record per step with the positions from before the
// step, a "VSEL" record only when nothing moved, none for an empty step, and the selection replay
// reaching the pool only while the sculpt tool is the active tool.
#include "tests/ui/tools/PaintUndoSupport.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "retopo/polysculpt/SculptMeshWalk.h"
#include "retopo/polysculpt/SculptTool.h"
#include "retopo/polysculpt/SculptToolInstall.h"
#include "tests/paint/mesh/MeshFixture.h"

#include <sys/stat.h>

using namespace putest;

namespace {

struct OtherTool : BasicTool {
    bool IsActive() override { return true; }
};

class SculptUndo : public PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new VertUndo);
        UndoMaster::RegisterUndoMaker(new VertSelUndo);
        InstallSculptToolHooks();
        PMS.Clear(false);
        meshtest::BuildGrid(PMS, 2, 2, 0);
        PMS.Scale = 1;
        pool().Clear();
        pool().Enter();
    }
    void TearDown() override {
        pool().Clear();
        pool().UndoPos.reset();
        pool().UndoSel.reset();
        PMS.Clear(false);
        ToolUndoHooks::CreateSelLists = nullptr;
        PaintUndo::TearDown();
    }
    static SculptPool& pool() { return SculptTool::scp; }
    static bool StepExists(int n) {
        struct stat st;
        return stat(UndoMaster::StepPath(n).c_str(), &st) == 0;
    }
    // One frame of a selection drag moving vertex 4 by d from where the drag started.
    static void Frame(float d) {
        pool().ApplyTranslation(comms::cVec3::Zero, comms::cVec3(0, 0, d));
    }
};

} // namespace

TEST_F(SculptUndo, AVertexMovedOverThreeFramesIsListedOnceWithItsPositionBeforeTheStroke) {
    pool().SelDegree[4] = 1;
    pool().CreateSelLists();
    pool().StartDrag();
    const comms::cVec3 before = VertexPosition(PMS, 4);
    Frame(1);
    Frame(2);
    Frame(3);
    EXPECT_FLOAT_EQ(VertexPosition(PMS, 4).z, 3);
    pool().TryUndo();
    const std::vector<unsigned char> b = ReadStep(0);
    ASSERT_EQ(b.size(), 8u + 16);
    EXPECT_EQ(TagOf(b), "TREV");
    EXPECT_EQ(Word(b, 4), 1u);
    EXPECT_EQ(Word(b, 8), 4u);
    EXPECT_FLOAT_EQ(FloatAt(b, 12), before.x);
    EXPECT_FLOAT_EQ(FloatAt(b, 20), before.z);
    EXPECT_TRUE(HashEmpty(pool().UndoPos));
    EXPECT_EQ(pool().VertMarks[4], 1);  // marks outlive the step
}

TEST_F(SculptUndo, AStepWithoutChangesWritesNoRecord) {
    SurfaceModificator::Backup.add(3, VertexBackup{});
    pool().TryUndo();
    EXPECT_FALSE(StepExists(0));
    EXPECT_TRUE(HashEmpty(SurfaceModificator::Backup));
}

TEST_F(SculptUndo, ASelectionChangeFollowedByAMoveKeepsOnlyTheMove) {
    pool().SelDegree[4] = 1;
    pool().GrowSelection(1.1f);
    pool().ApplyTranslation(comms::cVec3::Zero, comms::cVec3(0, 0, 1));
    pool().TryUndo();
    EXPECT_EQ(TagOf(ReadStep(0)), "TREV");
    EXPECT_FALSE(StepExists(1));
    EXPECT_TRUE(HashEmpty(pool().UndoSel));
}

TEST_F(SculptUndo, SelectionUndoReachesThePoolOnlyWhileTheSculptToolIsActive) {
    pool().AddSelToUndo(4);
    pool().SelDegree[4] = 0.75f;
    pool().TryUndo();
    pool().CreateSelLists();
    ASSERT_EQ(TagOf(ReadStep(0)), "LESV");

    OtherTool other;
    BasicTool::Tools.Add(&other);
    UndoMaster::Undo();
    EXPECT_FLOAT_EQ(pool().SelDegree[4], 0.75f);
    BasicTool::Tools.Clear();

    // The pass-over moved on to the step before; a fresh step is replayed by the sculpt tool.
    pool().AddSelToUndo(4);
    pool().SelDegree[4] = 0.5f;
    pool().TryUndo();
    m_SculptTool.ToolActive = true;
    BasicTool::Tools.Add(&m_SculptTool);
    UndoMaster::Undo();
    m_SculptTool.ToolActive = false;
    BasicTool::Tools.Clear();
    EXPECT_FLOAT_EQ(pool().SelDegree[4], 0.75f);
    EXPECT_EQ(pool().SelVertList.NValues, 1);  // the lists follow the restored degrees
}
