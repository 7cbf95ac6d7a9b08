/*
 * Collects the volume cells a surface edit reaches, moves their vertices through callbacks and
 * rebuilds the normals. Create or CreateTM fills the cell list, and an Apply pass then runs over
 * it, in parallel for all callback kinds but the position-normal one. A parallel pass leaves
 * vertices on voxel edges with unnormalised sums, because neighbouring cells hold copies of them
 * with other faces. CalcSurfNormals must therefore follow, matching the copies by key in the twin
 * map. The callback and the back-face switch are process-wide, so passes must not overlap.
 */
#include "MC/sculpt/CellPickPool.h"

#include "MC/sculpt/SurfTrajectoryHooks.h"
#include "MC/sculpt/SurfaceBoxWalk.h"
#include "MC/sculpt/SurfaceVertexMath.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/CellMeshLink.h"
#include "ui/tools/ModificatorState.h"

#include <tbb/parallel_for.h>

namespace {

// A normal scaled by this never passes the twin bound, so an unmoved vertex keeps its direction.
constexpr float kKeepNormal = 1048576.0f;
// A squared distance: moves shorter than about 0.0032 count as no move when deciding whether a
// normal is rebuilt.
constexpr double kMovedSq = 1e-5;

enum PassKind { kLinkPass, kFreezePass, kVertexPass };

// What the per-cell tasks of the pass in progress read; one pass runs at a time.
struct CellPass {
    // Set before the parallel loop starts and only read by its tasks, which is why plain statics
    // suffice.
    static inline LinkCallback Link = nullptr;
    static inline PosFreezeCallback Freeze = nullptr;
    static inline VertexCallback Vertex = nullptr;
    static inline bool TestBackFaces = false;
};

double DistSq(const comms::cVec3& a, const comms::cVec3& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// A normal at a right angle to the view still counts as facing, and with the test switched off
// every vertex does.
bool FacesViewer(const comms::cVec3& view, const MCVertex& base) {
    return !CellPass::TestBackFaces || comms::cVec3::Dot(view, base.N) <= 0;
}

// Adds every triangle's face normal to its corners and normalises (with freeze) the vertices
// off the voxel edges; the others wait for the twin reconciliation.
void AddFaceNormals(VolumeCellAttrib& a) {
    DynArray<MCVertex, 15>& v = a.Vertices;
    for (int t = 0; t + 2 < a.Indices.NValues; t += 3) {
        const int i0 = a.Indices[t], i1 = a.Indices[t + 1], i2 = a.Indices[t + 2];
        // A triangle that points past the vertex list is dropped whole, so none of its corners
        // receives a partial sum.
        if (i0 >= v.NValues || i1 >= v.NValues || i2 >= v.NValues) continue;
        const comms::cVec3 f = FaceNormal(v[i0].Pos, v[i1].Pos, v[i2].Pos);
        // The sum builds on what N already holds. A zeroed normal becomes the sum of its faces,
        // while one scaled by kKeepNormal is so long that the faces hardly turn it.
        v[i0].N += f;
        v[i1].N += f;
        v[i2].N += f;
    }
    for (int i = 0; i < v.NValues; ++i)
        if (EdgeCode(v[i]) == kNoEdgeCode) NormalizeWithFreeze(v[i]);
}

bool StrokeStartNormal() {
    const int mode = VoxelSculptToolState::CurrentMode;
    return mode >= 48 && mode <= 50 && VoxelSculptToolState::SurfExtrudeDir2 == 6;
}

// The origin and normal come from the base surface but the position is the current one, so a
// callback can measure from the unedited shape while it adds to earlier moves.
VLink LinkOf(const MCVertex& base, const MCVertex& current, const MCVertex& start, comms::cVec4* scratch) {
    VLink l{};
    l.Origin = base.Pos;
    l.Pos = current.Pos;
    l.N = l.OriginN = base.N;
    l.Scratch = scratch;
    l.StrokeStart = start.Pos;
    l.Weight = 0;
    return l;
}

// One task: the pass's callback on every vertex of the cell, then its normals.
void PassOnCell(VolumeCellAttrib& a, int kind, const comms::cVec3& view) {
    DynArray<MCVertex, 15>& cur = a.Vertices;
    DynArray<MCVertex, 15>& base = BaseVertices(a);
    const bool alongStart = kind == kLinkPass && StrokeStartNormal();
    for (int i = 0; i < cur.NValues; ++i) {
        MCVertex& c = cur[i];
        // A vertex with no base or backup record stands in for itself. b or s is then the same
        // object as c and changes with it.
        MCVertex& b = i < base.NValues ? base[i] : c;
        MCVertex& s = i < a.VertBackup.NValues ? a.VertBackup[i] : c;
        const bool faces = FacesViewer(view, b);
        if (kind == kLinkPass) {
            if (!faces) continue;
            // Scratch exists only where the pick cache has an entry for the vertex, so a link
            // callback has to accept null.
            comms::cVec4* scratch = i < a.PickCache.NValues ? &a.PickCache[i] : nullptr;
            VLink l = LinkOf(b, c, s, scratch);
            if (alongStart) l.N = l.OriginN = s.N;
            CellPass::Link(l, GetFreezeWeight(b));
            // A moved vertex starts its normal from zero and gets it from the faces; one that
            // stayed keeps its direction. The position is stored in both cases, so even a move
            // below the threshold is not lost.
            if (DistSq(l.Pos, c.Pos) > kMovedSq) c.N = comms::cVec3::Zero;
            else c.N *= kKeepNormal;
            c.Pos = l.Pos;
        } else if (kind == kFreezePass) {
            if (!faces) {
                c.N *= kKeepNormal;
                continue;
            }
            // The callback edits c.Pos in place, so the old position has to be copied first to
            // measure the move.
            const comms::cVec3 before = c.Pos;
            CellPass::Freeze(b.Pos, c.Pos, GetFreezeWeight(b));
            if (DistSq(before, c.Pos) > kMovedSq) c.N = comms::cVec3::Zero;
            else c.N *= kKeepNormal;
        } else {
            if (!faces) continue;
            const comms::cVec3 before = c.Pos;
            CellPass::Vertex(&c, &b, &s);
            if (DistSq(before, c.Pos) > 0) c.N = comms::cVec3::Zero;
            else c.N *= kKeepNormal;
        }
    }
    // Runs after the whole vertex loop, because a face normal needs the final positions of all
    // three corners.
    AddFaceNormals(a);
}

} // namespace

// With a mesh link the top bit of the id marks a shared vertex and the other 31 bits are the key,
// so 0x80000005 gives (5, 0). Otherwise the key is the voxel edge the vertex lies on, in volume
// coordinates.
bool TwinKeyOf(const VolumeCell* cell, int cx, int cy, int cz, int i, TwinKey& key) {
    const VolumeCellAttrib* a = cell->Attrib;
    if (a == nullptr || i < 0 || i >= a->Vertices.NValues) return false;
    if (a->MeshLink != nullptr && i < a->MeshLink->Second.NValues) {
        const unsigned int id = static_cast<unsigned int>(a->MeshLink->Second[i]);
        if ((id & 0x80000000u) == 0) return false;
        key = TwinKey{id & 0x7FFFFFFFu, 0};
        return true;
    }
    const unsigned int code = EdgeCode(a->Vertices[i]);
    if (code == kNoEdgeCode) return false;
    // The code packs three base-9 digits and an axis: 998 is x 8, y 2, z 3, axis 1. Digit 8 in
    // cell 1 and digit 0 in cell 2 both give x = 16, so neighbouring cells agree on the key. The
    // cast to 16 bits keeps a negative coordinate from spilling into the field packed above it.
    const unsigned int x = static_cast<unsigned short>(8 * cx + code % 9);
    const unsigned int y = static_cast<unsigned short>(8 * cy + code / 9 % 9);
    const unsigned int z = static_cast<unsigned short>(8 * cz + code / 81 % 9);
    key = TwinKey{(y << 16) | x, z | ((code / 729) << 16)};
    return true;
}

CellPickPool::CellPickPool(int twinBuckets) { Twins.NBuckets = twinBuckets; }

void CellPickPool::Create(comms::cVec3 centre, float radius, VolumeObject* volume, LinkCallback link,
                          PosNormalCallback pn, bool normals, int part, int parts) {
    Twins.reset();
    Total = 0;
    Volume = volume;
    Centre = centre;
    Radius = radius;
    ViewNormal = SurfaceModificatorState::LastNormal;
    if (volume == nullptr) return;
    // Only this copy is turned into volume space, where the vertex normals are; ViewNormal stays
    // as it was taken.
    comms::cVec3 view = ViewNormal;
    volume->TransformNrmInv(view);
    CellPass::TestBackFaces = SurfaceModificatorState::IgnoreBackFaces;
    const float r2 = radius * radius;
    int count = 0;
    const int every = parts > 0 ? parts : 1;
    WalkCellBoxes(*volume, [&](const AABoundBox& b) { return SphereNearBox(b, centre, radius, 0); },
                  [&](const tri_DWORD& k) {
        ++count;
        // The count is raised before the test, so with 3 parts, part 1 takes candidates 1, 4, 7
        // and part 0 takes 3, 6, 9. With a single part only part 0 takes anything.
        if (count % every != part) return;
        VolumeCell* cell = volume->GetCell(k.x, k.y, k.z, false, false, false);
        if (cell == nullptr || cell->Attrib == nullptr) return;
        VolumeCellAttrib& a = *cell->Attrib;
        // The stroke-start copy is taken before the callbacks below move any vertex of the cell.
        TakeStrokeStartCopy(*volume, k, a);
        DynArray<MCVertex, 15>& base = BaseVertices(a);
        bool inside = false;
        // Tests the base positions, so earlier edits that moved vertices in or out do not change
        // which cells are taken. One vertex strictly inside is enough.
        for (int i = 0; i < base.NValues && !inside; ++i) inside = comms::cVec3::DistanceSq(base[i].Pos, centre) < r2;
        if (!inside) return;
        Cells.Add(CellRecord{cell, k.x, k.y, k.z});
        Total += base.NValues;
        if (link != nullptr || pn != nullptr) {
            const int n = base.NValues < a.Vertices.NValues ? base.NValues : a.Vertices.NValues;
            for (int i = 0; i < n; ++i) {
                MCVertex& b = base[i];
                MCVertex& c = a.Vertices[i];
                if (!FacesViewer(view, b)) continue;
                // When both callbacks are given, the position-normal one wins and the link one is
                // not called.
                if (pn != nullptr) {
                    pn(b.Pos, c.Pos, c.N);
                } else {
                    VLink l = LinkOf(b, c, c, nullptr);
                    link(l, GetFreezeWeight(b));
                    if (comms::cVec3::DistanceSq(l.Pos, c.Pos) > 0) c.N = comms::cVec3::Zero;
                    else c.N *= kKeepNormal;
                    c.Pos = l.Pos;
                }
            }
        }
        if (normals) {
            AddFaceNormals(a);
            for (int i = 0; i < a.Vertices.NValues; ++i) {
                MCVertex& v = a.Vertices[i];
                TwinKey key{0, 0};
                if (EdgeCode(v) == kNoEdgeCode || !TwinKeyOf(cell, k.x, k.y, k.z, i, key)) continue;
                // Saved before the scan because v.N grows inside it. With two copies holding sums
                // a and b, both end up at a + b.
                const comms::cVec3 own = v.N;
                hash_context ctx;
                Twins.start_scan(key, ctx);
                while (MCVertex** t = Twins.next(ctx)) {
                    v.N += (*t)->N;
                    (*t)->N += own;
                    (*t)->Pos = v.Pos;
                }
                // Added after the scan, so a vertex does not meet itself as its own twin.
                MCVertex* p = &v;
                Twins.add(key, p);
            }
        }
        volume->MarkDirtyCell(k.x, k.y, k.z, true);
    });
    // Normalising waits until the last cell, because a later cell may still add its faces to a
    // sum.
    if (!normals) return;
    hash_context ctx;
    Twins.start_scan(ctx);
    while (MCVertex** t = Twins.next(ctx)) NormalizeWithFreeze(**t);
}

void CellPickPool::CreateTM(VolumeObject* volume) {
    Twins.reset();
    Volume = volume;
    if (volume == nullptr) return;
    // With no hook installed no box passes, and the pool takes no cells.
    auto touched = [](const AABoundBox& b) {
        return SurfTrajectoryHooks::IntersectsWith != nullptr && SurfTrajectoryHooks::IntersectsWith(b);
    };
    WalkCellBoxes(*volume, touched, [&](const tri_DWORD& k) {
        VolumeCell* cell = volume->GetCell(k.x, k.y, k.z, false, false, false);
        if (cell != nullptr && cell->Attrib != nullptr) {
            VolumeCellAttrib& a = *cell->Attrib;
            TakeStrokeStartCopy(*volume, k, a);
            // Gives every current vertex one scratch entry, which the link pass finds by index. A
            // cache that already has the right size is not touched here.
            if (a.PickCache.NValues != a.Vertices.NValues) {
                a.PickCache.Clear();
                if (a.Vertices.NValues > 0) a.PickCache.Add(comms::cVec4(0, 0, 0, 0), a.Vertices.NValues);
            }
            Cells.Add(CellRecord{cell, k.x, k.y, k.z});
            Total += BaseVertices(a).NValues;
        }
        volume->MarkDirtyCell(k.x, k.y, k.z, true);
    });
}

void CellPickPool::RunCells(int kind, comms::cVec3 view) {
    CellPass::TestBackFaces = SurfaceModificatorState::IgnoreBackFaces;
    cppapp2::D = view;
    // Each task writes only the vertices of its own cells, so no locking is needed as long as a
    // cell is listed once. The call returns when all tasks are done, and the caller may then
    // reconcile the copies.
    tbb::parallel_for(tbb::blocked_range<int>(0, Cells.NValues), [&](const tbb::blocked_range<int>& r) {
        for (int i = r.begin(); i != r.end(); ++i)
            if (VolumeCellAttrib* a = Cells[i].Cell->Attrib) PassOnCell(*a, kind, view);
    });
}

void CellPickPool::Apply(LinkCallback fn) {
    if (fn == nullptr) return;
    CellPass::Link = fn;
    RunCells(kLinkPass, ViewNormal);
}

void CellPickPool::Apply(PosFreezeCallback fn) {
    if (fn == nullptr) return;
    CellPass::Freeze = fn;
    // The facing test compares the view with base normals, so the direction is brought into volume
    // space first.
    comms::cVec3 view = ViewNormal;
    if (Volume != nullptr) Volume->TransformNrmInv(view);
    RunCells(kFreezePass, view);
}

void CellPickPool::ApplyUniv(VertexCallback fn) {
    if (fn == nullptr) return;
    CellPass::Vertex = fn;
    comms::cVec3 view = ViewNormal;
    if (Volume != nullptr) Volume->TransformNrmInv(view);
    RunCells(kVertexPass, view);
}

void CellPickPool::Apply(PosNormalCallback fn) {
    if (fn == nullptr) return;
    CellPass::TestBackFaces = SurfaceModificatorState::IgnoreBackFaces;
    comms::cVec3 view = ViewNormal;
    if (Volume != nullptr) Volume->TransformNrmInv(view);
    for (int k = 0; k < Cells.NValues; ++k) {
        VolumeCellAttrib* a = Cells[k].Cell->Attrib;
        if (a == nullptr) continue;
        DynArray<MCVertex, 15>& base = BaseVertices(*a);
        // Stops at the shorter of the two lists, so unlike in the parallel passes a vertex without
        // a base record is left out.
        for (int i = 0; i < a->Vertices.NValues && i < base.NValues; ++i)
            if (FacesViewer(view, base[i])) fn(base[i].Pos, a->Vertices[i].Pos, a->Vertices[i].N);
    }
}

void CellPickPool::PreCalcSurfNormals(bool reset) {
    for (int k = 0; k < Cells.NValues; ++k) {
        VolumeCellAttrib* a = Cells[k].Cell->Attrib;
        if (a == nullptr) continue;
        // Without the reset the faces are added to the present normals, which lets scaled ones
        // keep their direction. Vertices on voxel edges are left for CalcSurfNormals.
        if (reset)
            for (int i = 0; i < a->Vertices.NValues; ++i) a->Vertices[i].N = comms::cVec3::Zero;
        AddFaceNormals(*a);
    }
}

void CellPickPool::CalcSurfNormals() {
    Twins.reset();
    // About one bucket for every two vertices: a Total of 1000 gives 516. The 16 keeps the count
    // above zero for an empty pool.
    Twins.NBuckets = Total / 2 + 16;
    for (int k = 0; k < Cells.NValues; ++k) {
        const CellRecord& r = Cells[k];
        VolumeCellAttrib* a = r.Cell->Attrib;
        if (a == nullptr) continue;
        for (int i = 0; i < a->Vertices.NValues; ++i) {
            TwinKey key{0, 0};
            if (!TwinKeyOf(r.Cell, r.x, r.y, r.z, i, key)) continue;
            MCVertex& v = a->Vertices[i];
            const comms::cVec3 n = v.N;
            hash_context ctx;
            Twins.start_scan(key, ctx);
            while (MCVertex** t = Twins.next(ctx)) {
                // The bound is a length of 100. A unit normal scaled by kKeepNormal is about a
                // million long, so sums are exchanged only when neither copy was kept. The
                // position is agreed either way, and the copy visited last decides it.
                if (n.LengthSq() < 10000 && (*t)->N.LengthSq() < 10000) {
                    v.N += (*t)->N;
                    (*t)->N += n;
                }
                (*t)->Pos = v.Pos;
            }
            MCVertex* p = &v;
            Twins.add(key, p);
        }
    }
    // Also brings the normals scaled by kKeepNormal back to unit length.
    hash_context ctx;
    Twins.start_scan(ctx);
    while (MCVertex** t = Twins.next(ctx)) NormalizeWithFreeze(**t);
}
