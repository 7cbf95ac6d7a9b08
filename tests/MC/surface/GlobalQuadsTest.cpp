// Exporting a volume as quads: the blocky faces of single voxels and their welding and winding,
// averaging, snapping onto the iso level (and staying put where the field is flat), writing into
// a mesh container (mirrors, shared surfaces, corner records), and the export of visible volumes.
#include "MC/surface/QuadContext.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/LayerTreeHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Cell (0, 0, 0) with the listed voxels at `on` and all others at `off`.
void Voxels(VolumeObject& v, const std::vector<tri_DWORD>& voxels, unsigned short on, unsigned short off) {
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    c->Explicit(3, false);
    // The whole array is filled first, so the listed voxels are the only ones that differ from
    // `off`.
    std::fill(c->Vox, c->Vox + kCellSamples, off);
    for (const tri_DWORD& p : voxels) c->Vox[CellSampleIndex(p.x, p.y, p.z)] = on;
    // The samples were written directly, so the flags are set by hand. Without both of them
    // AddGlobalCellQuads takes the cell to have no surface and adds nothing.
    c->SetFlags(VCF_OUTSIDE | VCF_INSIDE);
}

std::vector<int> Quads(const QuadContext& q) { return std::vector<int>(q.Quads.GetValues(), q.Quads.GetValues() + q.Quads.NValues); }

// Every quad's corners in reverse order, rotated to start where the other's starts.
bool Reversed(const std::vector<int>& a, const std::vector<int>& b) {
    // Quads are compared at equal positions in the two lists and by point index, so both contexts
    // must have numbered their points and ordered their faces alike.
    if (a.size() != b.size()) return false;
    for (std::size_t q = 0; q < a.size(); q += 4) {
        bool any = false;
        for (int r = 0; r < 4 && !any; ++r) {
            bool all = true;
            // Steps backwards through b from corner r; adding 8 keeps the remainder from going
            // negative. With r = 1, corners 0 1 2 3 of a are held against 1 0 3 2 of b.
            for (int k = 0; k < 4; ++k) all &= a[q + k] == b[q + (r - k + 8) % 4];
            any = all;
        }
        if (!any) return false;
    }
    return true;
}

class GlobalQuads : public VoxelScene {
protected:
    void TearDown() override {
        // The shader hook is global, so it is cleared after each test, including those that never
        // set it.
        LayerTreeHooks::GetShader = nullptr;
        VoxelScene::TearDown();
    }
};

} // namespace

TEST_F(GlobalQuads, SingleVoxelsGiveClosedWeldedBoxes) {
    // One voxel has 6 faces and 8 corners. Two touching voxels lose the two faces between them and
    // share four corners: 12 - 2 = 10 quads and 16 - 4 = 12 points.
    struct Case {
        std::vector<tri_DWORD> voxels;
        int quads, points;
    } cases[] = {{{{3, 3, 3}}, 6, 8}, {{{3, 3, 3}, {4, 3, 3}}, 10, 12}};
    for (const Case& c : cases) {
        VolumeObject* v = NewVolume("V");
        Voxels(*v, c.voxels, 65535, 0);
        QuadContext q;
        v->AddGlobalCellQuads(0, 0, 0, v->GetCell(0, 0, 0, false, false, false), &q);
        EXPECT_EQ(q.Quads.NValues, 4 * c.quads);
        // Shows the welding: without it a single voxel would give 6 * 4 = 24 points.
        EXPECT_EQ(q.Points.NValues, c.points);
        for (int i = 0; i < q.Points.NValues; ++i) {
            // A voxel's box reaches half a step to either side of its sample, so voxel 3 spans 2.5
            // to 3.5. The value 4.5 comes from the second voxel, which extends the box along x
            // alone.
            EXPECT_TRUE(q.Points[i].x == 2.5f || q.Points[i].x == 3.5f || q.Points[i].x == 4.5f);
            EXPECT_TRUE(q.Points[i].y == 2.5f || q.Points[i].y == 3.5f);
        }
        // Closed: every quad side is shared by exactly two quads, in opposite directions.
        std::multiset<std::pair<int, int>> sides;
        for (int k = 0; k < q.Quads.NValues; k += 4)
            for (int s = 0; s < 4; ++s) sides.insert({q.Quads[k + s], q.Quads[k + (s + 1) % 4]});
        // A gap leaves a side without its reverse. Two neighbours wound against each other list
        // the side twice in one direction and not at all in the other. Both give a count other
        // than 1.
        for (const auto& s : sides) EXPECT_EQ(sides.count({s.second, s.first}), 1u);
    }
    // The same voxel as the one hole in a full block: the same faces, every winding reversed.
    VolumeObject* solid = NewVolume("S");
    Voxels(*solid, {{3, 3, 3}}, 65535, 0);
    VolumeObject* hole = NewVolume("H");
    Voxels(*hole, {{3, 3, 3}}, 0, 65535);
    QuadContext a, b;
    solid->AddGlobalCellQuads(0, 0, 0, solid->GetCell(0, 0, 0, false, false, false), &a);
    hole->AddGlobalCellQuads(0, 0, 0, hole->GetCell(0, 0, 0, false, false, false), &b);
    EXPECT_TRUE(Reversed(Quads(a), Quads(b)));
    // A cell without both sides contributes nothing.
    hole->GetCell(0, 0, 0, false, false, false)->ClearFlags(VCF_OUTSIDE);
    QuadContext none;
    hole->AddGlobalCellQuads(0, 0, 0, hole->GetCell(0, 0, 0, false, false, false), &none);
    EXPECT_EQ(none.Quads.NValues, 0);
}

TEST_F(GlobalQuads, RelaxAveragesOverTheQuadsOfEachVertex) {
    QuadContext q;
    for (comms::cVec3 p : {comms::cVec3(0, 0, 0), comms::cVec3(4, 0, 0), comms::cVec3(4, 4, 0), comms::cVec3(0, 4, 0),
                           comms::cVec3(8, 0, 0)})
        q.Points.Add(p);
    for (int k : {0, 1, 2, 3}) q.Quads.Add(k);
    q.Relax(1);
    // (p + sum of the quad's four corners) / 5, the sum being (8, 8, 0); vertex 4 is in no quad.
    EXPECT_FLOAT_EQ(q.Points[0].x, 8.0f / 5);
    // The corner enters twice, as itself and within its quad: (4 + 0 + 0 + 4 + 4) / 5. The sum has
    // to use the positions from before the pass; a corner that had already moved would shift the
    // result.
    EXPECT_FLOAT_EQ(q.Points[2].y, 12.0f / 5);
    EXPECT_FLOAT_EQ(q.Points[4].x, 8);
}

TEST_F(GlobalQuads, SnappingStepsOntoTheIsoLevelAndStaysWhereTheFieldIsFlat) {
    VolumeObject* ramp = NewVolume("R");
    // Rises by 1000 per voxel and crosses 32768 between samples: 32518 at x = 10 and 33518 at x =
    // 11, so the crossing lies at 10 + 250 / 1000 = 10.25.
    surftest::FillCells(*ramp, 0, 2, [](int x, int, int) { return static_cast<unsigned short>(32768 + 1000 * (x - 10.25f)); });
    const comms::cVec3 snapped = QuadContext::SnapVertex(comms::cVec3(8.5f, 7.3f, 9.1f), ramp);
    // The start is 1.75 voxels away. The field changes along x alone, so y and z must come back as
    // they went in.
    EXPECT_NEAR(snapped.x, 10.25f, 1e-3f);
    EXPECT_FLOAT_EQ(snapped.y, 7.3f);
    EXPECT_FLOAT_EQ(snapped.z, 9.1f);

    VolumeObject* flat = NewVolume("F");
    surftest::FillCells(*flat, 0, 1, [](int, int, int) { return static_cast<unsigned short>(60000); });
    const comms::cVec3 p(3.4f, 5.5f, 6.6f);
    // A constant field has no gradient to step along, though 60000 is far from the iso level. The
    // result is compared exactly, so it must be the input itself and not a value near it.
    const comms::cVec3 kept = QuadContext::SnapVertex(p, flat);
    EXPECT_EQ(kept.x, p.x);
    EXPECT_EQ(kept.y, p.y);
    EXPECT_EQ(kept.z, p.z);
}

TEST_F(GlobalQuads, WritingMirrorsSharesSurfacesAndLeavesCornerIndicesEmpty) {
    VolumeObject* v = NewVolume("V");
    Voxels(*v, {{3, 3, 3}}, 65535, 0);
    QuadContext q;
    v->AddGlobalCellQuads(0, 0, 0, v->GetCell(0, 0, 0, false, false, false), &q);
    comms::cMeshConatainer mesh;
    q.ToMesh(&mesh, "plain", "clay", comms::cMat4().Translation(comms::cVec3(10, 0, 0)));
    q.ToMesh(&mesh, "mirror", "clay", comms::cMat4().Scaling(-1, 1, 1));
    // The three calls append to one container: three objects, but two materials, as "clay" is
    // found again by name.
    q.ToMesh(&mesh, "other", "wax", comms::cMat4::Identity);
    ASSERT_EQ(mesh.Objects.Count(), 3);
    ASSERT_EQ(mesh.Materials.Count(), 2);
    EXPECT_EQ(mesh.Positions.Count(), 24);
    // Each call appends the 8 corners of the box, so the objects' points start at 0, 8 and 16.
    EXPECT_FLOAT_EQ(mesh.Positions[0].x, q.Points[0].x + 10);
    EXPECT_FLOAT_EQ(mesh.Positions[8].x, -q.Points[0].x);
    // Three objects of 6 quads, each quad taking a header and four corner records: 90 in all.
    ASSERT_EQ(mesh.Raw.Count(), 3 * 6 * 5);
    for (int at = 0; at < mesh.Raw.Count(); at += 5) {
        // A header holds the corner count, the material and the object, in that order.
        const int object = mesh.Raw[at][2];
        EXPECT_EQ(mesh.Raw[at][0], 4);
        EXPECT_EQ(mesh.Raw[at][1], object == 2 ? 1 : 0);
        const int quad = (at / 5) % 6;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(mesh.Raw[at + 1 + k][1], -1);
            EXPECT_EQ(mesh.Raw[at + 1 + k][2], -1);
            // Mirroring turns a face inside out, so the mirrored object must list its corners
            // backwards to keep facing outward. The 8 * object below is where that object's points
            // start.
            const int corner = q.Quads[4 * quad + (object == 1 ? 3 - k : k)];
            EXPECT_EQ(mesh.Raw[at + 1 + k][0], 8 * object + corner);
        }
    }
}

TEST_F(GlobalQuads, VisibleVolumesAreExportedSnappedOntoTheirSurface) {
    // The name given here has to come back as the material's name.
    LayerTreeHooks::GetShader = [](VolumeObject&, DString& name, DString&) { name.Assign("Clay"); };
    VolumeObject* v = NewVolume("Ball");
    surftest::MakeSphere(*v, 12, 7, 0, 2);
    v->UpdateMesh(true);
    NewLayer(&RootVTree, v);
    VolumeObject* empty = NewVolume("Empty");
    // This volume has a layer as well but no surface, and must not leave an object behind.
    NewLayer(&RootVTree, empty);
    comms::cMeshConatainer mesh;
    v->ExportGlobalQuads(&mesh);
    ASSERT_EQ(mesh.Objects.Count(), 1);
    EXPECT_STREQ(mesh.Objects[0].Name.ToCharPtr(), "Ball");
    EXPECT_STREQ(mesh.Materials[0].Name.ToCharPtr(), "Clay");
    ASSERT_GT(mesh.Positions.Count(), 100);
    for (int i = 0; i < mesh.Positions.Count(); ++i) {
        const comms::cVec3 d = mesh.Positions[i] - comms::cVec3(12, 12, 12);
        // Tight enough to fail without snapping: relative to the centre, (0.5, 0.5, 6.5) is a
        // corner of the blocky surface, and its length of 6.54 is 0.46 short of the radius.
        EXPECT_NEAR(d.Length(), 7, 0.3f);
    }
}
