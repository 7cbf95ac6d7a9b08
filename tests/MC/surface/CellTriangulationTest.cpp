// Per-cell marching cubes: vertex placement, edge keys, empty cells, mirrored cells and winding.
#include "MC/surface/CellTriangulation.h"
#include "MC/surface/MCVertexFields.h"
#include "MC/surface/MarchingCubesTables.h"
#include "tests/MC/surface/SphereVolume.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <tuple>

using comms::cVec3;

namespace {

using Block = std::array<unsigned short, kCellSamples>;

Block Filled(unsigned short v) {
    Block b;
    b.fill(v);
    return b;
}

struct Mesh {
    std::vector<MCVertex> v;
    std::vector<unsigned short> i;
};

Mesh Triangulate(const Block& b, int cx = 0, int cy = 0, int cz = 0, VolumeObject* normals = nullptr) {
    Mesh m;
    TriangulateBlock(b.data(), cx, cy, cz, normals, m.v, m.i);
    return m;
}

TEST(CellTriangulation, UniformBlocksGiveNothing) {
    for (unsigned short d : {0, 32767, 32768, 65535}) {
        const Mesh m = Triangulate(Filled(d));
        EXPECT_TRUE(m.v.empty()) << d;
        EXPECT_TRUE(m.i.empty()) << d;
    }
}

// One full sample at block (i, j, k) among 32767s: every vertex sits at the middle of a unit edge
// around it (32767 -> 32768 interpolates to 32767.5), and the edge keys follow the block faces.
TEST(CellTriangulation, MidpointVerticesAndEdgeKeys) {
    struct Case {
        int i, j, k;
    } cases[] = {{4, 4, 4}, {0, 4, 4}, {4, 0, 4}, {8, 8, 8}, {1, 1, 1}};
    for (const Case& c : cases) {
        Block b = Filled(32767);
        b[CellSampleIndex(c.i, c.j, c.k)] = 32768;
        const Mesh m = Triangulate(b);
        ASSERT_FALSE(m.v.empty());
        for (const MCVertex& v : m.v) {
            const cVec3 d = v.Pos - cVec3(float(c.i), float(c.j), float(c.k));
            EXPECT_NEAR(d.Length(), 0.5f, 1e-5f);
            int axis = 0;
            for (int a = 0; a < 3; ++a)
                if (std::fabs(d[a]) > 0.25f) axis = a;
            int lo[3] = {c.i, c.j, c.k};
            if (d[axis] < 0) lo[axis] -= 1;
            bool face = false;
            for (int a = 0; a < 3; ++a) face = face || (a != axis && lo[a] == 0) || lo[a] == 8;
            const short want = face ? short(BlockEdgeNumber(lo[0], lo[1], lo[2], axis)) : short(-1);
            EXPECT_EQ(GetEdgeKey(v), want) << c.i << c.j << c.k << " axis " << axis;
            EXPECT_EQ(GetFreezeWeight(v), 0);
        }
    }
}

TEST(CellTriangulation, EdgeKeysOfNamedEdges) {
    // An x edge in the face y = 0 carries its number; an x edge starting at x = 0 with y, z
    // inside touches a face at one end only and carries -1.
    Block b = Filled(32767);
    b[CellSampleIndex(3, 0, 4)] = 32768;  // x edges (2,0,4)-(3,0,4) and (3,0,4)-(4,0,4) lie in y = 0
    b[CellSampleIndex(1, 4, 4)] = 40000;  // x edge (0,4,4)-(1,4,4) starts on the face x = 0
    const Mesh m = Triangulate(b);
    std::set<short> keys;
    bool sawInterior = false;
    for (const MCVertex& v : m.v) {
        keys.insert(GetEdgeKey(v));
        if (std::fabs(v.Pos.y - 4) < 1e-4f && std::fabs(v.Pos.z - 4) < 1e-4f && v.Pos.x < 1) {
            sawInterior = true;
            EXPECT_EQ(GetEdgeKey(v), -1);
        }
    }
    EXPECT_TRUE(sawInterior);
    EXPECT_TRUE(keys.count(short(BlockEdgeNumber(2, 0, 4, 0))));
    EXPECT_TRUE(keys.count(short(BlockEdgeNumber(3, 0, 4, 0))));
}

TEST(CellTriangulation, VerticesAreSharedInsideTheCell) {
    VolumeObject v;
    surftest::MakeSphere(v, 4, 3, 0, 0);
    const VolumeCell* c = v.FindCell(0, 0, 0);
    Block b;
    std::copy(c->Vox, c->Vox + kCellSamples, b.begin());
    const Mesh m = Triangulate(b);
    std::set<std::tuple<float, float, float>> unique;
    for (const MCVertex& x : m.v) unique.insert({x.Pos.x, x.Pos.y, x.Pos.z});
    EXPECT_EQ(unique.size(), m.v.size());
    EXPECT_EQ(m.i.size() % 3, 0u);
    for (unsigned short i : m.i) EXPECT_LT(i, m.v.size());
}

// Outward winding: for each triangle the cross product points toward lower density.
void ExpectOutward(VolumeObject& v, const Mesh& m) {
    int checked = 0;
    for (std::size_t t = 0; t + 2 < m.i.size(); t += 3) {
        const cVec3 a = m.v[m.i[t]].Pos, b = m.v[m.i[t + 1]].Pos, c = m.v[m.i[t + 2]].Pos;
        cVec3 n = cVec3::Cross(b - a, c - a);
        if (n.Length() < 1e-4f) continue;
        n.Normalize();
        const cVec3 centre = (a + b + c) / 3;
        const float out = v.GetInterpValue(centre + n * 0.3f, false), in = v.GetInterpValue(centre - n * 0.3f, false);
        EXPECT_LT(out, in);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(CellTriangulation, MirroredCellsGiveMirroredSurfacesWithOutwardWinding) {
    // A sphere about the origin spans cells -1..0: every octant has its own sign pattern.
    VolumeObject v;
    surftest::MakeSphere(v, 0, 5, -1, 0);
    std::vector<std::set<std::tuple<int, int, int>>> octants;
    for (int s = 0; s < 8; ++s) {
        const int cx = (s & 1) ? -1 : 0, cy = (s & 2) ? -1 : 0, cz = (s & 4) ? -1 : 0;
        const VolumeCell* c = v.FindCell(cx, cy, cz);
        Block b;
        std::copy(c->Vox, c->Vox + kCellSamples, b.begin());
        const Mesh m = Triangulate(b, cx, cy, cz);
        ExpectOutward(v, m);
        std::set<std::tuple<int, int, int>> mirrored;
        for (const MCVertex& x : m.v) {
            mirrored.insert({int(std::lround(std::fabs(x.Pos.x) * 1000)), int(std::lround(std::fabs(x.Pos.y) * 1000)),
                             int(std::lround(std::fabs(x.Pos.z) * 1000))});
        }
        octants.push_back(mirrored);
    }
    for (int s = 1; s < 8; ++s) EXPECT_EQ(octants[s], octants[0]) << "octant " << s;
}

TEST(CellTriangulation, TableWindingPointsOutOfTheSolid) {
    // Every case, corners 0 or 65535, vertices at edge midpoints: the trilinear field falls
    // along each triangle's normal.
    for (int c = 1; c < 255; ++c) {
        int n = 0;
        while (n < 16 && a2iTriangleConnectionTable[c][n] >= 0) ++n;
        for (int t = 0; t < n; t += 3) {
            cVec3 p[3];
            for (int k = 0; k < 3; ++k) {
                const int e = a2iTriangleConnectionTable[c][t + k];
                ASSERT_TRUE(aiCubeEdgeFlags[c] & (1 << e)) << c;
                const int* o1 = a2fVertexOffset[a2iEdgeConnection[e][0]];
                const int* o2 = a2fVertexOffset[a2iEdgeConnection[e][1]];
                p[k] = cVec3(float(o1[0] + o2[0]), float(o1[1] + o2[1]), float(o1[2] + o2[2])) * 0.5f;
            }
            const cVec3 normal = cVec3::Cross(p[1] - p[0], p[2] - p[0]);
            const cVec3 q = (p[0] + p[1] + p[2]) / 3;
            // Gradient of the trilinear "inside" indicator at the centroid.
            cVec3 g(0, 0, 0);
            for (int corner = 0; corner < 8; ++corner) {
                const float inside = (c >> corner) & 1 ? 0.0f : 1.0f;
                const int* o = a2fVertexOffset[corner];
                float w[3], dw[3];
                for (int a = 0; a < 3; ++a) {
                    w[a] = o[a] ? q[a] : 1 - q[a];
                    dw[a] = o[a] ? 1.0f : -1.0f;
                }
                g.x += inside * dw[0] * w[1] * w[2];
                g.y += inside * w[0] * dw[1] * w[2];
                g.z += inside * w[0] * w[1] * dw[2];
            }
            EXPECT_LT(cVec3::Dot(normal, g), 0) << "case " << c << " triangle " << t / 3;
        }
    }
}

} // namespace
