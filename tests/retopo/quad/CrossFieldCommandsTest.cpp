// The cross-field remesh commands: density scale, symmetry axis, layer names, feature edges of a
// mesh container, the merge into the retopology mesh and the paths that must change nothing.
#include "CrossFieldMeshes.h"
#include "tests/support/RecordedBoxes.h"
#include "tests/ui/tools/PaintUndoSupport.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/render/DebugOverlay.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/quad/CrossFieldChecks.h"
#include "retopo/quad/CrossFieldCommands.h"
#include "retopo/quad/Parametrization.h"
#include "retopo/quad/solver/SparseMartixD.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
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
        boxes = std::make_unique<RecordedBoxes>();
    }
    void TearDown() override {
        m.Clear();
        PMS.Clear(true);
        ClearDbg();
        CurVObj = savedVolume;
        boxes.reset();
        ParametrizationSeams::Solve = nullptr;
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
    std::unique_ptr<RecordedBoxes> boxes;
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

TEST(CrossFieldCommandParts, FreezeBakerWithoutAnyHitGivesWeightOne) {
    auto cf = Field(Grid(4, 4, 1));
    for (int f = 0; f < cf->FaceCount(); ++f) cf->faces[f].sizeWeight = 0;
    FreezeBaker baker;
    baker.crossField = cf.get();
    baker.scanHalfLength = 4;
    baker.densityModulator = 2;
    // Every part, as `run` hands them out over three workers; the empty tree hits nothing.
    for (int part = 0; part < 3; ++part) baker.maker(part, 3);
    for (int f = 0; f < cf->FaceCount(); ++f) EXPECT_EQ(cf->faces[f].sizeWeight, 1.0f) << f;
}

namespace {

// What a remeshed layer looks like against a sphere of the given radius round the origin.
struct SphereRemesh {
    int faces = 0, open = 0;
    float meanEdge = 0, farthest = 0;  // mean edge length; largest distance off the sphere
};

SphereRemesh Measure(ClusteredMesh& m, float radius) {
    comms::cMeshConatainer out;
    m.ToMesh(&out, 0, nullptr);
    SphereRemesh r;
    double length = 0;
    int edges = 0;
    for (int i = 0; i < out.Raw.Count(); i += 1 + out.Raw[i][0]) {
        ++r.faces;
        const int n = out.Raw[i][0];
        for (int c = 0; c < n; ++c, ++edges)
            length += (out.Positions[out.Raw[i + 1 + c][0]] - out.Positions[out.Raw[i + 1 + (c + 1) % n][0]]).Length();
    }
    r.open = OpenEdgeCount(out);
    r.meanEdge = edges > 0 ? static_cast<float>(length / edges) : 0;
    for (int i = 0; i < out.Positions.Count(); ++i)
        r.farthest = std::max(r.farthest, std::fabs(out.Positions[i].Length() - radius));
    return r;
}

}  // namespace

// A UV sphere, whose poles are vertices where many thin triangles meet and the field turns a
// full circle, remeshes as the cube projected onto a sphere does: closed, about the quads asked
// for, on the surface within half an edge, and without a word to the user.
TEST_F(CrossFieldCommands, UVSpheresRemeshLikeTheOctahedralSphere) {
    const struct {
        const char* name;
        Mesh mesh;
    } cases[] = {{"UV sphere 16 x 8", UVSphere(6, 16, 8)},
                 {"UV sphere 32 x 16", UVSphere(6, 32, 16)},
                 {"projected cube", CubeSurface(8, 6, true)}};
    const int target = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.Clear();
        RecordedBoxes::Texts().clear();
        auto mc = Container(c.mesh, 3, [](size_t, int) { return -1; });
        mc->Normals.Add(comms::cVec3(0, 0, 1));
        MakeQuads3(mc.get(), target, 0, 0);
        const SphereRemesh r = Measure(m, 6);
        EXPECT_EQ(r.open, 0);
        EXPECT_GT(r.faces, target * 2 / 3);
        EXPECT_LT(r.faces, target * 3 / 2);
        EXPECT_LT(r.farthest, r.meanEdge / 2) << "mean edge " << r.meanEdge;
        EXPECT_TRUE(RecordedBoxes::Texts().empty()) << RecordedBoxes::Texts().front();
    }
}

namespace {

int s_Solves = 0;

// Solves as the program does, then shrinks the first solution a hundredfold: a first pass
// whose parametrisation has (almost) no area.
bool ShrinkFirstSolve(SparseMartixD& system) {
    if (!system.solve_mkl2()) return false;
    if (s_Solves++ == 0)
        for (int i = 0; i < system.N; ++i) system.SetVar(i, 0, system.GetVar(i, 0) * 0.01);
    return true;
}

}  // namespace

// A parametrisation that the solver refused, that has no area, or whose first pass had almost
// none (so the second aims at ten thousand times the cells) adds nothing: the scene stays as it
// was, no undo step is made, and one message box names the reason.
TEST_F(CrossFieldCommands, AnUnusableParametrisationIsRefusedWithABox) {
    auto cube = SplitNormalCube();
    MakeQuads3(cube.get(), 50, 0, 0);  // some retopology mesh to keep
    const std::vector<unsigned char> before = Record();
    const int undo = UndoMaster::UndoLevel;
    const struct {
        const char* name;
        ParametrizationSeams::SolveFn solve;
        const char* reason;
    } cases[] = {{"refused", [](SparseMartixD&) { return false; }, "CROSSFIELD_NOT_SOLVED"},
                 {"nothing solved", [](SparseMartixD&) { return true; }, "CROSSFIELD_COLLAPSED"},
                 {"first pass shrunk", ShrinkFirstSolve, "CROSSFIELD_COLLAPSED"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedBoxes::Texts().clear();
        s_Solves = 0;
        ParametrizationSeams::Solve = c.solve;
        Mesh sphere = CubeSurface(4, 5, true);
        auto mc = Container(sphere, 3, [](size_t, int) { return -1; });
        MakeQuads3(mc.get(), 100, 0, 0);
        ParametrizationSeams::Solve = nullptr;
        EXPECT_EQ(Record(), before);
        EXPECT_EQ(UndoMaster::UndoLevel, undo);
        ASSERT_EQ(RecordedBoxes::Texts().size(), 1u);
        EXPECT_EQ(RecordedBoxes::Texts()[0], TextManager::GetText(c.reason));
    }
}

TEST(CrossFieldChecks, OpenEdgesAreThoseOfOnePolygonOnly) {
    const struct {
        const char* name;
        std::vector<std::vector<int>> polygons;
        int open;
    } cases[] = {{"one quad", {{0, 1, 2, 3}}, 4},
                 {"two quads on an edge", {{0, 1, 2, 3}, {1, 4, 5, 2}}, 6},
                 {"tetrahedron", {{0, 1, 2}, {0, 3, 1}, {1, 3, 2}, {2, 3, 0}}, 0},
                 {"tetrahedron less a side", {{0, 1, 2}, {0, 3, 1}, {1, 3, 2}}, 3}};
    for (const auto& c : cases) {
        comms::cMeshConatainer mc;
        for (int i = 0; i < 6; ++i) mc.Positions.Add(comms::cVec3(float(i), 0, 0));
        for (const auto& p : c.polygons) {
            mc.Raw.Add(comms::cVec<int, 3>(static_cast<int>(p.size()), 0, 0));
            for (int v : p) mc.Raw.Add(comms::cVec<int, 3>(v, -1, -1));
        }
        EXPECT_EQ(OpenEdgeCount(mc), c.open) << c.name;
    }
}

TEST(CrossFieldChecks, AFieldMeshIsOpenWhereATriangleHasNoNeighbour) {
    EXPECT_TRUE(HasOpenEdge(*Field(Grid(2, 2, 1))));
    EXPECT_TRUE(HasOpenEdge(*Field(Tube(2, 3, 8, 3))));
    EXPECT_FALSE(HasOpenEdge(*Field(CubeSurface(3, 1, false))));
    EXPECT_FALSE(HasOpenEdge(*Field(UVSphere(6, 16, 8))));
}
