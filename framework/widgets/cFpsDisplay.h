/// `comms::cFpsDisplay`, the on-screen frame-rate overlay ("%.0f FPS", or "Paused"): a plain
/// widget docked to a corner, edge or the centre of the viewer's screen, which a left-button
/// drag moves to another dock. The settings keep one in widget layer 4 while "ShowFps" is set.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/render/cRect.h"
#include "framework/render/cWidget.h"

namespace comms {

class cFpsDisplay : public cWidget {
public:
    /// Docked to the anchor `align` of the viewer, offset by (x, y) from that anchor point.
    cFpsDisplay(int align, float x, float y);

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnMouseMove() override;
    void OnRender() override;

    /// The text shown for a frame rate: "Paused" while the clock is paused.
    static cStr Text(float fps, bool paused);

    cVec2 m_Offset;
    int m_Align = cRect::TopLeft;
    cRect m_DockRegion = cRect::Empty;
    bool m_Dragging = false;
    cRect m_Rect = cRect::Empty;
    cVec2 m_LastMouse = cVec2::Zero;
};

} // namespace comms
