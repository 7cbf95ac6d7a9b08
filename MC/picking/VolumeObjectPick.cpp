// Octree picks of the extracted surface: the nearest hit in one volume or over all visible
// volumes, and the pen frame at the hit (an averaged normal over the pen's footprint and the
// plane offsets along it).
#include "MC/picking/OcTreeWalk.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cMath.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

// Intersects a ray with the triangles of octree cells, keeps the hit of least depth, and builds a
// pen frame from the surface vertices around it. OcScanRay works on one volume with a ray in that
// volume's space; OcScanRayAll takes a world ray and converts it for each visible entry. Both
// collect a Footprint, average its normals, let Depths find the extreme planes, and store the
// result in PlaneOffsets and the shared LastNormal. The previous normal has to be saved before
// that last store. ScanCellsPoly returns just a point and a smooth normal and writes no pen state.
comms::cVec3 vo_LastLocalNormal = comms::cVec3::Zero;

namespace {

// Voxel tool modes the pen frame looks at.
constexpr int kPlaneMode = 43, kPlane2Mode = 44, kSClayMode = 45, kRapidMode = 52, kClawsMode = 53, kMudMode = 54;

// Mode 0 stands in when no hook is installed, which matches none of the modes above.
int CurrentMode() { return LayerTreeHooks::CurrentMode != nullptr ? LayerTreeHooks::CurrentMode() : 0; }

// The viewing direction, world space; the pick ray's own direction without a viewer.
comms::cVec3 ViewDir(const comms::cVec3& rayDir) {
    const comms::cViewer* viewer = GetViewer();
    return viewer != nullptr ? viewer->Forward : rayDir;
}

// Has to run before LastNormal is overwritten, otherwise the previous normal would equal the new
// one.
void SetPrevN() {
    if (VoxelPickHooks::PrevN != nullptr) *VoxelPickHooks::PrevN = SurfaceModificatorState::LastNormal;
}

// One intersection: t is the signed parameter along the line, u and v are the weights of the
// second and third corner, and the first corner weighs 1 - u - v.
struct Hit {
    comms::cVec3 point;
    float t, u, v;
    // Position of the triangle's first entry in the index list, so its corners are at triangle,
    // triangle + 1 and triangle + 2.
    int triangle;
};

// Calls fn(hit) for every triangle of the cell's pick surface that the line (o, d) meets.
template <class Fn>
void CellHits(const VolumeCell* cell, const comms::cVec3& o, const comms::cVec3& d, Fn fn) {
    const PickSurface s = GetPickSurface(cell);
    if (s.Vertices == nullptr) return;
    const int nv = s.Vertices->NValues;
    // The bound drops an incomplete triple at the end of the list.
    for (int i = 0; i + 2 < s.Indices->NValues; i += 3) {
        const int ia = (*s.Indices)[i], ib = (*s.Indices)[i + 1], ic = (*s.Indices)[i + 2];
        // An index past the vertex list would read out of bounds, so the triangle is skipped.
        if (ia >= nv || ib >= nv || ic >= nv) continue;
        const comms::cVec3 &a = (*s.Vertices)[ia].Pos, &b = (*s.Vertices)[ib].Pos, &c = (*s.Vertices)[ic].Pos;
        float u = 0, v = 0, t = 0;
        if (!comms::cMath::RayTri(o, d, a, b, c, u, v, t, false)) continue;
        // The point is rebuilt from the corner weights, which keeps it in the triangle's plane: u
        // = v = 0.25 gives half of a and a quarter each of b and c.
        fn(Hit{a + (b - a) * u + (c - a) * v, t, u, v, i});
    }
}

// Static work lists of the footprint, kept across calls.
struct Footprint {
    // The three lists run in parallel: index i describes the same vertex in each, so they must be
    // filled and cleared together.
    std::vector<comms::cVec3> pos, nrm;
    std::vector<unsigned char> sets;  // bit 0 normal set, bit 1 plane set
    void Clear() {
        pos.clear();
        nrm.clear();
        sets.clear();
    }
};

// The list survives between calls, so a user must clear it before filling. The two scans have
// separate lists and cannot overwrite each other's.
Footprint& SingleFootprint() {
    static Footprint f;
    return f;
}
Footprint& MultiFootprint() {
    static Footprint f;
    return f;
}

// Faces of the cell's block that a vertex with this boundary key lies on: bits -x, +x, -y, +y,
// -z, +z.
unsigned FacesOfKey(unsigned key) {
    unsigned faces = 0;
    // The key is read as three base-9 digits, x lowest. Key 80 splits into 8, 8, 0, so the vertex
    // lies on +x, +y and -z and yields bits 1, 3 and 4, which is 26.
    const unsigned c[3] = {key % 9, (key / 9) % 9, (key / 81) % 9};
    for (int a = 0; a < 3; ++a) {
        if (c[a] == 0) faces |= 1u << (2 * a);
        if (c[a] == 8) faces |= 1u << (2 * a + 1);
    }
    return faces;
}

// Deepest and shallowest depth of the footprint vertices of `set` facing along n (with
// `inFront`, only those in front of the nearest back-facing one); both collapse to the
// back-facing depth (or to `fallback`) when none qualifies.
void Depths(const Footprint& f, const comms::cVec3& n, unsigned char set, bool inFront, float fallback, float& deepest,
            float& shallowest) {
    // The nearest back-facing depth is taken over the whole footprint, regardless of `set`.
    float back = FLT_MAX;
    for (std::size_t i = 0; i < f.pos.size(); ++i) {
        if (comms::cVec3::Dot(f.nrm[i], n) < 0) back = std::min(back, comms::cVec3::Dot(n, f.pos[i]));
    }
    deepest = -FLT_MAX;
    shallowest = FLT_MAX;
    for (std::size_t i = 0; i < f.pos.size(); ++i) {
        // Vertices seen exactly edge-on (dot 0) are left out here and in the back-facing pass
        // alike.
        if (!(f.sets[i] & set) || !(comms::cVec3::Dot(f.nrm[i], n) > 0)) continue;
        const float e = comms::cVec3::Dot(n, f.pos[i]);
        // With facing depths 2 and 5 and a back-facing one at 4, the 5 is dropped and both results
        // become 2; without `inFront` they are 5 and 2.
        if (inFront && !(e < back)) continue;
        deepest = std::max(deepest, e);
        shallowest = std::min(shallowest, e);
    }
    // The start values are reversed, so this order remains just when no vertex qualified.
    if (shallowest > deepest) deepest = shallowest = back < FLT_MAX ? back : fallback;
}

} // namespace

// Expects p and dir in the volume's own space. With pointOnly the hit comes back in that same
// space, while the full pick returns it in world space; a miss sets p to zero. The unnamed
// distance argument has no effect.
bool VolumeObject::OcScanRay(comms::cVec3& p, comms::cVec3 dir, float, bool pointOnly) {
    float best = FLT_MAX;
    comms::cVec3 bestPoint = comms::cVec3::Zero;
    tri_DWORD bestCell{0, 0, 0};
    WalkOcTree(*this, p, dir, [](float) { return true; }, [&](const tri_DWORD& k) {
        CellHits(FindCell(k), p, dir, [&](const Hit& h) {
            const float m = comms::cVec3::Dot(h.point, dir);
            if (m < best) {
                best = m;
                bestPoint = h.point;
                bestCell = k;
            }
        });
    });
    p = bestPoint;
    if (best == FLT_MAX) return false;
    if (pointOnly) return true;

    comms::cVec3 view = ViewDir(dir);
    TransformNrmInv(view);
    float r = PenFrameState::PenRadius;
    TransformScalarInv(r);
    // A radius that is not finite could not be cast to a cell count; with 0 the footprint stays
    // empty and Depths uses its fallback.
    if (!std::isfinite(r) || r < 0) r = 0;
    // Reach of the pen in whole cells: radius 20 with cell size 8 gives 2.5 + 1, cut to 3.
    const int R = static_cast<int>(r / float(CellSize) + 1);
    Footprint& f = SingleFootprint();
    f.Clear();
    comms::cVec3 n = comms::cVec3::Zero;
    for (int dz = -R; dz <= R; ++dz)
        for (int dy = -R; dy <= R; ++dy)
            for (int dx = -R; dx <= R; ++dx) {
                // Trims the cube of cells to a rough ball. For R = 3 the limit is 12, so offset
                // (2, 2, 2) stays and (3, 2, 0), at 13, goes.
                if (dx * dx + dy * dy + dz * dz > R * (R + 1)) continue;
                const PickSurface s = GetPickSurface(FindCell(bestCell.x + dx, bestCell.y + dy, bestCell.z + dz));
                if (s.Vertices == nullptr) continue;
                for (int i = 0; i < s.Vertices->NValues; ++i) {
                    const MCVertex& v = (*s.Vertices)[i];
                    const float d2 = comms::cVec3::DistanceSq(v.Pos, p);
                    // The strict test also protects the division by r * r below, since a zero
                    // radius lets no vertex through.
                    if (!(d2 < r * r)) continue;
                    f.pos.push_back(v.Pos);
                    f.nrm.push_back(v.N);
                    // One radius serves both purposes here, so each vertex belongs to the normal
                    // set and the plane set.
                    f.sets.push_back(3);
                    // The weight falls from 1 at the hit to 0 at the rim; at half the radius it is
                    // 1 - 0.25 = 0.75.
                    if (comms::cVec3::Dot(v.N, view) > 0) n += v.N * (1 - d2 / (r * r));
                }
            }
    n.Normalize2();
    comms::cVec3 last = SurfaceModificatorState::LastNormal;
    TransformNrmInv(last);
    float deepest = 0, shallowest = 0;
    // The fallback depth needs p in volume space, so this has to precede the TransformPt of p
    // below.
    Depths(f, n, 3, true, comms::cVec3::Dot(last, p), deepest, shallowest);
    comms::cVec3 deep = n * deepest, shallow = n * shallowest;
    TransformPt(deep);
    TransformPt(shallow);
    TransformPt(p);
    // The frame's normal points against the vertex normals averaged above.
    n = -n;
    n.Normalize2();
    SetPrevN();
    TransformVec(n);
    n.Normalize2();
    // Offsets follow the plane equation Dot(n, x) + offset = 0, in world space. This pick fills
    // entries 0 and 1 and leaves 2 and 3 as they were.
    PlaneOffsets[0] = -comms::cVec3::Dot(n, deep);
    PlaneOffsets[1] = -comms::cVec3::Dot(n, shallow);
    SurfaceModificatorState::LastNormal = n;
    vo_LastLocalNormal = n;
    // Without a current volume the local normal stays equal to the world one.
    if (CurVObj != nullptr) CurVObj->TransformNrmInv(vo_LastLocalNormal);
    return true;
}

// If no volume is hit, p keeps its value; if the nearest hit fails maxDist, p has already moved to
// it although the result is false. maxDist is compared with the same measure as the hits: depth
// along dir from the world origin, or with twoSided the absolute distance along dir from p.
bool VolumeObject::OcScanRayAll(comms::cVec3& p, comms::cVec3 dir, float, bool pointOnly, float maxDist,
                                VolumeObject** hitVolume, bool twoSided) {
    DynArray<VORenderQueue, 15>& list = VORenderQueue::LastVisTree;
    // The shared list is rebuilt on each call, and it stays filled afterwards for users of
    // LastVisTree.
    list.NValues = 0;
    RootVTree.ProcessNode(list, true, false);
    if (list.NValues == 0) return false;

    float best = FLT_MAX;
    comms::cVec3 bestPoint = p, bestLocal = comms::cVec3::Zero;
    int bestEntry = -1;
    tri_DWORD bestCell{0, 0, 0};
    for (int e = 0; e < list.NValues; ++e) {
        const VORenderQueue& entry = list[e];
        if (entry.Volume == nullptr) continue;
        comms::cVec3 o = p, d = dir;
        entry.TransformPtInv(o);
        d.TransformNormal(entry.InvM);
        // Normalizing makes h.t a length in this volume's units, which differ between scaled
        // volumes; hits are therefore ranked by world depth instead.
        d.Normalize();
        float volumeBest = FLT_MAX;
        comms::cVec3 volumePoint, volumeLocal;
        tri_DWORD volumeCell{0, 0, 0};
        VolumeObject& v = *entry.Volume;
        WalkOcTree(v, o, d, [](float) { return true; }, [&](const tri_DWORD& k) {
            CellHits(v.FindCell(k), o, d, [&](const Hit& h) {
                const float t = twoSided ? std::fabs(h.t) : h.t;
                // A one-sided pick ignores surfaces behind the ray start; twoSided has made t
                // positive, so they count.
                if (t < 0) return;
                comms::cVec3 w = h.point;
                entry.TransformPt(w);
                const float m = twoSided ? std::fabs(comms::cVec3::Dot(w - p, dir)) : comms::cVec3::Dot(w, dir);
                if (m < volumeBest) {
                    volumeBest = m;
                    volumePoint = w;
                    volumeLocal = h.point;
                    volumeCell = k;
                }
            });
        });
        // On a tie the earlier list entry wins. LastPickBranch is rewritten with each improvement
        // and so ends on the winner's layer.
        if (volumeBest < best) {
            best = volumeBest;
            bestPoint = volumePoint;
            bestLocal = volumeLocal;
            bestCell = volumeCell;
            bestEntry = e;
            if (VoxelPickHooks::LastPickBranch != nullptr) *VoxelPickHooks::LastPickBranch = entry.Layer;
        }
    }
    if (bestEntry < 0) return false;
    p = bestPoint;
    if (!(maxDist > best)) return false;
    if (pointOnly) return true;

    const VORenderQueue entry = list[bestEntry];
    VolumeObject& v = *entry.Volume;
    if (hitVolume != nullptr) *hitVolume = &v;
    if (VoxelPickHooks::LastPickObjID != nullptr) *VoxelPickHooks::LastPickObjID = v.ID;

    comms::cVec3 view = ViewDir(dir);
    view.TransformNormal(entry.InvM);
    view.Normalize2();
    const int mode = CurrentMode();
    const float P = PenFrameState::PenRadius;
    float penR = P, normalR = P;
    // For a pen radius of 40 this mode samples within 10. In kPlaneMode the pressure is held at
    // 0.1 or more, so with radius variation the pen radius does not fall below 4.
    if (mode == kPlane2Mode) {
        penR = normalR = 0.25f * P;
    } else if (mode == kPlaneMode) {
        if (PenFrameState::AllowRadiusVariation) penR = P * std::max(SurfaceModificatorState::Pressure, 0.1f);
        normalR = P * (VoxelPickHooks::NormalsSampling != nullptr ? *VoxelPickHooks::NormalsSampling : 1.0f);
    }
    // One length stands for the whole matrix, which assumes uniform scaling. With scale 2 a world
    // radius of 40 becomes 20 in volume units; a zero scale leaves the radii unconverted.
    const float scale = comms::cVec3(entry.M.m[0], entry.M.m[4], entry.M.m[8]).Length();
    if (scale > 0) {
        penR /= scale;
        normalR /= scale;
    }
    // One flood with the larger radius gathers both sets; the bits stored per vertex tell them
    // apart.
    const float search = std::max(penR, normalR);

    // Flood over the cells the footprint reaches through the faces its vertices lie on.
    Footprint& f = MultiFootprint();
    f.Clear();
    std::vector<tri_DWORD> stack{bestCell};
    std::set<std::tuple<int, int, int>> visited{{bestCell.x, bestCell.y, bestCell.z}};
    // The order must match the bits of FacesOfKey, because the loop below uses one index for both.
    static const int kFaces[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    while (!stack.empty()) {
        const tri_DWORD k = stack.back();
        stack.pop_back();
        const PickSurface s = GetPickSurface(v.FindCell(k));
        if (s.Vertices == nullptr) continue;
        unsigned faces = 0;
        for (int i = 0; i < s.Vertices->NValues; ++i) {
            const MCVertex& x = (*s.Vertices)[i];
            const float d2 = comms::cVec3::DistanceSq(x.Pos, bestLocal);
            if (!(d2 < search * search)) continue;
            f.pos.push_back(x.Pos);
            f.nrm.push_back(x.N);
            // With normalR = 10 and penR = 20, a vertex at squared distance 225 fails 100 but
            // passes 400, so it gets 2, the plane set alone.
            f.sets.push_back(static_cast<unsigned char>((d2 < normalR * normalR ? 1 : 0) | (d2 < penR * penR ? 2 : 0)));
            const unsigned key = x.Extra & 0xFFFFu;
            // The value 0xFFFF means the vertex has no boundary key and opens no way into a
            // neighbour.
            if (key != 0xFFFFu) faces |= FacesOfKey(key);
        }
        for (int face = 0; face < 6; ++face) {
            if (!(faces & (1u << face))) continue;
            const tri_DWORD nb{k.x + kFaces[face][0], k.y + kFaces[face][1], k.z + kFaces[face][2]};
            // Marking a cell on insertion queues it at most once, which ends the flood. A nearby
            // sheet in a cell not reached through shared faces stays out of the footprint.
            if (visited.insert({nb.x, nb.y, nb.z}).second) stack.push_back(nb);
        }
    }

    comms::cVec3 n = comms::cVec3::Zero, facing = comms::cVec3::Zero;
    for (std::size_t i = 0; i < f.pos.size(); ++i) {
        if (!(f.sets[i] & 1)) continue;
        n += f.nrm[i];
        if (comms::cVec3::Dot(f.nrm[i], view) >= 0) facing += f.nrm[i];
    }
    n.Normalize2();
    // Vertices facing the view decide the normal; if there are none, the average over the whole
    // normal set stands.
    if (facing.LengthSq() > 0) {
        n = facing;
        n.Normalize2();
    }
    float mean = 0;
    int counted = 0;
    for (std::size_t i = 0; i < f.pos.size(); ++i) {
        // The mean uses plane-set vertices that agree with both the averaged normal and the view.
        if ((f.sets[i] & 2) && comms::cVec3::Dot(f.nrm[i], n) > 0 && comms::cVec3::Dot(f.nrm[i], view) >= 0) {
            mean += comms::cVec3::Dot(n, f.pos[i]);
            ++counted;
        }
    }
    if (counted > 0) mean /= float(counted);
    comms::cVec3 last = SurfaceModificatorState::LastNormal;
    last.TransformNormal(entry.InvM);
    last.Normalize2();
    float deepest = 0, shallowest = 0;
    // The fallback plane passes through the hit in the hit volume's own voxel space.
    Depths(f, n, 2, false, comms::cVec3::Dot(last, bestLocal), deepest, shallowest);

    VolumeObject& frame = CurVObj != nullptr ? *CurVObj : v;
    comms::cVec3 q = p;
    frame.TransformPtInv(q);
    const float c = comms::cVec3::Dot(n, q);
    // Each point is q slid along n to the wanted depth: with c = 7 and deepest = 10 it moves by 3.
    comms::cVec3 deep = q + n * (deepest - c), shallow = q + n * (shallowest - c), middle = q + n * (mean - c);
    entry.TransformPt(deep);
    entry.TransformPt(shallow);
    entry.TransformPt(middle);
    SetPrevN();
    comms::cVec3 w = -n;
    w.TransformNormal(entry.M);
    w.Normalize2();
    // Entries 0 to 3 are the planes through the deepest, shallowest and mean depth and through the
    // hit itself.
    frame.PlaneOffsets[0] = -comms::cVec3::Dot(w, deep);
    frame.PlaneOffsets[1] = -comms::cVec3::Dot(w, shallow);
    frame.PlaneOffsets[2] = -comms::cVec3::Dot(w, middle);
    frame.PlaneOffsets[3] = -comms::cVec3::Dot(w, p);
    // For pressure type 6 the normal is held while the left button is down, though the offsets
    // above still follow w.
    if (!(PenFrameState::PenPressureType == 6 && Widgets::lPressed)) SurfaceModificatorState::LastNormal = w;
    if (mode == kPlane2Mode || mode == kSClayMode || mode == kRapidMode || mode == kClawsMode || mode == kMudMode) {
        // Moves the hit onto the mean plane: with entry 2 at -12 and Dot(w, p) = 10 it shifts 2
        // along w. Entry 3 was computed earlier and still describes the unshifted hit.
        p += w * (-frame.PlaneOffsets[2] - comms::cVec3::Dot(w, p));
    }
    return true;
}

// Works in the volume's own space throughout. On a miss p becomes zero and normal keeps its value.
bool VolumeObject::ScanCellsPoly(comms::cVec3& p, comms::cVec3& normal, comms::cVec3 dir, float maxDist) {
    float best = maxDist;
    bool found = false;
    comms::cVec3 bestPoint = comms::cVec3::Zero;
    const comms::cVec3 o = p;
    WalkOcTree(*this, o, dir, [maxDist](float t) { return t < maxDist; }, [&](const tri_DWORD& k) {
        const VolumeCell* cell = FindCell(k);
        const PickSurface s = GetPickSurface(cell);
        CellHits(cell, o, dir, [&](const Hit& h) {
            // Reading s here needs no check of its own, because CellHits calls back just for cells
            // that have vertices and valid indices.
            const MCVertex& a = (*s.Vertices)[(*s.Indices)[h.triangle]];
            const MCVertex& b = (*s.Vertices)[(*s.Indices)[h.triangle + 1]];
            const MCVertex& c = (*s.Vertices)[(*s.Indices)[h.triangle + 2]];
            // Accepts triangles whose winding normal runs along dir and drops those facing the
            // other way or edge-on.
            if (!(comms::cVec3::Dot(comms::cVec3::Cross(b.Pos - a.Pos, c.Pos - a.Pos), dir) > 0)) return;
            const float m = comms::cVec3::Dot(h.point, dir);
            if (!(m < best)) return;
            best = m;
            bestPoint = h.point;
            // The hit's corner weights blend the vertex normals, giving a smooth normal instead of
            // the flat one of the triangle.
            normal = a.N * (1 - h.u - h.v) + b.N * h.u + c.N * h.v;
            normal.Normalize();
            found = true;
        });
    });
    p = bestPoint;
    return found;
}
