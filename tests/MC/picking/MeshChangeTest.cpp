// The write-back of surface-mode edits into the densities: which vertices count as moved, the
// cells their paths cover, what the write-back leaves behind, and a sculpt saved and loaded back.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/picking/MeshChangeRegion.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeBitSet.h"
#include "tests/MC/volume/CellSamples.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "tests/MC/volume/RecordWriter.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace {

using voltest::Densities;

using V = comms::cVec3;

// Surface mode: every cell's vertices saved as its pre-edit vertices.
void SavePreEdit(VolumeObject& v) {
    // The lambda receives a const cell, yet the vertex arrays behind its Attrib pointer can still
    // be written. SurfVertices is cleared before the copy, so a repeated call replaces the saved
    // set instead of appending a second one. Both arrays then have the same length and order, so
    // index i names the same vertex before and after an edit.
    ForEachCell(v, [](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        c->Attrib->SurfVertices.Clear();
        c->Attrib->SurfVertices.AddValues(c->Attrib->Vertices.GetValues(), c->Attrib->Vertices.NValues);
    });
}

bool AnyPreEdit(VolumeObject& v) {
    // Becomes true at the first cell that still holds saved vertices and stays true. Cells without
    // attributes count as having none.
    bool any = false;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) { any |= c->Attrib != nullptr && c->Attrib->SurfVertices.NValues > 0; });
    return any;
}

TEST(AddMovedCells, MovesAbove0_1SquaredCountAndPathsAreSampledEvery12Voxels) {
    // The bound is on the squared move: 0.3 voxels gives 0.09 and is ignored, 0.32 gives 0.1024
    // and counts. With cells of 8 voxels, the path from 4 to 34 is 30 long and is cut into three
    // equal steps of 10, giving samples at 4, 14, 24 and 34 in cells 0, 1, 3 and 4. Cell 2 is
    // stepped over. The path to -4 lands in cell -1, so negative coordinates round down.
    struct Case {
        const char* what;
        V from, to;
        bool all;
        bool counted;
        std::vector<int> cellsX;  // cells along x (y = z = 0) in the set
    } cases[] = {
        {"0.3 voxels", V(4, 4, 4), V(4.3f, 4, 4), false, false, {}},
        {"0.32 voxels", V(4, 4, 4), V(4.32f, 4, 4), false, true, {0}},
        {"x 4 to 34", V(4, 4, 4), V(34, 4, 4), false, true, {0, 1, 3, 4}},
        {"no move, all", V(4, 4, 4), V(4, 4, 4), true, true, {0}},
        {"negative side", V(4, 4, 4), V(-4, 4, 4), false, true, {-1, 0}},
    };
    // The volume stays empty, because the vertices come from the attribute block built for each
    // case.
    VolumeObject v;
    for (const Case& c : cases) {
        VolumeCellAttrib a{};
        a.Vertices.Add(MCVertex{c.to, V(0, 0, 1), 0});
        a.SurfVertices.Add(MCVertex{c.from, V(0, 0, 1), 0});
        VolumeBitSet moved;
        // With c.all set, a vertex that has not moved still counts and contributes the cell it
        // lies in.
        EXPECT_EQ(AddMovedCells(v, a, tri_DWORD{0, 0, 0}, c.all, moved), c.counted) << c.what;
        DynArray<tri_DWORD, 15> list;
        moved.list(list);
        std::vector<int> xs;
        for (int i = 0; i < list.NValues; ++i) {
            EXPECT_EQ(list[i].y, 0);
            EXPECT_EQ(list[i].z, 0);
            xs.push_back(list[i].x);
        }
        // The vectors are compared in order, so the set has to list its cells by ascending x as
        // well as hold the right ones.
        EXPECT_EQ(xs, c.cellsX) << c.what;
    }
}

// Gives each test a ball of radius 20 about (32, 32, 32) in one layer. It is meshed at once
// because SavePreEdit copies extracted vertices and would find nothing to save in a volume without
// a mesh.
class SurfaceEdit : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        v = NewVolume("ball");
        NewLayer(&RootVTree, v);
        surftest::MakeSphere(*v, 32.0f, 20.0f, 0, 7);
        v->UpdateMesh(true);
    }
    // Belongs to the scene. Tests that call ClearScene must not use it afterwards; they read the
    // loaded volume from VTree[0].
    VolumeObject* v = nullptr;
};

TEST_F(SurfaceEdit, NothingMovedRebuildsNothingAndDropsTheEditState) {
    // The indexed structure is built first and checked to be non-empty, so that the zero expected
    // after the write-back shows it was dropped and not merely never made.
    v->CreateIndexedStructure();
    ASSERT_GT(v->IndexedTop, 0);
    SavePreEdit(*v);
    v->PendingSurfChanges = true;
    const auto before = Densities(*v);
    v->ApplyMeshChange(false);
    EXPECT_EQ(Densities(*v), before);
    EXPECT_FALSE(v->PendingSurfChanges);
    EXPECT_FALSE(AnyPreEdit(*v));
    EXPECT_EQ(v->IndexedTop, 0);
    bool anyLink = false;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) { anyLink |= c->Attrib != nullptr && c->Attrib->MeshLink != nullptr; });
    EXPECT_FALSE(anyLink);
    // Dropping the structure must not block a later build, so the mesh is updated and the
    // structure made a second time.
    v->UpdateMesh(true);
    v->CreateIndexedStructure();  // builds again
    EXPECT_GT(v->IndexedTop, 0);
}

// With the argument true, cells holding pre-edit vertices are voxelized again from their mesh. The
// new samples differ slightly from the original ones, which is how the test sees that the rebuild
// ran, while the shape must remain: the centre is solid and a point 24 voxels from it, beyond the
// radius of 20, is empty.
TEST_F(SurfaceEdit, AllRebuildsCellsWithPreEditVerticesEvenWhenNoneMoved) {
    SavePreEdit(*v);
    const auto before = Densities(*v);
    v->ApplyMeshChange(true);
    EXPECT_NE(Densities(*v), before);
    EXPECT_GE(v->GetPreciseValue(32, 32, 32, nullptr), kSurfaceDensity);
    EXPECT_LT(v->GetPreciseValue(32, 32, 56, nullptr), kSurfaceDensity);
    v->UpdateMesh(true);
    TriangulationContext ctx;
    v->PerformGlobalTriangulation(&ctx);
    EXPECT_GT(ctx.Faces.NValues, 0);
    // Still one closed surface: every side has its reverse.
    std::map<std::pair<int, int>, int> sides;
    // A triangle (a, b, c) adds the directed sides a-b, b-c and c-a, the modulo joining the last
    // corner to the first. On a closed, consistently wound surface the neighbour across a side
    // runs along it the other way, so a side without its reverse marks a hole or a flipped
    // triangle.
    for (int f = 0; f + 2 < ctx.Faces.NValues; f += 3)
        for (int k = 0; k < 3; ++k) ++sides[{ctx.Faces[f + k], ctx.Faces[f + (k + 1) % 3]}];
    for (const auto& s : sides) EXPECT_EQ(sides.count({s.first.second, s.first.first}), 1u);
}

// Both runs build their own volume from the same numbers and move the same vertices, so only the
// thread limit differs between them.
TEST_F(SurfaceEdit, TheResultDoesNotDependOnTheThreadCount) {
    std::map<std::tuple<int, int, int>, std::vector<unsigned short>> results[2];
    for (int run = 0; run < 2; ++run) {
        VolumeObject w;
        surftest::MakeSphere(w, 32.0f, 20.0f, 0, 7);
        w.UpdateMesh(true);
        SavePreEdit(w);
        // One vertex in each meshed cell moves by (1.5, 0.5, 0). Its squared length of 2.5 is well
        // over 0.1, so the write-back has work in many cells at once.
        ForEachCell(w, [](const tri_DWORD&, const VolumeCell* c) {
            if (c->Attrib != nullptr && c->Attrib->Vertices.NValues > 0) c->Attrib->Vertices[0].Pos += V(1.5f, 0.5f, 0);
        });
        // The limit holds until the end of this pass, when the object is destroyed. The value 64
        // is an upper bound and does not force that many threads to run.
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, run == 0 ? 1 : 64);
        w.ApplyMeshChange(false);
        results[run] = Densities(w);
    }
    EXPECT_EQ(results[0], results[1]);
}

// The argument true would normally rebuild and drop the pre-edit vertices, so finding them still
// there shows that the call left the volume alone while InCache was set.
TEST_F(SurfaceEdit, ACachedVolumeIsLeftAlone) {
    SavePreEdit(*v);
    v->InCache = true;
    v->ApplyMeshChange(true);
    EXPECT_TRUE(AnyPreEdit(*v));
    v->InCache = false;
}

TEST_F(SurfaceEdit, AMovedSculptIsWrittenBackSavedAndLoadedWithItsSurface) {
    const V centre(32, 32, 32), pole(32, 52, 32);
    v->SurfMode = true;
    SavePreEdit(*v);
    // The 50 vertices nearest the pole, 3 voxels outward.
    std::vector<std::pair<float, MCVertex*>> near;
    // The pointers refer straight into the cells' vertex arrays. They stay valid only while no
    // array grows or is rebuilt, so they must be used up before the write-back.
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
            MCVertex& m = c->Attrib->Vertices[i];
            near.push_back({V::DistanceSq(m.Pos, pole), &m});
        }
    });
    ASSERT_GE(near.size(), 50u);
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<V> inside;  // 2 voxels above the old surface, under the moved one
    for (int i = 0; i < 50; ++i) {
        MCVertex& m = *near[static_cast<std::size_t>(i)].second;
        const V out = (m.Pos - centre).ToNormal();
        // The test point is taken before the vertex moves: 2 voxels out from the old position,
        // hence 1 voxel under the new one. Swapping this with the move below would put it 2 voxels
        // above the raised surface. Only the ten vertices nearest the pole supply points, away
        // from the rim where the bump slopes down.
        if (i < 10) inside.push_back(m.Pos + out * 2.0f);
        m.Pos += out * 3.0f;
    }
    // The points must be empty before the write-back, otherwise finding them solid after loading
    // would prove nothing.
    for (const V& p : inside) ASSERT_LT(v->GetInterpValue(p, false), 32768.0f);
    v->ApplyMeshChange(false);
    v->UpdateMesh(true);
    const int triangles = v->GetPolycount();
    ASSERT_GT(triangles, 0);

    MemoryBinStream s;
    v->Store(s, nullptr, false);
    // The scene is emptied between saving and loading, so VTree[0] below can only be the volume
    // read from the stream.
    ClearScene();
    ASSERT_TRUE(VolumeObject::Restore(s, "ball.hrb"));
    ASSERT_EQ(VTree.NValues, 1);
    VolumeObject& back = *VTree[0];
    for (const V& p : inside) EXPECT_GE(back.GetInterpValue(p, false), 32768.0f) << p.x << " " << p.y << " " << p.z;
    EXPECT_EQ(back.GetPolycount(), triangles);
}

TEST_F(SurfaceEdit, AnOldLayoutSurfaceRecordComesBackInVoxelModeWithItsEditsInTheDensities) {
    const V centre(32, 32, 32), pole(32, 52, 32);
    rectest::Entry e;
    e.ID = 77;
    e.Name = "old";
    e.SurfWord = 1;
    std::vector<V> inside;
    // Copies the live ball into hand-built records. The values are copied, not referenced, so the
    // records outlive ClearScene.
    ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* c) {
        rectest::Cell cell;
        cell.x = static_cast<short>(k.x);
        cell.y = static_cast<short>(k.y);
        cell.z = static_cast<short>(k.z);
        cell.Flags = c->GetFlags() & 3;
        cell.Uniform = c->Uniform;
        // A cell without a sample block leaves Block empty and is described by its Uniform value
        // alone.
        if (const unsigned short* b = c->FilledVox()) cell.Block.assign(b, b + kCellSamples);
        if (c->Attrib != nullptr && c->Attrib->Vertices.NValues > 0) {
            cell.Flags |= 8;
            const VolumeCellAttrib& a = *c->Attrib;
            cell.Indices.assign(a.Indices.GetValues(), a.Indices.GetValues() + a.Indices.NValues);
            for (int i = 0; i < a.Vertices.NValues; ++i) {
                MCVertex m = a.Vertices[i];
                // The unmoved vertex is stored first and the possibly moved one last, so PreEdit
                // and Vertices stay paired by index.
                cell.PreEdit.push_back(m);
                // Vertices within 4 voxels of the pole are raised by 3. Those within about 1.4
                // also give a test point 2 voxels out, under the raised surface.
                if (V::DistanceSq(m.Pos, pole) < 16) {
                    const V out = (m.Pos - centre).ToNormal();
                    if (V::DistanceSq(m.Pos, pole) < 2) inside.push_back(m.Pos + out * 2.0f);
                    m.Pos += out * 3.0f;
                }
                cell.Vertices.push_back(m);
            }
        }
        e.Cells.push_back(cell);
    });
    ASSERT_FALSE(inside.empty());
    MemoryBinStream s;
    rectest::Write(s, 4, {e});
    ClearScene();
    LayerTreeHooks::ApplyMeshChange = [](VolumeObject& w, bool all) { w.ApplyMeshChange(all); };
    // The result is kept and checked only after the hook is cleared. A failing ASSERT returns from
    // the test at once and would leave the hook set for later tests.
    const bool read = VolumeObject::Restore(s, "old.hrb");
    LayerTreeHooks::ApplyMeshChange = nullptr;
    ASSERT_TRUE(read);
    ASSERT_EQ(VTree.NValues, 1);
    VolumeObject& back = *VTree[0];
    EXPECT_FALSE(back.SurfMode);
    for (const V& p : inside) EXPECT_GE(back.GetInterpValue(p, false), 32768.0f);
    ForEachCell(back, [](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        EXPECT_EQ(c->Attrib->SurfVertices.NValues, 0);
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) EXPECT_EQ(c->Attrib->Vertices[i].Extra, 0xFFFFu);
    });
}

} // namespace

// A bump raised at each of the six poles: whatever the axis, the bump gets into the densities
// and the solid under it stays solid (along the pole's axis the region's scan lines leave it
// through cells without triangles, which must be closed as well).
TEST_F(SurfaceEdit, ABumpAtEveryPoleIsWrittenBackOverASolidBase) {
    const V centre(32, 32, 32);
    const V axes[6] = {V(1, 0, 0), V(-1, 0, 0), V(0, 1, 0), V(0, -1, 0), V(0, 0, 1), V(0, 0, -1)};
    for (const V& axis : axes) {
        // The framework has already run SetUp once, so each pass first takes that scene down and
        // builds a new ball. Bumps therefore do not pile up, v is renewed, and the last SetUp is
        // matched by the framework's own TearDown.
        TearDown();
        SetUp();
        const V pole = centre + axis * 20.0f;
        v->SurfMode = true;
        SavePreEdit(*v);
        std::vector<std::pair<float, MCVertex*>> near;
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
            if (c->Attrib == nullptr) return;
            for (int i = 0; i < c->Attrib->Vertices.NValues; ++i)
                near.push_back({V::DistanceSq(c->Attrib->Vertices[i].Pos, pole), &c->Attrib->Vertices[i]});
        });
        ASSERT_GE(near.size(), 50u);
        std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 0; i < 50; ++i) {
            MCVertex& m = *near[static_cast<std::size_t>(i)].second;
            m.Pos += (m.Pos - centre).ToNormal() * 3.0f;
        }
        v->ApplyMeshChange(false);
        // The old surface is at 20 and the bump's top at about 23, so 21.5 lies midway through the
        // added layer.
        EXPECT_GE(v->GetInterpValue(centre + axis * 21.5f, false), 32768.0f) << "bump " << axis.x << axis.y << axis.z;
        // The samples run from the centre to 19, one voxel under the old surface. 65535 is the
        // greatest density, so a partly emptied sample anywhere along the axis fails the check.
        for (float d = 0; d <= 19; d += 1) {
            EXPECT_GE(v->GetInterpValue(centre + axis * d, false), 65535.0f)
                << "solid at " << d << " along " << axis.x << axis.y << axis.z;
        }
    }
}
