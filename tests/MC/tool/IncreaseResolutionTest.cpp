// The "IncRes" command: the memory estimate, the warning box answered through its buttons, and
// the doubling that follows a Yes.
#include "MC/tool/VoxSculptToolInstall.h"
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "MC/volume/CellScan.h"
#include "framework/platform/Main.h"

namespace {

using A = ModalAnswers;

// One cell of each kind the estimate tells apart, with its bytes after doubling.
TEST(IncreaseResolutionEstimate, EachCellKindCountsItsOwnBytes) {
    struct Case {
        const char* kind;
        unsigned char flags;
        int vertices, indices;  // -1: no attribute record
        float bytes;
    } cases[] = {
        {"uniform inside", VCF_INSIDE, -1, -1, 448},
        {"uniform outside", VCF_OUTSIDE, -1, -1, 448},
        {"both sides", VCF_INSIDE | VCF_OUTSIDE, -1, -1, 12240},
        {"empty surface record", VCF_INSIDE | VCF_OUTSIDE, 0, 0, 13328},
        {"three vertices", VCF_INSIDE, 3, 6, 13264 + 224 * 3 + 32 + 16 * 6 + 32},
    };
    float total = 0;
    VolumeObject all;
    int x = 0;
    for (const Case& c : cases) {
        VolumeObject one;
        // The same cell goes into a volume of its own and into a shared one, where x advances with
        // each case. The first checks the kinds singly, the second checks that the estimate is a
        // plain sum over cells.
        for (VolumeObject* v : {&one, &all}) {
            VolumeCell* cell = v->GetCell(x, 0, 0, true, false, false);
            // All flags are cleared first, so that whatever GetCell sets on a new cell cannot
            // change the kind under test.
            cell->ClearFlags(0xFF);
            cell->SetFlags(c.flags);
            if (c.vertices < 0) continue;
            cell->AllocAttributes();
            for (int i = 0; i < c.vertices; ++i) cell->Attrib->Vertices.Add(MCVertex{});
            for (int i = 0; i < c.indices; ++i) cell->Attrib->Indices.Add(0);
        }
        EXPECT_FLOAT_EQ(VoxelSculptTool::DoubledMemoryEstimate(one), c.bytes) << c.kind;
        total += c.bytes;
        ++x;
    }
    EXPECT_FLOAT_EQ(VoxelSculptTool::DoubledMemoryEstimate(all), total);
    VolumeObject empty;
    EXPECT_EQ(VoxelSculptTool::DoubledMemoryEstimate(empty), 0);
}

class IncreaseResolution : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        // A skip here keeps the test body from running, but TearDown still runs, so it must cope
        // with Start() having failed and v being null.
        if (!A::Start()) GTEST_SKIP() << "no display";
        StartVolumeUndo();
        v = NewVolume("Vol");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
    }
    void TearDown() override {
        A::Stop();
        VoxelScene::TearDown();
    }
    int Cells() {
        int n = 0;
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell*) { ++n; });
        return n;
    }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
    VoxelSculptTool tool;
};

// All state is read before the command, then a refused box must leave cell count, undo level,
// render stamp and layer matrix as they were.
TEST_F(IncreaseResolution, NoLeavesTheVolumeAndTheUndoHistoryAlone) {
    UniformCell(*v, 1, 0, 0, 65535);
    v->PendingSurfChanges = true;
    const unsigned short stamp = VolumeObject::RenderStamp;
    A::Script({{A::kEscape}});
    tool.IncreaseResolution();
    ASSERT_EQ(A::Texts().size(), 1u);
    EXPECT_EQ(Cells(), 1);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_EQ(VolumeObject::RenderStamp, stamp);
    EXPECT_TRUE(v->PendingSurfChanges) << "pending surface changes are applied only when going ahead";
    EXPECT_FLOAT_EQ(layer->GetMatrix().m[0], 1);
}

TEST_F(IncreaseResolution, YesAppliesSurfaceChangesAndDoublesWithOneUndoStep) {
    UniformCell(*v, 1, 0, 0, 65535);
    v->PendingSurfChanges = true;
    const unsigned short stamp = VolumeObject::RenderStamp;
    A::Script({{A::kEnter}});
    tool.IncreaseResolution();
    EXPECT_FALSE(v->PendingSurfChanges);
    // Doubling the resolution along three axes turns one cell into 2 * 2 * 2 = 8.
    EXPECT_EQ(Cells(), 8);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    // The sum is computed as int, so it is cast back to let a stamp of 65535 wrap to 0 as the
    // counter itself does.
    EXPECT_EQ(VolumeObject::RenderStamp, static_cast<unsigned short>(stamp + 1));
    // The layer's scale is halved to balance the doubled cell grid, so the object keeps its size
    // in the scene.
    EXPECT_FLOAT_EQ(layer->GetMatrix().m[0], 0.5f);
}

TEST_F(IncreaseResolution, TheWarningNamesTheMemoryInMegabytes) {
    struct Case {
        int cells;  // full uniform cells
        // A megabyte is a million bytes here: one uniform cell needs 448 bytes, shown as 0.000448,
        // and three need 1344. An empty volume still brings up the box, with zero.
        const char* shown;
    } cases[] = {{0, ": 0.000000 Mb"}, {1, ": 0.000448 Mb"}, {3, ": 0.001344 Mb"}};
    const std::string warning = TextManager::GetText("NOT_UNDOABLE"), memory = TextManager::GetText("NeedMemory");
    for (const Case& c : cases) {
        ClearScene();
        // ClearScene() ends the scene the fixture built, so v, layer and CurVObj must all be set
        // to new objects before the next command uses them.
        v = NewVolume("Vol");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
        for (int i = 0; i < c.cells; ++i) UniformCell(*v, i, 0, 0, 65535);
        A::Texts().clear();
        A::Script({{A::kEscape}});
        tool.IncreaseResolution();
        ASSERT_EQ(A::Texts().size(), 1u) << c.cells;
        const std::string& text = A::Texts()[0];
        EXPECT_NE(text.find(warning + "\n\n" + memory + c.shown), std::string::npos) << text;
    }
}

TEST_F(IncreaseResolution, TheButtonCallbackReachesTheInstalledToolAndNothingWithoutAVolume) {
    InstallVoxSculptTool();
    ASSERT_NE(VoxelSculptTool::Instance, nullptr);
    UniformCell(*v, 0, 0, 0, 65535);
    A::Script({{A::kEnter}});
    // IncRes() is a free function without a tool argument, so it works through the installed
    // instance and not through the fixture's own tool.
    IncRes();
    EXPECT_EQ(Cells(), 8);
    CurVObj = nullptr;
    A::Texts().clear();
    // No answer is scripted because no box may appear: without a current volume the callback has
    // to return before it asks anything.
    A::Script({});
    IncRes();
    EXPECT_TRUE(A::Texts().empty());
}

} // namespace
