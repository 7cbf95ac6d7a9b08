// Building a store from the mesh: covered texels and their creation records, the faces' texel
// lists and run indexes, the seam and neighbour padding, overlapping UVs and thread counts.
#include "TexelFixture.h"

#include <tbb/task_arena.h>

#include <cstring>
#include <set>

using namespace texeltest;

namespace {

// Returns a set so that the order of the list does not matter. Repeated texels collapse, so
// compare Count where duplicates are of interest. A face without a list gives an empty set.
std::set<std::pair<int, int>> TexelsOf(PolyMesh& m, int face) {
    std::set<std::pair<int, int>> out;
    ShortPtArray* list = m.Faces[face].PtArray;
    for (int i = 0; list != nullptr && i < list->Count; ++i) out.insert({list->Points()[i].X, list->Points()[i].Y});
    return out;
}

TEST(TexelBuild, AFaceCoversTheTexelsWhoseCentresLieInsideAndGetsAFrame) {
    StoreMesh sm(32, 32);
    // Centres lie at half texels, so the columns 2..5 and the rows 3 and 4 are inside: eight
    // texels. The last argument is the sub-object, read back from ObjByte below.
    Rect(sm.M(), 2, 3, 6, 5, 32, 32, 7);
    sm.Build();
    std::set<std::pair<int, int>> expected;
    for (int y = 3; y < 5; ++y)
        for (int x = 2; x < 6; ++x) expected.insert({x, y});
    EXPECT_EQ(TexelsOf(sm.M(), 0), expected);
    const LayersSumm* s = SumAt(sm.S(), 4, 4);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Kind(), LayersSumm::kFace);
    EXPECT_EQ(s->ObjByte, 7);
    // One texel of the face spans one position unit: tangent scale 4 |grad u| = 4 / 32.
    EXPECT_NEAR(s->ScaleU, 4.0f / 32, 1e-5);
    EXPECT_NEAR(s->ScaleV, 4.0f / 32, 1e-5);
    EXPECT_EQ(s->Freeze, 0) << "the frame bytes of the freeze word are cleared at the end";
    const OneLayerPoint2D* base = PointAt(sm.S(), 4, 4, 0);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Color, 0xFF808080u);
    EXPECT_EQ(QuadAt(sm.S(), 4, 4)->Dirty, 1);
    EXPECT_TRUE(sm.S().RefreshAllFlag);
    EXPECT_EQ(sm.S().DirtySet.size(bi_DWORD{0, 0}), 1);
}

TEST(TexelBuild, FacesOfMoreThan256TexelsGetOneRunPerBlock) {
    struct Case {
        float x0, y0, x1, y1;
        int runs;
    } cases[] = {{0, 0, 16, 16, 0}, {0, 0, 257, 1, 17}, {8, 8, 40, 24, 6}};
    for (const Case& c : cases) {
        StoreMesh sm(512, 64);
        Rect(sm.M(), c.x0, c.y0, c.x1, c.y1, 512, 64);
        sm.Build();
        ShortPtArray* list = sm.M().Faces[0].PtArray;
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Count, int((c.x1 - c.x0) * (c.y1 - c.y0)));
        if (c.runs == 0) {
            EXPECT_EQ(list->Index, nullptr);
            continue;
        }
        ASSERT_NE(list->Index, nullptr);
        ASSERT_EQ(list->Index->Count, c.runs);
        // `next` is where the following run has to begin. Together with the final comparison it
        // proves that the runs cover the list without a gap or an overlap.
        int next = 0, prevX = -1, prevY = -1;
        for (int r = 0; r < c.runs; ++r) {
            const ShortRun& run = list->Index->Runs()[r];
            EXPECT_EQ(run.First, next);
            EXPECT_TRUE(run.BX > prevX || (run.BX == prevX && run.BY > prevY)) << "by block column, then row";
            prevX = run.BX, prevY = run.BY;
            for (int i = run.First; i < run.First + run.Count; ++i) {
                EXPECT_EQ(list->Points()[i].X / 16, run.BX);
                EXPECT_EQ(list->Points()[i].Y / 16, run.BY);
                // Center and Radius must enclose the positions of all texels of the run; the small
                // allowance is for rounding.
                EXPECT_LE(comms::cVec3::Distance(list->Points()[i].Pos, run.Center), run.Radius + 1e-4f);
            }
            next += run.Count;
        }
        EXPECT_EQ(next, list->Count);
    }
}

TEST(TexelBuild, AFaceOverTheLeftBorderWrapsToTheRight) {
    StoreMesh sm(32, 32);
    Rect(sm.M(), -2, 0, 2, 1, 32, 32);
    sm.Build();
    // Columns -2 and -1 become 30 and 31. The list holds the wrapped coordinates, not the ones the
    // face was drawn with.
    EXPECT_EQ(TexelsOf(sm.M(), 0), (std::set<std::pair<int, int>>{{30, 0}, {31, 0}, {0, 0}, {1, 0}}));
    EXPECT_EQ(SumAt(sm.S(), 31, 0)->Kind(), LayersSumm::kFace);
}

TEST(TexelBuild, ATriangleOfMoreThan2000RowsCoversNothing) {
    StoreMesh sm(16, 4096);
    Rect(sm.M(), 0, 0, 4, 2100, 16, 4096);
    Rect(sm.M(), 8, 0, 12, 2001, 16, 4096);  // corner rows 2001 apart
    Rect(sm.M(), 8, 0, 12, 2000, 16, 4096);  // corner rows 2000 apart: still drawn
    sm.Build();
    // The list exists and is empty; a face that is too tall does not get a null pointer here.
    EXPECT_EQ(sm.M().Faces[0].PtArray->Count, 0);
    EXPECT_EQ(sm.M().Faces[1].PtArray->Count, 0);
    EXPECT_EQ(sm.M().Faces[2].PtArray->Count, 4 * 2000);
}

// Two quads sharing the position edge p3-p2 with separate UV islands: face A covers texels
// x 8..23, y 8..23, face B x 8..23, y 40..55; A's top edge and B's bottom edge are a seam.
struct SeamMesh : StoreMesh {
    SeamMesh() : StoreMesh(64, 64) {
        const int p0 = Pos(M(), 0, 0), p1 = Pos(M(), 1, 0), p2 = Pos(M(), 1, 1), p3 = Pos(M(), 0, 1);
        const int p4 = Pos(M(), 0, 2), p5 = Pos(M(), 1, 2);
        Quad(M(), {p0, p1, p2, p3}, {{8, 8}, {24, 8}, {24, 24}, {8, 24}}, 64, 64);
        // Naming p3 and p2 first puts the shared edge at (8, 40)-(24, 40), while face A has it at
        // (8, 24)-(24, 24). Column x on one side therefore meets the same column x on the other,
        // which the padding tests rely on.
        Quad(M(), {p3, p2, p5, p4}, {{8, 40}, {24, 40}, {24, 56}, {8, 56}}, 64, 64);
        Build();
    }
};

TEST(TexelPadding, SeamSweepsPadTwoRowsAcrossTheSeamThenOneMore) {
    SeamMesh m;
    for (int x = 8; x < 24; ++x) {
        // Both padding rows above A copy the same source row, 40, the first row of B. Row 25 does
        // not continue to row 41.
        for (int y : {24, 25}) {
            const LayersSumm* d = SumAt(m.S(), x, y);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Kind(), LayersSumm::kPadding) << x << "," << y;
            EXPECT_EQ(d->SrcX(), x);
            EXPECT_EQ(d->SrcY(), 40) << "across the seam";
            // A link is kept at both ends: CopyLinks in the block of the source texel and PadLinks
            // in the block of the padding texel. Both are searched by the padding texel's
            // coordinates.
            EXPECT_NE(LinkTo(QuadAt(m.S(), x, 40)->CopyLinks, x, y), nullptr);
            const PadLink* same = LinkTo(QuadAt(m.S(), x, y)->PadLinks, x, y);
            ASSERT_NE(same, nullptr);
            EXPECT_EQ(same->SrcY, 23) << "on the same side";
        }
        EXPECT_EQ(SumAt(m.S(), x, 26)->Kind(), LayersSumm::kNoFace) << "three rows are not padded";
        // The same seam seen from B: the rows below its bottom edge take the last row of A.
        for (int y : {39, 38}) {
            EXPECT_EQ(SumAt(m.S(), x, y)->Kind(), LayersSumm::kPadding);
            EXPECT_EQ(SumAt(m.S(), x, y)->SrcY(), 23);
        }
    }
    // The frames on both sides agree: the link matrix is the identity.
    const PadLink* l = LinkTo(QuadAt(m.S(), 10, 40)->CopyLinks, 10, 24);
    ASSERT_NE(l, nullptr);
    // M is a 3 x 3 matrix in nine values, so the indexes 0, 4 and 8 are its diagonal.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(l->M[i], i % 4 == 0 ? 1.0f : 0.0f, 1e-3) << i;
}

TEST(TexelPadding, OtherBorderTexelsCopyTheirFirstCoveredNeighbour) {
    SeamMesh m;
    struct Case {
        int x, y, sx, sy;
    } cases[] = {{7, 8, 8, 8}, {7, 7, 8, 8}, {24, 7, 23, 8}, {24, 24, 23, 23}, {24, 12, 23, 12}, {12, 7, 12, 8}};
    for (const Case& c : cases) {
        const LayersSumm* s = SumAt(m.S(), c.x, c.y);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Kind(), LayersSumm::kPadding) << c.x << "," << c.y;
        const PadLink* l = LinkTo(QuadAt(m.S(), c.x, c.y)->PadLinks, c.x, c.y);
        ASSERT_NE(l, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(l->SrcX, c.sx) << c.x << "," << c.y;
        EXPECT_EQ(l->SrcY, c.sy) << c.x << "," << c.y;
        EXPECT_NE(LinkTo(QuadAt(m.S(), c.sx, c.sy)->CopyLinks, c.x, c.y), nullptr);
    }
    // Texel (6, 12) touches (7, 12), which is itself padding. Were padding accepted as a source,
    // the border would grow beyond one texel.
    EXPECT_EQ(SumAt(m.S(), 6, 12)->Kind(), LayersSumm::kNoFace) << "padding texels are no sources";
}

TEST(TexelPadding, AUVEdgeInsideAnIslandIsNoSeam) {
    StoreMesh sm(64, 64);
    const int p[6] = {Pos(sm.M(), 0, 0), Pos(sm.M(), 1, 0), Pos(sm.M(), 1, 1), Pos(sm.M(), 0, 1), Pos(sm.M(), 0, 2),
                      Pos(sm.M(), 1, 2)};
    const int a = Quad(sm.M(), {p[0], p[1], p[2], p[3]}, {{8, 8}, {24, 8}, {24, 24}, {8, 24}}, 64, 64);
    // The second face reuses the first one's corners along the shared edge.
    const unsigned face = 1;
    DynArray<unsigned, 15> ring;
    sm.M().GetFaceVerts(unsigned(a), ring);
    VertexUV c{};
    c.Tangent = comms::cVec3(1, 0, 0);
    c.Binormal = comms::cVec3(0, 1, 0);
    c.PosIndex = c.NormalIndex = p[5];
    c.u = 24 / 64.0f, c.v = 40 / 64.0f;
    const unsigned c5 = sm.M().AddVertexUV(&c);
    c.PosIndex = c.NormalIndex = p[4];
    c.u = 8 / 64.0f;
    const unsigned c4 = sm.M().AddVertexUV(&c);
    // The ring is closed by repeating its first corner. Using ring[3] and ring[2] again, not equal
    // copies, is what makes the two faces share the UV edge and keeps it from being a seam.
    for (unsigned k : {ring[3], ring[2], c5, c4, ring[3]}) sm.M().AddFaceVertex(face, k);
    sm.M().Faces[1].RTIdx = 0;
    sm.M().FinalizeFace(face);
    sm.Build();
    // Row 24 belongs to the second face, which covers rows 24..39, so it is covered and not
    // padded.
    for (int x = 8; x < 24; ++x) EXPECT_EQ(SumAt(sm.S(), x, 24)->Kind(), LayersSumm::kFace);
    EXPECT_EQ(SumAt(sm.S(), 12, 40)->Kind(), LayersSumm::kPadding) << "the outer border is padded by neighbours";
}

// A store's texel sums, for comparing builds.
std::vector<unsigned char> SumsOf(ModelPointsScope& s) {
    std::vector<unsigned char> out;
    for (int y = 0; y < s.Height; ++y)
        for (int x = 0; x < s.Width; ++x) {
            const LayersSumm* sum = s.GetAbsoluteLS(x, y);
            LayersSumm zero{};
            const unsigned char* b = reinterpret_cast<const unsigned char*>(sum != nullptr ? sum : &zero);
            out.insert(out.end(), b, b + sizeof(LayersSumm));
        }
    return out;
}

// Face f covers columns 28 - f .. 35 + f, each face with its own sub-object 10 + f: column
// 28 - k is covered by faces k and above.
void OverlappingFaces(StoreMesh& sm, int n) {
    for (int f = 0; f < n; ++f) Rect(sm.M(), float(28 - f), 4, float(36 + f), 60, 64, 64, 10 + f);
}

TEST(TexelBuild, OverlappingFacesLeaveTheLowestFaceTheirTexelsWhateverTheThreads) {
    auto build = [](int threads) {
        StoreMesh sm(64, 64);
        OverlappingFaces(sm, 24);
        tbb::task_arena arena(threads);
        arena.execute([&] { sm.Build(); });
        // Column 28 - k is the first column of face k, so face k is the lowest one there. For k =
        // 3, column 25 is covered by face 3 but not by face 2, which starts at 26.
        for (int k = 0; k < 24; ++k) EXPECT_EQ(SumAt(sm.S(), 28 - k, 30)->ObjByte, 10 + k) << k;
        return SumsOf(sm.S());
    };
    const std::vector<unsigned char> one = build(1);
    // A result that depends on thread timing need not show in a single run, so several parallel
    // builds are compared with the one-thread build byte by byte.
    for (int run = 0; run < 4; ++run) EXPECT_TRUE(build(tbb::task_arena::automatic) == one);
}

} // namespace
