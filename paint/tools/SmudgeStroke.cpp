// The smudge tool's stroke: the step's displacement from the pen's motion, the captured picture
// and the per-point callbacks that sample it at each point's accumulated displacement.
#include "paint/tools/SmudgeTool.h"

#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/MirrorCopies.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/mesh/HashCounts.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/texels/TexelRecords.h"
#include "ui/tools/OptionsState.h"

#include <cmath>

using SM = SurfaceModificator;

PixStorage SmudgeTool::PBUFF;
uni_hash<comms::cVec2, tri_DWORD, 3517, 512> MovDir;
comms::cSpinLock MovDirMutex;

namespace {

constexpr float kMaxStep = 10;

// Brings a position into the space in which the picture is sampled. In the texture view the
// position goes through the hook, or stays unchanged when no hook is installed.
comms::cVec3 ToScreen(comms::cVec3 p, bool inTextureView) {
    if (inTextureView) return PaintPointHooks::UVSToS != nullptr ? PaintPointHooks::UVSToS(p) : p;
    WorldToScreenSpace(p);
    return p;
}

// The point's displacement entry, inserted as (0, 0) when the stroke first reaches it.
comms::cVec2& Displacement(const tri_DWORD& key) {
    // One lock covers both the search and the insertion, so a key cannot be added twice. The
    // returned reference is used after the lock is released, and Process turns UseMultiCore off
    // for the stroke.
    comms::cSpinLockGuard guard(MovDirMutex);
    if (comms::cVec2* d = MovDir.get(key, 0, false)) return *d;
    return *MovDir.add(key, comms::cVec2(0, 0));
}

// The pen weight of a point at pen coordinates (u, v) with freeze `freeze`; 0 outside the disc.
float PenWeight(float u, float v, float freeze) {
    // Written as a negated test so that a NaN coordinate is rejected along with points outside the
    // disc.
    if (!(std::sqrt(u * u + v * v) < 1)) return 0;
    float w = 1 - freeze;
    if (const auto* shape = dynamic_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr)) w *= shape->GetWeight(u, v);
    return w;
}

// Moves the point's displacement on by one step and samples the picture there.
PixCell Sample(const tri_DWORD& key, float w, comms::cVec3 p0) {
    comms::cVec2& D = Displacement(key);
    // Degree already includes the pen pressure here, because Process scales it for the length of
    // the stroke. Weight 1 and Degree 0.5 give k = 0.05.
    const float k = float(double(w) * SmudgeTool::Degree * 0.1);
    const comms::cVec2 P0(p0.x, p0.y);
    switch (SmudgeTool::WorkMode) {
    // The displacement approaches P0 - RefCenter, so the sample point drifts to twice the distance
    // from the centre and the paint draws inwards. With P0 at 110, the centre at 100 and k = 0.05,
    // the first step gives 0.5 and the limit is 10, sampling at 120.
    case 1: D += (P0 - D - RefCenter) * k; break;
    // Here the sample point itself approaches the centre, which spreads the central paint
    // outwards. With the same numbers the first step gives -0.5 and the limit is -10, sampling at
    // 100.
    case 2: D += (RefCenter - (P0 + D)) * k; break;
    // Degree is left out because SmudgeShiftDir already contains it, together with the pressure.
    default: D += SmudgeShiftDir * w; break;
    }
    PixCell s;
    SmudgeTool::PBUFF.GetPixF(P0.x + D.x, P0.y + D.y, s);
    return s;
}

} // namespace

void SmudgeTool::Process() {
    const bool B = _KEY(1);
    const bool inTextureView = PMS.LastPick.InUV;
    const comms::cVec3 c = ToScreen(SM::CurrPos, inTextureView), p = ToScreen(SM::PrevPos, inTextureView);
    RefCenter = comms::cVec2(c.x, c.y);
    comms::cVec3 d = c - p;
    const float L = d.Length();
    if (L > 0) d = d / L;
    // The sign is negative because the picture is sampled behind the motion, which carries paint
    // forwards. A move of 30 to the right is capped at 10, so strength 0.5 at full pressure gives
    // a shift of (-5, 0).
    const float m = L > kMaxStep ? -kMaxStep : -L;
    const float S = Degree * SM::Pressure;
    SmudgeShiftDir = comms::cVec2(m * d.x * S, m * d.y * S);
    if (_CTRL() || _ALT() || GeneralPen::SelectionMode != 0) return;
    // With the button up, the old picture and the displacements are dropped together.
    // Displacements kept from one stroke would make the next one start sampling away from its own
    // points.
    if (!B && EntryCount(PBUFF.Cells) > 0) {
        PBUFF.PartialClear();
        MovDir.reset();
    }
    PBUFF.Create(*IRS->GetWorldViewProjTM(), 2);
    PBUFF.UpdateValidation(false);
    // This stops collapse and expand as well: a pen at rest, zero strength or zero pressure
    // applies nothing in any mode.
    if (SmudgeShiftDir.Length() == 0 || !B) return;
    if (_SHIFT()) {
        // The first pass uses the vertex list as it stands, while each mirror copy rebuilds the
        // list before smoothing.
        SmoothMod.Apply();
        ForEachMirrorCopy([](int) {
            SM::CreateVertList();
            SmoothMod.Apply();
        });
        return;
    }
    PBUFF.UpdateValidation(true);
    const float savedDegree = Degree;
    const bool savedMultiCore = AppOptionsFrameState::UseMultiCore;
    auto* shape = dynamic_cast<BasicPenShape*>(GeneralPen::CurrentShapePtr);
    const bool savedRotate = shape != nullptr && shape->RotateAlongMotion;
    AppOptionsFrameState::UseMultiCore = false;
    if (shape != nullptr) shape->RotateAlongMotion = true;
    // Collapse and expand read Degree directly, so the pressure is applied here. SmudgeShiftDir
    // was computed from the unscaled value, and scaling earlier would count the pressure twice.
    // Without the restore below, strength would change from frame to frame.
    Degree = Degree * SM::Pressure;
    SM::ApplyModFunfcionSymm(ModifyPoint, true, false);
    Degree = savedDegree;
    AppOptionsFrameState::UseMultiCore = savedMultiCore;
    if (shape != nullptr) shape->RotateAlongMotion = savedRotate;
}

float SmudgeTool::ModifyPointPL(float, ModPointInfoPL& P, float, float) {
    // Texel freeze is a whole number up to 65535, scaled here to the 0 to 1 that PenWeight
    // expects. A fully frozen texel gets weight 0 and is skipped.
    float w = PenWeight(P.X, P.Y, P.Texel != nullptr ? float(P.Texel->Freeze) / 65535 : 0);
    if (!(w > 0) || P.Layer == nullptr) return 0;
    const comms::cVec3 p0 = PBUFF.UVMode ? ToScreen(comms::cVec3(float(P.TexX), float(P.TexY), 0), true)
                                         : ToScreen(P.Position * PMS.Scale, false);
    const PixCell s = Sample(tri_DWORD{P.TexX, P.TexY, 0}, w, p0);
    OneLayerPoint2D& v = *P.Layer;
    if (GeneralPen::EnableChannel[0]) v.Depth = (1 - w) * v.Depth + w * s.Depth;
    if (GeneralPen::EnableChannel[3]) {
        // The limit keeps the blend between the two specular values before it is cut to a byte.
        // Weight 0.25 with 200 over 100 gives 125.
        if (w > 1) w = 1;
        v.Specular = static_cast<unsigned char>(int(w * s.Specular + (1 - w) * float(v.Specular)));
    }
    if (GeneralPen::EnableChannel[1]) {
        comms::cVec4 c = DW2V4D(v.Color);
        for (int i = 0; i < 3; ++i) c[i] = (1 - w) * c[i] + w * s.Color[i];
        // A texel keeps its opacity in the colour's fourth component on a 0 to 255 scale, hence
        // the factor. An old value of 100 with weight 0.5 and sampled opacity 1 becomes 177.5.
        c.w = (1 - w) * c.w + 255 * w * s.Opacity;
        v.Color = V4D2DW(c);
    }
    return w;
}

float SmudgeTool::ModifyPoint(float, ModPointInfo& P, float, float) {
    const float w = PenWeight(P.X, P.Y, P.Point != nullptr ? P.Point->Freeze : 0);
    if (!(w > 0) || P.Layer == nullptr || P.Point == nullptr) return 0;
    const comms::cVec3 p0 = PBUFF.UVMode ? ToScreen(comms::cVec3(P.TexU, P.TexV, 0), true)
                                         : ToScreen(P.Point->Pos * PMS.Scale, false);
    const PixCell s = Sample(tri_DWORD{P.Face, P.Column, P.Row}, w, p0);
    OneLayerPoint& v = *P.Layer;
    // Depth is written only above layer 0, as a displacement along the base normal.
    if (GeneralPen::EnableChannel[0] && PMS.CurrLayer > 0)
        v.Disp = v.Disp * (1 - w) + P.Point->BaseN * (w * s.Depth);
    const bool colour = GeneralPen::EnableChannel[1], specular = GeneralPen::EnableChannel[3];
    if (colour || specular) {
        const comms::cVec4 c = DW2V4D(v.Color);
        // Unlike a texel, a grid point keeps specular in the colour's fourth component and opacity
        // in a field of its own.
        comms::cVec4 target(s.Color[0], s.Color[1], s.Color[2], s.Specular);
        // A channel that is switched off takes its current value as the target, so the shared
        // blend below leaves it unchanged.
        if (!colour)
            for (int i = 0; i < 3; ++i) target[i] = c[i];
        if (!specular) target.w = c.w;
        v.Color = V4D2DW(c * (1 - w) + target * w);
        v.Opacity = (1 - w) * v.Opacity + w * s.Opacity;
    }
    return w;
}
