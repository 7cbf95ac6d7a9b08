// Marking dirty cells and the per-volume surface update: routing between the processor and the
// device batches, results independent of the thread count, render meshes, bounds and counts.
#include "MC/surface/DeviceTriangulation.h"
#include "MC/surface/MCMeshInCell.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/HostCells.h"
#include "framework/render/cRecordingDevice.h"
#include "tests/MC/surface/SphereVolume.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>
#include <tbb/info.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <tuple>
#include <vector>

namespace {

using Key = std::tuple<int, int, int>;

template <class Table>
std::map<Key, unsigned int> Marks(Table& t) {
    std::map<Key, unsigned int> out;
    hash_context ctx;
    t.start_scan(ctx);
    while (true) {
        const int n = t.next_i(ctx);
        if (n < 0) break;
        const tri_DWORD k = *t.key(n);
        out[{k.x, k.y, k.z}] = *t.elem(n);
    }
    return out;
}

// Every cell's vertices (positions and keys) and indices, by cell.
std::map<Key, std::pair<std::vector<float>, std::vector<unsigned short>>> Surface(VolumeObject& v) {
    std::map<Key, std::pair<std::vector<float>, std::vector<unsigned short>>> out;
    hash_context ctx;
    v.Cells.start_scan(ctx);
    while (true) {
        const int n = v.Cells.next_i(ctx);
        if (n < 0) break;
        VolumeCell* c = *v.Cells.elem(n);
        if (c->Attrib == nullptr || c->Attrib->Vertices.NValues == 0) continue;
        const tri_DWORD k = *v.Cells.key(n);
        auto& e = out[{k.x, k.y, k.z}];
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
            const MCVertex& x = c->Attrib->Vertices[i];
            e.first.insert(e.first.end(), {x.Pos.x, x.Pos.y, x.Pos.z, float(x.Extra & 0xFFFF)});
        }
        e.second.assign(c->Attrib->Indices.Values, c->Attrib->Indices.Values + c->Attrib->Indices.NValues);
    }
    return out;
}

TEST(MarkDirtyCell, MeshCellsRoundTowardMinusInfinity) {
    struct Case {
        int x, y, z, mx, my, mz;
    } cases[] = {{-1, -6, 6, -1, -1, 1}, {0, 5, -7, 0, 0, -2}, {-7, 11, 12, -2, 1, 2}};
    for (const Case& c : cases) {
        VolumeObject v;
        v.MarkDirtyCell(c.x, c.y, c.z, false);
        const auto mesh = Marks(v.DirtyMeshCells);
        ASSERT_EQ(mesh.size(), 1u);
        EXPECT_EQ(mesh.begin()->first, Key(c.mx, c.my, c.mz));
        EXPECT_EQ(Marks(v.ChangedCells).count({c.x, c.y, c.z}), 1u);
    }
}

TEST(MarkDirtyCell, FirstMarkStays) {
    VolumeObject v;
    v.MarkDirtyCell(1, 2, 3, true);
    v.MarkDirtyCell(1, 2, 3, false);
    v.MarkDirtyCell(4, 4, 4, false);
    v.MarkDirtyCell(4, 4, 4, true);
    const auto marks = Marks(v.DirtyCells);
    EXPECT_EQ(marks.at({1, 2, 3}), 2u);
    EXPECT_EQ(marks.at({4, 4, 4}), 1u);
}

TEST(MarkDirtyCell, ExistingCellIsFlaggedAndWidensTheDirtyArea) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    c->ClearFlags(VCF_DIRTY);
    c->AllocAttributes();
    short* r = c->Attrib->Rect;
    r[0] = 10, r[1] = 20, r[2] = 30, r[3] = 40;  // x, y, width, height
    c->Stamp = 2000;
    VolumeObject::DirtRect = Rct{0, 0, 5, 5};
    v.MarkDirtyCell(0, 0, 0, false);
    EXPECT_TRUE(c->GetFlags() & VCF_DIRTY);
    EXPECT_EQ(c->Stamp, 2000 - 1234);
    EXPECT_EQ(VolumeObject::DirtRect.width, 40);
    EXPECT_EQ(VolumeObject::DirtRect.height, 60);
}

TEST(UpdateMesh, SphereGetsAClosedSurfaceAndRenderMeshes) {
    comms::cRecordingDevice recorder;
    comms::cRender::SetInstance(&recorder);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    VolumeObject v;
    surftest::MakeSphere(v, 12, 9, 0, 2);
    v.UpdateMesh(false);
    EXPECT_TRUE(Marks(v.DirtyCells).empty());
    EXPECT_TRUE(Marks(v.DirtyMeshCells).empty());
    EXPECT_TRUE(Marks(v.ChangedCells).empty());
    const int triangles = v.GetPolycount();
    EXPECT_GT(triangles, 500);
    EXPECT_EQ(v.DetectPureGeometry(), 0);
    // All 27 cells share mesh cell (0, 0, 0): one render mesh holding every triangle.
    MCMeshInCell** e = v.MeshCells.get(tri_DWORD{0, 0, 0}, 0, false);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)->Mesh->getNInd(), 3 * triangles);
    EXPECT_EQ((*e)->Stamp, static_cast<unsigned short>(VolumeObject::RenderStamp - 1234));
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR((*e)->Box.Min[a], 3, 0.3);
        EXPECT_NEAR((*e)->Box.Max[a], 21, 0.3);
    }
    comms::cRender::SetInstance(nullptr);
    v.CalcCellsAABB();
    EXPECT_EQ(std::vector<int>(v.CellBounds, v.CellBounds + 6), (std::vector<int>{0, 0, 0, 2, 2, 2}));
    const AABoundBox w = v.CalcCellsAABBTransformed();
    EXPECT_EQ(w.Min.x, 4);
    EXPECT_EQ(w.Max.x, 20);
}

TEST(UpdateMesh, WithoutADeviceTheSurfaceGetsNoRenderMesh) {
    ASSERT_EQ(comms::cRender::GetInstance(), nullptr);
    VolumeObject v;
    surftest::MakeSphere(v, 12, 9, 0, 2);
    v.UpdateMesh(false);
    EXPECT_GT(v.GetPolycount(), 500);
    EXPECT_EQ(v.MeshCells.get(tri_DWORD{0, 0, 0}, 0, false), nullptr);
}

TEST(UpdateMesh, RemeshesOnlyMarkedCells) {
    VolumeObject v;
    surftest::MakeSphere(v, 12, 9, 0, 2);
    v.UpdateMesh(false);
    const VolumeCell* untouched = v.FindCell(0, 0, 0);
    const MCVertex* before = untouched->Attrib->Vertices.Values;
    // Carve the sphere away inside cell (2, 1, 1) only, without marking: nothing changes.
    VolumeCell* c = v.GetCell(2, 1, 1, false, false, false);
    std::fill(c->Vox, c->Vox + kCellSamples, 0);
    c->Compact(false, false);
    v.UpdateMesh(false);
    EXPECT_GT(c->Attrib->Vertices.NValues, 0);
    // A mark written into the untouched cell's first vertex stays: the cell was not re-meshed.
    untouched->Attrib->Vertices[0].Pos.x = -777;
    v.MarkDirtyCell(2, 1, 1, false);
    v.UpdateMesh(false);
    EXPECT_EQ(c->Attrib->Vertices.NValues, 0);
    EXPECT_EQ(untouched->Attrib->Vertices.Values, before);
    EXPECT_EQ(untouched->Attrib->Vertices[0].Pos.x, -777);
}

// Re-meshing replaces a cell's lists; storage of a fitting size is kept, an emptied list has
// none and one far larger than its new content is given back.
TEST(UpdateMesh, RemeshedCellListsKeepOnlyFittingStorage) {
    enum class Edit { None, Empty, Shrink };
    struct Case {
        Edit edit;
        bool sameStorage;
    } cases[] = {{Edit::None, true}, {Edit::Empty, false}, {Edit::Shrink, false}};
    for (const Case& k : cases) {
        VolumeObject v;
        surftest::MakeSphere(v, 12, 9, 0, 2);
        v.UpdateMesh(false);
        VolumeCell* c = v.GetCell(1, 1, 0, false, false, false);
        VolumeCellAttrib* a = c->Attrib;
        const auto before = Surface(v).at({1, 1, 0});
        const MCVertex* vertices = a->Vertices.Values;
        const unsigned short* indices = a->Indices.Values;
        if (k.edit != Edit::None) {
            // Empty: all material gone; Shrink: one corner sample alone stays solid.
            std::fill(c->Vox, c->Vox + kCellSamples, 0);
            if (k.edit == Edit::Shrink) c->Vox[CellSampleIndex(4, 4, 8)] = 65535;
            c->Compact(false, false);
        }
        v.MarkDirtyCell(1, 1, 0, false);
        // Counts the allocations of the update that fit the cell's lists as they were (a freed
        // block may come back at once, so equal addresses alone would not show that nothing was
        // allocated).
        static std::atomic<int> requests;
        static int sizes[2];
        requests = 0;
        sizes[0] = static_cast<int>((a->Vertices.NValues + 15) * sizeof(MCVertex));
        sizes[1] = static_cast<int>((a->Indices.NValues + 15) * sizeof(unsigned short));
        ExMallocFail = [](int size) {
            if (size == sizes[0] || size == sizes[1]) ++requests;
            return false;
        };
        v.UpdateMesh(false);
        ExMallocFail = nullptr;
        ASSERT_EQ(c->Attrib, a);
        EXPECT_EQ(a->Vertices.Values == vertices && a->Indices.Values == indices, k.sameStorage);
        if (k.sameStorage) {
            EXPECT_EQ(requests, 0);
        }
        const auto after = Surface(v);
        switch (k.edit) {
        case Edit::None: EXPECT_EQ(after.at({1, 1, 0}), before); break;
        case Edit::Empty:
            EXPECT_EQ(a->Vertices.MaxValues, 0);
            EXPECT_EQ(a->Indices.Values, nullptr);
            break;
        case Edit::Shrink:
            ASSERT_GT(a->Vertices.NValues, 0);
            EXPECT_LE(a->Vertices.MaxValues, 2 * a->Vertices.NValues + 15);
            EXPECT_LE(a->Indices.MaxValues, 2 * a->Indices.NValues + 15);
            break;
        }
    }
}

// What one update produced: the cells' surfaces, the mesh-cell table in node order (key, box,
// rectangle, counts) and every buffer the renderer received, in order.
struct UpdateResult {
    std::map<Key, std::pair<std::vector<float>, std::vector<unsigned short>>> surface;
    std::vector<std::vector<float>> meshCells;
    std::vector<std::vector<unsigned char>> vertexBuffers, indexBuffers;
    bool operator==(const UpdateResult& o) const {
        return surface == o.surface && meshCells == o.meshCells && vertexBuffers == o.vertexBuffers &&
               indexBuffers == o.indexBuffers;
    }
};

TEST(UpdateMesh, SameResultOnOneThreadAndAllCores) {
    auto build = [](int threads) {
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        comms::cRecordingDevice recorder;
        comms::cRender::SetInstance(&recorder);
        EXPECT_TRUE(comms::cRender::Init(nullptr, 0));
        UpdateResult r;
        {
            // Cells -5..4 on every axis: eight mesh cells, mirrored walks on the negative side.
            VolumeObject v;
            surftest::MakeSphere(v, 0, 30, -5, 4);
            v.UpdateMesh(false);
            // A second pass over part of it replaces render meshes and takes existing records.
            for (int x = -5; x <= 0; ++x) v.MarkDirtyCell(x, 1, 2, false);
            v.UpdateMesh(false);
            r.surface = Surface(v);
            hash_context ctx;
            v.MeshCells.start_scan(ctx);
            while (true) {
                const int n = v.MeshCells.next_i(ctx);
                if (n < 0) break;
                const tri_DWORD k = *v.MeshCells.key(n);
                const MCMeshInCell& e = **v.MeshCells.elem(n);
                r.meshCells.push_back({float(n), float(k.x), float(k.y), float(k.z), e.Box.Min.x, e.Box.Max.z,
                                       e.Rect.width, float(e.Mesh->getNVert()), float(e.Mesh->getNInd()),
                                       float(e.Stamp)});
            }
        }
        r.vertexBuffers = recorder.VertexBuffers;
        r.indexBuffers = recorder.IndexBuffers;
        comms::cRender::SetInstance(nullptr);
        return r;
    };
    const UpdateResult one = build(1);
    const UpdateResult all = build(static_cast<int>(tbb::info::default_concurrency()));
    EXPECT_GT(one.surface.size(), 200u);
    EXPECT_EQ(one.meshCells.size(), 8u);
    EXPECT_EQ(one.vertexBuffers.size(), 8u + 2u);
    EXPECT_TRUE(one == all);
}

// Records what the update hands to the cell octree.
struct OcTreeReports {
    struct Report {
        Key key;
        AABoundBox box;
    };
    static inline std::vector<Report> Reports;

    OcTreeReports() {
        Reports.clear();
        SurfaceHooks::AddDirtyCell = [](VolumeObject&, const tri_DWORD& k, const AABoundBox& b) {
            Reports.push_back({{k.x, k.y, k.z}, b});
        };
    }
    ~OcTreeReports() { SurfaceHooks::AddDirtyCell = nullptr; }
    OcTreeReports(const OcTreeReports&) = delete;
    OcTreeReports& operator=(const OcTreeReports&) = delete;
};

std::vector<float> BoxValues(const AABoundBox& b) { return {b.Min.x, b.Min.y, b.Min.z, b.Max.x, b.Max.y, b.Max.z}; }

// The box of the cell's vertices as they are now; the empty box without any.
std::vector<float> VertexBox(const VolumeCell& c) {
    std::vector<float> box{1e5f, 1e5f, 1e5f, -1e5f, -1e5f, -1e5f};
    for (int i = 0; c.Attrib != nullptr && i < c.Attrib->Vertices.NValues; ++i)
        for (int a = 0; a < 3; ++a) {
            box[a] = std::min(box[a], c.Attrib->Vertices[i].Pos[a]);
            box[3 + a] = std::max(box[3 + a], c.Attrib->Vertices[i].Pos[a]);
        }
    return box;
}

TEST(UpdateMesh, OcTreeGetsTheNewBoxOfEveryMarkedCellCellsToTriangulateFirst) {
    VolumeObject v;
    surftest::MakeSphere(v, 12, 9, 0, 2);
    v.UpdateMesh(false);
    // Carve cell (2, 1, 1) down to its lower half: its new box differs from the old one.
    VolumeCell* carved = v.GetCell(2, 1, 1, false, false, false);
    const std::vector<float> oldBox = BoxValues(carved->Attrib->Box);
    for (int k = 5; k < 9; ++k)
        for (int j = 0; j < 9; ++j)
            for (int i = 0; i < 9; ++i) carved->Vox[CellSampleIndex(i, j, k)] = 0;
    carved->Compact(false, false);
    OcTreeReports octree;
    // Marked in this order: triangulated (mark 1) first in marking order, then the boxes alone
    // (mark 2); a mark without a cell is not reported.
    v.MarkDirtyCell(2, 1, 1, false);
    v.MarkDirtyCell(0, 0, 0, true);
    v.MarkDirtyCell(7, 7, 7, false);
    v.MarkDirtyCell(1, 1, 1, false);  // inside the sphere: no surface, no record
    v.MarkDirtyCell(0, 1, 1, false);
    v.UpdateMesh(false);
    const std::vector<Key> order{{2, 1, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 0}};
    ASSERT_EQ(OcTreeReports::Reports.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const OcTreeReports::Report& r = OcTreeReports::Reports[i];
        EXPECT_EQ(r.key, order[i]) << i;
        const VolumeCell* c = v.FindCell(std::get<0>(r.key), std::get<1>(r.key), std::get<2>(r.key));
        EXPECT_EQ(BoxValues(r.box), VertexBox(*c)) << i;
    }
    EXPECT_EQ(v.FindCell(1, 1, 1)->Attrib, nullptr);
    EXPECT_NE(BoxValues(OcTreeReports::Reports[0].box), oldBox);
}

TEST(UpdateMesh, OcTreeReportsFollowTheMarkingOrderOnAnyThreadCount) {
    // 9000 cells without surface, marked in a scrambled order, every third for its box alone:
    // more marks than one scan chunk holds.
    constexpr int kCells = 9000;
    auto key = [](int i) { return Key{i % 30, i / 30 % 30, i / 900}; };
    auto report = [&](int threads) {
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        VolumeObject v;
        for (int i = 0; i < kCells; ++i) v.GetCell(std::get<0>(key(i)), std::get<1>(key(i)), std::get<2>(key(i)), true, false, false);
        OcTreeReports octree;
        for (int n = 0; n < kCells; ++n) {
            const Key k = key(n * 7919 % kCells);
            v.MarkDirtyCell(std::get<0>(k), std::get<1>(k), std::get<2>(k), n % 3 == 0);
        }
        v.UpdateMesh(false);
        std::vector<Key> keys;
        for (const OcTreeReports::Report& r : OcTreeReports::Reports) keys.push_back(r.key);
        return keys;
    };
    std::vector<Key> expected;
    for (const int boxOnly : {0, 1})
        for (int n = 0; n < kCells; ++n)
            if ((n % 3 == 0) == bool(boxOnly)) expected.push_back(key(n * 7919 % kCells));
    EXPECT_EQ(report(1), expected);
    EXPECT_EQ(report(static_cast<int>(tbb::info::default_concurrency())), expected);
}

// Key, vertex and index counts and box of every mesh-cell entry, by key.
std::map<Key, std::vector<float>> MeshCellSummary(VolumeObject& v) {
    std::map<Key, std::vector<float>> out;
    hash_context ctx;
    v.MeshCells.start_scan(ctx);
    while (true) {
        const int n = v.MeshCells.next_i(ctx);
        if (n < 0) break;
        const tri_DWORD k = *v.MeshCells.key(n);
        const MCMeshInCell& e = **v.MeshCells.elem(n);
        out[{k.x, k.y, k.z}] = {float(e.Mesh->getNVert()), float(e.Mesh->getNInd()), e.Box.Min.x, e.Box.Min.y,
                                e.Box.Min.z, e.Box.Max.x, e.Box.Max.y, e.Box.Max.z};
    }
    return out;
}

TEST(UpdateMesh, WholeMeshAndSingleMeshCellsMatchTheUpdatesMeshes) {
    comms::cRecordingDevice recorder;
    comms::cRender::SetInstance(&recorder);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    VolumeObject v;
    surftest::MakeSphere(v, 0, 30, -5, 4);
    v.UpdateMesh(false);
    const auto updated = MeshCellSummary(v);
    ASSERT_EQ(updated.size(), 8u);
    hash_context ctx;
    v.MeshCells.start_scan(ctx);
    while (MCMeshInCell** e = v.MeshCells.next(ctx)) delete *e;
    v.MeshCells.reset();
    v.CreateWholeMesh();
    EXPECT_EQ(MeshCellSummary(v), updated);
    MCMeshInCell** e = v.MeshCells.get(tri_DWORD{-1, 0, -1}, 0, false);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)->Stamp, VolumeObject::RenderStamp);
    Rct rect;
    AABoundBox box{comms::cVec3(1e30f, 1e30f, 1e30f), comms::cVec3(-1e30f, -1e30f, -1e30f)};
    StaticMesh* single = v.CreateMesh(-1, 0, -1, rect, box);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getNVert(), (*e)->Mesh->getNVert());
    EXPECT_EQ(single->getNInd(), (*e)->Mesh->getNInd());
    EXPECT_EQ(box.Max.x, (*e)->Box.Max.x);
    // Both reached the renderer with the same bytes: eight meshes of the update, eight of the
    // whole mesh (z, then y, then x: (-1, 0, -1) is the third), then the single one.
    const auto& buffers = recorder.VertexBuffers;
    ASSERT_EQ(buffers.size(), 17u);
    EXPECT_EQ(buffers[16], buffers[8 + 2]);
    delete single;
    comms::cRender::SetInstance(nullptr);
}

// Counts the device batches and stands for the device with the processor batch triangulation.
struct DeviceFixture : ::testing::Test {
    static inline int Batches = 0;
    static inline int Cells = 0;
    bool useCuda = true;

    void SetUp() override {
        InitCpuCellDevice();
        SurfaceHooks::UseCUDA = &useCuda;
        SurfaceHooks::TriangulateBatch = [](int count) {
            ++Batches;
            Cells += count;
            return CpuTriangulateBatch(count);
        };
        Batches = Cells = 0;
    }
    void TearDown() override {
        SurfaceHooks::UseCUDA = nullptr;
        SurfaceHooks::TriangulateBatch = nullptr;
    }
};

// n marked cells holding a surface: a plane z = 4.5 through a row of cells.
void MarkPlaneCells(VolumeObject& v, int n) {
    for (int i = 0; i < n; ++i) {
        const int x = i % 64, y = i / 64;
        VolumeCell* c = v.GetCell(x, y, 0, true, false, false);
        c->Explicit(3, false);
        for (int s = 0; s < kCellSamples; ++s) c->Vox[s] = s / 81 < 5 ? 60000 : 1000;
        c->Compact(false, false);
        v.MarkDirtyCell(x, y, 0, false);
    }
}

TEST_F(DeviceFixture, UpTo2047CellsTakeTheDevicePath) {
    struct Case {
        int cells;
        bool device;
    } cases[] = {{2047, true}, {2048, false}, {1, true}};
    for (const Case& c : cases) {
        VolumeObject v;
        MarkPlaneCells(v, c.cells);
        Batches = Cells = 0;
        v.UpdateMesh(false);
        EXPECT_EQ(Batches > 0, c.device) << c.cells;
        EXPECT_EQ(Cells, c.device ? c.cells : 0) << c.cells;
        EXPECT_EQ(v.GetPolycount(), c.cells * 128) << c.cells;
        // Either path consumes the marks: the next edit's changed flags start clear.
        int flagged = 0;
        ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) { flagged += cell->HasFlags(VCF_DIRTY) ? 1 : 0; });
        EXPECT_EQ(flagged, 0) << c.cells;
    }
}

TEST_F(DeviceFixture, NoCudaForcesTheProcessorAndRestoresTheSetting) {
    VolumeObject v;
    MarkPlaneCells(v, 10);
    v.UpdateMesh(true);
    EXPECT_EQ(Batches, 0);
    EXPECT_TRUE(useCuda);
    useCuda = false;
    v.MarkDirtyCell(0, 0, 0, false);
    v.UpdateMesh(true);
    EXPECT_FALSE(useCuda);
}

TEST_F(DeviceFixture, DeviceAndProcessorGiveTheSameSurface) {
    VolumeObject a, b;
    surftest::MakeSphere(a, 12, 9, 0, 2);
    surftest::MakeSphere(b, 12, 9, 0, 2);
    a.UpdateMesh(false);
    b.UpdateMesh(true);
    EXPECT_GT(Batches, 0);
    EXPECT_EQ(Surface(a), Surface(b));
    // The normal pass filled the normals the batch left zero.
    EXPECT_EQ(FreshNormals.NValues, 0);
    const VolumeCell* c = a.FindCell(1, 1, 0);
    ASSERT_GT(c->Attrib->Vertices.NValues, 0);
    EXPECT_NEAR(c->Attrib->Vertices[0].N.Length(), 1, 1e-4);
}

TEST_F(DeviceFixture, StoredResultsAreLimitedPerCell) {
    struct Case {
        int vertices, indices;
        bool stored;
        int held = -1;  // vertices the result really carries, when fewer than it claims
    } cases[] = {{32767, 65535, true}, {32768, 3, false}, {3, 65536, false}, {0, 0, false}, {30, 30, false, 10}};
    for (const Case& c : cases) {
        VolumeObject v;
        v.GetCell(1, 1, 1, true, false, false);
        cuHostRawCells[0].x = cuHostRawCells[0].y = cuHostRawCells[0].z = 1;
        OutTrangles r;
        MCVertex unit{};
        unit.N = comms::cVec3(0, 0, 1);
        r.Vertices.assign(c.held >= 0 ? c.held : std::max(c.vertices, 1), unit);
        r.Indices.assign(std::max(c.indices, 1), 0);
        r.VertexCounts = {c.vertices};
        r.IndexCounts = {c.indices};
        AddTriangulationToVO(&v, &r, 0, 1, false);
        const VolumeCell* cell = v.FindCell(1, 1, 1);
        EXPECT_EQ(cell->Attrib != nullptr && cell->Attrib->Vertices.NValues == c.vertices, c.stored) << c.vertices;
        EXPECT_EQ(Marks(v.DirtyCells).at({1, 1, 1}), 2u);
    }
}

TEST(Bounds, VolumeWithoutTriangles) {
    VolumeObject v;
    v.GetCell(3, 3, 3, true, false, false);
    AABoundBox written{};
    static AABoundBox* out;
    out = &written;
    SurfaceHooks::SetActiveBox = [](const AABoundBox& b) { *out = b; };
    v.CalcCellsAABB();
    SurfaceHooks::SetActiveBox = nullptr;
    EXPECT_EQ(std::vector<int>(v.CellBounds, v.CellBounds + 6), std::vector<int>(6, 0));
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(written.Min[a], 0);
        EXPECT_EQ(written.Max[a], 8);
    }
    const AABoundBox w = v.CalcCellsAABBTransformed();
    EXPECT_EQ(w.Min.x, 1e30f);
    EXPECT_EQ(w.Max.x, -1e30f);
    EXPECT_EQ(v.GetPolycount(), 0);
    EXPECT_EQ(v.DetectPureGeometry(), 0);
}

TEST(Bounds, PureGeometryNeedsCellsWithoutVoxels) {
    VolumeObject v;
    for (int i = 0; i < 2; ++i) {
        VolumeCell* c = v.GetCell(i, 0, 0, true, false, false);
        c->AllocAttributes();
        c->Attrib->Indices.Add(0, 6);
        c->Attrib->Vertices.Add(MCVertex{}, 1);
    }
    EXPECT_EQ(v.GetPolycount(), 4);
    EXPECT_EQ(v.DetectPureGeometry(), 4);
    v.GetCell(5, 5, 5, true, false, false)->Uniform = 65535;
    EXPECT_EQ(v.DetectPureGeometry(), 0);
}

} // namespace
