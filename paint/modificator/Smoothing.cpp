// One step of the smoothing pen: the points under the pen, a least-squares plane of the layer
// depth under the pen, the per-face filters in parallel, and the commit of their results into
// the current layer (texel blocks from their temporary copies, face points from their scratch).
#include "paint/modificator/RegionPass.h"
#include "paint/modificator/StrokePass.h"

#include "framework/core/cMat3.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/tools/OptionsState.h"

#include <cstring>

using SM = SurfaceModificator;
using comms::cVec3;

SmoothModificator SmoothMod;

namespace {

constexpr int kNormalMapLayer = 26;

// The depth plane d = a x + b y + c of the texels under the pen, from the sums of `GetAvgDvPL`,
// into `_SumV3`. Without texels the plane is 0; when the fit is singular (fewer than three
// texels, or all on a line) the plane is flat at their mean depth.
void SolveDepthPlane() {
    const float count = _AvgM3[2][2];
    if (count == 0) {
        _SumV3 = cVec3::Zero;
        return;
    }
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < r; ++c) _AvgM3[r][c] = _AvgM3[c][r];
    const comms::cMat3 A(_AvgM3[0][0], _AvgM3[0][1], _AvgM3[0][2], _AvgM3[1][0], _AvgM3[1][1], _AvgM3[1][2], _AvgM3[2][0],
                         _AvgM3[2][1], _AvgM3[2][2]);
    comms::cMat3 inverse;
    if (comms::cMat3::Invert(A, &inverse))
        _SumV3 = _SumV3 * inverse;
    else
        _SumV3 = cVec3(0, 0, _SumV3.z / count);
}

void FitDepthPlane(PolyMesh& m) {
    _av_Center = SM::CurrPos * (1 / m.Scale);
    cVec3 normal;
    SM::GetTNB(_av_T, normal, _av_B, false);
    // The fit adds into shared sums: its texel pass runs on one processor.
    const int processors = AppOptionsFrameState::NumProcessors;
    AppOptionsFrameState::NumProcessors = 1;
    std::memset(_AvgM3, 0, sizeof _AvgM3);
    _SumV3 = cVec3::Zero;
    SM::ApplyModFunfcionPL(GetAvgDvPL, true);
    AppOptionsFrameState::NumProcessors = processors;
    SolveDepthPlane();
}

// The temporary copies of every changed block replace its current-layer data.
void CommitTexelCopies(PolyMesh& m) {
    for (int rt = 0; rt < m.RenderTargets.NValues; ++rt) {
        ModelPointsScope* s = m.GetMPS(rt);
        if (s == nullptr) continue;
        hash_context ctx;
        s->DirtySet.start_scan(ctx);
        for (int n = s->DirtySet.next_i(ctx); n >= 0; n = s->DirtySet.next_i(ctx)) {
            const bi_DWORD key = *s->DirtySet.key(n);
            MapQuad* q = s->FindQuad(int(key.a), int(key.b));
            if (q == nullptr || q->TempBackup == nullptr) continue;
            if (q->CurrentBlock != nullptr)
                std::memcpy(q->CurrentBlock->Points, q->TempBackup->Points, sizeof q->CurrentBlock->Points);
            ModelPointsScope::FreeLQ(q->TempBackup);
            q->TempBackup = nullptr;
        }
    }
}

// The face points' scratch results go back into the current layer of the faces without texels;
// the step backed every listed face up before its filters ran.
void CommitPointResults(PolyMesh& m) {
    const OneLayerInfo* layer = CurrentLayerInfo(m);
    const bool lock = layer != nullptr && layer->LockTransparency;
    for (int i = 0; i < SM::NearFaces.NValues; ++i) {
        const int face = SM::NearFaces[i];
        if (face < 0 || face >= m.Faces.NValues) continue;
        OneFace& f = m.Faces[face];
        OneFaceLayer* cur = m.GetCurrentLayer(face, true);
        if (f.PtArray != nullptr || f.Points == nullptr || cur == nullptr || cur->Points == nullptr) continue;
        for (int k = 0; k < f.TexW * f.TexH; ++k) {
            OneLayerPoint& lp = cur->Points[k];
            lp.Disp = f.Points[k].Pos;
            lp.Color = f.Points[k].Color;
            if (!lock) lp.Opacity = f.Points[k].N.x;
        }
    }
}

} // namespace

void SmoothModificator::Apply() {
    if (M == nullptr) return;
    PolyMesh& m = *M;
    CreateVertList();
    const bool keepViewDir = UseViewDir;
    UseViewDir = IgnoreBackFaces;
    for (int i = 0; i < InsideVerts.NValues; ++i) m.Verts[InsideVerts[i]].Touched = true;
    mp_clr = GeneralPen::EnableChannel[1];
    mp_spec = GeneralPen::EnableChannel[3];
    mp_ch = mp_clr || mp_spec;
    for (int i = 0; i < NearFaces.NValues; ++i) m.DropFaceToUndo(unsigned(NearFaces[i]));
    const OneLayerInfo* layer = CurrentLayerInfo(m);
    for (int i = 0; i < NearFaces.NValues; ++i) {
        const int face = NearFaces[i];
        if (face < 0 || face >= m.Faces.NValues || m.Faces[face].PtArray == nullptr) continue;
        ModelPointsScope* s = m.GetMPS(m.Faces[face].RTIdx);
        if (s == nullptr) continue;
        s->MarkDirtyFace(face);
        if (layer != nullptr && layer->ColorOp == kNormalMapLayer) s->AddFaceToWorldNrm(face, 0);
    }
    FitDepthPlane(m);
    // The point filter divides by the radius; it is raised once here, not by the workers.
    if (!(Radius > 0)) Radius = 0.00001f;
    m.Apply_MT_Operation(2, m.LastPick.InUV ? SmoothFaceUV : SmoothFace, 0, 0);
    CommitTexelCopies(m);
    CommitPointResults(m);
    for (int i = 0; i < NearVerts.NValues; ++i) m.InvalidatePosVertex(unsigned(NearVerts[i].Vertex));
    for (int i = 0; i < NearFaces.NValues; ++i) m.CalcFaceAttributesWithLayers(NearFaces[i]);
    for (int i = 0; i < NearFaces.NValues; ++i) {
        m.CreateFaceNormals(NearFaces[i], false);
        m.AddDirtyFace(unsigned(NearFaces[i]));
    }
    FinishPassVertices(false);
    UseViewDir = keepViewDir;
}
