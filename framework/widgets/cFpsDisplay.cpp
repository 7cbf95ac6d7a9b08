/*
 * Draws the frame rate as fading text and lets a left-button drag move it. Each render rebuilds
 * m_Rect from the measured text, the anchor m_Align and m_Offset; the mouse handlers change only
 * the offset and the drag state, and the next render picks the dock from the moved rectangle. The
 * press takes the widget capture and the release of the same button gives it back.
 */
#include "framework/widgets/cFpsDisplay.h"

#include "framework/core/cColor.h"
#include "framework/core/cStr.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cTimer.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cWnd.h"

#include <algorithm>

namespace comms {

namespace {

constexpr int LeftButton = 93;

cColor WithAlpha(const cColor& c, float a) { return cColor(c.r, c.g, c.b, a); }

} // namespace

cFpsDisplay::cFpsDisplay(int align, float x, float y) : m_Offset(x, y), m_Align(align) {}

cStr cFpsDisplay::Text(float fps, bool paused) {
    if (paused) return cStr("Paused");
    // The inner call builds the pattern "%.0f" from the digit count 0, and the outer one applies
    // it, so 59.7 becomes "60".
    const cStr number = cStr::Format(cStr::Format("%%.%df", 0).ToCharPtr(), fps);
    return cStr::Format("%s FPS", number.ToCharPtr());
}

void cFpsDisplay::OnRender() {
    // Shared by every display, so one shown again starts where the last left off.
    static int FontID = -2;
    // Holds the last rate that was not zero, so the text keeps its number while it fades out.
    static float ShownFPS = 0;
    static float Vis = 0;
    const float fps = cTimer::GetFramesPerSecond();
    float direction = -1;
    if (fps != 0) {
        ShownFPS = fps;
        direction = 1;
    }
    // A full fade takes a fifth of a second: a frame of 0.02 s moves Vis by 0.1.
    Vis = std::clamp(Vis + direction * 5 * cTimer::GetFrameTimeSec(), 0.0f, 1.0f);
    if (FontID == -2) FontID = cRender::GetFontID("Comic Sans MS BI24");
    const cStr text = Text(ShownFPS, cTimer::GetPause());
    if (!cRender::s_Viewer) return;
    const cRect V = cRender::s_Viewer->Viewport;

    m_Rect = cRender::MeasureStringTightRect(FontID, text.ToCharPtr());
    m_Rect = cRect(m_Rect.left - 6, m_Rect.top - 6, m_Rect.right + 6, m_Rect.bottom + 6);
    m_Rect.AlignPoint(m_Align, V);
    m_Rect.Offset(m_Offset.x, m_Offset.y);

    if (m_Dragging || m_DockRegion.IsEmpty()) {
        const int a = V.GetDockingAlign(m_Rect, nullptr, nullptr);
        if (a != m_Align || m_DockRegion.IsEmpty()) {
            m_Align = a;
            // The offset is measured again from the new anchor, so changing docks leaves the
            // rectangle where it is.
            m_Offset = m_Rect.GetPoint(a) - V.GetPoint(a);
        }
        m_DockRegion = V.GetDockingRegion(m_Rect, m_Align);
    } else {
        // Keeps the display inside its region when the viewer is resized (from the next frame).
        cRect r = V.GetDockingRegion(m_Rect, m_Align);
        // With the region's own anchor point moved to the origin, its edges become the limits for
        // m_Offset.
        r.AlignPoint(m_Align, 0, 0);
        m_Offset.x = std::clamp(m_Offset.x, r.left, r.right);
        m_Offset.y = std::clamp(m_Offset.y, r.top, r.bottom);
    }
    if (m_Dragging) cRender::FillRectangleSolid(m_DockRegion, cColor(10 / 255.0f, 35 / 255.0f, 105 / 255.0f, 100 / 255.0f));
    cRender::FillRectangleSolid(m_Rect, WithAlpha(cColor::White, 0.3f * Vis));
    const cRect inner(m_Rect.left + 3, m_Rect.top + 3, m_Rect.right - 3, m_Rect.bottom - 3);
    cRender::FillRectangleSolid(inner, WithAlpha(cColor::Blue, 0.3f * Vis));
    const cColor yellow = WithAlpha(cColor::Yellow, 0.8f * Vis);
    cRender::DrawString(FontID, text.ToCharPtr(), m_Rect.left + 6, m_Rect.bottom - 6, cRender::MeasureInk, &yellow);
}

bool cFpsDisplay::OnButtonDown(int code) {
    if (cWidgets::IsCaptured(this)) return true;
    const cVec2 mouse = *cInput::GetMousePosition();
    if (code != LeftButton || !cWnd::Inside(m_Rect, mouse)) return false;
    m_Dragging = true;
    m_LastMouse = mouse;
    cWidgets::SetCapture();
    return true;
}

bool cFpsDisplay::OnMouseMove() {
    if (!m_Dragging) return false;
    const cVec2 mouse = *cInput::GetMousePosition();
    m_Offset = m_Offset + (mouse - m_LastMouse);
    m_LastMouse = mouse;
    return true;
}

bool cFpsDisplay::OnButtonUp(int code) {
    if (!m_Dragging) return false;
    // Another button released during a drag is swallowed and the drag goes on.
    if (code == LeftButton) {
        m_Dragging = false;
        cWidgets::ReleaseCapture();
    }
    return true;
}

} // namespace comms
