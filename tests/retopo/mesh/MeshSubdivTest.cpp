// Subdivision into quads: one face at a time, where a neighbour's midpoint is reused, and the
// whole current layer at once, with seams, UV midpoints and the face selection carried over.
#include "EditFixtures.h"

#include <set>

using namespace retopotest;

namespace {

class SubdivTest : public NoSnap {};

// A regular polygon of n corners in the plane z = 0, counter-clockwise seen from +z.
unsigned Polygon(ClusteredMesh& m, int n) {
    DynArray<unsigned int, 15> ring;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * float(i) / float(n);
        ring.Add(AddVert(m, std::cos(a), std::sin(a), 0));
    }
    const unsigned f = m.GetNewFace(0, 0);
    m.FromDA(f, ring);
    m.CreateTopoLists();
    m.CalcFacesNormals();
    return f;
}

int SeamCount(ClusteredMesh& m) {
    int n = 0;
    hash_context ctx;
    m.SeamEdges.start_scan(ctx);
    while (m.SeamEdges.next(ctx) != nullptr) ++n;
    return n;
}

} // namespace

TEST_F(SubdivTest, ALoneFaceOfNCornersBecomesNQuadsRoundTheCornerAverage) {
    for (int n : {3, 4, 5, 8}) {
        ClusteredMesh m;
        const unsigned f = Polygon(m, n);
        m.SelFaces.Add(f);
        m.SubdivFace(f);
        CommandFrame(m);
        EXPECT_EQ(FaceCount(m), n) << n;
        EXPECT_EQ(FaceCount(m, 4), n) << n;
        EXPECT_EQ(UsedVertCount(m), 2 * n + 1) << n;
        EXPECT_EQ(m.SelFaces.NValues, n) << "the quads of a selected face stay selected";
        // The one vertex every quad shares is the centre, at the corners' average (the origin).
        std::multiset<unsigned> seen;
        for (int q = 0; q < m.Faces.NValues; ++q)
            for (unsigned v : Ring(m, unsigned(q))) seen.insert(v);
        for (unsigned v : seen) {
            if (int(seen.count(v)) == n) {
                EXPECT_LT(m.Verts[int(v)].Length(), 1e-5f) << n;
            }
        }
        // Every quad keeps the turning sense of the face it replaced.
        for (int q = 0; q < m.Faces.NValues; ++q) {
            if (!Ring(m, unsigned(q)).empty()) {
                EXPECT_GT(m.GetFaceNormal(q).ToNormal().z, 0.99f) << n;
            }
        }
    }
}

TEST_F(SubdivTest, TwoNeighboursSplitOneAfterTheOtherShareOneMidpoint) {
    ClusteredMesh m;
    TwoQuads(m);
    m.SelFaces.Add(0);
    m.SelFaces.Add(1);
    DynArray<unsigned int, 15> list;
    m.SelFaces.CopyArrayTo(list);
    for (int i = 0; i < list.NValues; ++i) m.SubdivFace(list[i]);
    CommandFrame(m);
    EXPECT_EQ(FaceCount(m, 4), 8);
    EXPECT_EQ(FaceCount(m), 8);
    // 6 corners, 7 edge midpoints (the shared edge has one), 2 centres.
    EXPECT_EQ(UsedVertCount(m), 15);
    int onShared = 0;
    for (int v = 0; v < m.Verts.NValues; ++v)
        if (m.VertAlive(unsigned(v)) && std::fabs(m.Verts[v].x - 1) < 1e-6f && std::fabs(m.Verts[v].y - 0.5f) < 1e-6f)
            ++onShared;
    EXPECT_EQ(onShared, 1);
    EXPECT_EQ(m.SelFaces.NValues, 8);
}

TEST_F(SubdivTest, ASideAlreadySplitByANeighbourGivesFourQuadsNotFive) {
    ClusteredMesh m;
    AddVert(m, 0, 0, 0);
    AddVert(m, 1, 0, 0);
    AddVert(m, 1, 1, 0);
    AddVert(m, 0, 1, 0);
    const unsigned mid = AddVert(m, 1, 0.5f, 0);
    const unsigned f = AddFace(m, {0, 1, mid, 2, 3});
    m.CreateTopoLists();
    m.CalcFacesNormals();
    m.SubdivFace(f);
    CommandFrame(m);
    EXPECT_EQ(FaceCount(m, 4), 4);
    EXPECT_EQ(FaceCount(m), 4);
    EXPECT_EQ(UsedVertCount(m), 9);
}

TEST_F(SubdivTest, TheWholeLayerOfACubeGives24QuadsAndSplitsItsSeams) {
    ClusteredMesh m;
    Cube(m);
    m.SeamEdges.add(EdgeKey(0, 1), 1);
    m.SelFaces.Add(2);
    m.Subdiv();
    EXPECT_EQ(FaceCount(m, 4), 24);
    EXPECT_EQ(FaceCount(m), 24);
    EXPECT_EQ(m.Verts.NValues, 8 + 12 + 6);
    EXPECT_EQ(m.SelFaces.NValues, 0);
    EXPECT_TRUE(m.Modified);
    EXPECT_EQ(SeamCount(m), 2);
    EXPECT_EQ(m.SeamEdges.get(EdgeKey(0, 1), 0, false), nullptr);
    // A closed mesh again: every edge has two faces, running through it in opposite directions.
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const auto r = Ring(m, unsigned(f));
        for (size_t i = 0; i < r.size(); ++i) {
            const unsigned a = r[i], b = r[(i + 1) % r.size()];
            EXPECT_EQ(m.EdgeFaces.size(EdgeKey(a, b)), 2);
            EXPECT_FALSE(m.CheckAllowedEdge(b, a)) << "the neighbour runs the other way";
        }
    }
}

TEST_F(SubdivTest, UVMidpointsAreSharedAcrossSharedUVEdgesAndSplitAcrossUVSeams) {
    for (bool seam : {false, true}) {
        ClusteredMesh m;
        TwoQuads(m);
        if (seam) {
            PlanarUVs(m, 0);
            PlanarUVs(m, 1, 5.0f);
        } else {
            SharedUVs(m);
        }
        const int before = m.UVVerts.NValues;
        m.Subdiv();
        // 7 edges give 7 UV midpoints, the seam edge one more; one UV centre per face.
        EXPECT_EQ(m.UVVerts.NValues - before, (seam ? 8 : 7) + 2) << seam;
        for (int f = 0; f < m.Faces.NValues; ++f) {
            const auto r = Ring(m, unsigned(f)), u = UVRing(m, unsigned(f));
            ASSERT_EQ(r.size(), u.size());
            for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(unsigned(m.UVVerts[int(u[i])].Vert), r[i]);
        }
    }
}
