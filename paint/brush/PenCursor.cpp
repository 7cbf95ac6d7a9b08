// The pen cursor on the paint mesh: the textured disc showing the pen shape's relief under the
// material, the rim coloured by the opacity, the depth or smoothing profile across the disc,
// the spots of the symmetry copies and the readouts above and below the pen.
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenCursorParts.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/PenScreenHelpers.h"
#include "paint/brush/StrokeCurveHooks.h"
#include "paint/brush/TexturePattern.h"
#include "paint/brush/ZChecker.h"

#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <vector>

namespace {

using comms::cVec3;
using Opt = AppOptionsFrameState;
using namespace PenCursorParts;

// The axes of the disc and its normal: the surface frame at the pen, or the camera's while the
// pen is being resized or turned by its hotkeys (or without a surface frame).
void DiscAxes(cVec3& t, cVec3& b, cVec3& n, cVec3& up) {
    const comms::cViewer* viewer = comms::cRender::s_Viewer;
    const cVec3 right = viewer != nullptr ? viewer->Right : cVec3::AxisX;
    up = viewer != nullptr ? viewer->Up : cVec3::AxisY;
    if (StrokeCurveHooks::GetTNB != nullptr && !(_PENTWEAK() && !_ROTTWEAK())) {
        StrokeCurveHooks::GetTNB(t, n, b, false);
        if (t.Length() > 0 && b.Length() > 0) return;
    }
    t = right;
    b = up;
    n = viewer != nullptr ? -viewer->Forward : cVec3::AxisZ;
}

void Spot(const cVec3& world, float size, unsigned colour) {
    const cVec3 s = GetScreenDepth(world);
    if (s.z <= 0) return;
    rsRect(s.x - size / 2, s.y - size / 2, size, colour);
}

// The pen's point in symmetry copy c: the copy's stroke position, or the mirror through the
// active tool's visual-guide frame when it has one.
cVec3 CopyPoint(int c, const cVec3& pos) {
    const comms::cMat4 m = BasicTool::ActiveTool()->GetTransformForVisualGuides();
    bool identity = true;
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) identity = identity && std::fabs(m(r, k) - comms::cMat4::Identity(r, k)) <= 1e-6f;
    comms::cMat4 inverse;
    if (identity || !comms::cMat4::Invert(m, &inverse)) return SurfaceModificatorState::CurrPosS[c];
    cVec3 p = pos;
    p.TransformCoordinate(inverse);
    const cVec3& o = GeneralPen::SymmCenter;
    if (c & 1) p.x = 2 * o.x - p.x;
    if (c & 2) p.y = 2 * o.y - p.y;
    if (c & 4) p.z = 2 * o.z - p.z;
    p.TransformCoordinate(m);
    return p;
}

// When the pen paints only the picked source polygon, its outline stands for the cursor.
void DrawSourcePolygon() {
    static std::vector<cVec3> ring;
    if (PenHooks::PickedSourcePolygon == nullptr || !PenHooks::PickedSourcePolygon(ring)) return;
    for (size_t i = 0; i < ring.size(); ++i) comms::rsLine(ring[i], ring[(i + 1) % ring.size()], 0xFFFFFFFFu);
    rsEnableZ(false);
    rsFlush(false, false, false, true);
    rsEnableZ(true);
}

} // namespace

void GeneralPen::RenderOnPen(cVec3 pos, float radius, bool showMtl, bool showShape, bool showOpacity, bool simpleShape,
                             bool showSmooth) {
    if (ToolSelectionHooks::PickInUV != nullptr && ToolSelectionHooks::PickInUV()) {
        rpo_ShowMtl = showMtl;
        rpo_ShowShape = showShape;
        rpo_Opacity = showOpacity;
        rpo_SimpleShape = simpleShape;
        rpo_ShowSmooth = showSmooth;
        return;
    }
    BasicTool::ActiveTool()->VisiblePenRadiusModifier(radius);
    if (PenPressureType == 9) {
        DrawSourcePolygon();
        return;
    }
    if (DistortMode != 0) return;
    const bool lmb = Widgets::lPressed;
    const bool profiled = LimitProfiles(lmb, showShape, simpleShape, showSmooth);

    // Caps Lock hides the pen: always with the option, else only while painting; resizing by
    // hotkey always shows it.
    const bool resizing = _PENTWEAK() && !_ROTTWEAK();
    bool hidden = _KEY(20) && (Opt::HidePenConstantlyInCapsMode || lmb);
    if (resizing) hidden = false;
    const bool wantSpot = !hidden || !lmb || Opt::ShowCentralSpotInCapsMode;
    // The mouse cursor goes with the pen.
    if (BaseWidget* screen = PenInterfaceFrameState::WholeScreen) {
        if (hidden)
            screen->Cursor = kNoCursor;
        else if (screen->Cursor == kNoCursor)
            screen->Cursor = kUsualCursor;
    }
    unsigned profile = Opt::PenShapeColor;
    if (_CTRL()) profile = Opt::PenShapeColorWithCTRL;
    if (_SHIFT()) profile = Opt::PenShapeColorWithSHIFT;

    cVec3 t, b, n, up;
    DiscAxes(t, b, n, up);
    if (!hidden) {
        UseShader(showMtl, false);
        const float start = RimStart();
        const auto rim = [&](float a) { return pos + (t * std::cos(a + start) - b * std::sin(a + start)) * radius; };
        const auto uv = [](cVec3 p) {
            TransMtl.ToUV(p, nullptr);
            return p;
        };
        const cVec3 centreUV = uv(pos);
        for (int k = 0; k < kSegments; ++k) {
            const float a0 = SegmentAngle(k), a1 = SegmentAngle(k + 1);
            const cVec3 p0 = rim(a0), p1 = rim(a1);
            if (Opt::ShowPenAlpha) {
                const cVec3 q0 = uv(p0), q1 = uv(p1);
                comms::rsPoly(p0, p1, pos, q0.x, q0.y, q1.x, q1.y, centreUV.x, centreUV.y, PenAlphaColour(a0 + start),
                              PenAlphaColour(a1 + start), kCentreAlpha);
            }
            comms::rsLine(p0, p1, RimColour(a0, showOpacity));
        }
        // The disc through the cursor shader; the rim's vertices have the lines' layout and go
        // through the usual line shader.
        rsEnableZ(false);
        rsFlush(true, true, false, false);
        rsRestoreShader();
        rsFlush(false, false, true, true);
        if (profiled) {
            // The material's depth image shapes the profile as it shapes the stroke.
            const bool material = EnableChannel[0] && PenHooks::MaterialDepthAt != nullptr;
            cVec3 previous;
            bool first = true;
            ForEachProfileStep([&](float s) {
                const cVec3 onDisc = pos + t * (s * radius);
                float depth = ProfileDepth(s, radius, simpleShape, showSmooth);
                if (material) depth = PenHooks::MaterialDepthAt(depth, onDisc, n);
                const cVec3 p = onDisc - b * depth;
                if (!first) comms::rsLine(previous, p, profile);
                previous = p;
                first = false;
            });
            rsFlush(false, false, false, true);
        }
    } else if (wantSpot) {
        Spot(pos, 3, profile);
    }
    // The symmetry copies show only as spots, with their alpha halved.
    if (!Widgets::rPressed)
        for (int c = 1; c < 8; ++c)
            if ((c & ~SymmetryMask) == 0 && SymmetryMask != 0 && wantSpot) Spot(CopyPoint(c, pos), hidden ? 3.f : 2.f, profile & 0x80FFFFFFu);
    rsFlush(true, true, true, true);
    rsEnableZ(true);
    if ((!lmb || Opt::MessageAbovePen == 7) && !hidden && radius == PenRadius) {
        const cVec3 above = GetScreenDepth(pos + up * radius), below = GetScreenDepth(pos - up * radius);
        ShowPenMessage(int(above.x), int(above.y) - 12, Opt::MessageAbovePen);
        ShowPenMessage(int(below.x), int(below.y) + 12, Opt::MessageBelowPen);
    }
}
