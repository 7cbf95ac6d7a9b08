// The pen cursor in the texture-preview window: the disc, rim and profile drawn in window pixels
// around the pen's texture coordinates, sized by the render target, with the options that the
// cursor on the surface last received.
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenCursorParts.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/PenScreenHelpers.h"
#include "paint/brush/TexturePattern.h"

#include "framework/platform/KeyState.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

namespace {

using comms::cVec3;
using Opt = AppOptionsFrameState;
using namespace PenCursorParts;

constexpr unsigned kDepthProfile = 0xFFFF0000u, kSmoothProfile = 0xFF00FF00u;

// Where the pen is in the texture preview: its texture coordinates and the render target's size.
struct UVPlace {
    comms::cVec2 UV;
    float Width = 0, Height = 0;
    // The window point of the texel offset (du, dv) from the pen, v growing with the pen's
    // bitangent as on the surface.
    cVec3 Window(float du, float dv) const {
        cVec3 p(UV.x + du / Width, UV.y + dv / Height, 0);
        PenHooks::UVToS(p);
        return p;
    }
};

bool Locate(UVPlace& at) {
    if (ToolSelectionHooks::PickInUV == nullptr || !ToolSelectionHooks::PickInUV()) return false;
    if (PenHooks::PenTexCoords == nullptr || PenHooks::RenderTargetSize == nullptr || PenHooks::UVToS == nullptr) return false;
    if (!PenHooks::PenTexCoords(at.UV) || !PenHooks::RenderTargetSize(at.Width, at.Height)) return false;
    return at.Width > 0 && at.Height > 0;
}

// Material coordinates of a window point: the view position times the material transform,
// as the per-point routines map texels of the texture preview.
cVec3 MaterialUV(cVec3 p) {
    p.TransformCoordinate(TransMtl.M);
    return p;
}

} // namespace

void GeneralPen::RenderOnPenUV() {
    UVPlace at;
    if (!Locate(at)) return;
    const bool lmb = Widgets::lPressed;
    bool showShape = rpo_ShowShape, simpleShape = rpo_SimpleShape, showSmooth = rpo_ShowSmooth;
    const bool profiled = LimitProfiles(lmb, showShape, simpleShape, showSmooth);
    const bool resizing = _PENTWEAK() && !_ROTTWEAK();
    const bool capsPainting = _KEY(20) && lmb && !resizing;
    if (BaseWidget* screen = PenInterfaceFrameState::WholeScreen) screen->Cursor = capsPainting ? kNoCursor : kUsualCursor;

    UseShader(rpo_ShowMtl, true);
    const float start = RimStart(), r = PenRadius;
    const auto rim = [&](float a) { return at.Window(r * std::cos(a + start), -r * std::sin(a + start)); };
    const cVec3 centre = at.Window(0, 0), centreUV = MaterialUV(centre);
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = SegmentAngle(k), a1 = SegmentAngle(k + 1);
        const cVec3 p0 = rim(a0), p1 = rim(a1);
        if (Opt::ShowPenAlpha) {
            const cVec3 q0 = MaterialUV(p0), q1 = MaterialUV(p1);
            comms::rsPoly2DUV(p0, p1, centre, PenAlphaColour(a0 + start), PenAlphaColour(a1 + start), kCentreAlpha, q0.x,
                              q0.y, q1.x, q1.y, centreUV.x, centreUV.y);
        }
        comms::rsLine(p0.x, p0.y, p1.x, p1.y, 0, RimColour(a0, rpo_Opacity));
    }
    // The disc through the cursor shader, the lines through the usual line shader.
    comms::rsEnableZ(false);
    comms::rsFlush(true, false, false, false);
    comms::rsRestoreShader();
    if (profiled) {
        const unsigned colour = showSmooth ? kSmoothProfile : kDepthProfile;
        cVec3 previous;
        bool first = true;
        ForEachProfileStep([&](float s) {
            const cVec3 p = at.Window(s * r, -ProfileDepth(s, r, simpleShape, showSmooth));
            if (!first) comms::rsLine(previous.x, previous.y, p.x, p.y, 0, colour);
            previous = p;
            first = false;
        });
    }
    comms::rsFlush(false, false, true, false);
    comms::rsEnableZ(true);
    if (lmb) return;
    const cVec3 top = at.Window(0, r), bottom = at.Window(0, -r);
    ShowPenMessage(int(centre.x), int(std::min(top.y, bottom.y)) - 12, Opt::MessageAbovePen);
    ShowPenMessage(int(centre.x), int(std::max(top.y, bottom.y)) + 12, Opt::MessageBelowPen);
}
