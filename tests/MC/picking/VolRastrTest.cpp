// The scan-line rasterizer of the voxelizer: direction codes, splitting, the cleaning of each
// line's crossings and the line arrays.
#include "MC/picking/MeshMerger.h"
#include "tests/MC/picking/TriangleMeshes.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using pickingtest::Tri;
using V = comms::cVec3;
using Line = std::vector<std::pair<float, int>>;  // depth, code
using Lines = std::map<std::pair<int, int>, Line>;

// The hash is walked in no useful order; the map sorts the lines by (u, v), so that two arrays can
// be compared with ==. Within a line the crossings keep their stored order, which is part of what
// the tests check.
Lines Contents(VRArray& a) {
    Lines out;
    hash_context ctx;
    a.Lines.start_scan(ctx);
    while (const VRLine* l = a.Lines.next(ctx)) {
        Line& line = out[{l->u, l->v}];
        for (int i = 0; i < l->Count; ++i) line.emplace_back(l->First[i].Depth, l->First[i].Dir);
    }
    return out;
}

// Reads the crossings before cleaning. Here the hash has one entry per crossing, so several can
// share a (u, v) and are gathered into one line, in no promised depth order.
Lines RawCodes(VRLines& h) {
    Lines out;
    hash_context ctx;
    h.start_scan(ctx);
    while (const VRCell* c = h.next(ctx)) out[{c->u, c->v}].emplace_back(c->c.Depth, c->c.Dir);
    return out;
}

struct Scans {
    Lines z, x, y;
};

// The three cleaned arrays of a mesh.
Scans Arrays(const std::vector<Tri>& mesh) {
    // Adding a triangle fills the crossing hashes of all three scans. CreateVRArray then turns
    // each hash into cleaned lines, so it has to come after the last triangle.
    MeshMerger m;
    for (const Tri& t : mesh) m.AddTriangle(t[0], t[1], t[2]);
    VolRastr::CreateVRArray(m.Rastr.ArrayZ, m.Rastr.LinesZ);
    VolRastr::CreateVRArray(m.Rastr.ArrayX, m.Rastr.LinesX);
    VolRastr::CreateVRArray(m.Rastr.ArrayY, m.Rastr.LinesY);
    return Scans{Contents(m.Rastr.ArrayZ), Contents(m.Rastr.ArrayX), Contents(m.Rastr.ArrayY)};
}

VRCrossing C(float d, unsigned short code) { return VRCrossing{d, code, 0}; }

TEST(VolRastr, LongEdgesSplitIntoSimilarPieces) {
    struct Case {
        float edge;
        int pieces;
    } cases[] = {{16, 1}, {16.5f, 2}, {40, 3}};
    // The count is the edge divided by 16, rounded up: 16 gives 1, 16.5 gives 2, and 40 / 16 = 2.5
    // gives 3.
    for (const Case& c : cases) {
        EXPECT_EQ(VolRastr::SplitCount(V(0, 0, 0), V(c.edge, 0, 0), V(c.edge / 2, 1, 0)), c.pieces) << c.edge;
    }
}

TEST(VolRastr, SplitTriangleCoversTheSameLinesOnceEach) {
    // An edge of 40 voxels: cut into 3 x 3 pieces that together cover each line once.
    VolRastr r;
    // RastTri writes into whichever hash CurLines points to, so it must be set before the call.
    r.CurLines = &r.LinesZ;
    r.RastTri(V(0.5f, 0.5f, 3), V(40.5f, 0.5f, 5), V(0.5f, 30.5f, 9));
    const Lines lines = RawCodes(r.LinesZ);
    // Counts the whole-number lines inside the triangle independently. The long side satisfies 3u
    // + 4v = 123.5, which no whole u and v meet, so no line falls on it and the strict comparison
    // leaves no doubtful case.
    int expected = 0;
    for (int v = 1; v <= 30; ++v)
        for (int u = 1; u <= 40; ++u) expected += (u - 0.5f) / 40 + (v - 0.5f) / 30 < 1 ? 1 : 0;
    EXPECT_EQ(static_cast<int>(lines.size()), expected);
    for (const auto& l : lines) {
        // Two crossings here would mean that neighbouring pieces both claimed a line on their
        // shared edge.
        ASSERT_EQ(l.second.size(), 1u);
        const float u = float(l.first.first), v = float(l.first.second);
        // The depth must follow the plane of the whole triangle across the cuts: at (1, 1) it is 3
        // + 0.025 + 0.1 = 3.125.
        EXPECT_NEAR(l.second[0].first, 3 + 2 * (u - 0.5f) / 40 + 6 * (v - 0.5f) / 30, 1e-3f);
    }
}

TEST(VolRastr, DirectionComesFromTheWindingOrFromTheCaller) {
    struct Case {
        bool fixed, invert;
        int code;
        bool reversed;
        unsigned short stored;
    } cases[] = {
        {false, true, 0, false, VR_LEAVE},   // normal along +z, inverted: leaving
        {false, true, 0, true, VR_ENTER},
        {false, false, 0, false, VR_ENTER},
        {true, true, 1, false, VR_ENTER},
        {true, true, 255, false, VR_HARD_LEAVE},
        {true, true, 256, false, VR_HARD_ENTER},
        {true, true, 300, false, VR_HARD_LEAVE},
    };
    // With FixedDir set the winding no longer decides: the fourth case has the same triangle and
    // inversion as the first, yet stores an entry because the code is 1.
    for (const Case& c : cases) {
        VolRastr r;
        r.FixedDir = c.fixed;
        r.InvertDir = c.invert;
        r.DirCode = c.code;
        r.CurLines = &r.LinesZ;
        V a(0, 0, 1), b(4, 0, 1), d(0, 4, 1);
        // Swapping two corners reverses the winding but covers the same lines.
        if (c.reversed) std::swap(b, d);
        r.RastTri(a, b, d);
        const Lines lines = RawCodes(r.LinesZ);
        ASSERT_FALSE(lines.empty());
        for (const auto& l : lines) EXPECT_EQ(l.second[0].second, c.stored) << c.code;
    }
}

// Seen along z or x the triangle collapses to a segment, so those scans must stay without even a
// block of storage. Only the scan along y sees its area.
TEST(VolRastr, ProjectionOfZeroAreaLeavesThatScanAlone) {
    MeshMerger m;
    m.AddTriangle(V(1.5f, 1.5f, 0.5f), V(9.5f, 1.5f, 0.5f), V(1.5f, 1.5f, 8.5f));  // in the plane y = 1.5
    EXPECT_EQ(m.Rastr.LinesZ.Blocks.NValues, 0);
    EXPECT_EQ(m.Rastr.LinesX.Blocks.NValues, 0);
    EXPECT_FALSE(RawCodes(m.Rastr.LinesY).empty());
}

TEST(CleanVRLine, CleansOneLine) {
    struct Case {
        const char* name;
        std::vector<VRCrossing> in;
        std::vector<VRCrossing> out;
    } cases[] = {
        {"single crossing", {C(1, 1)}, {}},
        {"odd count", {C(1, 1), C(2, 0), C(3, 1)}, {}},
        {"sorted by depth", {C(5, 0), C(1, 1)}, {C(1, 1), C(5, 0)}},
        {"coincident opposite faces cancel", {C(1, 1), C(4, 0), C(4, 1), C(8, 0)}, {C(1, 1), C(8, 0)}},
        {"a zero-thickness sheet vanishes", {C(4, 0), C(4, 1)}, {}},
        {"balanced near duplicates nest", {C(1, 1), C(1.005f, 1), C(6, 0), C(7, 0)}, {C(1, 1), C(7, 0)}},
        {"unbalanced near duplicates go", {C(1, 1), C(1.002f, 1), C(1.004f, 1), C(6, 0)}, {C(1, 1), C(6, 0)}},
        {"still unbalanced after that", {C(1, 1), C(1.005f, 1), C(6, 0), C(9, 1)}, {}},
        {"reversed shell reads as proper", {C(2, 0), C(6, 1)}, {C(2, 1), C(6, 0)}},
        {"nested shells give their union", {C(1, 1), C(2, 1), C(3, 0), C(4, 0)}, {C(1, 1), C(4, 0)}},
        {"overlapping shells give their union", {C(1, 1), C(3, 1), C(5, 0), C(7, 0)}, {C(1, 1), C(7, 0)}},
        {"hard codes keep their hardness", {C(1, 3), C(5, 2)}, {C(1, 3), C(5, 2)}},
        {"reversed hard codes flip the low bit", {C(1, 2), C(5, 3)}, {C(1, 3), C(5, 2)}},
    };
    // The line is cleaned in place and the count returned, so the cases cannot be const. For a
    // union only the outermost changes of nesting depth stay: entries at 1 and 3 with exits at 5
    // and 7 run 1, 2, 1, 0 deep, leaving 1 and 7. In the "still unbalanced" case dropping 1.005
    // leaves two entries against one exit, so the whole line goes.
    for (Case& c : cases) {
        const int n = CleanVRLine(c.in.data(), static_cast<int>(c.in.size()));
        // The count is asserted before the loop, which indexes both lists up to n.
        ASSERT_EQ(n, static_cast<int>(c.out.size())) << c.name;
        for (int i = 0; i < n; ++i) {
            EXPECT_FLOAT_EQ(c.in[i].Depth, c.out[i].Depth) << c.name << " " << i;
            EXPECT_EQ(c.in[i].Dir, c.out[i].Dir) << c.name << " " << i;
        }
    }
}

TEST(VolRastr, ClosedBoxGivesOneRunPerLineAndWrongWindingGivesTheSameArrays) {
    const auto box = pickingtest::Box(V(2.25f, 3.5f, 1.75f), V(11.5f, 9.25f, 20.5f));
    // With reversed winding each line starts with a leave. Cleaning swaps the codes, so both
    // meshes must end up with identical arrays.
    const Scans right = Arrays(box), wrong = Arrays(pickingtest::Reversed(box));
    EXPECT_EQ(right.z, wrong.z);
    EXPECT_EQ(right.x, wrong.x);
    EXPECT_EQ(right.y, wrong.y);
    // z lines: x 3..11, y 4..9, each entering at 1.75 and leaving at 20.5.
    EXPECT_EQ(right.z.size(), 9u * 6u);
    for (const auto& l : right.z) {
        ASSERT_EQ(l.second.size(), 2u);
        EXPECT_EQ(l.second[0], std::make_pair(1.75f, int(VR_ENTER)));
        EXPECT_EQ(l.second[1], std::make_pair(20.5f, int(VR_LEAVE)));
    }
    EXPECT_EQ(right.x.size(), 19u * 6u);  // u = z 2..20, v = y 4..9
    EXPECT_EQ(right.y.size(), 9u * 19u);  // u = x 3..11, v = z 2..20
}

TEST(VolRastr, TouchingAndOverlappingBoxesGiveTheUnion) {
    auto a = pickingtest::Box(V(0.5f, 0.5f, 0.5f), V(6.5f, 6.5f, 6.5f));
    // The boxes meet at z = 6.5, where one leaves and the other enters at the same depth. That
    // pair cancels, and a single run from 0.5 to 12.5 remains.
    const auto touching = pickingtest::Box(V(0.5f, 0.5f, 6.5f), V(6.5f, 6.5f, 12.5f));
    const auto overlapping = pickingtest::Box(V(2.5f, 2.5f, 4.5f), V(4.5f, 4.5f, 9.5f));
    auto both = a;
    both.insert(both.end(), touching.begin(), touching.end());
    const Lines joined = Arrays(both).z;
    ASSERT_EQ(joined.size(), 36u);
    for (const auto& l : joined) EXPECT_EQ(l.second, (Line{{0.5f, 1}, {12.5f, 0}}));
    a.insert(a.end(), overlapping.begin(), overlapping.end());
    const Lines overlapped = Arrays(a).z;
    // Line (3, 3) passes through both boxes: entries at 0.5 and 4.5, exits at 6.5 and 9.5, of
    // which the outermost two remain. Line (1, 1) misses the second box and keeps the run of the
    // first.
    EXPECT_EQ(overlapped.at({3, 3}), (Line{{0.5f, 1}, {9.5f, 0}}));
    EXPECT_EQ(overlapped.at({1, 1}), (Line{{0.5f, 1}, {6.5f, 0}}));
}

TEST(VolRastr, OpenMeshLinesAreDropped) {
    auto box = pickingtest::Box(V(0.5f, 0.5f, 0.5f), V(6.5f, 6.5f, 6.5f));
    box.erase(box.begin(), box.begin() + 2);  // no bottom face: every z line crosses once
    EXPECT_TRUE(Arrays(box).z.empty());
    // The x lines cross only side walls, which are still in place, so they keep an even count.
    EXPECT_FALSE(Arrays(box).x.empty());
}

TEST(VRArray, ClearedArrayFillsAsNew) {
    const auto mesh = pickingtest::Sphere(V(20, 21, 22), 12, 24, 48);
    MeshMerger m;
    for (const Tri& t : mesh) m.AddTriangle(t[0], t[1], t[2]);
    ASSERT_TRUE(VolRastr::CreateVRArray(m.Rastr.ArrayZ, m.Rastr.LinesZ));
    const Lines first = Contents(m.Rastr.ArrayZ);
    EXPECT_GT(first.size(), 300u);
    m.Rastr.ArrayZ.Clear();
    EXPECT_EQ(m.Rastr.ArrayZ.NLines(), 0);
    EXPECT_EQ(m.Rastr.ArrayZ.Blocks.NValues, 0);
    EXPECT_EQ(m.Rastr.ArrayZ.Find(20, 21), nullptr);
    // CreateVRArray emptied the z hash, so adding the mesh again does not double its crossings.
    // The x and y hashes were not converted and now hold the mesh twice, but nothing here reads
    // them.
    for (const Tri& t : mesh) m.AddTriangle(t[0], t[1], t[2]);
    ASSERT_TRUE(VolRastr::CreateVRArray(m.Rastr.ArrayZ, m.Rastr.LinesZ));
    EXPECT_EQ(Contents(m.Rastr.ArrayZ), first);
    EXPECT_EQ(m.Rastr.LinesZ.Heads, nullptr) << "the crossing hash is emptied with its storage";
}

TEST(VRArray, LinesStayContiguousAcrossBlocks) {
    VRArray a;
    std::vector<VRCrossing> run(3000, C(1, 1));
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(a.AddLine(i, 0, run.data(), 3000));
    // A line is not split between blocks: after two lines of 3000 the remaining 2192 entries are
    // too few for a third.
    EXPECT_EQ(a.Blocks.NValues, 3);  // two lines of 3000 per block of 8192
    // The call returns true although the line is not kept, so the result alone does not tell that
    // it was stored; Find does.
    EXPECT_TRUE(a.AddLine(9, 9, std::vector<VRCrossing>(8194, C(1, 1)).data(), 8194));
    EXPECT_EQ(a.Find(9, 9), nullptr) << "a line of more than 8192 crossings is not stored";
    for (int i = 0; i < 6; ++i) {
        const VRLine* l = a.Find(i, 0);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Count, 3000);
        EXPECT_EQ(l->First, a.Blocks[i / 2] + (i % 2) * 3000);
    }
}

} // namespace
