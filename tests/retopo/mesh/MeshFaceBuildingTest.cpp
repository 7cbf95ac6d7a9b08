// Ordering clicked corners, capping holes, cutting faces, spinning edges and the hole and
// near-vertex searches of the face-building clicks.
#include "EditFixtures.h"

#include "framework/core/cMath.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "paint/modificator/ScreenProjection.h"
#include "ui/tools/ModificatorState.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec3;
using namespace retopotest;

namespace {

// The viewer looks down -z at the plane z = 0, so counter-clockwise from +z faces it.
class FaceBuilding : public NoSnap {
protected:
    // The view direction is static, so it is set after the base set-up and cleared again in
    // TearDown, before the base's own.
    void SetUp() override {
        NoSnap::SetUp();
        SurfaceModificatorState::ViewDir = cVec3(0, 0, -1);
    }
    void TearDown() override {
        SurfaceModificatorState::ViewDir = cVec3(0, 0, 0);
        NoSnap::TearDown();
    }
};

// Replaces the list's content, so a list can be filled again without leftovers.
void L(DynArray<unsigned int, 15>& out, std::initializer_list<unsigned> v) {
    out.NValues = 0;
    for (unsigned x : v) out.Add(x);
}

// Taking &l[0] is avoided for an empty list; two null pointers give an empty vector.
std::vector<unsigned> V(const DynArray<unsigned int, 15>& l) {
    return std::vector<unsigned>(l.NValues > 0 ? &l[0] : nullptr, l.NValues > 0 ? &l[0] + l.NValues : nullptr);
}

// The face's normal from its ring, as the viewer sees it: positive z faces the viewer.
float FacingZ(ClusteredMesh& m, unsigned f) { return m.GetFaceNormal(int(f)).z; }

// An annulus of `n` quads: inner vertices 0 .. n-1 on radius 1, outer n .. 2n-1 on radius 2.
void Annulus(ClusteredMesh& m, int n) {
    for (int r = 1; r <= 2; ++r)
        for (int i = 0; i < n; ++i) {
            const float a = 2 * float(M_PI) * float(i) / float(n);
            AddVert(m, float(r) * std::cos(a), float(r) * std::sin(a), 0);
        }
    const unsigned u = unsigned(n);
    // Each quad goes from the inner vertex out, along the outer circle and back in,
    // counter-clockwise from +z. The remainder closes the ring: with n = 8 the last quad is 7 15 8
    // 0.
    for (unsigned i = 0; i < u; ++i) AddFace(m, {i, i + u, (i + 1) % u + u, (i + 1) % u});
    m.CreateTopoLists();
    m.CalcFacesNormals();
    // The searches run on this mesh need the edge tables, the normals and the visibility brought
    // up to date after the faces are added.
    m.UpdatePosVisibility();
}

} // namespace

TEST_F(FaceBuilding, ClickedCornersLoseTheirCrossingAndFaceTheViewer) {
    ClusteredMesh m;
    AddVert(m, 0, 1, 0);  // 0 top-left
    AddVert(m, 1, 1, 0);  // 1 top-right
    AddVert(m, 1, 0, 0);  // 2 bottom-right
    AddVert(m, 0, 0, 0);  // 3 bottom-left
    // Vertices 0 to 3 run clockwise as the viewer sees them, so the list facing the viewer is 3 2
    // 1 0. Clicking 0 2 1 3 makes the two diagonals into sides; undoing the crossing gives 0 1 2
    // 3, which is then reversed.
    struct Case {
        std::vector<unsigned> clicked, built;
    } cases[] = {
        {{0, 2, 1, 3}, {3, 2, 1, 0}},  // a bow tie, reordered, then turned
        {{0, 1, 2, 3}, {3, 2, 1, 0}},  // around the outline clockwise: turned only
        {{3, 2, 1, 0}, {3, 2, 1, 0}},  // counter-clockwise already
        {{0, 1, 2}, {2, 1, 0}},        // three corners are only oriented
    };
    for (const Case& c : cases) {
        DynArray<unsigned int, 15> list;
        for (unsigned v : c.clicked) list.Add(v);
        // The list is rewritten in place with the order that was built, which is what the
        // comparison reads.
        m.CreateFaceFromVerts(list);
        EXPECT_EQ(V(list), c.built) << c.clicked[1] << c.clicked[2];
    }
}

TEST_F(FaceBuilding, CappingAHoleGivesTrianglesOrOnePolygonFacingTheViewer) {
    // The outline is given in both directions, and the faces must come out towards the viewer
    // either way.
    for (bool reversed : {false, true}) {
        ClusteredMesh m;
        m.RetopoMode = true;
        const int n = 6;
        for (int i = 0; i < n; ++i) {
            const float a = 2 * float(M_PI) * float(i) / float(n);
            AddVert(m, std::cos(a), std::sin(a), 0);
        }
        const unsigned centre = AddVert(m, 0, 0, 0);
        DynArray<unsigned int, 15> outline;
        for (int i = 0; i < n; ++i) outline.Add(unsigned(reversed ? n - 1 - i : i));
        // A leftover selection, there to show that capping clears it.
        m.SelFaces.Add(3);
        m.CreateFaceFromCap(outline, centre);
        // One triangle for each of the six outline edges, all meeting at the centre vertex.
        EXPECT_EQ(FaceCount(m, 3), n);
        EXPECT_EQ(m.SelFaces.NValues, 0);
        EXPECT_TRUE(m.Modified);
        for (int f = 0; f < n; ++f) {
            EXPECT_GT(FacingZ(m, unsigned(f)), 0) << "face " << f << (reversed ? " of the reversed outline" : "");
            EXPECT_TRUE(Holds(Ring(m, unsigned(f)), centre));
        }

        ClusteredMesh one;
        // Only the six rim vertices are copied, since the single polygon has no use for a centre.
        for (int i = 0; i < n; ++i) one.GetNewVert(m.Verts[i], cVec3(0, 0, 1));
        DynArray<unsigned int, 15> rim;
        for (int i = 0; i < n; ++i) rim.Add(unsigned(reversed ? n - 1 - i : i));
        one.CreateSingleFaceFromCap(rim, 0);
        EXPECT_EQ(FaceCount(one, n), 1);
        EXPECT_GT(FacingZ(one, 0), 0);
    }
    ClusteredMesh empty;
    DynArray<unsigned int, 15> none;
    empty.CreateSingleFaceFromCap(none, 0);
    EXPECT_FALSE(empty.Modified) << "an empty outline does nothing at all";
    empty.SelFaces.Add(0);
    // Unlike the single-face call, this one still clears the selection and marks the mesh as
    // modified when the outline is empty.
    empty.CreateFaceFromCap(none, 0);
    EXPECT_EQ(empty.SelFaces.NValues, 0);
    EXPECT_TRUE(empty.Modified);
}

TEST_F(FaceBuilding, ACutBetweenOppositeCornersMakesTwoTrianglesAndNeighboursRefuse) {
    ClusteredMesh m;
    Grid(m, 1);  // quad 0 1 3 2
    SharedUVs(m);
    // Vertices 0 and 1 are already joined by an edge of the quad, so a cut between them would
    // split nothing off.
    EXPECT_FALSE(m.ConnectVerts(0, 1, false));
    EXPECT_TRUE(m.ConnectVerts(0, 3, true));
    EXPECT_EQ(FaceCount(m), 1) << "testing changes nothing";
    EXPECT_TRUE(m.ConnectVerts(0, 3, false));
    // For a cut from a = 0 to b = 3 in the ring 0 1 3 2, the part running from b round to a stays
    // in face 0 as 3 2 0. The part from a to b becomes the new face 0 1 3.
    EXPECT_EQ(Ring(m, 0), (std::vector<unsigned>{3, 2, 0})) << "the old face keeps the part from b";
    EXPECT_EQ(Ring(m, 1), (std::vector<unsigned>{0, 1, 3}));
    EXPECT_EQ(UVRing(m, 1), (std::vector<unsigned>{0, 1, 3})) << "both parts keep the face's UVs";
    EXPECT_EQ(UVRing(m, 0), (std::vector<unsigned>{3, 2, 0}));

    ClusteredMesh bare;
    Grid(bare, 1);
    // Cutting a face without UVs must not invent a UV ring for either half.
    EXPECT_TRUE(bare.ConnectVerts(1, 2, false));
    EXPECT_TRUE(UVRing(bare, 0).empty());
    EXPECT_TRUE(UVRing(bare, 1).empty());
}

TEST_F(FaceBuilding, APolylineCutMakesItsInnerPointsVerticesEvenWhenTesting) {
    ClusteredMesh m;
    Grid(m, 1);
    DynArray<uv_NewVert, 15> line;
    line.Add(uv_NewVert{0, -1, cVec3(0, 0, 0), -1, -1});
    // A vertex index of -1 marks a point that is not yet a vertex. The ends carry the existing
    // corners 0 and 3.
    line.Add(uv_NewVert{-1, -1, cVec3(0.4f, 0.6f, 0), -1, -1});
    line.Add(uv_NewVert{3, -1, cVec3(1, 1, 0), -1, -1});
    // A test run leaves the face whole but still creates vertex 4 and writes its index into the
    // line. Callers that test first must pass the same line on, so that the real cut reuses the
    // vertex.
    EXPECT_TRUE(m.ConnectVertsPoly(line, true));
    EXPECT_EQ(line[1].Vert, 4);
    EXPECT_EQ(FaceCount(m), 1);
    EXPECT_TRUE(m.ConnectVertsPoly(line, false));
    EXPECT_EQ(m.Verts.NValues, 5) << "a point that is a vertex already is not made again";
    // The inner point closes both rings: one side runs 0 4 3 and the other runs back 3 4 0.
    EXPECT_EQ(Ring(m, 0), (std::vector<unsigned>{3, 2, 0, 4}));
    EXPECT_EQ(Ring(m, 1), (std::vector<unsigned>{0, 1, 3, 4}));
    // Both ends must be vertices of the mesh; without the first one the cut is refused.
    line[0].Vert = -1;
    EXPECT_FALSE(m.ConnectVertsPoly(line, false));
}

TEST_F(FaceBuilding, SpinningForwardsAndBackRestoresTheEdgeAndABorderEdgeStays) {
    ClusteredMesh m;
    TwoQuads(m);
    m.SelEdges.Add(EdgeKey(1, 4));
    m.SelEdges.Add(EdgeKey(0, 1));
    // The outline of the two quads is 0 1 2 5 4 3. Spinning moves each end of the shared edge one
    // step along it, 1 to 2 and 4 to 3, which leaves two quads again.
    m.SpinSelEdges(false);
    ASSERT_EQ(m.SelEdges.NValues, 2);
    EXPECT_EQ(m.SelEdges[0], EdgeKey(2, 3));
    // Edge 0-1 has a face on one side only, so there is nothing to spin it within, and it stays
    // selected as it was.
    EXPECT_EQ(m.SelEdges[1], EdgeKey(0, 1));
    EXPECT_EQ(FaceCount(m, 4), 2);
    EXPECT_EQ(m.EdgeFaces.size(EdgeKey(1, 4)), 0);
    // The selection now holds the spun edge, so the same call in the other direction brings 2-3
    // back to 1-4.
    m.SpinSelEdges(true);
    EXPECT_EQ(m.SelEdges[0], EdgeKey(1, 4));
    EXPECT_EQ(m.EdgeFaces.size(EdgeKey(1, 4)), 2);
    EXPECT_EQ(FaceCount(m, 4), 2);
}

TEST_F(FaceBuilding, TheHoleSearchFindsTheNearestBoundaryLoopUpTo81Vertices) {
    struct Case {
        int segments;
        size_t found;
    } cases[] = {{8, 8}, {81, 81}, {82, 0}};
    // Both rims have the given number of segments. At 82 each is over the limit, so nothing is
    // found.
    for (const Case& c : cases) {
        ClusteredMesh m;
        m.RetopoMode = true;
        Annulus(m, c.segments);
        DynArray<unsigned int, 15> loop;
        // A stale entry that the search must remove, even when every loop is too long and the list
        // comes back empty.
        loop.Add(12345);
        // The point is 0.1 from inner vertex 0 at (1, 0) and 1.1 from the nearest outer one, so
        // the inner rim wins.
        m.FindBestHole(loop, cVec3(0.9f, 0, 0));
        EXPECT_EQ(size_t(loop.NValues), c.found) << c.segments << " segments";
        if (c.found > 0) {
            EXPECT_EQ(loop[0], 0u) << "starts at the inner vertex nearest the point";
        }
    }
    ClusteredMesh closed;
    Cube(closed);
    closed.UpdatePosVisibility();
    DynArray<unsigned int, 15> loop;
    L(loop, {7});
    closed.FindBestHole(loop, cVec3(0, 0, 0));
    EXPECT_EQ(V(loop), (std::vector<unsigned>{7})) << "no boundary: the list is left alone";
}

TEST_F(FaceBuilding, NearVerticesComeFromBoundariesAndAClickNearACornerMakesATriangle) {
    ClusteredMesh m;
    m.RetopoMode = true;
    for (int i = 0; i < 4; ++i) m.GetNewVert(cVec3(float(i & 1), float(i >> 1), 0), cVec3(0, 0, 1));
    // The vertices belong to no face, and listing them in LoneVerts makes them candidates for the
    // search.
    for (unsigned v = 0; v < 4; ++v) m.LoneVerts.Add(v);
    m.UpdatePosVisibility();
    struct Case {
        cVec3 click;
        int n;
        size_t got;
    } cases[] = {{cVec3(0.5f, 0.45f, 0), 4, 4}, {cVec3(0.1f, 0.1f, 0), 4, 3}, {cVec3(0.5f, 0.5f, 0), 5, 0}, {cVec3(0.5f, 0.5f, 0), 3, 3}};
    for (const Case& c : cases) {
        DynArray<unsigned int, 15> list;
        m.FindBestNearVerts(list, c.click, c.n);
        EXPECT_EQ(size_t(list.NValues), c.got) << c.n << " asked at " << c.click.x;
    }
}

TEST_F(FaceBuilding, APointIsInsideTheScreenOutlineOfAPossibleFace) {
    InitVP = Rct{0, 0, 800, 600};
    // The projection divides x and y by the depth z. At z = 2 the quad's sides at 0.25 land at
    // 0.125 on the screen's -1 to 1 scale, while the outside point at 0.4 lands at 0.2.
    IRS->SetWorldViewProjTM(comms::cMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 1, 0, 0, -3, 0));
    ClusteredMesh m;
    for (int i = 0; i < 4; ++i) m.GetNewVert(cVec3(0.5f * float(i & 1) - 0.25f, 0.5f * float(i >> 1) - 0.25f, 2), cVec3(0, 0, 1));
    DynArray<unsigned int, 15> quad;
    L(quad, {0, 1, 3, 2});
    EXPECT_TRUE(m.CheckPtInVerts(quad, cVec3(0, 0, 2)));
    EXPECT_FALSE(m.CheckPtInVerts(quad, cVec3(0.4f, 0, 2)));
    DynArray<unsigned int, 15> pair;
    L(pair, {0, 1});
    // Two vertices enclose no area, so no point can be inside, even one between them.
    EXPECT_FALSE(m.CheckPtInVerts(pair, cVec3(0, 0, 2)));
}

TEST_F(FaceBuilding, TheHoleSearchEndsOnTenThousandRandomFaces) {
    ClusteredMesh m;
    m.RetopoMode = true;
    // A fixed seed keeps the random mesh the same from run to run, so a failure can be repeated.
    comms::cMath::Randomize(777);
    for (int v = 0; v < 3000; ++v) AddVert(m, 30 * comms::cMath::Rand01(), 30 * comms::cMath::Rand01(), 0);
    for (int f = 0; f < 10000; ++f) {
        DynArray<unsigned int, 15> ring;
        // Corners are picked without regard to position, so faces overlap, may repeat a vertex and
        // share edges irregularly. A walk along the boundary could circle for ever here without
        // its limit.
        for (int k = 0; k < 4; ++k) ring.Add(unsigned(comms::cMath::Rand01() * 2999));
        m.FromDA(m.GetNewFace(0, 0), ring);
    }
    m.CreateTopoLists();
    m.UpdatePosVisibility();
    DynArray<unsigned int, 15> loop;
    for (int k = 0; k < 20; ++k) {
        m.FindBestHole(loop, cVec3(30 * comms::cMath::Rand01(), 30 * comms::cMath::Rand01(), 0));
        // Reaching this line at all shows that the search ended; the length must also respect the
        // limit of 81. The list is reused, and a search that leaves it alone keeps the earlier,
        // already checked length.
        EXPECT_LE(loop.NValues, 81);
    }
}
