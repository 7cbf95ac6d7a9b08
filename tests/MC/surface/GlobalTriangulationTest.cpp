// The whole-surface triangulation (vertex sharing across cells, both fillers, orientation under
// mirroring, normals, mesh container round trip) and the cross-cell adjacency structure.
#include "MC/surface/MCVertexFields.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tests/MC/surface/SphereVolume.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

// A key of -1 marks a vertex inside its cell, which is never shared. Other keys name the lattice
// edge the vertex lies on, numbered within the cell.
MCVertex Vertex(float x, float y, float z, int key) {
    MCVertex v{comms::cVec3(x, y, z), comms::cVec3(0, 0, 1), 0};
    SetEdgeKey(v, static_cast<short>(key));
    return v;
}

// A cell holding one triangle of the given vertices.
VolumeCell* TriangleCell(VolumeObject& v, int x, int y, int z, const MCVertex (&vs)[3]) {
    VolumeCell* c = v.GetCell(x, y, z, true, false, false);
    // The vertex and index lists live in the attributes, so these must exist before anything is
    // added. The indices 0, 1, 2 fit a cell that had no vertices yet.
    c->AllocAttributes();
    for (const MCVertex& m : vs) c->Attrib->Vertices.Add(m);
    for (unsigned short i = 0; i < 3; ++i) c->Attrib->Indices.Add(i);
    return c;
}

// Directed side -> count over all faces (entries masked).
std::map<std::pair<int, int>, int> DirectedSides(const TriangulationContext& ctx) {
    std::map<std::pair<int, int>, int> sides;
    for (int f = 0; f + 2 < ctx.Faces.NValues; f += 3) {
        for (int k = 0; k < 3; ++k) {
            // The density filler that marks face planes keeps flags in the high bits of an entry.
            // Unmasked, one vertex could appear under several numbers and a closed surface would
            // look torn.
            ++sides[{ctx.Faces[f + k] & kFaceVertexMask, ctx.Faces[f + (k + 1) % 3] & kFaceVertexMask}];
        }
    }
    return sides;
}

// Closed and consistently wound: every directed side once, and its reverse once.
void ExpectClosedAndOriented(const TriangulationContext& ctx) {
    const auto sides = DirectedSides(ctx);
    // An empty mesh would pass the loop below without a single check.
    ASSERT_FALSE(sides.empty());
    for (const auto& s : sides) {
        // A count of 2 means that two faces run along the side in the same direction, so one of
        // them is flipped. A missing reverse means an open border.
        EXPECT_EQ(s.second, 1);
        const auto back = sides.find({s.first.second, s.first.first});
        EXPECT_TRUE(back != sides.end() && back->second == 1);
    }
}

// Six times the enclosed volume; positive when the faces wind outward.
double SignedVolume(const TriangulationContext& ctx) {
    double sum = 0;
    for (int f = 0; f + 2 < ctx.Faces.NValues; f += 3) {
        const comms::cVec3& a = ctx.Verts[ctx.Faces[f] & kFaceVertexMask];
        const comms::cVec3& b = ctx.Verts[ctx.Faces[f + 1] & kFaceVertexMask];
        const comms::cVec3& c = ctx.Verts[ctx.Faces[f + 2] & kFaceVertexMask];
        // Each term is six times the signed volume of the tetrahedron from the origin to the face.
        // The parts outside the surface cancel if it is closed, so the sign means something only
        // after ExpectClosedAndOriented.
        sum += comms::cVec3::Dot(a, comms::cVec3::Cross(b, c));
    }
    return sum;
}

TEST(GlobalTriangulation, NeighbouringCellsShareTheirFaceVertexAtTheFirstPosition) {
    VolumeObject v;
    // Lattice edge (8, 2, 3) along y: local x 8 in cell 0, local x 0 in cell 1.
    const MCVertex a[3] = {Vertex(8, 2.5f, 3, 8 + 9 * 2 + 81 * 3 + 729), Vertex(6, 2, 3, -1), Vertex(6, 3, 3, -1)};
    // The same lattice edge has key 998 in cell 0 (8 + 18 + 243 + 729) and 990 here (0 + 18 + 243
    // + 729), so the filler has to bring both to one global key. The x of 8.1 against 8 tells
    // which cell's position was kept.
    const MCVertex b[3] = {Vertex(8.1f, 2.5f, 3, 0 + 9 * 2 + 81 * 3 + 729), Vertex(10, 3, 3, -1), Vertex(10, 2, 3, -1)};
    VolumeCell* c0 = TriangleCell(v, 0, 0, 0, a);
    VolumeCell* c1 = TriangleCell(v, 1, 0, 0, b);
    TriangulationContext ctx;
    DynArray<int, 15> map;
    // Cell 1 goes in first, against the order of the coordinates, so that the position kept can be
    // told from that of the lower cell.
    v.AddGlobalCellTriangulation2(1, 0, 0, c1, &ctx, comms::cMat4::Identity, &map);
    v.AddGlobalCellTriangulation2(0, 0, 0, c0, &ctx, comms::cMat4::Identity, &map);
    // Six vertices, one of them shared. The map still gets an entry per cell vertex: 0 to 2 for
    // cell 1, then 3 to 5 for cell 0, and the shared one is first in both.
    ASSERT_EQ(ctx.Verts.NValues, 5);
    ASSERT_EQ(map.NValues, 6);
    EXPECT_EQ(map[0], map[3]);
    EXPECT_FLOAT_EQ(ctx.Verts[map[0]].x, 8.1f);  // the cell added first
    EXPECT_EQ(ctx.Faces[0], ctx.Faces[3]);
}

TEST(GlobalTriangulation, InteriorVerticesAreNeverShared) {
    VolumeObject v;
    // Two of the corners coincide. Welding by position would merge them, but the key of -1 keeps
    // them apart.
    const MCVertex a[3] = {Vertex(4, 4, 4, -1), Vertex(4, 4, 4, -1), Vertex(5, 4, 4, -1)};
    VolumeCell* c = TriangleCell(v, 0, 0, 0, a);
    TriangulationContext ctx;
    v.AddGlobalCellTriangulation2(0, 0, 0, c, &ctx, comms::cMat4::Identity, nullptr);
    // The same cell once more: 3 + 3 = 6 vertices, as nothing is shared even with itself. The map
    // is optional and may be null.
    v.AddGlobalCellTriangulation2(0, 0, 0, c, &ctx, comms::cMat4::Identity, nullptr);
    EXPECT_EQ(ctx.Verts.NValues, 6);
}

TEST(GlobalTriangulation, AnEmptyVolumeSizesTheEdgeTableTo500Buckets) {
    VolumeObject v;
    TriangulationContext ctx;
    EXPECT_EQ(ctx.EdgeVerts.NBuckets, 3517);
    // The table is sized anew for the volume at hand, and 500 buckets remain even when there is no
    // surface to count.
    v.PerformGlobalTriangulation(&ctx);
    EXPECT_EQ(ctx.EdgeVerts.NBuckets, 500);
    EXPECT_EQ(ctx.Verts.NValues, 0);
    EXPECT_EQ(ctx.Faces.NValues, 0);
}

// A sphere about the origin spans cells of both signs, so the mirrored walks are exercised.
class SphereSurface : public ::testing::Test {
protected:
    void SetUp() override {
        // With a radius of 11 about (0.3, 0.2, 0.1) the surface runs from -10.7 to 11.3 along x.
        // Cells are 8 wide, so the filled block from -16 to 15 encloses it and the surface can
        // close.
        surftest::FillCells(v, -2, 1, [](int x, int y, int z) {
            return surftest::SphereDensity(float(x), float(y), float(z), 0.3f, 0.2f, 0.1f, 11.0f);
        });
        v.UpdateMesh(true);
    }
    // Each test gets a fixture of its own, so tests may change the transform or the mesh links
    // without undoing it.
    VolumeObject v;
};

TEST_F(SphereSurface, CellMeshesJoinIntoOneClosedOutwardSurface) {
    TriangulationContext ctx;
    v.PerformGlobalTriangulation(&ctx);
    ExpectClosedAndOriented(ctx);
    // Needed beside the check above, which a surface turned wholly inside out would pass as well.
    EXPECT_GT(SignedVolume(ctx), 0);
    const int faces = ctx.Faces.NValues;
    v.PerformGlobalTriangulation(&ctx);  // a refill starts from scratch
    // Appending to the old contents would double this count.
    EXPECT_EQ(ctx.Faces.NValues, faces);
}

TEST_F(SphereSurface, AMirroringTransformKeepsTheSurfaceOutward) {
    TriangulationContext ctx;
    // Negates x, which reverses the winding of every face as seen from outside. Unless the filler
    // swaps the corner order back, the surface stays consistent but the signed volume turns
    // negative.
    v.SetTransform(comms::cMat4(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    v.PerformGlobalTriangulation(&ctx);
    ExpectClosedAndOriented(ctx);
    EXPECT_GT(SignedVolume(ctx), 0);
}

TEST_F(SphereSurface, TheDensityFillersGiveAClosedOutwardSurfaceWithFacePlaneBits) {
    for (bool mirror : {false, true}) {
        const comms::cMat4 m = mirror ? comms::cMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1) : comms::cMat4::Identity;
        TriangulationContext plain, bits;
        // Both fillers visit the cells in the same order, so their vertices get the same numbers
        // and the two face lists can be compared entry by entry.
        ForEachCell(v, [&](const tri_DWORD& c, VolumeCell* cell) {
            v.AddGlobalCellTriangulation(c.x, c.y, c.z, cell, &plain, m);
            v.AddGlobalCellTriangulation3(c.x, c.y, c.z, cell, &bits, m);
        });
        ExpectClosedAndOriented(plain);
        EXPECT_GT(SignedVolume(plain), 0);
        ASSERT_EQ(plain.Faces.NValues, bits.Faces.NValues);
        int flagged = 0;
        for (int f = 0; f < bits.Faces.NValues; ++f) {
            // The two fillers may differ in the flag bits alone; the plain one must leave those
            // clear.
            EXPECT_EQ(bits.Faces[f] & kFaceVertexMask, plain.Faces[f]);
            EXPECT_EQ(plain.Faces[f] & ~kFaceVertexMask, 0);
            // The bits from 28 up say which face plane the side starting at this entry lies in: 1
            // for x, 2 for y, another non-zero value for z, and 0 for none.
            const int plane = bits.Faces[f] >> 28;
            if (plane == 0) continue;
            ++flagged;
            // A side flagged normal to an axis keeps that coordinate.
            const int a = plane == 1 ? 0 : plane == 2 ? 1 : 2;
            // First entry of the triangle, used to find the next corner with wrap-around. For f =
            // 7, t is 6 and the next entry is 8; for f = 8 it goes back to 6.
            const int t = f - f % 3;
            const comms::cVec3& p = bits.Verts[bits.Faces[f] & kFaceVertexMask];
            const comms::cVec3& q = bits.Verts[bits.Faces[t + (f - t + 1) % 3] & kFaceVertexMask];
            EXPECT_FLOAT_EQ((&p.x)[a], (&q.x)[a]);
        }
        // Without a flagged side the coordinate check above would never have run.
        EXPECT_GT(flagged, 0);
        bits.CalcNormals();
        plain.CalcNormals();
        // CalcNormals has to mask the flags before it indexes vertices; otherwise the flagged mesh
        // could not give the same normals.
        for (int i = 0; i < plain.Normals.NValues; ++i) EXPECT_FLOAT_EQ(bits.Normals[i].x, plain.Normals[i].x);
    }
}

TEST(GlobalTriangulation, ADensityOfExactly32768PutsTheVertexOnTheCorner) {
    VolumeObject v;
    // The sample at x = 4 equals the iso level, so the cut falls on it from either side. On the
    // edge from 3 the share is 7232 / 7232 = 1, giving 3 + 1; on the edge to 5 it is 0 / 32768 =
    // 0, giving 4 + 0.
    surftest::FillCells(v, 0, 0, [](int x, int, int) { return static_cast<unsigned short>(x <= 3 ? 40000 : x == 4 ? 32768 : 0); });
    TriangulationContext ctx;
    v.AddGlobalCellTriangulation(0, 0, 0, v.GetCell(0, 0, 0, false, false, false), &ctx, comms::cMat4::Identity);
    // Away from the top layers (read from the absent neighbours as empty) every cut is in x.
    int checked = 0;
    for (int i = 0; i < ctx.Verts.NValues; ++i) {
        if (ctx.Verts[i].y >= 7 || ctx.Verts[i].z >= 7) continue;
        EXPECT_FLOAT_EQ(ctx.Verts[i].x, 4.0f);
        ++checked;
    }
    // Guards against a run in which the filter above skipped every vertex.
    EXPECT_GT(checked, 0);
}

TEST(TriangulationContext, NormalsWeighByCornerAngleAndStayZeroOffTheSurface) {
    TriangulationContext ctx;
    for (const comms::cVec3& p : {comms::cVec3(0, 0, 0), comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), comms::cVec3(5, 5, 5)})
        ctx.Verts.Add(p);
    for (int i : {0, 1, 2}) ctx.Faces.Add(i);
    ctx.CalcNormals();
    ASSERT_EQ(ctx.Normals.NValues, 4);
    // The corner angles are 90, 45 and 45 degrees, yet with a single face the weight drops out on
    // normalizing and all three normals have unit length.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ctx.Normals[i].z, 1.0f, 1e-6f);
    // A vertex in no face has nothing to normalize and has to stay at zero instead of becoming
    // NaN. The degenerate face below follows the same rule.
    EXPECT_EQ(ctx.Normals[3].LengthSq(), 0.0f);
    EXPECT_NEAR(ctx.GetFNormal(0, 1, 2).z, 1.0f, 1e-6f);
    EXPECT_EQ(ctx.GetFNormal(0, 0, 1).LengthSq(), 0.0f);
}

TEST(TriangulationContext, MeshContainerRoundTrip) {
    comms::cMeshConatainer quad;
    for (const comms::cVec3& p : {comms::cVec3(0, 0, 0), comms::cVec3(1, 0, 0), comms::cVec3(1, 1, 0), comms::cVec3(0, 1, 0)})
        quad.Positions.Add(p);
    // A polygon header with the corner count first; as many corner records must follow. The -1
    // entries leave a corner's other two indices empty.
    quad.Raw.Add(comms::cVec<int, 3>(4, 0, 0));
    for (int i = 0; i < 4; ++i) quad.Raw.Add(comms::cVec<int, 3>(i, -1, -1));
    quad.Raw.Add(comms::cVec<int, 3>(2, 0, 0));  // a two-corner polygon adds nothing
    for (int i = 0; i < 2; ++i) quad.Raw.Add(comms::cVec<int, 3>(i, -1, -1));
    TriangulationContext ctx;
    ctx.FromRawMesh(&quad);
    // The quad is split as a fan from its first corner, so both triangles start at 0 and share the
    // diagonal 0 to 2.
    const int expected[] = {0, 1, 2, 0, 2, 3};
    ASSERT_EQ(ctx.Faces.NValues, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ctx.Faces[i], expected[i]);

    // Kills the triangle 0 1 2, which leaves 0 2 3 for the export. The dead face stays in Faces,
    // so ToRawMesh has to skip it.
    ctx.DeadFaces.set(0, true);
    comms::cMeshConatainer out;
    out.Positions.Add(comms::cVec3(9, 9, 9));
    ctx.ToRawMesh(&out);
    ASSERT_EQ(out.Positions.Count(), 5);  // every vertex, after the one already there
    ASSERT_EQ(out.Raw.Count(), 4);        // the live triangle only
    EXPECT_EQ(out.Raw[0][0], 3);
    EXPECT_EQ(out.Raw[0][2], 0);
    // The container already held one position, so the indices are shifted by one. Without that
    // shift they would point at the foreign vertex (9, 9, 9).
    EXPECT_EQ(out.Raw[1][0], 1 + 0);
    EXPECT_EQ(out.Raw[2][0], 1 + 2);
    EXPECT_EQ(out.Raw[3][0], 1 + 3);
    EXPECT_EQ(out.Raw[1][1], -1);
    EXPECT_STREQ(out.Materials[out.Materials.Count() - 1].Name.ToCharPtr(), "mtl");
    EXPECT_STREQ(out.Objects[0].Name.ToCharPtr(), "mesh");
}

TEST_F(SphereSurface, AdjacencyEntriesPointAcrossCellsBothWays) {
    v.CreateIndexedStructure();
    ASSERT_GT(v.IndexedTop, 0);
    int across = 0;
    ForEachCell(v, [&](const tri_DWORD& c, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        const CellMeshLink* link = cell->Attrib->MeshLink;
        ASSERT_NE(link, nullptr);
        // Second runs parallel to the cell's vertices and First to its indices, so entry e of
        // First belongs to side e % 3 of triangle e / 3.
        ASSERT_EQ(link->Second.NValues, cell->Attrib->Vertices.NValues);
        ASSERT_EQ(link->First.NValues, cell->Attrib->Indices.NValues);
        for (int j = 0; j < link->Second.NValues; ++j) {
            // The top bit repeats whether the vertex carries a lattice-edge key.
            EXPECT_EQ((link->Second[j] & (1 << 31)) != 0, GetEdgeKey(cell->Attrib->Vertices[j]) != -1);
        }
        for (int e = 0; e < link->First.NValues; ++e) {
            // Unsigned, so that the shift by 24 below does not drag a sign bit along.
            const unsigned entry = static_cast<unsigned>(link->First[e]);
            ASSERT_NE(entry & 0xFFFF, 0xFFFFu);  // a closed surface has a neighbour everywhere
            // The low 16 bits are the neighbouring triangle, the next 8 its side and the top 8 the
            // place of its cell. 0x02010005 means side 1 of triangle 5 in Cells[1].
            const int t = entry & 0xFFFF, k = (entry >> 16) & 0xFF, place = entry >> 24;
            const VolumeCell* other = cell;
            tri_DWORD ok = c;
            // Place 0 is the cell itself, so places count from 1 and place - 1 indexes Cells.
            if (place != 0) {
                ASSERT_LE(place, link->Cells.NValues);
                other = link->Cells[place - 1].Cell;
                ok = tri_DWORD{link->Cells[place - 1].x, link->Cells[place - 1].y, link->Cells[place - 1].z};
                EXPECT_EQ(other, v.FindCell(ok));
                ++across;
            }
            // Follows the entry to the other side of the edge and reads the entry kept there,
            // which must name triangle e / 3 and side e % 3 here: for e = 17, triangle 5 and side
            // 2.
            const unsigned back = static_cast<unsigned>(other->Attrib->MeshLink->First[t * 3 + k]);
            EXPECT_EQ(back & 0xFFFFu, static_cast<unsigned>(e / 3));
            EXPECT_EQ((back >> 16) & 0xFF, static_cast<unsigned>(e % 3));
            const int backPlace = back >> 24;
            if (place == 0) {
                EXPECT_EQ(backPlace, 0);
            } else {
                ASSERT_GT(backPlace, 0);
                // Each cell has its own list of neighbours, so the two places need not be equal.
                // What has to match is the cell that the way back leads to.
                EXPECT_EQ(other->Attrib->MeshLink->Cells[backPlace - 1].Cell, cell);
            }
        }
    });
    EXPECT_GT(across, 0);
    // A built structure is kept; the global numbering feeds the cell-mesh filler.
    const CellMeshLink* before = nullptr;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (before == nullptr && cell->Attrib != nullptr) before = cell->Attrib->MeshLink;
    });
    const int top = v.IndexedTop;
    v.CreateIndexedStructure();
    EXPECT_EQ(v.IndexedTop, top);
    const CellMeshLink* after = nullptr;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (after == nullptr && cell->Attrib != nullptr) after = cell->Attrib->MeshLink;
    });
    // Both walks stop at the first cell that has attributes, so equal pointers show that the
    // second call did not build its link anew.
    EXPECT_EQ(before, after);
    TriangulationContext ctx;
    v.PerformGlobalTriangulation(&ctx);
    // The structure numbers the vertices from 0 to IndexedTop, and the filler takes these numbers
    // over, hence one vertex more than the highest number.
    EXPECT_EQ(ctx.Verts.NValues, top + 1);
    ExpectClosedAndOriented(ctx);
}

TEST_F(SphereSurface, ACellTriangulatedAgainAfterTheBuildIsKeyedByLatticeEdge) {
    v.CreateIndexedStructure();
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        // Shortens each list so that it no longer matches the cell's vertex count, as after a new
        // triangulation. The filler has to notice this and turn to the lattice-edge keys, since
        // the global numbers no longer cover all vertices.
        if (cell->Attrib != nullptr && cell->Attrib->MeshLink != nullptr) cell->Attrib->MeshLink->Second.NValues /= 2;
    });
    TriangulationContext ctx;
    v.PerformGlobalTriangulation(&ctx);
    // Fails if vertices on cell borders were doubled, because the sides there would then lack
    // their reverse.
    ExpectClosedAndOriented(ctx);
}

} // namespace
