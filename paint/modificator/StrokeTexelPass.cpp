// The texel workers of a stroke pass: every texel of a face's texel list under the pen is placed
// in pen space relative to the stroke rod and handed to the pass's texel callback; a face's
// texel groups (one per texel block) are culled against the rod and may run in parallel.
#include "paint/modificator/StrokePass.h"

#include "framework/core/cSpinLock.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/tools/OptionsState.h"

#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

#include <algorithm>
#include <cstring>

using comms::cVec3;

namespace {

using SM = SurfaceModificator;

/// Guards the first allocation of a block's stroke scratch array: faces of one pass share
/// blocks.
comms::cSpinLock ScratchLock;

comms::cSpinLock PlaneFitLock;

} // namespace

TempBrushInfo* ScratchOf(MapQuad& q) {
    // The lock covers both the test and the allocation, so two workers reaching the same block
    // cannot both allocate. The trailing parentheses zero the array.
    comms::cSpinLockGuard g(ScratchLock);
    if (q.StrokeBuffer == nullptr) q.StrokeBuffer = new OneLayerPoint2D[kQuadTexels]();
    return reinterpret_cast<TempBrushInfo*>(q.StrokeBuffer);
}

// Layer slots may be null, and the result is null when no layer has the current ID, so users of
// the record must allow for that.
OneLayerInfo* CurrentLayerInfo(PolyMesh& m) {
    for (int i = 0; i < m.Layers.NValues; ++i)
        if (m.Layers[i] != nullptr && m.Layers[i]->LayerID == m.CurrLayer) return m.Layers[i];
    return nullptr;
}

// Walks a slice of the texel list, clamped to its bounds. The template is copied into a local
// record, so parallel runs never write to each other's fields.
void TexelRun(const ApplyMFNPL_SubParam2::FaceState& s, const ModPointInfoPL& templ, int first, int count) {
    const float scale = s.Mesh->Scale;
    const ShortPoint* points = s.Texels->Points();
    const int end = std::min(first + count, s.Texels->Count);
    MapQuadRef ref(s.Mesh->CurrLayer);
    ModPointInfoPL rec = templ;
    // The scratch array is remembered per block, so its lock is taken when the block changes and
    // not for each texel.
    TempBrushInfo* scratch = nullptr;
    MapQuad* scratchOf = nullptr;
    for (int i = std::max(first, 0); i < end; ++i) {
        const ShortPoint& pt = points[i];
        if (!s.Store->GetQuadRef(ref, pt.X, pt.Y, false, false, false)) continue;
        MapQuad& q = *ref.Quad;
        // When the pass admits blocks without the current layer, `rec.Layer` is null and the
        // callback has to handle it, as `GetAvgDvPL` does by reading depth 0.
        if (ref.LayerBlock == nullptr && !ApplyToEmptyLayer) continue;
        const int idx = ref.Index;
        rec.Texel = &q.Summ[idx];
        rec.Layer = ref.LayerBlock != nullptr ? &ref.LayerBlock->Points[idx] : nullptr;
        rec.Start = q.StrokeBackup != nullptr ? &q.StrokeBackup->Points[idx] : nullptr;
        rec.Position = pt.Pos;
        rec.Normal = pt.N;
        rec.TexX = pt.X;
        rec.TexY = pt.Y;
        float result = 0;
        bool called = false;
        // The simplified pass skips the pen-space test: each texel reached gets weight 1, unit
        // radius and degree, and its scratch entry.
        if (SM::SimplifiedMaker) {
            if (scratchOf != &q) {
                scratch = ScratchOf(q);
                scratchOf = &q;
            }
            rec.Cache = scratch + idx;
            rec.X = rec.Y = 0;
            rec.Weight = 1;
            result = mp_fnPL(scale, rec, 1, 1);
            called = true;
        } else {
            PenPoint3 pc;
            // Positions are scaled to world units for the rod test; the radius and degree are
            // divided by the same scale for the callback. A texel outside the pen gets no call.
            if (PenCoordsOf(pt.Pos * scale, mp_N0, s.Type9, pc)) {
                rec.Cache = nullptr;
                rec.X = pc.X;
                rec.Y = pc.Y;
                rec.U = pc.U;
                rec.V = pc.V;
                // Blends the pressures along the rod: at C = 0.25, with pressures 0.2 before and 1
                // now, the weight is 0.25 + 0.15 = 0.4.
                rec.Weight = s.Type9 ? 1 : pc.C * SM::BrushExtraPressure + (1 - pc.C) * SM::BrushExtraPressurePrev;
                result = mp_fnPL(scale, rec, pc.Radius / scale, pc.Degree / scale);
                called = true;
            }
        }
        if (called) {
            s.Tally->Add(result);
            // A zero result leaves the block's flag as it was.
            if (result != 0) q.Dirty = 1;
        }
        // Read after the callback, so a freeze value it changed is counted as changed. Texels the
        // pen missed count too; values from 1 to 65000 enter neither the free nor the frozen
        // count, just the total. Relaxed order is enough because the totals are read after the
        // parallel loop has returned.
        const unsigned short freeze = q.Summ[idx].Freeze;
        if (freeze == 0) s.Tally->Free.fetch_add(1, std::memory_order_relaxed);
        if (freeze > 65000) s.Tally->Frozen.fetch_add(1, std::memory_order_relaxed);
        s.Tally->Counted.fetch_add(1, std::memory_order_relaxed);
    }
}

void ApplyMFNPL_SubParam2::operator()(const tbb::blocked_range<int>& r) const {
    const float scale = State->Mesh->Scale;
    const ShortRun* runs = State->Groups->Runs();
    for (int g = r.begin(); g != r.end(); ++g) {
        const ShortRun& run = runs[g];
        // Culls by the group's bounding sphere: at distance 30 with pen radius 20, a group of
        // radius 8 is skipped (22 > 20) and one of radius 12 is visited. Skipped groups add
        // nothing to the sum or the counts.
        if (SM::GetDistToRode(run.Center * scale) - run.Radius * scale > State->Radius) continue;
        TexelRun(*State, *Template, run.First, run.Count);
    }
}

void ApplyMFNPL(int face) {
    PolyMesh& m = *SM::M;
    if (face < 0 || face >= m.Faces.NValues) return;
    OneFace& f = m.Faces[face];
    if (OutsideSourcePolygon(m, face)) return;
    const bool type9 = GeneralPen::PenPressureType == 9;
    FaceTally tally;
    ModelPointsScope* store = m.GetMPS(f.RTIdx);
    ShortPtArray* texels = f.PtArray;
    // Without texels the empty tally is still finished, but with the freeze state left unwritten.
    if (store == nullptr || texels == nullptr) {
        FinishFace(f, tally, 0, false);
        return;
    }
    ModPointInfoPL templ{};
    templ.Face = face;
    templ.LayerInfo = CurrentLayerInfo(m);
    templ.Scope = store;
    templ.Weight = 1;
    // The larger of the two radii keeps culling valid along a tapering rod. The state points at
    // locals of this function, which is sound because both ways of running the body finish before
    // it returns.
    const ApplyMFNPL_SubParam2::FaceState state{&m, face, std::max(SM::Radius, SM::PrevR), store, texels,
                                                texels->Index, &tally, type9};
    // Mode 9 paints whole faces, so culling groups by rod distance would drop texels it must
    // reach; a list without groups is also walked in one run.
    if (type9 || texels->Index == nullptr) {
        TexelRun(state, templ, 0, texels->Count);
    } else {
        const ApplyMFNPL_SubParam2 body(&state, &templ);
        // A grain of 1 lets single groups be split off, since their texel counts can differ
        // widely.
        const tbb::blocked_range<int> all(0, texels->Index->Count, 1);
        if (AppOptionsFrameState::NumProcessors > 1)
            tbb::parallel_for(all, body, tbb::auto_partitioner());
        else
            body(all);
    }
    const int counted = tally.Counted.load();
    // With no texel counted there is nothing to derive a freeze state from, so it is not written.
    FinishFace(f, tally, counted, counted > 0);
}

// Adds one texel to the least-squares fit of depth h = A*a + B*b + C over the tangent plane.
// Texels inside the unit disc weigh the same, whatever their distance from the centre.
float GetAvgDvPL(float, ModPointInfoPL& p, float, float) {
    if (p.X * p.X + p.Y * p.Y >= 1) return 0;
    const cVec3 q = p.Position - _av_Center;
    const float a = cVec3::Dot(q, _av_T), b = cVec3::Dot(q, _av_B);
    const float h = p.Layer != nullptr ? p.Layer->Depth : 0;
    // The texel workers of a pass run in parallel: the shared sums take one texel at a time.
    comms::cSpinLockGuard g(PlaneFitLock);
    // The matrix is symmetric and only its upper half is summed, so a solver must mirror it. A
    // texel with a = 2, b = 1, h = 3 adds 4, 2, 2, 1, 1, 1 here and (6, 3, 3) to the right-hand
    // side.
    _AvgM3[0][0] += a * a;
    _AvgM3[0][1] += a * b;
    _AvgM3[0][2] += a;
    _AvgM3[1][1] += b * b;
    _AvgM3[1][2] += b;
    _AvgM3[2][2] += 1;
    _SumV3 += cVec3(a * h, b * h, h);
    // The nonzero result also makes `TexelRun` mark the block dirty and raise the face's sum by 1.
    return 1;
}
