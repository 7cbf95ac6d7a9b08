/*
 * Gathers the surface vertices of an edit into one list of links, lets callbacks or smoothing
 * change them there, and writes the results back to the cell meshes. A caller sets the context
 * cell, adds its vertices and hands the returned link indices to AddCellTriangles; a vertex key
 * lets neighbouring cells share one link. Passes and smoothing work on the links alone, and Upload
 * then copies results into the cells through the upload list. KeyMap, Triangles and UploadList all
 * hold link indices, so links are only appended until ClearTemp empties everything together.
 */
#include "MC/sculpt/PickedPool.h"

#include "MC/sculpt/SurfaceVertexMath.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/ModificatorState.h"

#include <tbb/parallel_for.h>

#include <vector>

namespace {

// The slots of a parallel pass over the links; one pass runs at a time.
struct gmfc_App {
    // A loop body is a plain function that takes just an index, so the callback and the pool reach
    // it through these statics, which RunPass fills before the first loop starts.
    static inline PosFreezeCallback Fn3 = nullptr;
    static inline PosNormalCallback Fn2 = nullptr;
    static inline PosWeightCallback FnW = nullptr;
    static inline LinkCallback Fn4 = nullptr;
    static inline PickedPool* Pool = nullptr;
    static inline VolumeObject* Volume = nullptr;

    // The freeze argument is the low 16 bits of the weight: 65535 passes whole, while 65536 would
    // arrive as 0. Calls for different links run at the same time, so the callback must not depend
    // on their order.
    static void Apply1(int i) {
        VLink& l = Pool->Links[i];
        Fn3(l.Origin, l.Pos, static_cast<unsigned short>(l.Weight & 0xFFFF));
    }
    static void Apply2(int i) {
        VLink& l = Pool->Links[i];
        Fn2(l.Origin, l.Pos, l.N);
    }
    static void Apply3(int i) {
        VLink& l = Pool->Links[i];
        FnW(l.Origin, l.Pos, l.Weight);
    }
    static void Apply4(int i) {
        VLink& l = Pool->Links[i];
        Fn4(l, static_cast<unsigned short>(l.Weight & 0xFFFF));
    }
};

void ForLinks(int n, void (*body)(int)) {
    tbb::parallel_for(tbb::blocked_range<int>(0, n), [body](const tbb::blocked_range<int>& r) {
        for (int i = r.begin(); i != r.end(); ++i) body(i);
    });
}

} // namespace

// Vertices of different cells that get equal keys become one link. The remap is asked first, then
// the voxel edge, then the cell with the vertex index. On false, Add still makes a link for the
// vertex, but Get cannot find it again and a second Add makes another.
bool PickKey(const VolumeCell* cell, int cx, int cy, int cz, int index, bool offEdge, Vector3DH& key) {
    const VolumeCellAttrib* a = cell != nullptr ? cell->Attrib : nullptr;
    if (a == nullptr || index < 0 || index >= a->Vertices.NValues) return false;
    const CellMeshLink* remap = a->MeshLink;
    if (remap != nullptr && index < remap->Second.NValues) {
        const unsigned int id = static_cast<unsigned int>(remap->Second[index]);
        // The top bit marks an id valid across cells; its lower 31 bits are split 16 and 15 over
        // the first two key components.
        if ((id & 0x80000000u) == 0) return false;
        key = Vector3DH{static_cast<short>(id & 0xFFFF), static_cast<short>((id >> 16) & 0x7FFF), 0, 0};
        return true;
    }
    const unsigned int code = EdgeCode(a->Vertices[index]);
    if (code == kNoEdgeCode) {
        if (!offEdge) return false;
        // The last component starts at 3 to stay above the axis numbers of the edge keys: vertex 5
        // of the cell gets 8 there.
        key = Vector3DH{static_cast<short>(8 * cx), static_cast<short>(8 * cy), static_cast<short>(8 * cz),
                        static_cast<short>(3 + index)};
        return true;
    }
    // The code packs lx + 9 ly + 81 lz + 729 axis, so 922 gives lx 4, ly 3, lz 2 and axis 1. A
    // local position can reach 8, and 8 in cell cx is the same volume position as 0 in cell cx +
    // 1, which is how both cells arrive at one key.
    const int lx = code % 9, ly = code / 9 % 9, lz = code / 81 % 9, axis = code / 729;
    key = Vector3DH{static_cast<short>(8 * cx + lx), static_cast<short>(8 * cy + ly), static_cast<short>(8 * cz + lz),
                    static_cast<short>(axis)};
    return true;
}

PickedPool::PickedPool(int touchedBuckets) { TouchedCells.NBuckets = touchedBuckets; }

// Adding and looking up vertices both read this context, so it has to be set again before moving
// on to another cell.
void PickedPool::SetContext(VolumeObject* volume, VolumeCell* cell, int cx, int cy, int cz) {
    Volume = volume;
    Cell = cell;
    x = cx;
    y = cy;
    z = cz;
}

// When the key is already known, the existing link is returned and the passed one is ignored, so
// the values of the first cell that brought the vertex stand.
int PickedPool::Add(int index, VLink& link, bool upload, bool offEdge) {
    if (Cell == nullptr || Cell->Attrib == nullptr || index < 0 || index >= Cell->Attrib->Vertices.NValues) return -1;
    Vector3DH key{0, 0, 0, 0};
    int li = -1;
    if (PickKey(Cell, x, y, z, index, offEdge, key)) {
        if (const unsigned int* found = KeyMap.get(key, 0, false)) {
            li = static_cast<int>(*found);
        } else {
            li = Links.Add(link);
            if (li >= 0) KeyMap.add(key, static_cast<unsigned int>(li));
        }
    } else {
        li = Links.Add(link);
    }
    // A reused link gets a record too, because each cell holds its own copy of a shared vertex.
    // The vertex count is stored so that Upload can notice a changed mesh.
    if (li >= 0 && upload) UploadList.Add(UploadRecord{Cell, index, li, Cell->Attrib->Vertices.NValues});
    return li;
}

int PickedPool::AddVertex(int index, VLink& link, bool upload) { return Add(index, link, upload, false); }
int PickedPool::AddVertex2(int index, VLink& link, bool upload) { return Add(index, link, upload, true); }

VLink* PickedPool::Get(int index, bool offEdge) {
    Vector3DH key{0, 0, 0, 0};
    if (!PickKey(Cell, x, y, z, index, offEdge, key)) return nullptr;
    const unsigned int* found = KeyMap.get(key, 0, false);
    return found != nullptr && static_cast<int>(*found) < Links.NValues ? &Links[static_cast<int>(*found)] : nullptr;
}

VLink* PickedPool::GetVertex(int index) { return Get(index, false); }
VLink* PickedPool::GetVertex2(int index) { return Get(index, true); }

void PickedPool::RunPass(PosFreezeCallback f3, PosNormalCallback f2, PosWeightCallback fw, LinkCallback f4,
                         VolumeObject* volume) {
    // Every pool with links is worked on, however few: a small edit on a machine with many
    // cores must still move its vertices.
    const int n = Links.NValues;
    // An empty pool leaves the pending flag alone. Otherwise the flag goes to the given volume, or
    // to the current one when none is given.
    if (n == 0) return;
    VolumeObject* target = volume != nullptr ? volume : CurVObj;
    if (target != nullptr) target->PendingSurfChanges = true;
    gmfc_App::Fn3 = f3;
    gmfc_App::Fn2 = f2;
    gmfc_App::FnW = fw;
    gmfc_App::Fn4 = f4;
    gmfc_App::Pool = this;
    gmfc_App::Volume = target;
    if (f3 != nullptr) ForLinks(n, gmfc_App::Apply1);
    if (f2 != nullptr) ForLinks(n, gmfc_App::Apply2);
    if (fw != nullptr) ForLinks(n, gmfc_App::Apply3);
    if (f4 != nullptr) ForLinks(n, gmfc_App::Apply4);
}

void PickedPool::Apply(LinkCallback fn, VolumeObject* v) { RunPass(nullptr, nullptr, nullptr, fn, v); }
void PickedPool::Apply(PosNormalCallback fn, VolumeObject* v) { RunPass(nullptr, fn, nullptr, nullptr, v); }
void PickedPool::Apply(PosWeightCallback fn, VolumeObject* v) { RunPass(nullptr, nullptr, fn, nullptr, v); }
void PickedPool::Apply(PosFreezeCallback fn, VolumeObject* v) { RunPass(fn, nullptr, nullptr, nullptr, v); }

void PickedPool::AddCellTriangles(const VolumeCellAttrib& a, const std::vector<int>& links) {
    for (int t = 0; t + 2 < a.Indices.NValues; t += 3) {
        int l[3];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const int i = a.Indices[t + k];
            l[k] = i < static_cast<int>(links.size()) ? links[static_cast<std::size_t>(i)] : -1;
            ok = ok && l[k] >= 0;
        }
        if (!ok) continue;
        for (int k = 0; k < 3; ++k) Triangles.Add(l[k]);
    }
}

void PickedPool::CalcNormals() {
    const int n = Links.NValues;
    for (int i = 0; i < n; ++i) Links[i].N = comms::cVec3::Zero;
    for (int t = 0; t + 2 < Triangles.NValues; t += 3) {
        const int a = Triangles[t], b = Triangles[t + 1], c = Triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const comms::cVec3 f = FaceNormal(Links[a].Pos, Links[b].Pos, Links[c].Pos);
        Links[a].N += f;
        Links[b].N += f;
        Links[c].N += f;
    }
    for (int i = 0; i < n; ++i) {
        VLink& l = Links[i];
        FastNormalize(l.N);
        // A link that moved less than 0.01 (1e-4 squared) gets its picked normal back, so vertices
        // the edit left in place keep their shading.
        if (comms::cVec3::DistanceSq(l.Origin, l.Pos) < 1e-4f) l.N = l.OriginN;
    }
}

// Moves each link towards the mean centroid of its triangles and slightly towards a plane across
// the last brush normal. N serves as the accumulator and is left holding centroid sums, so
// CalcNormals must run before the normals are used again.
void PickedPool::Smooth(comms::cVec3 centre, float radius, float amount) {
    const int n = Links.NValues;
    // The buffer outlives the call and only grows, hence the reset of the first n entries; two
    // calls must not overlap.
    static std::vector<float> counter;
    if (static_cast<int>(counter.size()) < n) counter.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Links[i].N = comms::cVec3::Zero;
        counter[static_cast<std::size_t>(i)] = 0;
    }
    comms::cVec3 v = SurfaceModificatorState::LastNormal;
    if (VolumeObject* vo = Volume != nullptr ? Volume : CurVObj) vo->TransformNrmInv(v);
    const float r2 = radius * radius;
    comms::cVec3 sum = comms::cVec3::Zero;
    float weight = 0;
    for (int t = 0; t + 2 < Triangles.NValues; t += 3) {
        const int a = Triangles[t], b = Triangles[t + 1], c = Triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const comms::cVec3 g = (Links[a].Pos + Links[b].Pos + Links[c].Pos) * 0.33333334f;
        // d is the squared distance over the squared radius. A zero radius gives 1, which excludes
        // every triangle here and every link below.
        const float d = r2 > 0 ? comms::cVec3::DistanceSq(g, centre) / r2 : 1;
        if (d < 1) {
            const float w = (1 - d) * (1 - d);
            sum += g * w;
            weight += w;
        }
        for (int k : {a, b, c}) {
            counter[static_cast<std::size_t>(k)] += 1;
            Links[k].N += g;
        }
    }
    const comms::cVec3 m = weight > 0 ? sum * (1 / weight) : comms::cVec3::Zero;
    const float l = comms::cVec3::Dot(m, v);
    const float F = static_cast<float>(0.15 * static_cast<double>(amount) * amount);
    for (int i = 0; i < n; ++i) {
        float& count = counter[static_cast<std::size_t>(i)];
        // Links with two triangles or fewer stay put, which holds the rim of the picked patch in
        // place.
        if (count <= 2) continue;
        VLink& link = Links[i];
        const comms::cVec3 average = link.N * (1 / count);
        count = 1;
        const comms::cVec3 p = link.Pos;
        const float d = r2 > 0 ? comms::cVec3::DistanceSq(p, centre) / r2 : 1;
        if (d >= 1) continue;
        if (SurfaceModificatorState::IgnoreBackFaces && comms::cVec3::Dot(link.OriginN, v) > 0) continue;
        // The step fades with freezing and distance: an unfrozen link at d = 0.5 gets k = 0.25,
        // and a weight of 65535 gives 0.
        const float k = static_cast<float>((65535.0 - (link.Weight & 0xFFFF)) / 65535.0) * (1 - d) * (1 - d);
        const float zz = k * k;
        // q is the link projected onto the plane through the weighted centre m, and s is the
        // relaxed position. The new position is their mean with weights zz * F and 1, blended with
        // the old one by k. The averages were summed before any link moved, so the loop order does
        // not matter.
        const comms::cVec3 q = p + v * (l - comms::cVec3::Dot(p, v));
        const comms::cVec3 s = average * amount + p * (1 - amount);
        link.Pos = (q * (zz * F) + s) * (k / (F * zz + 1)) + p * (1 - k);
    }
}

void PickedPool::Upload(VolumeObject* volume) {
    for (int i = 0; i < UploadList.NValues; ++i) {
        const UploadRecord& r = UploadList[i];
        if (r.Link < 0 || r.Link >= Links.NValues) continue;
        const VLink& l = Links[r.Link];
        VolumeCellAttrib* a = r.Cell != nullptr ? r.Cell->Attrib : nullptr;
        // A cell meshed again since it was picked may hold other vertices at these indices.
        if (l.Weight == 0 || a == nullptr || a->Vertices.NValues != r.Count || r.Index >= r.Count) continue;
        MCVertex& vx = a->Vertices[r.Index];
        const double dx = l.Pos.x - vx.Pos.x, dy = l.Pos.y - vx.Pos.y, dz = l.Pos.z - vx.Pos.z;
        // Vertices that did not move keep both their position and their normal.
        if (dx * dx + dy * dy + dz * dz <= 1e-9) continue;
        vx.Pos = l.Pos;
        // The normal's length carries the weight: 32768 makes a unit normal 1.5 long.
        vx.N = l.N * static_cast<float>(1.0 + l.Weight / 65536.0);
    }
    // Without a volume the vertices are still written, but no cell is marked.
    if (volume == nullptr) return;
    hash_context ctx;
    TouchedCells.start_scan(ctx);
    for (int n = TouchedCells.next_i(ctx); n >= 0; n = TouchedCells.next_i(ctx)) {
        const tri_DWORD& k = *TouchedCells.key(n);
        volume->MarkDirtyCell(k.x, k.y, k.z, true);
    }
}

void PickedPool::ClearTemp() {
    KeyMap.reset();
    Links.Clear();
    Triangles.Clear();
    TouchedCells.reset();
    UploadList.Clear();
}
