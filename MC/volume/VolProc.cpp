// The surface edit transfer after uncaching: recording the proxy's vertices, the workers that
// move the restored vertices, and the uncache command's surface-mode path.
#include "MC/volume/VolProc.h"

#include "MC/volume/CellScan.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/Threader.h"
#include "framework/core/cMat2.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Compared with squared lengths in both places it is used, so the limit on a displacement is about
// 0.032 proxy voxels (the root of 0.001).
constexpr float kMoved = 0.001f;
// Also a squared distance: face points closer than about 0.316 voxels to an accepted one count as
// the same point.
constexpr float kFaceSeparation = 0.1f;
constexpr float kBoxGrowth = 4;

// The cast truncates toward zero, so -2.9 and 2.9 share bucket 0. Buckets are at least 3 wide and
// the search radius is 2.5, so looking one bucket to each side finds every neighbour. Recording
// and searching must both use this function.
tri_DWORD BucketOf(const comms::cVec3& p) {
    return tri_DWORD{static_cast<int>(p.x / 3), static_cast<int>(p.y / 3), static_cast<int>(p.z / 3)};
}

// Cells are 8 voxels wide. Unlike the buckets this needs floor: x = -0.5 belongs to cell -1, and
// truncation would put it in cell 0 and miss the recorded key.
tri_DWORD CellOf(const comms::cVec3& p) {
    return tri_DWORD{static_cast<int>(std::floor(p.x * 0.125f)), static_cast<int>(std::floor(p.y * 0.125f)),
                     static_cast<int>(std::floor(p.z * 0.125f))};
}

comms::cVec3 Through(comms::cVec3 p, const comms::cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}

bool HasEdgeKey(const MCVertex& v) { return static_cast<short>(v.Extra & 0xFFFFu) != -1; }

// Scratch of one worker, reused for all its vertices.
struct Accepted {
    std::vector<int> Other, Face;
    std::vector<float> OtherW, FaceW;
    std::vector<int> Points;
    std::vector<float> W;
};

// The new proxy-space position of restored point p; false when it stays.
bool Blend(const comms::cVec3& p, Accepted& a, comms::cVec3& out) {
    const float r2 = VolProc::kRadius * VolProc::kRadius;
    a.Other.clear();
    a.Face.clear();
    a.OtherW.clear();
    a.FaceW.clear();
    const tri_DWORD k = BucketOf(p);
    float sum = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                hash_context ctx;
                VolProc::hash.start_scan(tri_DWORD{k.x + dx, k.y + dy, k.z + dz}, ctx);
                while (int* found = VolProc::hash.next(ctx)) {
                    const int i = *found;
                    const float d2 = (VolProc::pts0[i] - p).LengthSq();
                    if (!(d2 < r2)) continue;
                    // The weight is (1 - d2 / r2) squared, 1 at the point and 0 at the radius. At
                    // distance 1.25 it is (1 - 1.5625 / 6.25) squared = 0.5625.
                    const float w = ((r2 - d2) / r2) * ((r2 - d2) / r2);
                    if (VolProc::eps.get(i)) {
                        float nearest = 1;
                        // A vertex on a cell face is recorded once per sharing cell, and its
                        // copies would multiply its weight. A face point is taken only when it is
                        // far enough from those already accepted, so a copy at distance 0 is
                        // dropped.
                        for (int j : a.Face) nearest = std::fmin(nearest, (VolProc::pts0[i] - VolProc::pts0[j]).LengthSq());
                        if (!(nearest > kFaceSeparation)) continue;
                        a.Face.push_back(i);
                        a.FaceW.push_back(w);
                    } else {
                        a.Other.push_back(i);
                        a.OtherW.push_back(w);
                    }
                    sum += w;
                }
            }
    a.Points.assign(a.Other.begin(), a.Other.end());
    a.Points.insert(a.Points.end(), a.Face.begin(), a.Face.end());
    a.W.assign(a.OtherW.begin(), a.OtherW.end());
    a.W.insert(a.W.end(), a.FaceW.begin(), a.FaceW.end());
    if (a.Points.empty()) return false;
    float largest = 0;
    // When no neighbour was displaced noticeably the vertex is left untouched, which also spares
    // it the rounding of a trip through both spaces.
    for (int i : a.Points) largest = std::fmax(largest, (VolProc::pts0[i] - VolProc::pts1[i]).LengthSq());
    if (!(largest > kMoved)) return false;
    comms::cVec3 c0 = comms::cVec3::Zero, nb = comms::cVec3::Zero, nc = comms::cVec3::Zero;
    for (std::size_t n = 0; n < a.Points.size(); ++n) {
        a.W[n] /= sum;
        c0 += VolProc::pts0[a.Points[n]] * a.W[n];
        nb += VolProc::ns0[a.Points[n]] * a.W[n];
        nc += VolProc::ns1[a.Points[n]] * a.W[n];
    }
    const float lb = nb.Length();
    if (lb > 0) nb /= lb;
    const float lc = nc.Length();
    comms::cVec3 u = comms::cVec3::Cross(nb, comms::cVec3::AxisX);
    // The length of the cross product is the sine of the angle between the normal and the x axis.
    // Below 0.1 they are almost parallel and give no reliable tangent, so the y axis is used.
    if (1 / FastInvSqrt(u.LengthSq()) < 0.1f) u = comms::cVec3::Cross(nb, comms::cVec3::AxisY);
    u.Normalize();
    comms::cVec3 v = comms::cVec3::Cross(nb, u);
    v.Normalize();
    // Weighted second moments of the neighbours in the tangent plane (u, v), taken about their
    // centroid c0.
    float sss = 0, sst = 0, stt = 0;
    for (std::size_t n = 0; n < a.Points.size(); ++n) {
        const comms::cVec3 d = VolProc::pts0[a.Points[n]] - c0;
        const float s = comms::cVec3::Dot(u, d), t = comms::cVec3::Dot(v, d);
        sss += a.W[n] * s * s;
        sst += a.W[n] * s * t;
        stt += a.W[n] * t * t;
    }
    float alpha = 0, beta = 0;
    comms::cMat2 fit(sss, sst, sst, stt);
    // With a single neighbour all three moments are 0. When the inversion fails, alpha and beta
    // stay 0 and the blend falls back to the plain weighted average.
    if (fit.Invert()) {
        const float ps = comms::cVec3::Dot(u, p - c0), pt = comms::cVec3::Dot(v, p - c0);
        alpha = fit.m[0] * ps + fit.m[1] * pt;
        beta = fit.m[2] * ps + fit.m[3] * pt;
    }
    float total = 0;
    comms::cVec3 shift = comms::cVec3::Zero, c1 = comms::cVec3::Zero;
    for (std::size_t n = 0; n < a.Points.size(); ++n) {
        const int i = a.Points[n];
        const comms::cVec3 d = VolProc::pts0[i] - c0;
        // The linear term shifts the weights so that the centroid lies under p in the tangent
        // plane. Take four points at (1, 0), (-1, 0), (0, 1), (0, -1) with weights 0.25 and p at
        // (0.5, 0): sss is 0.5, alpha is 1, the new weights are 0.5, 0, 0.25, 0.25, and their
        // centroid is (0.5, 0).
        const float ai = a.W[n] * (1 + alpha * comms::cVec3::Dot(u, d) + beta * comms::cVec3::Dot(v, d));
        total += ai;
        shift += d * ai;
        c1 += VolProc::pts1[i] * ai;
    }
    if (total == 0) return false;
    const comms::cVec3 ca = c0 + shift / total;
    c1 /= total;
    const comms::cVec3 r = p - ca;
    const float h = comms::cVec3::Dot(nb, r);
    const comms::cVec3 ncn = lc > 0 ? nc / lc : nc;
    // The height h over the old surface is laid along the new normal from the edited centroid c1,
    // so detail finer than the proxy follows the edit. What remains of r across the normal is
    // added unchanged.
    out = r - nb * h + c1 + ncn * h;
    return true;
}

// The first corner of the grown box (bit 0 max x, bit 1 max y, bit 2 max z) in an edited cell.
bool NearAnEdit(AABoundBox& box) {
    box.Min -= comms::cVec3(kBoxGrowth, kBoxGrowth, kBoxGrowth);
    box.Max += comms::cVec3(kBoxGrowth, kBoxGrowth, kBoxGrowth);
    for (int k = 0; k < 8; ++k) {
        const comms::cVec3 corner(k & 1 ? box.Max.x : box.Min.x, k & 2 ? box.Max.y : box.Min.y, k & 4 ? box.Max.z : box.Min.z);
        if (VolProc::presence2.get(CellOf(Through(corner, VolProc::T0)))) return true;
    }
    return false;
}

// Carries the part number to the worker body inside the pointer argument; it is an integer and
// must not be dereferenced.
class CorrectionJob : public Threader {
public:
    void maker(int part, int) override {
        VolProc::ProcessVolumeCorrection(reinterpret_cast<void*>(static_cast<std::intptr_t>(part)));
    }
};

} // namespace

void VolProc::Clear() {
    Obj = nullptr;
    pts0.Clear();
    ns0.Clear();
    pts1.Clear();
    ns1.Clear();
    eps.clear();
    hash.reset();
    presence2.clear();
    presence.clear();
    T0 = M1 = comms::cMat4::Identity;
    for (int w = 0; w < kMaxWorkers; ++w) {
        Used[w].Clear();
        Verts[w] = 0;
    }
}

bool VolProc::Record(VolumeObject& v) {
    Clear();
    Obj = &v;
    bool any = false;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        const VolumeCellAttrib* a = cell->Attrib;
        if (a != nullptr && a->Vertices.NValues > 0 && a->SurfVertices.NValues > 0) any = true;
    });
    // Obj is already set here, so the caller has to call Clear after a false result too.
    if (!any) return false;
    ForEachCell(v, [&](const tri_DWORD& key, const VolumeCell* cell) {
        const VolumeCellAttrib* a = cell->Attrib;
        // Old and new vertices are paired by index, so lists of different lengths cannot be
        // matched and the cell is passed over.
        if (a == nullptr || a->Vertices.NValues == 0 || a->Vertices.NValues != a->SurfVertices.NValues) return;
        for (int i = 0; i < a->Vertices.NValues; ++i) {
            const MCVertex& before = a->SurfVertices[i];
            const MCVertex& now = a->Vertices[i];
            if ((before.Pos - now.Pos).LengthSq() > kMoved) presence2.set(key, true);
            // One index addresses all four arrays, the face bit and the hash entry, so the four
            // Add calls must stay together.
            const int index = pts0.NValues;
            pts0.Add(before.Pos);
            ns0.Add(before.N);
            pts1.Add(now.Pos);
            ns1.Add(now.N);
            if (HasEdgeKey(now)) eps.set(index, true);
            hash.add(BucketOf(before.Pos), index);
        }
    });
    // The grown set serves the workers' first quick test on the cell centre; the exact set serves
    // the corner test after it.
    presence2.expand(presence);
    return true;
}

void VolProc::SetSpaces(const comms::cMat4& proxy, const comms::cMat4& restored) {
    comms::cMat4 inverse;
    comms::cMat4::Invert(proxy, &inverse);
    // The left factor applies first: restored voxels to world, then world to proxy voxels. With an
    // identity restored transform and a proxy transform scaling by 2, x = 10 becomes 5 through T0
    // and 10 again through M1.
    T0 = restored * inverse;
    comms::cMat4::Invert(T0, &M1);
}

void VolProc::ProcessVolumeCorrection(void* workerIndex) {
    const int w = static_cast<int>(reinterpret_cast<std::intptr_t>(workerIndex));
    if (Obj == nullptr || w < 0 || w >= NumProc || w >= kMaxWorkers) return;
    Accepted scratch;
    int number = 0;
    ForEachCell(*Obj, [&](const tri_DWORD& key, VolumeCell* cell) {
        // Each cell is counted before any test, so all workers number the cells alike and no two
        // take the same one. This relies on no cell being inserted or removed during the run.
        if (number++ % NumProc != w) return;
        VolumeCellAttrib* a = cell->Attrib;
        if (a == nullptr || a->Vertices.NValues == 0) return;
        const comms::cVec3 centre = (a->Box.Min + a->Box.Max) * 0.5f;
        if (!presence.get(CellOf(Through(centre, T0)))) return;
        if (!NearAnEdit(a->Box)) return;
        // The unmoved vertices become the pre-edit list and must be copied before the loop below
        // shifts them. A list that already exists is kept.
        if (a->SurfVertices.NValues == 0) a->Vertices.CopyArrayTo(a->SurfVertices);
        Used[w].Add(VolProcCell{cell, key.x, key.y, key.z});
        Verts[w] += a->Vertices.NValues;
        for (int i = 0; i < a->Vertices.NValues; ++i) {
            comms::cVec3 moved;
            if (Blend(Through(a->Vertices[i].Pos, T0), scratch, moved)) a->Vertices[i].Pos = Through(moved, M1);
        }
    });
}

void VolProc::Correct() {
    // The boxes of the restored surface lists decide which cells are near an edit.
    ForEachCell(*Obj, [](const tri_DWORD&, VolumeCell* cell) {
        if (cell->Attrib != nullptr) cell->CalcAB(cell->Attrib->Vertices);
    });
    // Without an edited proxy cell no restored vertex can move; the sets stay unbuilt then.
    if (presence2.count() > 0) {
        // Must be set before the job runs, since the workers divide the cells by it.
        NumProc = Threader::GetParts();
        CorrectionJob job;
        job.run();
    }
    DynArray<tri_DWORD, 15> cells;
    int vertices = 0;
    for (int w = 0; w < kMaxWorkers; ++w) {
        for (int i = 0; i < Used[w].NValues; ++i) cells.Add(tri_DWORD{Used[w][i].x, Used[w][i].y, Used[w][i].z});
        vertices += Verts[w];
    }
    if (cells.NValues > 0 && LayerTreeHooks::CalcSurfNormals != nullptr) LayerTreeHooks::CalcSurfNormals(*Obj, cells, vertices);
    for (int i = 0; i < cells.NValues; ++i) Obj->MarkDirtyCell(cells[i].x, cells[i].y, cells[i].z, true);
}

bool VolumeObject::FromCacheEx() {
    if (!InCache || !SurfMode) return FromCache();
    // The proxy's vertices have to be read now, because FromCache clears its cells.
    if (!VolProc::Record(*this)) {
        VolProc::Clear();
        return FromCache();
    }
    // Copied because FromCache rescales Transform, and SetSpaces needs the value from before and
    // after.
    const comms::cMat4 proxy = Transform;
    const bool restored = FromCache();
    if (restored) {
        if (LayerTreeHooks::ToSurfMode != nullptr) LayerTreeHooks::ToSurfMode(*this);
        VolProc::SetSpaces(proxy, Transform);
        VolProc::Correct();
    }
    VolProc::Clear();
    return restored;
}
