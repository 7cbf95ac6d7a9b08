// Surface freeze: painting, smoothing, clearing and inverting the freeze weight that every
// surface vertex carries (and that its normal's length shows the renderer).
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/CellPickPool.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/SurfaceEditParams.h"
#include "MC/sculpt/SurfaceFreeze.h"
#include "MC/sculpt/SurfaceVertexMath.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/sculpt/WeightedPointGrid.h"
#include "MC/volume/CellScan.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <algorithm>
#include <cmath>
#include <vector>

using comms::cVec3;

namespace {

// Freeze is read by the brushes from the base vertices while the moved surface waits to be
// written into the densities, so the base copy of the vertex gets the freeze it is given.
void SetBaseFreeze(MCVertex* current, MCVertex* base) {
    // Nothing is copied when there is no base vertex, or when base and current are the same vertex
    // and already share the weight.
    if (base != nullptr && base != current) SetFreezeWeight(*base, GetFreezeWeight(*current));
}
void SetBaseFreeze(VolumeCellAttrib& a, int i) {
    // The two arrays are paired by index, which holds only while their counts match. With
    // differing counts, index i could name another vertex or lie past the end, so the base is left
    // alone.
    if (a.SurfVertices.NValues == a.Vertices.NValues) SetBaseFreeze(&a.Vertices[i], &a.SurfVertices[i]);
}

} // namespace

// Works from the brush frame in the vo_ globals, which MarkFreezeInSurfMode fills before the pool
// applies this to the vertices. Only the weight is written here; positions and normals stay as
// they are.
void MarkSurfFreeze(MCVertex* current, MCVertex* base, MCVertex*) {
    const cVec3 p = current->Pos;
    const cVec3 d = p - vo_SphereCenter;
    const float R = vo_SphereRadius2;
    if (R <= 0) return;
    const float u = cVec3::Dot(d, vo_T) / R, v = cVec3::Dot(d, vo_B) / R, w = cVec3::Dot(d, vo_N) / R;
    // The pen profile is a / q, which is 1 on the plane through the centre and drops to 0 at the
    // sphere. For u = 0.6, v = 0, w = 0.4, q is 0.64 and a is 0.48, giving 0.75.
    double q = 1.0 - static_cast<double>(u) * u - static_cast<double>(v) * v;
    const double a = std::max(0.0, q - static_cast<double>(w) * w);
    // Near the rim q approaches 0 or turns negative; the floor is applied after a is taken from
    // the true q and keeps the division finite.
    if (q < 0.001) q = 0.001;
    const float cu = std::clamp(u, -1.f, 1.f), cv = std::clamp(v, -1.f, 1.f);
    // Without a pen shape the shape's weight counts as 1.
    const float shape = PenFrameState::CurrentShapePtr != nullptr && SculptPenHooks::ShapeWeight != nullptr
                            ? SculptPenHooks::ShapeWeight(cu, cv)
                            : 1.f;
    double pen = shape * a / q;
    const float falloff = SculptPenHooks::Falloff != nullptr ? SculptPenHooks::Falloff() : 0;
    if (falloff > 0) pen *= TransformFalloff2(cu * cu + cv * cv);
    const double s = GetScreenModulator(p, &SurfaceModificatorState::LastNormal, false) * vo_FrDegree * pen;
    const double freeze = GetFreezeWeight(*current);
    double result = freeze;
    if (vo_AddFreeze) {
        // Additive marking builds up with repeated calls: at s = 1 a step is 6553.5, a tenth of
        // the range, so a weight of 60000 stops at 65535.
        const double step = 0.1 * s * 65535;
        result = vo_InvFreeze ? std::max(0.0, freeze - step) : std::min(65535.0, freeze + step);
    } else {
        // Without adding, repeated calls do not pile up. For s = 0.5 the target is 32767: a weight
        // of 40000 survives freezing through the max, and unfreezing lowers it to 65535 - 32767 =
        // 32768.
        const double target = s > 1 ? 65535.0 : std::floor(s * 65535);
        result = vo_InvFreeze ? std::min(freeze, 65535 - target) : std::max(freeze, target);
    }
    // Clamping comes before the narrowing to 16 bits, because the additive branch bounds one side
    // only and an out-of-range value must not reach the cast.
    SetFreezeWeight(*current, static_cast<unsigned short>(std::clamp(result, 0.0, 65535.0)));
    SetBaseFreeze(current, base);
}

// Only the centre differs between copies. The other arguments are the same globals that
// MarkFreezeInSurfMode writes back, so one copy leaves the settings intact for the next.
void SurfFreezeOp(const comms::cMat4& m) {
    VolumeObject* v = LastUsedVO;
    if (v == nullptr) return;
    cVec3 c = frPos;
    c.TransformCoordinate(m);
    v->MarkFreezeInSurfMode(c, vo_SphereRadius2, vo_InvFreeze, vo_FrDegree, vo_AddFreeze);
}

void SurfFreezeSmoothOp(const comms::cMat4& m) {
    VolumeObject* v = LastUsedVO;
    if (v == nullptr) return;
    cVec3 c = frPos;
    c.TransformCoordinate(m);
    v->SmoothFreezeInSurfMode(c, vo_SphereRadius2, vo_FrDegree);
}

// The vertex callback receives no brush arguments, so the brush is published in globals first;
// centre, radius and axes must be in place before ApplyUniv runs.
void VolumeObject::MarkFreezeInSurfMode(cVec3 centre, float radius, bool unfreeze, float degree, bool add) {
    vo_InvFreeze = unfreeze;
    vo_AddFreeze = add;
    vo_FrDegree = degree;
    vo_SphereCenter = centre;
    vo_SphereRadius2 = radius;
    GetVoTNB(vo_T, vo_N, vo_B, true);
    CellPickPool pool(31773);
    pool.Create(centre, radius, this, nullptr, nullptr, false, 0, 1);
    pool.ApplyUniv(MarkSurfFreeze);
    pool.CalcSurfNormals();
}

// The per-copy function gets nothing but a matrix, so the untransformed centre, the settings and
// the volume have to be stored before MakeSymmOpVO starts.
void VolumeObject::MarkFreezeInSurfModeSymm(cVec3 centre, float radius, bool unfreeze, float degree, bool add) {
    vo_InvFreeze = unfreeze;
    vo_AddFreeze = add;
    vo_FrDegree = degree;
    vo_SphereRadius2 = radius;
    frPos = centre;
    LastUsedVO = this;
    MakeSymmOpVO(SurfFreezeOp, this);
}

// Works in two passes: all weights are gathered before the first one is written, so the means do
// not depend on the order in which cells are visited.
void VolumeObject::SmoothFreezeInSurfMode(cVec3 centre, float radius, float strength) {
    if (radius <= 0) return;
    const CellRange range(centre, radius, CellSize);
    WeightedPointGrid grid;
    std::vector<tri_DWORD> noted;
    // Samples reach 8 units past the brush, so vertices near the rim can average with neighbours
    // outside it. A radius of 20 takes points up to 28 away, compared as 784 squared.
    const float near2 = (radius + 8) * (radius + 8);
    for (int cz = range.Lo[2]; cz <= range.Hi[2]; ++cz)
        for (int cy = range.Lo[1]; cy <= range.Hi[1]; ++cy)
            for (int cx = range.Lo[0]; cx <= range.Hi[0]; ++cx) {
                const VolumeCell* cell = FindCell(cx, cy, cz);
                if (cell == nullptr || cell->Attrib == nullptr || cell->Attrib->Vertices.NValues == 0) continue;
                const DynArray<MCVertex, 15>& v = cell->Attrib->Vertices;
                for (int i = 0; i < v.NValues; ++i)
                    if (cVec3::DistanceSq(v[i].Pos, centre) <= near2) grid.Add(v[i].Pos, GetFreezeWeight(v[i]));
                noted.push_back(tri_DWORD{cx, cy, cz});
            }
    for (const tri_DWORD& k : noted) {
        // The lookup needs no null check, because only cells that passed the tests of the first
        // pass were noted.
        VolumeCellAttrib& a = *FindCell(k)->Attrib;
        DynArray<MCVertex, 15>& v = a.Vertices;
        for (int i = 0; i < v.NValues; ++i) {
            const float d = (v[i].Pos - centre).Length();
            float mean = 0;
            if (d >= radius || !grid.Mean(v[i].Pos, mean)) continue;
            const float f = SoftFactor(d, radius, strength);
            // Blends the old weight towards the local mean: mean 40000, old weight 20000 and f =
            // 0.25 give 25000.
            const float freeze = mean * f + GetFreezeWeight(v[i]) * (1 - f);
            SetFreezeWeight(v[i], static_cast<unsigned short>(std::clamp(freeze, 0.f, 65535.f)));
            SetBaseFreeze(a, i);
            // The length is reset to 1 before scaling, otherwise each smoothing would multiply the
            // previous factor. A weight of 32768 gives length 1.5, and the full weight stays just
            // below 2.
            FastNormalize(v[i].N);
            v[i].N *= static_cast<float>(1.0 + GetFreezeWeight(v[i]) / 65536.0);
        }
        MarkDirtyCell(k.x, k.y, k.z, true);
    }
}

void VolumeObject::SmoothFreezeInSurfModeSymm(cVec3 centre, float radius, float strength) {
    frPos = centre;
    vo_SphereCenter = centre;
    vo_SphereRadius2 = radius;
    vo_FrDegree = strength;
    LastUsedVO = this;
    MakeSymmOpVO(SurfFreezeSmoothOp, this);
}

// Cells whose current vertices carry no freeze are skipped, so they are not marked dirty for
// nothing. At weight 0 the normal has length 1, hence the plain normalisation.
void VolumeObject::UnfreezeSurf() {
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        DynArray<MCVertex, 15>& v = cell->Attrib->Vertices;
        bool frozen = false;
        for (int i = 0; i < v.NValues && !frozen; ++i) frozen = GetFreezeWeight(v[i]) != 0;
        if (!frozen) return;
        for (int i = 0; i < v.NValues; ++i) {
            SetFreezeWeight(v[i], 0);
            SetBaseFreeze(*cell->Attrib, i);
            FastNormalize(v[i].N);
        }
        MarkDirtyCell(k.x, k.y, k.z, true);
    });
}

void VolumeObject::InvertSurfFreeze() {
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell* cell) {
        if (cell->Attrib == nullptr || cell->Attrib->Vertices.NValues == 0) return;
        DynArray<MCVertex, 15>& v = cell->Attrib->Vertices;
        for (int i = 0; i < v.NValues; ++i) {
            // The inversion undoes itself when run twice: 10000 becomes 55535 and then 10000
            // again. Unfrozen cells cannot be skipped here, since their vertices turn fully
            // frozen.
            SetFreezeWeight(v[i], static_cast<unsigned short>(65535 - GetFreezeWeight(v[i])));
            SetBaseFreeze(*cell->Attrib, i);
            NormalizeWithFreeze(v[i]);
        }
        MarkDirtyCell(k.x, k.y, k.z, true);
    });
}
