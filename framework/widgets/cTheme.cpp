#include "framework/widgets/cTheme.h"

#include "framework/platform/cInput.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cTheme_Fragile.h"
#include "framework/widgets/cTheme_WindowsStandard.h"

#include <cmath>

namespace comms {

const cTheme* cTheme::WindowsStandard = nullptr;
const cTheme* cTheme::Fragile = nullptr;
float cTheme::CharRepeatDelaySec = 0.4f;
float cTheme::CharRepeatRateSec = 0.04f;
float cTheme::ToolTipDelaySec = 0.5f;
float cTheme::GamepadRepeatDelaySec = 0.3f;
float cTheme::GamepadRepeatRateSec = 0.12f;

namespace {

// The manager's tool tip: the named skin's tool-tip part with its lower-left corner at the
// mouse point, fully opaque, clipped to the view.
void DrawToolTip(const cTheme* theme, const cStr& text, const cVec2& anchor) {
    if (!theme) return;
    cTheme::DrawArgs args;
    args.Part = cTheme::Parts::ToolTip;
    args.ClipRect = cRender::s_Viewer ? cRender::s_Viewer->Viewport : cRect::Empty;
    args.Text = text;
    args.ToolTipPos = anchor;
    args.ToolTipAlign = cRect::BottomLeft;
    args.VisibleTend = 1;
    args.Alpha = 1;
    theme->Draw(args);
}

} // namespace

void cTheme::Init() {
    // Both skins ask the renderer for fonts and textures in their constructors.
    if (!Fragile) Fragile = new cTheme_Fragile;
    if (!WindowsStandard) WindowsStandard = new cTheme_WindowsStandard;
    InstallHooks();
}

void cTheme::InstallHooks() {
    // The input layer has no gamepad repeat; the gamepad values wait for it.
    cInput::s_CharRepeatDelaySec = CharRepeatDelaySec;
    cInput::s_CharRepeatRateSec = CharRepeatRateSec;
    cWidgets::Hooks::ToolTipDelaySec = ToolTipDelaySec;
    cWidgets::Hooks::DrawToolTip = DrawToolTip;
}

bool cTheme::BeginClip(const cRect& clip) {
    if (clip.IsEmpty()) return false;
    cRender::SetClipRect(clip);
    return true;
}

void cTheme::EndClip() { cRender::SetClipRect(cRect::Empty); }

namespace {

bool Finite(const cRect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

} // namespace

bool cTheme::HasFiniteGeometry(const DrawArgs& a) {
    if (!Finite(a.ClipRect) || !Finite(a.Rect) || !Finite(a.Rect2) || !Finite(a.Rect3) || !Finite(a.Rects2[0]) ||
        !Finite(a.Rects2[1]))
        return false;
    if (!std::isfinite(a.ToolTipPos.x) || !std::isfinite(a.ToolTipPos.y) || !std::isfinite(a.TextScroll)) return false;
    for (float v : a.Transform.m)
        if (!std::isfinite(v)) return false;
    for (int i = 0; i < a.ItemRects.Count(); i++)
        if (!Finite(a.ItemRects[i])) return false;
    return true;
}

float cTheme::Round(float value) { return std::floor(value + 0.5f); }

} // namespace comms
