// Clearing the paint mesh (kept and reset members, the scene-wide steps of the scene mesh only),
// the removal of unused list records and the access to texel stores.
#include "MeshFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/Main.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"
#include "tests/support/ProcessFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using meshtest::BuildGrid;

class CountingTool : public BasicTool {
public:
    void OnClear() override { ++Clears; }
    int Clears = 0;
};

// The scratch work folder and home, no undo steps, and one tool that counts its clears.
class MeshLifecycle : public ::testing::Test {
protected:
    // The tool list holds a pointer to this fixture's own member, so TearDown has to empty it
    // before the fixture is destroyed. Step files left by earlier tests are removed first, because
    // one test checks whether a step file exists.
    void SetUp() override {
        UndoHooks::FreeMegabytes = [] { return 100000; };
        UndoMaster::RemoveAllFromDisk();
        BasicTool::Tools.Clear();
        BasicTool::Tools.Add(&tool);
    }
    // The hooks are shared by the whole process, and one test points CurViewRT at a local variable
    // that is gone when its body ends. They are reset before the scene mesh is cleared, so that
    // this last clear reaches no tool and none of the test hooks.
    void TearDown() override {
        BasicTool::Tools.Clear();
        UndoHooks::FreeMegabytes = nullptr;
        PaintMeshHooks::DeleteTexelStore = nullptr;
        PaintMeshHooks::RenumberTexelSums = nullptr;
        PaintMeshHooks::CurViewRT = nullptr;
        PaintMeshHooks::RecreateTexPreview = nullptr;
        PMS.Clear(true);
    }
    // Saves a step that holds nothing but a tag. After the save UndoLevel has moved on by one, so
    // the file of this step is found at UndoLevel - 1.
    static void RecordStep() {
        MemoryBinStream s;
        s.WriteDWORD(UndoMaster::Tag("TEST"));
        UndoMaster::SaveUndoInfo(s);
    }
    static bool Exists(const std::string& path) { return std::ifstream(path).good(); }
    CountingTool tool;
};

TEST_F(MeshLifecycle, ClearResetsTheGeometryAndKeepsTheSettings) {
    PolyMesh m;
    BuildGrid(m, 2, 2, 3);
    m.Scale = 4;
    m.Shift = comms::cVec3(1, 2, 3);
    m.CellSize = 0.25f;
    m.TexWidth = 512;
    m.TexHeight = 256;
    m.CurrMtl = 2;
    m.CurrRT = -2;
    // Four faces with 3 x 3 points each make 36. The fixture does not count points, so the total
    // is set by hand to give the clear something to reset.
    m.TotalPoints = 36;
    m.MeshName.Assign("model");
    m.Layers.Add(new OneLayerInfo);
    m.Clear(true);
    // Empty bounds are inverted: the minimum starts at the largest float and the maximum at the
    // lowest, so that the first vertex replaces both.
    EXPECT_EQ(m.Bounds.Min.x, FLT_MAX);
    EXPECT_EQ(m.Bounds.Min.z, 3.4028235e38f);
    EXPECT_EQ(m.Bounds.Max.y, -3.4028235e38f);
    EXPECT_EQ(m.Scale, 1.0f);
    EXPECT_EQ(m.Shift.x, 0.0f);
    EXPECT_EQ(m.CellSize, 0.25f);
    EXPECT_EQ(m.TexWidth, 512);
    EXPECT_EQ(m.TexHeight, 256);
    EXPECT_EQ(m.CurrMtl, 2);
    EXPECT_EQ(m.CurrRT, -2);
    EXPECT_EQ(m.TotalPoints, 0);
    EXPECT_EQ(m.Faces.NValues, 0);
    EXPECT_EQ(m.Verts.NValues, 0);
    EXPECT_EQ(m.Layers.NValues, 0);
    EXPECT_EQ(m.FaceVerts.Blocks.NValues, 0);
    EXPECT_EQ(m.MeshName.GetText()[0], 0);
    EXPECT_TRUE(m.LowPolyDirty);
    // With inverted bounds the single vertex (5, -1, 2) becomes both minimum and maximum. Bounds
    // reset to zero would have kept Min.x at 0 and Max.y at 0.
    m.AddVertexPos(comms::cVec3(5, -1, 2));
    EXPECT_EQ(m.Bounds.Min.x, 5.0f);
    EXPECT_EQ(m.Bounds.Max.y, -1.0f);
}

TEST_F(MeshLifecycle, OnlyTheSceneMeshResetsToolsAndUndoFiles) {
    RecordStep();
    const std::string exchange = std::string(testsupport::ProcessFolder()) + "/MorvaneV3/Exchange/";
    ASSERT_EQ(std::system(("mkdir -p " + exchange).c_str()), 0);
    const std::string saved = exchange + "last_saved_hrb_file.txt";
    std::ofstream(saved) << "scene.hrb";
    const std::string step = UndoMaster::StepPath(UndoMaster::UndoLevel - 1);
    ASSERT_TRUE(Exists(step));
    // A local mesh goes first: its clear must leave the tool count, the step file and the
    // saved-file note alone. The same checks after clearing PMS then show that the scene-wide
    // steps depend on which mesh is cleared.
    PolyMesh other;
    BuildGrid(other, 1, 1, 0);
    other.Clear(true);
    EXPECT_EQ(tool.Clears, 0);
    EXPECT_TRUE(Exists(step));
    EXPECT_TRUE(Exists(saved));
    BuildGrid(PMS, 1, 1, 0);
    PMS.Clear(false);
    EXPECT_EQ(tool.Clears, 1);
    EXPECT_FALSE(Exists(step));
    EXPECT_FALSE(Exists(saved));
    EXPECT_EQ(PMS.Faces.NValues, 0);
}

TEST_F(MeshLifecycle, TexelStoresAreFoundOnlyForTargetsThatHaveThem) {
    PolyMesh m;
    m.RenderTargets.Add(new MRenderTarget);
    m.RenderTargets.Add(new MRenderTarget);
    // The store is only an address to compare and to hand to the hook. Nothing may dereference it,
    // since it really points at the mesh.
    auto* store = reinterpret_cast<ModelPointsScope*>(&m);
    m.RenderTargets[1]->Store = store;
    // A lambda used as a plain function pointer cannot capture, so the counter is static. Its
    // initialiser runs once per process, hence the separate reset for repeated runs.
    static int deleted = 0;
    deleted = 0;
    PaintMeshHooks::DeleteTexelStore = [](ModelPointsScope*) { ++deleted; };
    // Four lookups: below the range, one past the last target, a target without a store, and the
    // one that has it.
    EXPECT_EQ(m.GetMPS(-1), nullptr);
    EXPECT_EQ(m.GetMPS(2), nullptr);
    EXPECT_EQ(m.GetMPS(0), nullptr);
    EXPECT_EQ(m.GetMPS(1), store);
    EXPECT_FALSE(m.RenderTargets[1]->IsRef());
    m.Clear(true);
    EXPECT_EQ(deleted, 1);
}

// Material b and render target 1 are used by no face. Their removal moves the records behind them
// down by one, and every index that names a moved record has to follow.
TEST_F(MeshLifecycle, DeleteUnusedRenumbersFacesListsAndTexelSums) {
    PolyMesh m;
    BuildGrid(m, 3, 1, 0);
    for (const char* name : {"a", "b", "c"}) {
        OneMaterial* mtl = new OneMaterial;
        mtl->Name.Assign(name);
        m.AddMaterial(mtl);
    }
    m.SubObjects.Add(new OneSubObject);
    RTUVSet* set = new RTUVSet;
    // AddMaterial returns the new length of the list, so the entry just added is at that value
    // minus one.
    for (int k : {0, 1, 2}) set->MtlsList[set->AddMaterial() - 1]->MtlIndex = k;
    m.UVSets.Add(set);
    for (int k = 0; k < 3; ++k) {
        MRenderTarget* rt = new MRenderTarget;
        rt->UseExternalTexture = true;
        rt->ColorTexture = 40 + k;
        m.RenderTargets.Add(rt);
    }
    m.RenderTargets[2]->Store = reinterpret_cast<ModelPointsScope*>(&m);
    m.Faces[0].MtlIdx = 0;
    m.Faces[1].MtlIdx = 2;
    m.Faces[2].MtlIdx = 2;
    m.Faces[2].RTIdx = 2;
    for (int f = 0; f < 3; ++f) m.Faces[f].UVSetIdx = 0;
    // 0xFFFF is no valid list index here; the renumbering must pass it through unchanged.
    m.Faces[1].ObjIdx = 0xFFFF;
    static std::vector<int> mtlTable;
    mtlTable.clear();
    PaintMeshHooks::RenumberTexelSums = [](ModelPointsScope*, const int*, int, const int* mtl, int n) {
        mtlTable.assign(mtl, mtl + n);
    };
    // The shown target is index 2, which becomes 1 after the removal. The view does not follow it:
    // it goes back to 0 and the preview is recreated once.
    int curView = 2;
    PaintMeshHooks::CurViewRT = &curView;
    static int previews = 0;
    previews = 0;
    PaintMeshHooks::RecreateTexPreview = [](int) { ++previews; };
    m.DeleteUnused();
    ASSERT_EQ(m.Materials.NValues, 2);
    EXPECT_STREQ(m.Materials[1]->Name.GetText(), "c");
    EXPECT_EQ(m.Faces[0].MtlIdx, 0);
    EXPECT_EQ(m.Faces[1].MtlIdx, 1);
    EXPECT_EQ(m.Faces[2].MtlIdx, 1);
    EXPECT_EQ(m.Faces[1].ObjIdx, 0xFFFF);
    ASSERT_EQ(set->MtlsList.NValues, 2);
    EXPECT_EQ(set->MtlsList[0]->MtlIndex, 0);
    EXPECT_EQ(set->MtlsList[1]->MtlIndex, 1);
    // The table is indexed by the old material and gives the new one: a stays 0, b is gone (-1), c
    // moves from 2 to 1.
    EXPECT_EQ(mtlTable, (std::vector<int>{0, -1, 1}));
    ASSERT_EQ(m.RenderTargets.NValues, 2);
    EXPECT_EQ(m.Faces[2].RTIdx, 1);
    EXPECT_EQ(m.RenderTargets[1]->ColorTexture, 42);
    EXPECT_EQ(m.SubObjects.NValues, 1);
    EXPECT_EQ(curView, 0);
    EXPECT_EQ(previews, 1);
    // The store is the mesh's own address, so it is detached before the mesh is destroyed at the
    // end of the body.
    m.RenderTargets[1]->Store = nullptr;
}

TEST_F(MeshLifecycle, MaterialsAndSubObjectsStopAtWhatATexelByteHolds) {
    PolyMesh m;
    // Indices 0 to 255 fit in one byte. The next record is refused with -1 and the list stays at
    // 256.
    for (int k = 0; k < PolyMesh::kMaxListRecords; ++k) EXPECT_EQ(m.AddMaterial(new OneMaterial), k);
    EXPECT_EQ(m.AddMaterial(new OneMaterial), -1);
    EXPECT_EQ(m.Materials.NValues, 256);
    for (int k = 0; k < PolyMesh::kMaxListRecords; ++k) m.AddSubObject(new OneSubObject);
    EXPECT_EQ(m.AddSubObject(new OneSubObject), -1);
    EXPECT_EQ(m.SubObjects.NValues, 256);
}

} // namespace
