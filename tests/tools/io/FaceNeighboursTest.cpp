// Face neighbours of an imported mesh: which slot each shared edge fills, triangles, edges of
// several faces, and the resets of the first pass.
#include "tools/io/FaceNeighbours.h"

#include "paint/mesh/PolyMesh.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

namespace {

constexpr unsigned kNone = 0xFFFFFFFFu;

// A mesh of faces over shared positions 0..n-1; each face gets corner records of its own.
struct Faces {
    PolyMesh m;
    explicit Faces(int positions) {
        for (int i = 0; i < positions; ++i) m.AddVertexPos(comms::cVec3(float(i), float(i % 3), 0));
    }
    ~Faces() { m.Clear(true); }
    int Add(std::initializer_list<int> ring) {
        const unsigned face = unsigned(m.Faces.NValues);
        unsigned first = 0;
        bool start = true;
        for (int p : ring) {
            VertexUV c{};
            c.PosIndex = p;
            const unsigned corner = m.AddVertexUV(&c);
            if (start) first = corner;
            start = false;
            m.AddFaceVertex(face, corner);
        }
        m.AddFaceVertex(face, first);
        return int(face);
    }
    std::array<unsigned, 4> Neib(int face) {
        const OneFace& f = m.Faces[face];
        return {f.Neib[0], f.Neib[1], f.Neib[2], f.Neib[3]};
    }
};

TEST(FaceNeighbours, EachEdgeFillsItsOwnSlot) {
    // Quad 0 in the middle of a plus: its edges 0..3 (0-1, 1-2, 2-3, 3-0) meet quads 1..4.
    Faces g(12);
    g.Add({0, 1, 2, 3});
    g.Add({1, 0, 4, 5});
    g.Add({2, 1, 6, 7});
    g.Add({3, 2, 8, 9});
    g.Add({0, 3, 10, 11});
    LinkFaceNeighbours(g.m);
    EXPECT_EQ(g.Neib(0), (std::array<unsigned, 4>{1, 3, 4, 2})) << "edge 0, 2, 3, 1 in slots 0 to 3";
    // Each outer quad meets quad 0 across its own edge 0.
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(g.Neib(f), (std::array<unsigned, 4>{0, kNone, kNone, kNone})) << f;
}

TEST(FaceNeighbours, QuadsSharingTheirEdgeOneAndThreeUseTheFourthAndThirdSlots) {
    Faces g(6);
    g.Add({0, 1, 2, 3});  // edge 1: 1-2
    g.Add({2, 4, 5, 1});  // edge 3: 1-2
    LinkFaceNeighbours(g.m);
    EXPECT_EQ(g.Neib(0), (std::array<unsigned, 4>{kNone, kNone, kNone, 1}));
    EXPECT_EQ(g.Neib(1), (std::array<unsigned, 4>{kNone, kNone, 0, kNone}));
}

TEST(FaceNeighbours, ATriangleFillsTheFirstFourthAndSecondSlots) {
    Faces g(9);
    g.Add({0, 1, 2});
    g.Add({1, 0, 3, 4});  // across 0-1
    g.Add({2, 1, 5, 6});  // across 1-2
    g.Add({0, 2, 7, 8});  // across 2-0
    LinkFaceNeighbours(g.m);
    EXPECT_EQ(g.Neib(0), (std::array<unsigned, 4>{1, 3, kNone, 2}));
}

TEST(FaceNeighbours, AnEdgeOfSeveralFacesLinksTheLowestOtherFace) {
    Faces g(8);
    g.Add({0, 1, 2, 3});
    g.Add({1, 0, 4, 5});
    g.Add({0, 1, 6, 7});
    LinkFaceNeighbours(g.m);
    EXPECT_EQ(g.Neib(0)[0], 1u);
    EXPECT_EQ(g.Neib(1)[0], 0u);
    EXPECT_EQ(g.Neib(2)[0], 0u);
}

TEST(FaceNeighbours, OnlyTheFirstFourEdgesOfALargerFaceLink) {
    // A pentagon's closing edge 4-0 is shared with quad 1, but has no slot of its own.
    Faces g(7);
    g.Add({0, 1, 2, 3, 4});
    g.Add({0, 4, 5, 6});
    LinkFaceNeighbours(g.m);
    EXPECT_EQ(g.Neib(0), (std::array<unsigned, 4>{kNone, kNone, kNone, kNone}));
    EXPECT_EQ(g.Neib(1)[0], 0u) << "the quad still finds the pentagon across its edge 0";
}

TEST(FaceNeighbours, TheFirstPassResetsTargetsBordersGridsAndOldLinks) {
    Faces g(4);
    g.Add({0, 1, 2, 3});
    g.Add({0, 1, 2, 3});
    OneFace& f = g.m.Faces[0];
    f.RTIdx = -1;
    f.UVBorder = 0x0F;
    f.TexW = f.TexH = 8;
    f.Neib[0] = f.Neib[1] = f.Neib[2] = f.Neib[3] = 7;
    g.m.Faces[1].RTIdx = 3;
    LinkFaceNeighbours(g.m);
    EXPECT_EQ(g.m.Faces[0].RTIdx, -2);
    EXPECT_EQ(g.m.Faces[1].RTIdx, 3);
    EXPECT_EQ(g.m.Faces[0].UVBorder, 0);
    EXPECT_EQ(g.m.Faces[0].TexW, 0);
    EXPECT_EQ(g.m.Faces[0].TexH, 0);
    EXPECT_EQ(g.Neib(0), (std::array<unsigned, 4>{1, 1, 1, 1})) << "every edge lies on the twin face";
}

TEST(FaceNeighbours, ARingNamingAMissingCornerLinksNothing) {
    Faces g(4);
    g.Add({0, 1, 2, 3});
    g.Add({1, 0, 2, 3});
    g.m.FaceVerts.add(1, 999);
    LinkFaceNeighbours(g.m);
    EXPECT_EQ(g.Neib(1), (std::array<unsigned, 4>{kNone, kNone, kNone, kNone}));
    EXPECT_EQ(g.Neib(0)[0], kNone) << "the damaged face entered no edge";
}

} // namespace
