// The cross-field remesh commands: density scale, symmetry axis, layer names, feature edges of a
// mesh container, the merge into the retopology mesh and the paths that must change nothing.
#include "CrossFieldMeshes.h"
#include "tests/ui/tools/PaintUndoSupport.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/render/DebugOverlay.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/quad/CrossFieldCommands.h"
#include "retopo/quad/Parametrization.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cftest;

namespace {

// A container holding the mesh, each polygon's corners with the normal index `normalOf` gives.
template <class NormalOf>
std::unique_ptr<comms::cMeshConatainer> Container(const Mesh& m, int polygonCorners, NormalOf normalOf) {
    auto mc = std::make_unique<comms::cMeshConatainer>();
    for (const comms::cVec3& p : m.verts) mc->Positions.Add(p);
    for (size_t t = 0; t < m.tris.size(); t += polygonCorners) {
        mc->Raw.Add(comms::cVec<int, 3>(polygonCorners, 0, 0));
        for (int k = 0; k < polygonCorners; ++k) mc->Raw.Add(comms::cVec<int, 3>(m.tris[t + k], -1, normalOf(t, k)));
    }
    return mc;
}

// The unit cube as six quads with one normal per side (split normals).
std::unique_ptr<comms::cMeshConatainer> SplitNormalCube() {
    Mesh m;
    const comms::cVec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int side = 0; side < 6; ++side) {
        const int axis = side / 2;
        const float s = side % 2 == 0 ? 1.0f : -1.0f;
        const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        int q[4];
        const float c[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            comms::cVec3 p(0, 0, 0);
            p[axis] = s;
            p[a1] = c[k][0];
            p[a2] = c[k][1];
            q[k] = m.Weld(p);
        }
        if (s < 0) std::swap(q[1], q[3]);
        m.tris.insert(m.tris.end(), q, q + 4);
    }
    auto mc = Container(m, 4, [](size_t t, int) { return static_cast<int>(t / 4); });
    for (const comms::cVec3& v : n) mc->Normals.Add(v);
    return mc;
}

int LinesOfColour(unsigned colour) {
    int n = 0;
    for (int i = 0; i + 1 < DbgColor.NValues; i += 2) n += DbgColor[i] == colour && DbgColor[i + 1] == colour;
    return n;
}

class CrossFieldCommands : public putest::PaintUndo {
protected:
    ClusteredMesh& m = m_RetopoTool.Mesh;
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        InstallUVToolHooks();
        savedVolume = CurVObj;
        CurVObj = nullptr;
        ClearDbg();
    }
    void TearDown() override {
        m.Clear();
        PMS.Clear(true);
        ClearDbg();
        CurVObj = savedVolume;
        PaintUndo::TearDown();
    }
    std::vector<unsigned char> Record() {
        MemoryBinStream s;
        m.StoreInfo(s);
        return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
    }
    void AddGroup(const char* name) {
        auto* g = new RetopoGroup;
        g->Name.Assign(name);
        m.Groups.Add(g);
    }
    VolumeObject* savedVolume = nullptr;
};

}  // namespace

TEST(CrossFieldCommandParts, IntermediateScaleKeepsNearlyFinalSurfaces) {
    struct Case {
        int triangles;
        float kFaces;
        float scale;
    } cases[] = {{19000, 20, 1}, {21999, 20, 1}, {80000, 20, 2}, {720000, 180, 2}, {180000 * 9, 180, 3}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(IntermediateScale(c.triangles, c.kFaces), c.scale) << c.triangles;
    EXPECT_GT(IntermediateScale(22001, 20), 1.0f);
}

TEST(CrossFieldCommandParts, SymmetryAxisIsTheHighestMirroredOne) {
    const int axis[8] = {-1, 0, 1, 1, 2, 2, 2, 2};
    for (int mask = 0; mask < 8; ++mask) EXPECT_EQ(CrossFieldSymmAxis(mask), axis[mask]) << mask;
}

TEST_F(CrossFieldCommands, LayerNamesTakeTheFirstFreeNumber) {
    AddGroup("Body");
    AddGroup("Body1");
    AddGroup("autopo1");
    comms::cStr name;
    ASSERT_TRUE(PickLayerName(m, "Body", false, name));
    EXPECT_STREQ(name.ToCharPtr(), "Body2");
    ASSERT_TRUE(PickLayerName(m, "Head", false, name));
    EXPECT_STREQ(name.ToCharPtr(), "Head");
    ASSERT_TRUE(PickLayerName(m, "autopo", true, name));
    EXPECT_STREQ(name.ToCharPtr(), "autopo2");
    ASSERT_TRUE(PickLayerName(m, "Head", true, name));
    EXPECT_STREQ(name.ToCharPtr(), "Head1");
}

TEST_F(CrossFieldCommands, NamesRunOutAfterNineThousandNineHundredNinetyNine) {
    AddGroup("x");
    for (int n = 1; n <= 9999; ++n) AddGroup(comms::cStr::Format("x%d", n).ToCharPtr());
    comms::cStr name;
    EXPECT_FALSE(PickLayerName(m, "x", false, name));
    EXPECT_FALSE(PickLayerName(m, "x", true, name));
}

TEST_F(CrossFieldCommands, ContainerHardEdgesAndBoundariesBecomeFeatureEdges) {
    auto cube = SplitNormalCube();
    MakeQuads3(cube.get(), 50, 0, 0);
    EXPECT_EQ(LinesOfColour(0xFF00FF00u), 12);  // every cube edge is hard
    EXPECT_EQ(LinesOfColour(0xFFFFFF00u), 0);   // and none is open

    ClearDbg();
    // The same cube with one shared normal per corner has no hard edge; an open grid lists
    // each boundary edge once.
    Mesh grid = Grid(3, 2, 1);
    auto open = Container(grid, 3, [](size_t, int) { return -1; });
    MakeQuads3(open.get(), 20, 0, 0);
    EXPECT_EQ(LinesOfColour(0xFFFFFF00u), 2 * (3 + 2));
    EXPECT_EQ(LinesOfColour(0xFF00FF00u), 0);
}

TEST_F(CrossFieldCommands, ContainerRemeshAddsANumberedLayerOfQuads) {
    Mesh sphere = CubeSurface(8, 5, true);
    auto mc = Container(sphere, 3, [](size_t, int) { return -1; });
    mc->Normals.Add(comms::cVec3(0, 0, 1));  // every corner names normal -1: boundary edges only
    const int undo = UndoMaster::UndoLevel;
    const float snap = AppOptions::SymmSnapValue;
    PMS.Shift = comms::cVec3(1, 2, 3);
    PMS.Scale = 2;
    PMS.CellSize = 7;
    MakeQuads3(mc.get(), 150, 0, 0);
    ASSERT_GE(m.Groups.NValues, 1);
    EXPECT_STREQ(m.Groups[m.CurGroup]->Name.GetText(), "autopo1");
    int empty = 0;
    for (int g = 0; g < m.Groups.NValues; ++g) {
        bool used = false;
        for (int f = 0; f < m.Faces.NValues; ++f) used |= m.Faces[f].Group == g;
        empty += !used;
    }
    EXPECT_EQ(empty, 0);  // no empty layer is left behind
    EXPECT_GT(m.Faces.NValues, 100);
    // Before the merge, before the symmetry, and the layer selection's own step.
    EXPECT_EQ(UndoMaster::UndoLevel, undo + 3);
    EXPECT_EQ(AppOptions::SymmSnapValue, snap);
    EXPECT_EQ(PMS.Shift, comms::cVec3(1, 2, 3));
    EXPECT_EQ(PMS.Scale, 2.0f);
    EXPECT_EQ(PMS.CellSize, 7.0f);
    // The quads lie on the sphere.
    for (int v = 0; v < m.Verts.NValues; ++v) EXPECT_NEAR(m.Verts[v].Length(), 5.0f, 0.2f);
}

TEST_F(CrossFieldCommands, RefusedSolveAndEmptyInputChangeNothing) {
    auto cube = SplitNormalCube();
    MakeQuads3(cube.get(), 50, 0, 0);  // some retopology mesh to keep
    const std::vector<unsigned char> before = Record();
    const int undo = UndoMaster::UndoLevel;
    {
        const ParametrizationSeams::SolveFn saved = ParametrizationSeams::Solve;
        ParametrizationSeams::Solve = [](SparseMartixD&) { return false; };
        Mesh sphere = CubeSurface(4, 5, true);
        auto mc = Container(sphere, 3, [](size_t, int) { return -1; });
        MakeQuads3(mc.get(), 100, 0, 0);
        ParametrizationSeams::Solve = saved;
    }
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(UndoMaster::UndoLevel, undo);
    comms::cMeshConatainer empty;
    MakeQuads3(&empty, 100, 0, 0);
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(UndoMaster::UndoLevel, undo);
}
