// Smoothing and subdivision of a volume's surface mesh: one mesh across cells through the global
// vertex ids, the undo step before any change, and the write-back of a smoothed sphere.
#include "MC/curves/SurfaceSmoothing.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "framework/platform/Main.h"
#include "tests/MC/curves/CurveVolumeChecks.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

using V = comms::cVec3;
using Key = std::tuple<int, int, int>;

using curvetest::Densities;

// Smoothing and subdivision run here on small volumes whose mesh is stored cell by cell. The
// fixture starts the undo log and gives the tests an empty layer; a test fills densities, extracts
// the mesh and switches on surface mode before it edits. Snapshots of positions and densities,
// keyed by cell, are taken before the edit and compared after the edit and after Undo. Positions
// are kept in vertex order, so a comparison also fails when vertices are reordered or a cell gains
// or loses some.
std::map<Key, std::vector<std::tuple<float, float, float>>> Positions(VolumeObject& v) {
    std::map<Key, std::vector<std::tuple<float, float, float>>> out;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        auto& list = out[{k.x, k.y, k.z}];
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
            const V& p = c->Attrib->Vertices[i].Pos;
            list.emplace_back(p.x, p.y, p.z);
        }
    });
    return out;
}

int Triangles(VolumeObject& v) {
    int n = 0;
    // Three indices make a triangle; cells without attributes add zero.
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) { n += c->Attrib != nullptr ? c->Attrib->Indices.NValues / 3 : 0; });
    return n;
}

// Averages the distance from centre over the vertices of the cells. A vertex stored in several
// cells counts once for each of them, so the result suits before-and-after comparison of the same
// mesh. The volume needs at least one vertex, because the sum is divided by n.
float MeanRadius(VolumeObject& v, const V& centre) {
    double sum = 0;
    int n = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i, ++n) sum += (c->Attrib->Vertices[i].Pos - centre).Length();
    });
    return static_cast<float>(sum / n);
}

class SurfaceMesh : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        v = NewVolume("ball");
        NewLayer(&RootVTree, v);
        CurVObj = v;
    }
    // Cells 0 to 7 of 8 voxels give 64 voxels per axis, with the centre at 32. The mesh is
    // extracted before surface mode is set, so the test starts with vertices to edit.
    void Sphere(float r) {
        surftest::MakeSphere(*v, 32.0f, r, 0, 7);
        v->UpdateMesh(true);
        v->SurfMode = true;
    }
    VolumeObject* v = nullptr;
};

TEST_F(SurfaceMesh, SmoothingASphereShrinksItAndTheWriteBackAndBothUndoStepsFollow) {
    Sphere(20);
    const V centre(32, 32, 32);
    // Both snapshots must precede SmoothMesh: the densities are what the first Undo has to
    // restore, the positions what the second has to restore.
    const auto densities = Densities(*v);
    const auto positions = Positions(*v);
    const float before = MeanRadius(*v, centre);
    SmoothMesh(v);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_TRUE(v->PendingSurfChanges);
    const float after = MeanRadius(*v, centre);
    EXPECT_LT(after, before);
    EXPECT_GT(after, before - 0.5f);
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        EXPECT_EQ(c->Attrib->SurfVertices.NValues, c->Attrib->Vertices.NValues) << "the pre-edit vertices are saved";
    });
    v->SurfMode = false;
    v->ApplyMeshChange(false);
    EXPECT_FALSE(v->PendingSurfChanges);
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
    // Voxels just inside the old surface, closer to it than the smoothing pulled it in.
    int checked = 0, outside = 0;
    // The mean inward movement in voxels, which sets how deep the band of checked voxels may
    // reach.
    const float shrink = before - after;
    for (int z = 0; z < 64; ++z)
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // The densities are stored by cell, so a voxel splits into cell and sample: x = 19
                // is cell 2, sample 3. A cell missing from the snapshot makes at() throw.
                const unsigned short was = densities.at({x / 8, y / 8, z / 8})[CellSampleIndex(x % 8, y % 8, z % 8)];
                // A density step of 8192 stands for one voxel of depth. With a shrink of 0.25 the
                // band is 0.25 * 0.5 * 8192 = 1024 above the surface density, an eighth of a
                // voxel. Half the mean shrink leaves room for places that moved less than the
                // average.
                if (was < kSurfaceDensity || was >= kSurfaceDensity + shrink * 0.5f * 8192) continue;
                ++checked;
                outside += v->GetPreciseValue(x, y, z, nullptr) < kSurfaceDensity;
            }
    // Without this check an empty band would let the next comparison pass as 0 == 0.
    ASSERT_GT(checked, 20);
    EXPECT_EQ(outside, checked);
    // Steps come back in reverse order: first the densities changed by the write-back, then the
    // vertex positions changed by the smoothing.
    UndoMaster::Undo();
    EXPECT_EQ(Densities(*v), densities);
    UndoMaster::Undo();
    EXPECT_EQ(Positions(*v), positions);
}

TEST_F(SurfaceMesh, SmoothingKeepsAnEarlierSavedVertexListAndAFlatPatchFlat) {
    // The plane z = 20.5 across 32 x 32 voxels, open where the cells end.
    surftest::FillCells(*v, 0, 3, [](int, int, int z) {
        // The density crosses 32768 halfway between two samples: z = 20 gives 36864 and z = 21
        // gives 28672. The clamp matters farther away, as z = 16 would give 69632, which does not
        // fit in 16 bits.
        return static_cast<unsigned short>(std::clamp(32768.0f + (20.5f - z) * 8192.0f, 0.0f, 65535.0f));
    });
    v->UpdateMesh(true);
    v->SurfMode = true;
    VolumeCell* marked = nullptr;
    ForEachCell(*v, [&](const tri_DWORD&, VolumeCell* c) {
        // Takes the first visited cell that has vertices; which one it is does not matter to the
        // test.
        if (marked == nullptr && c->Attrib != nullptr && c->Attrib->Vertices.NValues > 0) marked = c;
    });
    ASSERT_NE(marked, nullptr);
    // One made-up vertex stands for a list saved by an earlier edit. If SmoothMesh refilled the
    // list, the count of 1 or the x of 1 checked below would change.
    marked->Attrib->SurfVertices.Add(MCVertex{V(1, 2, 3), V(0, 0, 1), 7});
    const auto before = Positions(*v);
    SmoothMesh(v);
    ASSERT_EQ(marked->Attrib->SurfVertices.NValues, 1) << "a saved list is filled only when empty";
    EXPECT_EQ(marked->Attrib->SurfVertices[0].Pos.x, 1);
    int interior = 0;
    ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        const auto& was = before.at({k.x, k.y, k.z});
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
            const V& p = c->Attrib->Vertices[i].Pos;
            // Old and new vertices are paired by their index in the cell, which relies on
            // smoothing moving vertices without adding or reordering them.
            const auto& [x, y, z] = was[static_cast<std::size_t>(i)];
            ASSERT_NEAR(p.z, z, 1e-5f) << "flat stays flat";
            if (x < 1 || y < 1 || x > 31 || y > 31) continue;  // the patch's border moves along it
            ++interior;
            ASSERT_NEAR(p.x, x, 1e-4f);
            ASSERT_NEAR(p.y, y, 1e-4f);
        }
    });
    // Makes sure the loop did compare a good number of vertices and did not skip nearly all as
    // border.
    EXPECT_GT(interior, 500);
    UndoMaster::Undo();
    EXPECT_EQ(Positions(*v), before) << "the undo step was written before anything changed";
}

TEST_F(SurfaceMesh, SubdivisionMakesFourTrianglesOfEachAndOneMidpointPerEdge) {
    Sphere(12);
    v->CreateIndexedStructure();
    // The highest global id before subdivision; ids above it belong to the new midpoints.
    const int top = v->IndexedTop;
    const int triangles = Triangles(*v);
    ASSERT_GT(triangles, 100);
    std::set<std::pair<unsigned, unsigned>> edges;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
        const VolumeCellAttrib* a = c->Attrib;
        if (a == nullptr || a->MeshLink == nullptr) return;
        for (int t = 0; t + 2 < a->Indices.NValues; t += 3)
            for (int k = 0; k < 3; ++k) {
                // Indices count within a cell, so they are turned into global ids before edges are
                // compared between cells. The mask drops the top bit, so an id matches whether or
                // not that bit is set.
                const unsigned p = static_cast<unsigned>(a->MeshLink->Second[a->Indices[t + k]]) & 0x7FFFFFFF;
                const unsigned q = static_cast<unsigned>(a->MeshLink->Second[a->Indices[t + (k + 1) % 3]]) & 0x7FFFFFFF;
                // Smaller id first, so that 5-9 from one triangle and 9-5 from its neighbour are
                // one entry in the set.
                edges.insert({std::min(p, q), std::max(p, q)});
            }
    });
    SubdivideMesh(v);
    EXPECT_EQ(Triangles(*v), 4 * triangles);
    // One new id per distinct edge: an edge shared by two triangles, even in different cells, must
    // not take two.
    EXPECT_EQ(v->IndexedTop - top, static_cast<int>(edges.size()));
    // Every midpoint id names one position, in every cell that holds it.
    std::map<int, std::vector<V>> byId;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
        const VolumeCellAttrib* a = c->Attrib;
        if (a == nullptr || a->MeshLink == nullptr) return;
        // The id list runs parallel to the vertices, so each added midpoint needs an entry in
        // both.
        ASSERT_EQ(a->MeshLink->Second.NValues, a->Vertices.NValues);
        for (int i = 0; i < a->Vertices.NValues; ++i) {
            const int id = a->MeshLink->Second[i] & 0x7FFFFFFF;
            if (id > top) byId[id].push_back(a->Vertices[i].Pos);
        }
        for (int i = 0; i < a->Indices.NValues; ++i) ASSERT_LT(a->Indices[i], a->Vertices.NValues);
    });
    EXPECT_EQ(byId.size(), edges.size());
    int shared = 0;
    for (const auto& [id, list] : byId) {
        shared += list.size() > 1;
        // Exact equality is wanted here: copies of a midpoint that differ slightly between cells
        // would open a crack in the surface.
        for (const V& p : list) EXPECT_EQ(V::DistanceSq(p, list[0]), 0.0f) << id;
    }
    EXPECT_GT(shared, 0) << "edges between cells";
}

TEST_F(SurfaceMesh, ACellWithoutTrianglesKeepsItsVerticesAndACellWithoutIdsIsLeftAlone) {
    VolumeCell* c = v->GetCell(5, 5, 5, true, false, false);
    c->AllocAttributes();
    for (int i = 0; i < 3; ++i) c->Attrib->Vertices.Add(MCVertex{V(float(i), 0, 0), V(0, 0, 1), 0});
    // Shared by the calls below, as the record of midpoints already made.
    uni_hash<int, bi_DWORD, 3517, 512> midpoints;
    SubdivideFace(v, c->Attrib, midpoints);  // no global ids
    c->Attrib->Indices.Add(0), c->Attrib->Indices.Add(1), c->Attrib->Indices.Add(2);
    SubdivideFace(v, c->Attrib, midpoints);
    EXPECT_EQ(c->Attrib->Indices.NValues, 3) << "without global ids nothing changes";
    c->Attrib->MeshLink = new CellMeshLink;
    for (int i = 0; i < 3; ++i) c->Attrib->MeshLink->Second.Add(i + 1);
    c->Attrib->Indices.NValues = 0;
    SubdivideFace(v, c->Attrib, midpoints);
    EXPECT_EQ(c->Attrib->Vertices.NValues, 3);
    EXPECT_EQ(c->Attrib->Indices.NValues, 0);
    c->Attrib->Indices.Add(0), c->Attrib->Indices.Add(1), c->Attrib->Indices.Add(2);
    // The ids in use are 1 to 3, so the first midpoint must get id 4.
    v->IndexedTop = 3;
    SubdivideFace(v, c->Attrib, midpoints);
    // Three corners plus three midpoints give 6 vertices, and four triangles give 12 indices.
    ASSERT_EQ(c->Attrib->Vertices.NValues, 6);
    ASSERT_EQ(c->Attrib->Indices.NValues, 12);
    // The first midpoint lies between vertices 0 and 1, at x = 0 and x = 1, hence 0.5.
    const MCVertex& m = c->Attrib->Vertices[3];
    EXPECT_EQ(m.Pos.x, 0.5f);
    EXPECT_EQ(static_cast<short>(m.Extra & 0xFFFF), -1);
    EXPECT_EQ(c->Attrib->MeshLink->Second[3], 4);
    const unsigned short first[3] = {c->Attrib->Indices[0], c->Attrib->Indices[1], c->Attrib->Indices[2]};
    // The first triangle is the middle one, built from the three midpoints 3, 4 and 5.
    EXPECT_EQ(first[0], 3);
    EXPECT_EQ(first[1], 4);
    EXPECT_EQ(first[2], 5);
}

} // namespace
