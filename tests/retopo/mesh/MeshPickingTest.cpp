// Screen distances, the vertex pass of a pick, snapping with snapping off, split parameters and
// the mirrored-edge search.
#include "MeshFixtures.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ScreenDistance.h"
#include "ui/tools/ModificatorState.h"

#include <gtest/gtest.h>

using comms::cVec3;
using namespace retopotest;

namespace {

// Clip = (x, y, 2 z - 3, z): depth before the divide is 2 z - 3; the screen is 800 x 600.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitVP = Rct{0, 0, 800, 600};
        // The matrix is written row by row and multiplies a row vector. The third row turns z into
        // both 2 z and the divisor, and the fourth subtracts 3 from the depth.
        IRS->SetWorldViewProjTM(comms::cMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 1, 0, 0, -3, 0));
        RetopoToolState::ViewBias = 3.0f;
        SurfaceModificatorState::ViewDir = cVec3(0, 0, 1);
        comms::cRender::s_Viewer = nullptr;
    }
    void TearDown() override {
        RetopoToolState::ViewBias = 3.0f;
        PMS.LastPick.Pos = cVec3(0, 0, 0);
        GeneralPen::SymmetryMask = 0;
    }
};

} // namespace

TEST_F(ScreenFixture, ScreenDistancesGiveUpBeyondTheirDepthLimits) {
    // In the first case b lands at 400 + 0.5 * 400 = 600 and 300 - 0.5 * 300 = 150, while a is at
    // the centre (400, 300): offsets of 200 and 150 give 250 pixels. The value 100000 stands for
    // giving up. The plain distance does so beyond a depth gap of 20, the hidden one when b is
    // deeper than a by more than the view bias.
    struct Case {
        cVec3 a, b;
        float viewBias, plain, hidden;
    } cases[] = {
        {cVec3(0, 0, 1), cVec3(1, 1, 2), 3, 250, 250},
        {cVec3(0, 0, 1), cVec3(0, 0, 12), 3, 100000, 100000},     // 22 deeper
        {cVec3(0, 0, 1), cVec3(0, 0, 11), 3, 0, 100000},          // exactly 20 apart
        {cVec3(0, 0, 1), cVec3(0, 0, 2.4f), 3, 0, 0},             // 2.8 deeper
        {cVec3(0, 0, 1), cVec3(0, 0, 2.6f), 3, 0, 100000},        // 3.2 deeper
        {cVec3(0, 0, 1), cVec3(0, 0, 2), 1, 0, 100000},           // the tolerance is at least 1.5
        {cVec3(0, 0, 9), cVec3(0, 0, 2), 3, 0, 0},                // b far in front: passes
    };
    for (const Case& c : cases) {
        RetopoToolState::ViewBias = c.viewBias;
        EXPECT_NEAR(GetScreenDistance(c.a, c.b), c.plain, 1e-2f) << c.b.z;
        EXPECT_NEAR(GetScreenDistance2(c.a, c.b), c.hidden, 1e-2f) << c.b.z;
    }
    // The offset (2, 0, 1) has 1 along the given direction, counted in full, and a square of 4
    // across it, counted by half, so the result is the root of 3.
    EXPECT_FLOAT_EQ(AnisotropicDist(cVec3(2, 0, 1), cVec3(0, 0, 0), cVec3(0, 0, 1)), std::sqrt(1.0f + 0.5f * 4.0f));
}

TEST_F(ScreenFixture, TheVertexPassTakesNoVertexHiddenBehindTheSurface) {
    // The surface point at z = 1 has depth -1. A vertex at 2.4 has depth 1.8, which is 2.8 behind
    // and within the bias of 3; one at 2.6 is 3.2 behind and is refused. At 0.5 it lies in front
    // of the surface.
    struct Case {
        float z;
        int picked;
    } cases[] = {{2.4f, 0}, {2.6f, -1}, {0.5f, 0}};
    for (const Case& c : cases) {
        ClusteredMesh m;
        AddVert(m, 0, 0, c.z);
        // Visibility is set by hand, because the vertex belongs to no face.
        m.VisibleVerts.set(0, true);
        PMS.LastPick.Pos = cVec3(0, 0, 1);
        // The last argument names a vertex to leave out. Here it matches none; in the second pick
        // it is 0, the only vertex there is.
        const PickResult r = m.Pick(400, 300, true, true, true, false, 0xFFFFFFFFu);
        EXPECT_EQ(r.Vert, c.picked) << c.z;
        EXPECT_EQ(r.HitFace, -1);
        const PickResult ignored = m.Pick(400, 300, true, false, false, false, 0);
        EXPECT_EQ(ignored.Vert, -1) << "the dragged vertex is never picked";
    }
}

TEST_F(ScreenFixture, SnapVertexTakesTheNearestVisibleVertexWithinItsPixels) {
    ClusteredMesh m;
    cVec3 origin(0, 0, 1);
    EXPECT_EQ(m.SnapVertex(origin, 10), -1) << "no vertices";
    AddVert(m, 0, 0, 1);      // at pixel (400, 300)
    AddVert(m, 0.12f, 0, 1);  // nearer, but hidden
    // Visible, but at pixel (600, 150), some 219 pixels from the point and so out of reach.
    AddVert(m, 1, 1, 2);
    m.VisibleVerts.set(0, true);
    m.VisibleVerts.set(2, true);
    cVec3 p(0.1f, 0, 1);  // at pixel (440, 300)
    // The point is 40 pixels from vertex 0, inside a reach of 50 and outside one of 30. Vertex 1
    // is only 8 pixels away and would win if hidden vertices counted.
    EXPECT_EQ(m.SnapVertex(p, 50), 0);
    EXPECT_EQ(m.SnapVertex(p, 30), -1);
    EXPECT_EQ(p, cVec3(0.1f, 0, 1)) << "the point is not moved";
}

TEST(ClusteredMeshSnap, SnappingOffReturnsThePointAndSaysSo) {
    // The setting is static, so its old value is put back at the end for the other tests.
    const bool was = RetopoToolState::AutoSnap;
    RetopoToolState::AutoSnap = false;
    ClusteredMesh m;
    unsigned hit = 0;
    EXPECT_EQ(m.Snap(cVec3(1, 2, 3), cVec3(0, 0, 1), hit, true), cVec3(1, 2, 3));
    // The index is unsigned, so the -2 that reports snapping off shows only after the cast.
    EXPECT_EQ(int(hit), -2);
    RetopoToolState::AutoSnap = was;
}

TEST(ClusteredMeshSnap, SplitParametersAreUnclampedFromTheSmallerIndex) {
    ClusteredMesh m;
    AddVert(m, 4, 0, 0);
    AddVert(m, 0, 0, 0);
    AddVert(m, 0, 0.0005f, 0);
    // Edge (0, 1) runs from x = 4 down to x = 0, so a point at x = 1 is (4 - 1) / 4 = 0.75 along
    // it, whatever its y. Points past either end give values below 0 or above 1. An index that
    // names no vertex gives 0.
    struct Case {
        DWORDS2 edge;
        cVec3 p;
        float t;
    } cases[] = {
        {DWORDS2{0, 1}, cVec3(1, 5, 0), 0.75f},
        {DWORDS2{0, 1}, cVec3(8, 0, 0), -1.0f},
        {DWORDS2{0, 1}, cVec3(-4, 0, 0), 2.0f},
        {DWORDS2{0xFFFFFFFFu, 1}, cVec3(1, 0, 0), 0.0f},
        {DWORDS2{1, 2}, cVec3(0, 1, 0), 0.0f},  // shorter than 0.001
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(m.GetSplitPoint(c.edge, c.p), c.t);
}

TEST(ClusteredMeshMirror, MirroredEdgesAreFoundCachedInPairsAndMissingOnesAreNot) {
    // Vertices 0 to 5 form two quads that mirror each other across x = 0. The third quad reaches x
    // = 3 and has nothing at x = -3 to match.
    ClusteredMesh m;
    for (int y = 0; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) AddVert(m, float(x), float(y), 0);
    AddFace(m, {0, 1, 4, 3});
    AddFace(m, {1, 2, 5, 4});
    AddVert(m, 3, 0, 0);
    AddVert(m, 3, 1, 0);
    AddFace(m, {2, 6, 7, 5});
    m.CreateTopoLists();
    EXPECT_EQ(int(m.GetOppPEdge(EdgeKey(0, 3)).a), -1) << "symmetry off";
    GeneralPen::SymmetryMask = 1;
    // Edge (0, 3) at x = -1 mirrors to x = 1, where vertices 2 and 5 stand. One search stores both
    // directions, so (2, 5) is in the cache without having been asked for.
    const DWORDS2 found = m.GetOppPEdge(EdgeKey(0, 3));
    EXPECT_EQ(found.a, 2u);
    EXPECT_EQ(found.b, 5u);
    EXPECT_NE(m.OppEdgeCache.get(EdgeKey(2, 5), 0, false), nullptr);
    EXPECT_EQ(int(m.GetOppPEdge(EdgeKey(6, 7)).a), -1);
    EXPECT_EQ(m.OppEdgeCache.get(EdgeKey(6, 7), 0, false), nullptr) << "a miss is not cached";
    EXPECT_EQ(m.GetOppFace(0), 1);
    DynArray<unsigned int, 15> none;
    // An empty ring frees the slot of face 1. The face cache is emptied as well, or the answer
    // found above could be returned again without a search.
    m.FromDA(1, none);
    m.OppFaceCache.reset();
    EXPECT_EQ(m.GetOppFace(0), 0) << "a freed slot is nobody's mirror image";
    // A plain test has no teardown, so symmetry is switched off here by hand.
    GeneralPen::SymmetryMask = 0;
}

namespace {

// An orthographic viewer at the origin looking down -z, 2 pixels per unit, on a 640 x 480 window,
// over two 10-unit quads in the plane z = -5 that face it.
class PickFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitVP = Rct{0, 0, 640, 480};
        // The projection settings come first and Update follows, so that the viewer is complete
        // before it is installed.
        viewer.Ortho = true;
        viewer.OrthoZoom = 2;
        viewer.Update();
        comms::cRender::s_Viewer = &viewer;
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= 2; ++i) AddVert(m, 10.0f * float(i), 10.0f * float(j), -5);
        AddFace(m, {0, 1, 4, 3});
        AddFace(m, {1, 2, 5, 4});
        m.CreateTopoLists();
        m.CalcFacesNormals();
    }
    // The viewer is a member and dies with the fixture, so the global pointer must not outlive it.
    void TearDown() override { comms::cRender::s_Viewer = nullptr; }
    // The pick at the window pixel over the world point (x, y).
    PickResult At(float x, float y, bool verts, bool edges, bool faces) {
        // The world origin is at the window centre (320, 240), and pixel rows grow downwards,
        // hence the minus. The test points are multiples of 0.5, so at two pixels per unit the
        // cast to int loses nothing.
        return m.Pick(int(320 + 2 * x), int(240 - 2 * y), verts, edges, faces, false, 0xFFFFFFFFu);
    }
    comms::cViewer viewer;
    ClusteredMesh m;
};

} // namespace

TEST_F(PickFixture, TheHitPointDecidesBetweenVertexEdgeAndFace) {
    // An edge of ~0u means none was picked. HitFace is the face under the pixel even where a
    // vertex or edge wins or faces are not asked for. At (4, 4.5) edge (0, 3) is 4 units away and
    // edge (0, 1) is 4.5, so the first is chosen when only edges count.
    struct Case {
        float x, y;
        bool verts, edges, faces;
        int vert, face, hitFace;
        unsigned edgeA, edgeB;
    } cases[] = {
        {5, 5, true, true, true, -1, 0, 0, ~0u, ~0u},      // centre: the face
        {15, 5, true, true, true, -1, 1, 1, ~0u, ~0u},
        {5, 0.5f, true, true, true, -1, -1, 0, 0, 1},      // beside an edge
        {0.5f, 0.5f, true, true, true, 0, -1, 0, ~0u, ~0u}, // by a corner
        {4, 4.5f, true, true, false, 0, -1, 0, ~0u, ~0u},  // no faces: a corner 6.02 away beats 1.6 x 4
        {4, 4.5f, false, true, false, -1, -1, 0, 0, 3},    // only edges: the nearest edge line
        {25, 5, true, true, true, -1, -1, -1, ~0u, ~0u},   // beside the mesh
    };
    for (const Case& c : cases) {
        const PickResult r = At(c.x, c.y, c.verts, c.edges, c.faces);
        EXPECT_EQ(r.Vert, c.vert) << c.x << " " << c.y;
        EXPECT_EQ(r.Face, c.face) << c.x << " " << c.y;
        EXPECT_EQ(r.HitFace, c.hitFace) << c.x << " " << c.y;
        EXPECT_EQ(r.Edge.a, c.edgeA) << c.x << " " << c.y;
        EXPECT_EQ(r.Edge.b, c.edgeB) << c.x << " " << c.y;
        // The hit point has a meaning only where the ray met a face.
        if (c.hitFace >= 0) {
            EXPECT_NEAR(r.Pos.x, c.x, 1e-3f);
            EXPECT_NEAR(r.Pos.z, -5, 1e-3f);
        }
    }
}

TEST_F(PickFixture, HiddenLayersAndOtherUVSetsAreNotPicked) {
    m.Faces[0].Visible = 0;
    EXPECT_EQ(At(5, 5, true, true, true).HitFace, -1);
    // Shown again, so that only the UV set can cause the next miss.
    m.Faces[0].Visible = 1;
    m.Faces[0].UVSet = 1;
    EXPECT_EQ(At(5, 5, true, true, true).HitFace, -1);
    // Making the face's set the current one brings the pick back.
    m.CurUVSet = 1;
    EXPECT_EQ(At(5, 5, true, true, true).Face, 0);
}
