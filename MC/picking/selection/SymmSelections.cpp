// The symmetric forms of the surface selections: the arguments are stored in the selection
// globals and each symmetry copy runs the plain selection with them mapped by its matrix; only
// the first copy's frame and centre reach the caller.
#include "MC/picking/selection/SurfaceSelections.h"

#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/volume/VolumeObject.h"

using comms::cVec3;

PickedPool* vo_PP = nullptr;
comms::cMat4* vo_MM = nullptr;
int vo_Mode = 0, vo_SubMode = 0;
bool vo_SetFreeze = false;
cVec3 vo_SegPos2 = cVec3::Zero;
int vo_Idx = 0;
cVec3 vo_Res = cVec3::Zero;
int maxcosteps = 10000000;

namespace {

// The caller's frame for the first copy, a scratch one for the others.
comms::cMat4& CopyFrame() {
    static comms::cMat4 scratch;
    return vo_Idx == 0 ? *vo_MM : scratch;
}

void KeepResult(const cVec3& centre) {
    if (vo_Idx == 0) vo_Res = centre;
    ++vo_Idx;
}

// The stored run's volume, pool and frame are all there.
VolumeObject* StoredVolume() { return vo_PP != nullptr && vo_MM != nullptr ? LastUsedVO.load() : nullptr; }

void StartRun(VolumeObject* v, PickedPool& pool, comms::cMat4& frame, int mode, int subMode) {
    vo_PP = &pool;
    vo_MM = &frame;
    vo_Mode = mode;
    vo_SubMode = subMode;
    LastUsedVO = v;
    vo_Idx = 0;
    vo_Res = cVec3::Zero;
}

} // namespace

void global_CreateSegSelection(const comms::cMat4& m) {
    VolumeObject* v = StoredVolume();
    if (v == nullptr) return;
    cVec3 a = vo_SegPos1, b = vo_SegPos2, n = vo_SegN1;
    a.TransformCoordinate(m);
    b.TransformCoordinate(m);
    n.TransformNormal(m);
    KeepResult(v->CreateSegSelection(a, b, n, *vo_PP, CopyFrame(), vo_Mode, vo_SubMode));
}

void global_CreateRectSelection(const comms::cMat4& m) {
    VolumeObject* v = StoredVolume();
    if (v == nullptr) return;
    cVec3 d = vo_SegN1;
    d.TransformNormal(m);
    KeepResult(v->CreateRectSelection(d, *vo_PP, CopyFrame(), vo_Mode, vo_SubMode, vo_SetFreeze));
}

cVec3 VolumeObject::CreateSegSelectionSymm(cVec3 p1, cVec3 p2, cVec3 n, PickedPool& pool, comms::cMat4& frame,
                                           int mode, int subMode) {
    TransformPtInv(p1);
    TransformPtInv(p2);
    TransformNrmInv(n);
    vo_SegPos1 = p1;
    vo_SegPos2 = p2;
    vo_SegN1 = n;
    StartRun(this, pool, frame, mode, subMode);
    MakeSymmOpVO(global_CreateSegSelection, this);
    return vo_Res;
}

cVec3 VolumeObject::CreateRectSelectionSymm(cVec3 dir, PickedPool& pool, comms::cMat4& frame, int mode, int subMode,
                                            bool setFreeze) {
    TransformNrmInv(dir);
    vo_SegN1 = dir;
    vo_SetFreeze = setFreeze;
    StartRun(this, pool, frame, mode, subMode);
    MakeSymmOpVO(global_CreateRectSelection, this);
    return vo_Res;
}
