// The points under the pen: the dispatch of `CreateVertList` to the UV pick, the box pick or
// the walk across face neighbours (pen mode 9 and the neighbour option). The walk marks faces
// and taken vertices in the mesh itself and clears every mark before it returns.
#include "paint/modificator/SurfaceModificator.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/MeshPick.h"
#include "paint/modificator/ModificatorHooks.h"
#include "paint/modificator/PointListRings.h"
#include "ui/tools/BasicTool.h"

#include <algorithm>
#include <cmath>

using SM = SurfaceModificator;
using comms::cVec3;

namespace {

constexpr int kSourcePolygonMode = 9;
constexpr unsigned kNone = 0xFFFFFFFFu;
// Vertex weights of the walk: at rest, and taken by this call.
constexpr float kRestWeight = 1.0f, kTakenWeight = 3.0f;

// One of the first four ring entries of a face, as the walk sees it.
struct WalkEntry {
    RingEntry Ring;
    cVec3 Pos;     // stored units; the position before the stroke when the stroke moved it
    cVec3 Normal;
};

// The walk's state for one call.
struct Walk {
    PolyMesh& M;
    bool PickInvisible;
    unsigned Restriction;  // the source polygon under pen mode 9, else kNone
    float R;
    cVec3 N0;
    cVec3 Sum;
    std::vector<RingEntry> Ring;
    std::vector<WalkEntry> Entries;

    bool Restricted() const { return Restriction != kNone; }

    // The first four ring entries with their positions and normals; false without a ring.
    bool ReadEntries(unsigned face) {
        ReadRing(M, face, Ring);
        Entries.clear();
        for (size_t k = 0; k < Ring.size() && k < 4; ++k) {
            const RingEntry& e = Ring[k];
            WalkEntry w{e, StoredPos(M, e.Vertex), SlotNormal(M, e.NormalIndex)};
            if (const VertexBackup* b = SM::Backup.get(unsigned(e.Vertex), 0, false)) {
                w.Pos = b->Pos;
                w.Normal = b->N;
            }
            Entries.push_back(w);
        }
        return !Entries.empty();
    }

    bool Candidate(unsigned front, unsigned nb) {
        if (nb == kNone || nb >= unsigned(M.Faces.NValues)) return false;
        const OneFace& f = M.Faces[int(nb)];
        if (!f.Editable || Marked(f)) return false;
        if (!f.Visible) {
            const bool objectShown = f.ObjIdx < M.SubObjects.NValues && M.SubObjects[f.ObjIdx] != nullptr &&
                                     M.SubObjects[f.ObjIdx]->Visible;
            if (!(PickInvisible && objectShown)) return false;
        }
        return !(Restricted() && M.GetParent(int(front)) != Restriction);
    }

    // Tests one neighbour and, when accepted, takes its vertices under the pen.
    bool Visit(unsigned nb) {
        if (!ReadEntries(nb)) return false;
        cVec3 c = cVec3::Zero;
        for (const WalkEntry& e : Entries) c += e.Pos;
        c /= float(Entries.size());
        float rf = 0;
        for (const WalkEntry& e : Entries) rf = std::max(rf, (e.Pos - c).Length());
        c *= M.Scale;
        rf *= M.Scale;
        float t = 0;
        const cVec3 dv = SM::GetDVToRode(c, t);
        const float L = dv.Length();
        const float d = cVec3::Dot(dv, N0);
        const float D = std::sqrt((dv - N0 * d).LengthSq() + 0.25f * d * d);
        if (!(rf + R > D) && !Restricted()) return false;
        Mark(M.Faces[int(nb)]);
        SM::NearFaces.Add(int(nb));
        for (const WalkEntry& e : Entries) {
            VertexPos& v = M.Verts[e.Ring.Vertex];
            if (!(v.W < 2.0f)) continue;
            const cVec3 p = e.Pos * M.Scale;
            const float dist = Restricted() ? 0 : SM::GetDistToRode(p);
            const float facing = cVec3::Dot(e.Normal, SM::ViewDir) <= 0 ? 1.0f : 1e-7f;
            if (rf + R > L) Sum += e.Normal * (facing / (dist + 2.0f));
            if (Restricted() || dist < R) {
                v.W = kTakenWeight;
                SM::NearVerts.Add(NearVertInfo{e.Ring.Vertex, int(e.Ring.Corner), e.Ring.NormalIndex, p,
                                               SlotNormal(M, e.Ring.NormalIndex), dist});
                SM::InsideVerts.Add(e.Ring.Vertex);
            }
        }
        return true;
    }

    cVec3 Run(unsigned picked) {
        std::vector<unsigned> front{picked}, next;
        SM::NearFaces.Add(int(picked));
        Mark(M.Faces[int(picked)]);
        for (;;) {
            bool accepted = false;
            for (unsigned f : front) {
                for (unsigned nb : M.Faces[int(f)].Neib) {
                    if (!Candidate(f, nb) || !Visit(nb)) continue;
                    next.push_back(nb);
                    accepted = true;
                }
            }
            front.swap(next);
            next.clear();
            if (!accepted) break;
        }
        for (int k = 0; k < SM::NearFaces.NValues; ++k) Unmark(M.Faces[SM::NearFaces[k]]);
        for (int k = 0; k < SM::InsideVerts.NValues; ++k) M.Verts[SM::InsideVerts[k]].W = kRestWeight;
        const float l = Sum.Length();
        return l > 0 ? Sum / l : cVec3(0, 1, 0);
    }
};

// The normalised sum of the picked face's corner normals, each corner once.
cVec3 SeedNormal(PolyMesh& m, unsigned face) {
    std::vector<RingEntry> ring;
    ReadRing(m, face, ring);
    cVec3 sum = cVec3::Zero;
    for (size_t k = 1; k < ring.size(); ++k) sum += SlotNormal(m, ring[k].NormalIndex);
    const float l = sum.Length();
    return l > 0 ? sum / l : sum;
}

} // namespace

bool PickInvisibleFlag() { return BasicTool::SomeToolIsActive() && BasicTool::ActiveTool()->PickInvisibleFaces(); }

cVec3 SurfaceModificator::CreateVertList() {
    if (M != nullptr && M->LastPick.InUV && FullUVPaintMode) return CreateVertListUV();
    NearVerts.NValues = 0;
    NearFaces.NValues = 0;
    InsideVerts.NValues = 0;
    PrepareCubic();
    const bool pickInvisible = PickInvisibleFlag();
    const cVec3 n0 = LastNormal;
    if (M == nullptr || Pick == nullptr || !Pick->Hit) {
        CalcBrushMip();
        return cVec3::Zero;
    }
    if (Pick->Face == -1) return LastNormal;
    if (Pick->Face < 0 || Pick->Face >= M->Faces.NValues || !M->Faces[Pick->Face].Editable) return cVec3::Zero;
    const unsigned picked = unsigned(Pick->Face);
    const int mode = GeneralPen::PenPressureType;
    const unsigned parent = M->GetParent(int(picked));
    if (parent == kNone && mode == kSourcePolygonMode) return cVec3::Zero;
    const unsigned restriction = mode == kSourcePolygonMode ? parent : kNone;
    const cVec3 seed = SeedNormal(*M, picked);
    const float R = (mode == 0 || mode == 4 || mode == 5) ? std::max({Radius, PrevR, 2.0f}) : GeneralPen::PenRadius;
    const bool walkOption = ModificatorHooks::PickVertMode != nullptr && *ModificatorHooks::PickVertMode != 0;
    if (!walkOption && mode != kSourcePolygonMode) return CreateVolumePick2();
    Walk walk{*M, pickInvisible, restriction, R, n0, seed, {}, {}};
    const cVec3 normal = walk.Run(picked);
    CalcBrushMip();
    return normal;
}
