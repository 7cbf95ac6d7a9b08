// The pen cursor on the paint mesh: the textured disc showing the pen shape's relief under the
// material, the rim coloured by the opacity, the depth or smoothing profile across the disc,
// the spots of the symmetry copies and the readouts above and below the pen.
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenScreenHelpers.h"
#include "paint/brush/PenStyles.h"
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

namespace {

using comms::cVec3;
using Opt = AppOptionsFrameState;

constexpr int kSegments = 32;
constexpr int kNoCursor = 254, kUsualCursor = 9;
constexpr float kPi = 3.14159265358979f;

const BasicPenShape* Shape() { return static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr); }

// The shader, its variables and its two texture stages, looked up once.
struct CursorShader {
    int Id = -1, Gamma = -1, Falloff = -1, White = -1;
    int Stage[2] = {-1, -1};
    CursorShader() {
        Id = IRS->GetWorldShader("obj_preview_pen2");
        if (Id != -1) {
            Gamma = IRS->GetShaderVarID(Id, "Gamma");
            Falloff = IRS->GetShaderVarID(Id, "Falloff");
            Stage[0] = comms::cRender::GetSamplerID(Id, "s_Sampler0");
            Stage[1] = comms::cRender::GetSamplerID(Id, "s_Sampler1");
        }
        White = IRS->GetTextureID("Textures/white.dds", false);
    }
    void Bind(int texture, int stage) const {
        if (Stage[stage] != -1) rsSetTexture(texture, Stage[stage]);
    }
};

// The axes of the disc: the surface frame at the pen, or the camera's while the pen is being
// resized or turned by its hotkeys (or without a surface frame).
void DiscAxes(cVec3& t, cVec3& b, cVec3& up) {
    const comms::cViewer* viewer = comms::cRender::s_Viewer;
    const cVec3 right = viewer != nullptr ? viewer->Right : cVec3::AxisX;
    up = viewer != nullptr ? viewer->Up : cVec3::AxisY;
    if (StrokeCurveHooks::GetTNB != nullptr && !(_PENTWEAK() && !_ROTTWEAK())) {
        cVec3 n;
        StrokeCurveHooks::GetTNB(t, n, b, false);
        if (t.Length() > 0 && b.Length() > 0) return;
    }
    t = right;
    b = up;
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

unsigned PenAlphaColour(float theta) {
    const unsigned r = unsigned(255 * (0.5f + 0.5f * std::cos(theta))), g = unsigned(255 * (0.5f + 0.5f * std::sin(theta)));
    return 0x80000000u | (r << 16) | (g << 8);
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
    if (DistortMode != 0) return;
    if (PenPressureType == 4 || PenPressureType == 5) {
        simpleShape = true;
        showShape = showSmooth = false;
    }
    static const CursorShader shader;
    const bool lmb = Widgets::lPressed;
    if (lmb) showShape = false;

    // Caps Lock hides the pen: always with the option, else only while painting; resizing by
    // hotkey always shows it.
    const bool resizing = _PENTWEAK() && !_ROTTWEAK();
    bool hidden = _KEY(20) && (Opt::HidePenConstantlyInCapsMode || lmb);
    if (resizing) hidden = false;
    const bool wantSpot = !hidden || !lmb || Opt::ShowCentralSpotInCapsMode;
    // The mouse cursor goes with the pen (shape 254 shows none, 9 the usual one).
    if (BaseWidget* screen = PenInterfaceFrameState::WholeScreen) {
        if (hidden)
            screen->Cursor = kNoCursor;
        else if (screen->Cursor == kNoCursor)
            screen->Cursor = kUsualCursor;
    }
    if (!Opt::ShowPenShape) showShape = simpleShape = showSmooth = false;
    unsigned profile = Opt::PenShapeColor;
    if (_CTRL()) profile = Opt::PenShapeColorWithCTRL;
    if (_SHIFT()) profile = Opt::PenShapeColorWithSHIFT;

    cVec3 t, b, up;
    DiscAxes(t, b, up);
    if (!hidden) {
        // The shape's texture is made first: making a texture rebinds the active stage.
        const int relief = Shape() != nullptr ? const_cast<BasicPenShape*>(Shape())->GetPreviewTextureBW() : shader.White;
        // The variables and textures go to the shader bound at the time.
        if (shader.Id != -1) {
            rsSetShader(shader.Id);
            if (shader.Gamma != -1) IRS->SetShaderVar(shader.Id, shader.Gamma, FocalShift + 1);
            if (shader.Falloff != -1) IRS->SetShaderVar(shader.Id, shader.Falloff, Falloff * Falloff);
        }
        // Stage 1 first: the device's later texture work binds on the active stage, which must
        // then be stage 0.
        shader.Bind(relief, 1);
        int material = shader.White;
        if (showMtl && CurrentPenPtr != nullptr)
            for (int c = 0; c < 3; ++c) {
                const TexturePattern* p = CurrentPenPtr->ChannelPatterns[c];
                if (p != nullptr && CurrentPenPtr->ChannelEnabled[c] && p->TextureID != -1) material = p->TextureID;
            }
        shader.Bind(material, 0);
        const float start = 3 * kPi / 2 - PenRotation;
        const auto rim = [&](float a) { return pos + (t * std::cos(a + start) - b * std::sin(a + start)) * radius; };
        const auto uv = [](cVec3 p) {
            TransMtl.ToUV(p, nullptr);
            return p;
        };
        const cVec3 centreUV = uv(pos);
        for (int k = 0; k < kSegments; ++k) {
            const float a0 = 2 * kPi * float(k) / kSegments, a1 = 2 * kPi * float(k + 1) / kSegments;
            const cVec3 p0 = rim(a0), p1 = rim(a1);
            if (Opt::ShowPenAlpha) {
                const cVec3 q0 = uv(p0), q1 = uv(p1);
                comms::rsPoly(p0, p1, pos, q0.x, q0.y, q1.x, q1.y, centreUV.x, centreUV.y, PenAlphaColour(a0 + start),
                       PenAlphaColour(a1 + start), 0x80808080u);
            }
            const bool opacityPart = showOpacity && a0 / (2 * kPi) > ColorOpacity;
            comms::rsLine(p0, p1, opacityPart ? 0xFF0000FFu : Opt::PenCircleColor);
        }
        rsEnableZ(false);
        rsFlush(true, true, true, true);
        rsRestoreShader();
        if ((showShape || simpleShape || showSmooth) && Shape() != nullptr) {
            const float amount = radius * (showSmooth ? SmoothDegree : Shape()->DepthModulator * DeepDegree);
            cVec3 previous;
            bool first = true;
            for (float s = -1; s < 1; s += 0.01f) {
                float depth = amount;
                if (!simpleShape) {
                    comms::cVec4 colour, channels;
                    Shape()->GetWeight8D(s, 0, colour, channels);
                    depth *= channels.x;
                }
                const cVec3 p = pos + t * (s * radius) - b * depth;
                if (!first) comms::rsLine(previous, p, profile);
                previous = p;
                first = false;
            }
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
