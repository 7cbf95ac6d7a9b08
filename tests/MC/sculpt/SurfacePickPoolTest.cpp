// The volume's pick pool and the link passes: shared vertices are one link written back to
// every cell, small pools are worked on whatever the processor count, write-back skips links
// that must not be written, normals and smoothing respect tiny moves and freeze, and the pool's
// cell table survives the volume undo record.
#include "SurfModeFixture.h"

#include "MC/sculpt/PickPoolHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeUndo.h"
#include "ui/tools/OptionsState.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

using namespace surfmode;
using comms::cVec3;

namespace {

// Follows picked vertices from the cells into the pool and back. A link holds one position however
// many cells share the vertex, and the upload list says which cell and index each link is written
// to. Tests on the sphere pick through the volume; others build a bare cell of three vertices, so
// that positions and weights are known exactly. The last ones check that the pool comes back with
// undo and redo and is released with its volume.
class PickPool : public SurfScene {};

const cVec3 kTop(32, 32, 52);

// A cell at (cx, 0, 0) of its own volume holding n vertices off the voxel edges.
VolumeCell* HandCell(VolumeObject& vo, int cx, int n) {
    VolumeCell* c = vo.GetCell(cx, 0, 0, true, false, false);
    c->AllocAttributes();
    for (int i = 0; i < n; ++i) {
        // Cell 0 gets x = 0, 1, 2 and cell 1 gets x = 8, 9, 10, so with three vertices each the
        // two cells have no point in common and their links stay separate.
        MCVertex m{cVec3(8.f * cx + i, 1, 1), cVec3(0, 0, 1), 0xFFFFu};
        c->Attrib->Vertices.Add(m);
    }
    // The single triangle uses vertices 0 to 2, so n must be at least 3.
    c->Attrib->Indices.Add(0);
    c->Attrib->Indices.Add(1);
    c->Attrib->Indices.Add(2);
    return c;
}

void AddAll(PickedPool& pool, VolumeObject& vo, VolumeCell* c, int cx, unsigned weight) {
    // The context names the cell that the following vertices belong to, so it has to be set before
    // the first AddVertex.
    pool.SetContext(&vo, c, cx, 0, 0);
    for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
        const MCVertex& m = c->Attrib->Vertices[i];
        VLink l{m.Pos, m.Pos, m.N, m.N, nullptr, m.Pos, weight};
        pool.AddVertex(i, l, true);
    }
}

// Positions are rounded to thousandths of a voxel, so 52.0004 becomes 52000 and can be compared
// exactly. A multiset ignores the order of the links, which a rebuilt pool need not keep, but
// still counts links that lie at one point.
std::multiset<std::tuple<int, int, int>> LinkPositions(const PickedPool& p) {
    std::multiset<std::tuple<int, int, int>> out;
    for (int i = 0; i < p.Links.NValues; ++i) {
        const cVec3& q = p.Links[i].Pos;
        out.insert({int(std::lround(q.x * 1000)), int(std::lround(q.y * 1000)), int(std::lround(q.z * 1000))});
    }
    return out;
}

} // namespace

TEST_F(PickPool, ASharedVertexIsOneLinkAndUploadWritesItIntoEveryCell) {
    v->CreatePickPool(kTop, 9);
    PickedPool& pool = *v->PickPool;
    ASSERT_GT(pool.Links.NValues, 0);
    EXPECT_LT(pool.Links.NValues, pool.UploadList.NValues);  // shared vertices are listed once per cell
    std::map<int, std::set<VolumeCell*>> cellsOfLink;
    for (int i = 0; i < pool.UploadList.NValues; ++i) cellsOfLink[pool.UploadList[i].Link].insert(pool.UploadList[i].Cell);
    int shared = -1;
    // The sets hold distinct cells, so a link listed twice for the same cell would not count as
    // shared. The last shared link found is the one used.
    for (const auto& [link, cells] : cellsOfLink)
        if (cells.size() >= 2) shared = link;
    ASSERT_GE(shared, 0);

    const cVec3 moved = pool.Links[shared].Pos + cVec3(0, 0, 1.5f);
    pool.Links[shared].Pos = moved;
    pool.Upload(v);
    int written = 0;
    for (int i = 0; i < pool.UploadList.NValues; ++i) {
        const auto& r = pool.UploadList[i];
        if (r.Link != shared) continue;
        EXPECT_EQ(r.Cell->Attrib->Vertices[r.Index].Pos.z, moved.z);
        ++written;
    }
    EXPECT_GE(written, 2);
}

// Three links split among 8 or 64 processors give a whole-number share of 0, and the pool must be
// moved all the same.
TEST_F(PickPool, ASmallPoolIsMovedWhateverTheProcessorCount) {
    for (int processors : {1, 8, 64}) {
        VolumeObject vo;
        AppOptionsFrameState::NumProcessors = processors;
        // A lambda without captures can serve as the hook and cannot see the loop variable, hence
        // the static. Its value is assigned separately because a static initialiser would run only
        // on the first turn.
        static int s_Count;
        s_Count = processors;
        Threader::NumProcessors = [] { return s_Count; };
        VolumeCell* c = HandCell(vo, 0, 3);
        PickedPool pool;
        AddAll(pool, vo, c, 0, 1);
        ASSERT_EQ(pool.Links.NValues, 3);
        pool.Apply([](const cVec3&, cVec3& p, unsigned short) { p.z += 2; }, &vo);
        EXPECT_TRUE(vo.PendingSurfChanges) << processors;
        // The vertices start at z = 1 and the callback adds 2, so 3 also shows that no link was
        // handled twice, which would give 5.
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(pool.Links[i].Pos.z, 3) << processors;
    }
    // The fixture's teardown clears the Threader function but not this option, so it is set back
    // here.
    AppOptionsFrameState::NumProcessors = comms::cThread::CpuCount();
}

TEST_F(PickPool, UploadSkipsUnwrittenLinksAndCellsMeshedAgain) {
    VolumeObject vo;
    VolumeCell* a = HandCell(vo, 0, 3);
    VolumeCell* b = HandCell(vo, 1, 3);
    PickedPool pool;
    AddAll(pool, vo, a, 0, 5);
    AddAll(pool, vo, b, 1, 5);
    // Links follow the order of adding, so link 0 is the first vertex of cell a.
    pool.Links[0].Weight = 0;  // never written back
    for (int i = 0; i < pool.Links.NValues; ++i) pool.Links[i].Pos.z += 1;
    // Cell b is meshed again after the pick: its indices no longer mean the picked vertices.
    b->Attrib->Vertices.Del(0, 1);
    // One vertex removed and two added take cell b from 3 to 4. Index 2, a picked vertex at z = 1
    // before, now names the new one at z = 99, which an upload by index alone would overwrite.
    b->Attrib->Vertices.Add(MCVertex{cVec3(99, 99, 99), cVec3(1, 0, 0), 0xFFFFu});
    b->Attrib->Vertices.Add(MCVertex{cVec3(98, 98, 98), cVec3(1, 0, 0), 0xFFFFu});
    pool.Upload(&vo);
    EXPECT_EQ(a->Attrib->Vertices[0].Pos.z, 1);
    EXPECT_EQ(a->Attrib->Vertices[1].Pos.z, 2);
    // The weight is stored as extra length of the normal: 5 gives 1 + 5 / 65536, about 1.000076.
    // The tolerance is finer than one weight step of about 0.000015.
    EXPECT_NEAR(a->Attrib->Vertices[1].N.Length(), 1 + 5 / 65536.0, 1e-6);
    EXPECT_EQ(b->Attrib->Vertices[0].Pos.z, 1);
    EXPECT_EQ(b->Attrib->Vertices[2].Pos.z, 99);
}

TEST_F(PickPool, NormalsOfBarelyMovedLinksKeepTheirOriginNormal) {
    VolumeObject vo;
    VolumeCell* c = HandCell(vo, 0, 3);
    PickedPool pool;
    AddAll(pool, vo, c, 0, 1);
    pool.Triangles.Add(0);
    pool.Triangles.Add(1);
    pool.Triangles.Add(2);
    // Differs from the (0, 0, 1) the links were added with, so the check below can tell the origin
    // normal from the old one.
    for (int i = 0; i < 3; ++i) pool.Links[i].OriginN = cVec3(0, 1, 0);
    pool.Links[0].Pos.x += 0.005f;  // squared move 2.5e-5
    // Until now the three points lie on one line (y = z = 1); lifting the last one gives the
    // triangle an area, and with it a normal.
    pool.Links[2].Pos.z += 1;
    pool.CalcNormals();
    EXPECT_EQ(pool.Links[0].N.y, 1);
    EXPECT_NEAR(pool.Links[2].N.Length(), 1, 2e-3);
    EXPECT_NE(pool.Links[2].N.y, 1);
}

TEST_F(PickPool, SmoothingMovesFreeLinksAndLeavesAFrozenOneInPlace) {
    v->CreatePickPool(kTop, 9);
    PickedPool& pool = *v->PickPool;
    int frozen = -1;
    float best = 1e30f;
    for (int i = 0; i < pool.Links.NValues; ++i) {
        VLink& l = pool.Links[i];
        l.Pos += cVec3(0, 0, 0.7f * std::sin(l.Origin.x * 1.3f + l.Origin.y));  // a rough surface to smooth
        // Measured from Origin, which the roughening leaves alone, so the choice does not depend
        // on the offset just added.
        const float d = cVec3::DistanceSq(l.Origin, kTop);
        if (d < best) {
            best = d;
            frozen = i;
        }
    }
    pool.Links[frozen].Weight = 65535;
    std::vector<cVec3> before;
    for (int i = 0; i < pool.Links.NValues; ++i) before.push_back(pool.Links[i].Pos);
    pool.Smooth(kTop, 6, 0.8f);
    EXPECT_EQ(pool.Links[frozen].Pos.z, before[static_cast<std::size_t>(frozen)].z);
    int moved = 0;
    // Counts links that moved by more than 0.001 voxels, the root of 1e-6.
    for (int i = 0; i < pool.Links.NValues; ++i) moved += cVec3::DistanceSq(pool.Links[i].Pos, before[static_cast<std::size_t>(i)]) > 1e-6f;
    EXPECT_GT(moved, 10);
}

TEST_F(PickPool, ThePickTableRebuildsAPoolWithTheSameLinks) {
    v->CreatePickPool(kTop, 9);
    DynArray<int, 15> table;
    GetPickTable(*v, table);
    ASSERT_GT(table.NValues, 0);
    EXPECT_EQ(table.NValues % 4, 0);
    const auto links = LinkPositions(*v->PickPool);
    const int triangles = v->PickPool->Triangles.NValues;
    SetPickTable(*v, table);
    EXPECT_EQ(LinkPositions(*v->PickPool), links);
    EXPECT_EQ(v->PickPool->Triangles.NValues, triangles);
    // A damaged table (a cell that is not there, a short entry) rebuilds what it can.
    table.Add(500);
    table.Add(500);
    // Two ints are only half an entry of four, so the table's length no longer fits. The complete
    // entries before them must still give the same links.
    SetPickTable(*v, table);
    EXPECT_EQ(LinkPositions(*v->PickPool), links);
}

TEST_F(PickPool, AnUndoneAndRedoneSurfaceEditBringsBackItsSurfaceAndItsPool) {
    UndoMaster::RemoveAllFromDisk();
    UndoMaster::RegisterUndoMaker(new Volume_Undo);
    LastUsedVO = v;
    Volume_Undo::Drop();
    const auto before = Vertices(*v);
    v->MoveSurfaceSymm(kTop, 6, cVec3(0, 0, 2), false);
    const auto after = Vertices(*v);
    ASSERT_FALSE(SameVertices(before, after));
    // Noted after the edit, because redo has to bring back the pool that belongs to the edited
    // surface. The second Drop below records that state, the first one the untouched sphere.
    const auto links = LinkPositions(*v->PickPool);
    LastUsedVO = v;
    Volume_Undo::Drop();
    UndoMaster::Undo();
    EXPECT_TRUE(SameVertices(Vertices(*v), before));
    UndoMaster::Redo();
    EXPECT_TRUE(SameVertices(Vertices(*v), after));
    ASSERT_NE(v->PickPool, nullptr);
    EXPECT_EQ(LinkPositions(*v->PickPool), links);
}

TEST(PickPoolHooks, TheVolumeFreesItsPoolAndClearingEmptiesIt) {
    InstallSculptHooks();  // installing again keeps the release chain as it was
    VolumeObject* vo = new VolumeObject;
    PickedPool* pool = GetPickPool(*vo);
    ASSERT_NE(pool, nullptr);
    VLink l{};
    pool->Links.Add(l);
    // Clearing empties the pool but keeps the object, as the next line still reads through the
    // volume's pointer.
    VolumeHooks::ClearPickTemp(*vo);
    EXPECT_EQ(vo->PickPool->Links.NValues, 0);
    delete vo;  // leak checkers see the pool go with its volume
}
