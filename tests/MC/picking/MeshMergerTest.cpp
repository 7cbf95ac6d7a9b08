// The voxelizer: densities of a closed mesh, the four merge modes, kept cells, thread-count
// independence, refused triangles and the work lists.
#include "MC/picking/MeshMerger.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/Threader.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tests/MC/volume/CellSamples.h"
#include "tests/MC/picking/TriangleMeshes.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace {

using voltest::Densities;

using pickingtest::Tri;
using V = comms::cVec3;

// Feeds the triangles directly or through the queue. Queued triangles reach the raster only in
// ApplyPostponed, which therefore has to come before Merge. The merger is local, so no triangle
// carries over from one call to the next.
void Merge(VolumeObject& v, const std::vector<Tri>& mesh, int mode, bool postponed = false) {
    MeshMerger m;
    for (const Tri& t : mesh) {
        if (postponed) m.AddPostponedTriangle(t[0], t[1], t[2]);
        else m.AddTriangle(t[0], t[1], t[2]);
    }
    if (postponed) m.ApplyPostponed();
    m.Merge(&v, mode, false);
}

unsigned short D(VolumeObject& v, int x, int y, int z) { return v.GetPreciseValue(x, y, z, nullptr); }

// A volume whose cells 0..3 hold one uniform density.
void FillUniform(VolumeObject& v, unsigned short value) {
    // Fills 4 x 4 x 4 = 64 cells, covering voxels 0 to 31 on each axis.
    for (int z = 0; z < 4; ++z)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                VolumeCell* c = v.GetCell(x, y, z, true, false, false);
                c->Uniform = value;
                // Old flags are cleared before one is set, so the inside or outside mark always
                // agrees with the uniform density just written.
                c->ClearFlags(0xFF);
                c->SetFlags(value >= kSurfaceDensity ? VCF_INSIDE : VCF_OUTSIDE);
            }
}

// The faces lie exactly on whole voxels and on cell borders, so samples at 8 and 40 fall on the
// surface itself.
const std::vector<Tri> kBox = pickingtest::Box(V(8, 8, 8), V(40, 40, 40));

TEST(MeshMerger, ClosedBoxAddedToAnEmptyVolume) {
    VolumeObject v;
    Merge(v, kBox, MM_ADD);
    for (int z = 12; z <= 36; z += 4)
        for (int y = 12; y <= 36; y += 6)
            for (int x = 12; x <= 36; x += 3) EXPECT_EQ(D(v, x, y, z), 65535) << x << " " << y << " " << z;
    // One voxel outside a face, in line with its interior: only the scan across it sees it.
    EXPECT_EQ(D(v, 20, 20, 7), 16383);
    EXPECT_EQ(D(v, 20, 20, 41), 16383);
    EXPECT_EQ(D(v, 7, 30, 20), 16383);
    EXPECT_EQ(D(v, 25, 41, 13), 16383);
    // The ramp across a face is short: 32767 on it, 16383 one voxel out and 0 from two voxels on.
    // The largest step reaches z = -1, in a cell on the negative side.
    for (int d = 2; d <= 9; ++d) {
        EXPECT_EQ(D(v, 20, 20, 8 - d), 0) << d;
        EXPECT_EQ(D(v, 40 + d, 20, 20), 0) << d;
    }
    EXPECT_EQ(D(v, 20, 20, 8), 32767) << "on the face";
    // Cells changed are marked for re-extraction.
    EXPECT_NE(v.DirtyCells.get(tri_DWORD{2, 2, 2}, 0, false), nullptr);
}

TEST(MeshMerger, ResultsDoNotDependOnThreadsOrOnTheQueue) {
    const auto sphere = pickingtest::Sphere(V(30.3f, 28.7f, 31.1f), 17.4f, 30, 60);
    VolumeObject one, many, queued;
    // The hook sets the number of processors reported to the voxelizer, so the same mesh is merged
    // once as on one processor and then as on seven.
    Threader::NumProcessors = [] { return 1; };
    Merge(one, sphere, MM_ADD);
    Threader::NumProcessors = [] { return 7; };
    Merge(many, sphere, MM_ADD);
    Merge(queued, sphere, MM_ADD, true);
    // Put back before the checks, so that later tests do not inherit the seven processors.
    Threader::NumProcessors = nullptr;
    const auto a = Densities(one);
    // Comparing empty results would succeed trivially, so the sphere must first be seen to have
    // filled more than a hundred cells.
    EXPECT_GT(a.size(), 100u);
    EXPECT_EQ(a, Densities(many));
    EXPECT_EQ(a, Densities(queued));
}

TEST(MeshMerger, ModesCombineWithTheCellDensities) {
    const auto inner = pickingtest::Box(V(8, 8, 8), V(24, 24, 24));
    struct Case {
        const char* name;
        int mode;
        unsigned short before;
        unsigned short inside, outside;  // at (16, 16, 16) and (2, 2, 2) afterwards
    } cases[] = {
        {"add", MM_ADD, 1000, 65535, 1000},
        {"subtract", MM_SUBTRACT, 65535, 0, 65535},
        {"other modes subtract", 7, 65535, 0, 65535},
        {"intersect", MM_INTERSECT, 40000, 40000, 0},
        {"add twice", MM_ADD_TWICE, 1000, 65535, 1000},
    };
    // The box spans 8 to 24, so (16, 16, 16) is its centre and (2, 2, 2) lies well outside. Adding
    // stops at the top value: 1000 plus 65535 stays 65535. Subtracting takes 65535 down to 0.
    // Intersecting keeps 40000 where the mesh is full and leaves 0 where it is absent. A mode
    // number without a meaning of its own, here 7, behaves as subtraction.
    for (const Case& c : cases) {
        VolumeObject v;
        FillUniform(v, c.before);
        Merge(v, inner, c.mode);
        EXPECT_EQ(D(v, 16, 16, 16), c.inside) << c.name;
        EXPECT_EQ(D(v, 2, 2, 2), c.outside) << c.name;
    }
    // Add twice doubles what a ramp sample adds: 1000 + 2 x 16383 one voxel off a face.
    VolumeObject twice;
    // The low starting value leaves room for the doubled ramp: 1000 + 32766 = 33766 is under
    // 65535, so the sum is not cut off. A single add would give 17383.
    FillUniform(twice, 1000);
    Merge(twice, inner, MM_ADD_TWICE);
    EXPECT_EQ(D(twice, 16, 16, 7), 1000 + 2 * 16383);
}

TEST(MeshMerger, IntersectWithNothingEmptiesEveryCell) {
    VolumeObject v;
    FillUniform(v, 50000);
    MeshMerger m;
    // No triangle was added, so the merge cannot find its cells from the mesh. Intersection must
    // still visit the cells the volume already has.
    m.Merge(&v, MM_INTERSECT, false);
    int cells = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) {
        ++cells;
        // An emptied cell stays in the volume as a uniform zero without a sample block, which is
        // why 64 cells are still counted below.
        EXPECT_EQ(c->Vox, nullptr);
        EXPECT_EQ(c->Uniform, 0);
    });
    EXPECT_EQ(cells, 64);
    EXPECT_EQ(D(v, 10, 10, 10), 0);
}

TEST(MeshMerger, SubtractingAMeshOutsideTheSolidChangesNothing) {
    VolumeObject v;
    FillUniform(v, 0);
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                // The eight cells made solid cover voxels 0 to 15, while the subtracted box starts
                // at 22 in the empty part.
                VolumeCell* c = v.GetCell(x, y, z, false, false, false);
                c->Uniform = 65535;
                c->ClearFlags(0xFF);
                c->SetFlags(VCF_INSIDE);
            }
    const auto before = Densities(v);
    Merge(v, pickingtest::Box(V(22, 22, 22), V(30, 30, 30)), MM_SUBTRACT);
    auto after = Densities(v);
    // Only cells present beforehand are compared, so the merge may create others. If an old cell
    // had vanished, the lookup would insert an empty vector, which does not match its former
    // samples.
    for (const auto& c : before) EXPECT_EQ(after[c.first], c.second);
}

TEST(MeshMerger, KeptCellsStayAndTheirNeighboursBlendTowardThem) {
    VolumeObject v;
    FillUniform(v, 0);
    VolumeCell* kept = v.GetCell(0, 0, 0, false, false, false);
    // This flag marks a cell that merges must not change. The four modes then run one after
    // another on the same volume, and the cell has to come through each of them untouched although
    // the box covers most of it.
    kept->SetFlags(VCF_SEGMENT);
    for (int mode : {MM_ADD, MM_SUBTRACT, MM_INTERSECT, MM_ADD_TWICE}) {
        Merge(v, pickingtest::Box(V(1, 1, 1), V(30, 30, 30)), mode);
        EXPECT_EQ(kept->Vox, nullptr) << mode;
        EXPECT_EQ(kept->Uniform, 0) << mode;
    }
    // The cell beside it on +x: its low-x corners keep the old density 0, its far side takes
    // the new one.
    VolumeObject w;
    FillUniform(w, 0);
    // The kept cell covers x from 0 to 7, so its neighbour on +x runs from the shared face at 8 to
    // the far one at 16.
    w.GetCell(0, 1, 1, false, false, false)->SetFlags(VCF_SEGMENT);
    Merge(w, pickingtest::Box(V(1, 1, 1), V(30, 30, 30)), MM_ADD);
    EXPECT_EQ(D(w, 8, 12, 12), 0) << "at the shared face the old value stays";
    EXPECT_EQ(D(w, 16, 12, 12), 65535) << "the far face takes the computed value";
    // x = 12 is 4 voxels from either face, so the blend must give something strictly between the
    // old 0 and the new 65535.
    const unsigned short mid = D(w, 12, 12, 12);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 65535);
}

TEST(MeshMerger, RefusedTrianglesWriteNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Tri> bad = {
        {V(nan, 0, 0), V(10, 0, 0), V(0, 10, 0)},
        {V(0, 0, 0), V(inf, 0, 0), V(0, 10, 0)},
        {V(0, 0, 0), V(10, 0, 0), V(0, -inf, 5)},
        {V(0, 0, 0), V(300000, 0, 0), V(0, 10, 0)},
        {V(0, 0, -270000), V(10, 0, 0), V(0, 10, 0)},
    };
    // Besides NaN and infinite corners, finite ones that lie too far out are refused, here 300000
    // and -270000. One bad corner rejects the whole triangle, on the direct route and on both
    // queued ones.
    for (bool postponed : {false, true}) {
        MeshMerger m;
        for (const Tri& t : bad) {
            if (postponed) m.AddPostponedTriangle(t[0], t[1], t[2]);
            else m.AddTriangle(t[0], t[1], t[2]);
            m.AddPostponedTriangle2(t[0], t[1], t[2], 1);
        }
        EXPECT_EQ(m.PostponedVerts.NValues, 0);
        EXPECT_EQ(m.PostponedDirs.NValues, 0);
        // Block counts are not negative, so a sum of zero means that none of the three scan
        // directions stored anything.
        EXPECT_EQ(m.Rastr.LinesZ.Blocks.NValues + m.Rastr.LinesX.Blocks.NValues + m.Rastr.LinesY.Blocks.NValues, 0);
    }
}

TEST(MeshMerger, QueuedCodesSetTheDirectionOfTheirTriangles) {
    // A fixed-direction sheet queued with hard codes: a solid slab between two parallel quads.
    MeshMerger m;
    m.Rastr.FixedDir = true;
    // Each quad is two triangles sharing the diagonal from (0.5, 0.5) to (15.5, 15.5), both queued
    // with the same code.
    auto quad = [&](float z, unsigned code) {
        m.AddPostponedTriangle2(V(0.5f, 0.5f, z), V(15.5f, 0.5f, z), V(15.5f, 15.5f, z), code);
        m.AddPostponedTriangle2(V(0.5f, 0.5f, z), V(15.5f, 15.5f, z), V(0.5f, 15.5f, z), code);
    };
    quad(4, 256);  // hard entering
    quad(12, 255); // hard leaving
    m.ApplyPostponed();
    EXPECT_EQ(m.PostponedVerts.NValues, 0);
    VolRastr::CreateVRArray(m.Rastr.ArrayZ, m.Rastr.LinesZ);
    // Column (5, 5) lies on that shared diagonal. A count of 2 therefore also shows that each quad
    // is crossed once there, not once per triangle. The crossings are in order of z, so the
    // entering sheet at 4 comes before the leaving one at 12.
    const VRLine* l = m.Rastr.ArrayZ.Find(5, 5);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->Count, 2);
    EXPECT_EQ(l->First[0].Dir, VR_HARD_ENTER);
    EXPECT_EQ(l->First[1].Dir, VR_HARD_LEAVE);
}

TEST(MeshMerger, LargeMergesGiveTheirWorkListsBack) {
    VolumeObject small, large;
    // The small box spans 3 cells per axis, the large one 23. The order matters: the large merge
    // releases the storage of the shared work lists, so the small one has to be checked first.
    Merge(small, pickingtest::Box(V(1, 1, 1), V(20, 20, 20)), MM_ADD);
    EXPECT_GT(g_Cells.MaxValues, 0) << "a small merge keeps its storage";
    EXPECT_EQ(g_Cells.NValues, 0);
    Merge(large, pickingtest::Box(V(0.5f, 0.5f, 0.5f), V(180.5f, 180.5f, 180.5f)), MM_ADD);
    EXPECT_EQ(g_Cells.MaxValues, 0);
    EXPECT_EQ(g_CellsChanged.MaxValues, 0);
    EXPECT_EQ(D(large, 90, 90, 90), 65535);
}

} // namespace

// A container of the box as reversed quads (object 0), a second box (object 1), and polygons the
// merger must leave out: a segment and a triangle naming a missing position.
TEST(MeshMerger, ContainerPolygonsAreFannedPerObject) {
    // Bit 0 of i selects the high x, bit 1 the high y and bit 2 the high z, so corner 5 is (hi.x,
    // lo.y, hi.z).
    auto P = [](const V& lo, const V& hi, int i) {
        return V((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    };
    // Corners are listed so that the normal points outward. For face 0, 2, 3, 1 the first step
    // goes along y and the next along x, and y cross x is -z, outward for the low z side.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    comms::cMeshConatainer mesh;
    std::vector<Tri> fans[2];
    const V boxes[2][2] = {{V(8, 8, 8), V(40, 40, 40)}, {V(60, 8, 8), V(80, 30, 30)}};
    for (int o = 0; o < 2; ++o) {
        // Corner numbers in the stream index the shared position list, so the second box is
        // shifted by the 8 positions of the first.
        const int base = mesh.Positions.Count();
        for (int i = 0; i < 8; ++i) mesh.Positions.Add(P(boxes[o][0], boxes[o][1], i));
        for (const auto& f : faces) {
            // Corners f0, f3, f2, f1: the fan (p2, p1, p0), (p3, p2, p0) is (f2, f3, f0), (f1, f2, f0).
            mesh.Raw.Add(comms::cVec<int, 3>(4, 0, o));
            for (int c : {f[0], f[3], f[2], f[1]}) mesh.Raw.Add(comms::cVec<int, 3>(base + c, -1, -1));
            const V& c0 = mesh.Positions[base + f[0]];
            fans[o].push_back({mesh.Positions[base + f[2]], mesh.Positions[base + f[3]], c0});
            fans[o].push_back({mesh.Positions[base + f[1]], mesh.Positions[base + f[2]], c0});
        }
    }
    // A polygon is a header with its corner count and object, followed by that many entries naming
    // positions. The segment and the triangle with position 99, where only 16 exist, both belong
    // to object 0, so both picks below have to step over them.
    mesh.Raw.Add(comms::cVec<int, 3>(2, 0, 0));
    mesh.Raw.Add(comms::cVec<int, 3>(0, -1, -1));
    mesh.Raw.Add(comms::cVec<int, 3>(1, -1, -1));
    mesh.Raw.Add(comms::cVec<int, 3>(3, 0, 0));
    for (int c : {0, 1, 99}) mesh.Raw.Add(comms::cVec<int, 3>(c, -1, -1));

    auto FromContainer = [&](VolumeObject& v, int object) {
        MeshMerger m;
        // An object number takes the polygons of that object alone, and -1 takes them all.
        m.AddRawMesh(mesh, object);
        m.Merge(&v, MM_ADD, false);
    };
    VolumeObject first, all, expectFirst, expectAll;
    FromContainer(first, 0);
    FromContainer(all, -1);
    Merge(expectFirst, fans[0], MM_ADD);
    std::vector<Tri> both = fans[0];
    both.insert(both.end(), fans[1].begin(), fans[1].end());
    Merge(expectAll, both, MM_ADD);
    EXPECT_EQ(D(first, 20, 20, 20), 65535);
    EXPECT_EQ(D(first, 70, 20, 20), 0) << "the other object is left out";
    EXPECT_EQ(D(all, 70, 20, 20), 65535);
    EXPECT_EQ(Densities(first), Densities(expectFirst));
    EXPECT_EQ(Densities(all), Densities(expectAll));

    // The header announces 5 corners and none follow. It is added after the earlier comparisons,
    // and the polygons before it must still count, hence the same result as for both boxes.
    mesh.Raw.Add(comms::cVec<int, 3>(5, 0, 0));  // a count running past the stream ends it
    VolumeObject cut;
    FromContainer(cut, -1);
    EXPECT_EQ(Densities(cut), Densities(expectAll));
}
