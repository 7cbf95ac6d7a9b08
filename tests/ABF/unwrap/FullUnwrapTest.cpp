// The whole-model unwrap of a paint mesh: box projection per island, the split of islands whose
// projection folds over itself, packing for the texture's aspect, and the one UV set and render
// target the mesh is left with.
#include "ABF/unwrap/DirectionSeams.h"
#include "ABF/unwrap/FullUnwrap.h"
#include "tests/ABF/unwrap/PaintMeshBuild.h"
#include "tests/retopo/mesh/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using comms::cVec2;
using comms::cVec3;
using namespace unwraptest;

namespace {

// A cube of 8 positions from `low` to `low` + 1 on every axis and 6 outward quads, every corner
// with its own coordinates at 0.
void PaintCube(PolyMesh& m, float low = 0.0f) {
    std::vector<cVec3> p;
    for (int i = 0; i < 8; ++i) p.emplace_back(low + float(i & 1), low + float((i >> 1) & 1), low + float((i >> 2) & 1));
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<std::vector<Corner>> faces;
    for (const auto& q : quads) {
        faces.emplace_back();
        for (int v : q) faces.back().push_back(Corner{v, int(faces.size() - 1) * 4 + int(faces.back().size())});
    }
    BuildPaintMesh(m, p, std::vector<cVec2>(24, cVec2(0, 0)), faces);
}

// A ramp winding 1.5 turns round the z axis between radii 1 and 2, rising slowly, so that all
// its quads face +z and the second half-turn lies over the first when seen from above.
void Ramp(ClusteredMesh& m, int steps) {
    for (int s = 0; s <= steps; ++s) {
        const float a = float(s) * 3.14159265f / 6.0f, z = 0.05f * float(s);
        retopotest::AddVert(m, std::cos(a), std::sin(a), z);
        retopotest::AddVert(m, 2 * std::cos(a), 2 * std::sin(a), z);
    }
    for (int s = 0; s < steps; ++s) {
        const unsigned i = unsigned(2 * s);
        retopotest::AddFace(m, {i, i + 1, i + 3, i + 2});
    }
    m.CreateTopoLists();
    m.CalcFacesNormals();
}

class FullUnwrap : public ::testing::Test {
protected:
    void SetUp() override { PMS.Clear(false); }
    void TearDown() override { PMS.Clear(false); }
};

TEST_F(FullUnwrap, ACubeGetsSixSquareIslandsApartInsideTheUnitSquareForEachAspect) {
    // The texture's height over its width: an island square in space is as many times wider
    // than high in UV space, so that it covers a square of texels.
    struct Case {
        float aspect;
        float low;  // a cube centred on the origin projects all its faces alike
    };
    for (const Case& k : {Case{1.0f, 0.0f}, Case{2.0f, 0.0f}, Case{0.5f, 0.0f}, Case{1.0f, -0.5f}}) {
        const float aspect = k.aspect;
        SCOPED_TRACE(testing::Message() << aspect << " from " << k.low);
        PaintCube(PMS, k.low);
        PerformFullUnwrap(&PMS, false, aspect);
        const std::vector<std::vector<int>> islands = IslandsByCorners(PMS);
        ASSERT_EQ(islands.size(), 6u);
        std::vector<UVBox> boxes;
        for (const auto& island : islands) {
            ASSERT_EQ(island.size(), 1u);
            boxes.push_back(BoxOf(PMS, island));
            const UVBox& b = boxes.back();
            EXPECT_GE(b.u0, 0.0f);
            EXPECT_GE(b.v0, 0.0f);
            EXPECT_LT(b.u1, 1.0f);
            EXPECT_LT(b.v1, 1.0f);
            ASSERT_GT(b.Height(), 0.0f);
            EXPECT_NEAR(b.Width() / b.Height(), aspect, 0.05f * aspect);
            // The face lies flat in its box: every corner on a corner of the box.
            for (const cVec2& c : FaceUVs(PMS, island[0])) {
                EXPECT_NEAR(std::min(c.x - b.u0, b.u1 - c.x), 0.0f, 1e-4f);
                EXPECT_NEAR(std::min(c.y - b.v0, b.v1 - c.y), 0.0f, 1e-4f);
            }
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << i << " " << j;
    }
}

TEST_F(FullUnwrap, TheMeshIsLeftWithOneUVSetAndOneTargetNamedAfterItsFirstSet) {
    struct Case {
        const char* firstSet;  // null: the mesh has none
        const char* name;
    };
    for (const Case& k : {Case{nullptr, "Default"}, Case{"Body", "Body"}}) {
        SCOPED_TRACE(k.name);
        PaintCube(PMS);
        auto* mtl = new OneMaterial;
        PMS.Materials.Add(mtl);
        PMS.Materials.Add(new OneMaterial);
        PMS.TexWidth = 256, PMS.TexHeight = 128;
        for (int t = 0; t < 2; ++t) {
            auto* rt = new MRenderTarget;
            rt->rtSizeX = t == 0 ? 512 : 64;
            rt->rtSizeY = t == 0 ? 64 : 1024;
            PMS.RenderTargets.Add(rt);
        }
        if (k.firstSet != nullptr) {
            for (int s = 0; s < 2; ++s) {
                auto* set = new RTUVSet;
                set->Name.Assign(s == 0 ? k.firstSet : "Other");
                PMS.UVSets.Add(set);
            }
            for (int f = 0; f < PMS.Faces.NValues; ++f) PMS.Faces[f].UVSetIdx = short(f % 2), PMS.Faces[f].RTIdx = short(f % 2);
        }
        PMS.UVSetStore.TexCoords.Add(OneUVSet::UV{0.5f, 0.5f});
        PerformFullUnwrap(&PMS, false, 1.0f);

        EXPECT_EQ(PMS.TexWidth, 512);
        EXPECT_EQ(PMS.TexHeight, 1024);
        ASSERT_EQ(PMS.UVSets.NValues, 1);
        EXPECT_STREQ(PMS.UVSets[0]->Name.GetText(), k.name);
        EXPECT_EQ(PMS.UVSets[0]->uvTexSizeX, 512);
        EXPECT_EQ(PMS.UVSets[0]->uvTexSizeY, 1024);
        ASSERT_EQ(PMS.UVSets[0]->MtlsList.NValues, 2);
        EXPECT_EQ(PMS.UVSets[0]->MtlsList[0]->MtlIndex, 0);
        EXPECT_EQ(PMS.UVSets[0]->MtlsList[1]->MtlIndex, 1);
        ASSERT_EQ(PMS.RenderTargets.NValues, 1);
        const MRenderTarget& rt = *PMS.RenderTargets[0];
        EXPECT_STREQ(rt.Name.GetText(), k.name);
        EXPECT_EQ(rt.rtSizeX, 512);
        EXPECT_EQ(rt.rtSizeY, 1024);
        EXPECT_EQ(rt.ColorTexture, -1);
        EXPECT_EQ(rt.NormalTexture, -1);
        EXPECT_EQ(rt.Store, nullptr);
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            EXPECT_EQ(PMS.Faces[f].UVSetIdx, 0);
            EXPECT_EQ(PMS.Faces[f].RTIdx, 0);
        }
        for (int c = 0; c < PMS.UVVerts.NValues; ++c) {
            EXPECT_EQ(PMS.UVVerts[c].U0, PMS.UVVerts[c].u);
            EXPECT_EQ(PMS.UVVerts[c].V0, PMS.UVVerts[c].v);
        }
        EXPECT_EQ(PMS.UVSetStore.TexCoords.NValues, 0);
    }
}

TEST_F(FullUnwrap, SmoothingTheCopyLeavesTheMeshsPositionsAndStillCutsSixIslands) {
    PaintCube(PMS);
    std::vector<cVec3> before;
    for (int v = 0; v < PMS.Verts.NValues; ++v) before.emplace_back(PMS.Verts[v].x, PMS.Verts[v].y, PMS.Verts[v].z);
    PerformFullUnwrap(&PMS, true, 1.0f);
    for (int v = 0; v < PMS.Verts.NValues; ++v)
        EXPECT_EQ(cVec3(PMS.Verts[v].x, PMS.Verts[v].y, PMS.Verts[v].z), before[size_t(v)]) << v;
    EXPECT_EQ(IslandsByCorners(PMS).size(), 6u);
}

TEST(UnwrapDirectly, TheFacesThatFoldBackOverTheirIslandMoveToOneNewIslandOfTheirOwn) {
    ClusteredMesh m;
    Ramp(m, 18);
    const std::vector<int> classes = AutoEdgesByDirection(m, true);
    for (int f = 0; f < 18; ++f) ASSERT_EQ(classes[size_t(f)], 1) << "every quad faces +z";
    ASSERT_EQ(m.Clusters.NValues, 1);
    UnwrapDirectly(m, classes);
    // The first turn covers the plane once; the half-turn above it is split off.
    ASSERT_EQ(m.Clusters.NValues, 2);
    EXPECT_EQ(m.Clusters[1].IslandId, 2);
    EXPECT_EQ(m.Clusters[1].SeedFace, 12);
    for (int f = 0; f < 18; ++f) EXPECT_EQ(m.Faces[f].Cluster, f < 12 ? 1 : 2) << f;
    // Both islands got UVs: every face has its four corners.
    DynArray<unsigned int, 15> uvs;
    for (int f = 0; f < 18; ++f) EXPECT_EQ(m.ToDAUV(unsigned(f), uvs), 4) << f;
}

TEST(UnwrapDirectly, IslandsThatDoNotFoldAreNotSplitAndFlatIslandsGetNoUVs) {
    ClusteredMesh cube;
    retopotest::Cube(cube);
    std::vector<int> classes = AutoEdgesByDirection(cube, true);
    ASSERT_EQ(cube.Clusters.NValues, 6);
    UnwrapDirectly(cube, classes);
    EXPECT_EQ(cube.Clusters.NValues, 6);
    DynArray<unsigned int, 15> uvs;
    for (int f = 0; f < 6; ++f) EXPECT_EQ(cube.ToDAUV(unsigned(f), uvs), 4) << f;

    // A flat grid facing +z covers its plane once: one island, however its quads are cut.
    for (int n : {1, 3, 4, 7, 16}) {
        ClusteredMesh grid;
        retopotest::Grid(grid, n);
        classes = AutoEdgesByDirection(grid, true);
        ASSERT_EQ(grid.Clusters.NValues, 1);
        UnwrapDirectly(grid, classes);
        EXPECT_EQ(grid.Clusters.NValues, 1) << n;
    }

    // Quads standing on edge to their class's plane (+y for quads in z = 0) project onto a
    // line: no UVs from this pass.
    ClusteredMesh pair;
    for (int i = 0; i < 3; ++i) retopotest::AddVert(pair, float(i), 0, 0), retopotest::AddVert(pair, float(i), 1, 0);
    retopotest::AddFace(pair, {0, 2, 3, 1});
    retopotest::AddFace(pair, {2, 4, 5, 3});
    pair.CreateTopoLists();
    pair.CalcFacesNormals();
    std::vector<int> pairClasses = AutoEdgesByDirection(pair, true);
    pairClasses[0] = pairClasses[1] = 0;
    UnwrapDirectly(pair, pairClasses);
    EXPECT_EQ(pair.ToDAUV(0, uvs), 0);
    EXPECT_EQ(pair.ToDAUV(1, uvs), 0);
    EXPECT_EQ(pair.Clusters.NValues, 1);
}

} // namespace
