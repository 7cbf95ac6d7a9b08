#include "app/AppFrame.h"

#include "framework/core/ExMalloc.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cSettings.h"
#include "framework/platform/cTimer.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"
#include "paint/brush/Trajectory.h"
#include "ui/interface/LightsBackground.h"
#include "ui/interface/NavigationState.h"
#include "ui/tools/FrameStep.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetPaint.h"

bool IgnoreRender = false;

namespace comms {

void cMain_OnRender(const cRect& viewport) {
    if (IgnoreRender) return;
    // A worker thread that ran out of memory only logged it; the box and the offer to save
    // belong to this thread.
    _ExShowPendingOutOfMemory();
    GlobalProcessWidgets();
    cTimer::Acquire();
    cRender::BeginFrame();
    if (cViewer* viewer = cRender::s_Viewer) {
        viewer->Viewport = viewport;
        viewer->Update();
        cRender::SetViewer(viewer);
    }
    // The widgets' full window area follows the window's size, and each frame starts unclipped
    // in it: the interface is laid out from the current viewport.
    WidgetPaint::InitVP = {0, 0, viewport.right - viewport.left, viewport.bottom - viewport.top};
    WidgetPaint::SetViewPort(WidgetPaint::InitVP);
    cInput::Acquire();
    // Parts of the window that no widget paints (the toolset row, the bar right of its titles)
    // would otherwise keep whatever an earlier frame left there, such as a closed menu.
    cRender::Clear(true, false, cColor(0, 0, 0, 1), 1.0f);
    RenderBackground(WorkVP, 0);
    cWidgets::HandleInputEvents();

    static const int depthState = cRender::GetDepthStateID(true, true, cDepthFunc::LessEqual);
    static const int blendState = cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha,
                                                           cBlendMode::Add, 15);
    cRender::SetDepthState(depthState);
    cRender::SetBlendState(blendState);
    cRender::SetCullMode(cCullMode::None);

    if (g_Settings->ShowGrid) cRender::DrawGrid(cRender::GridArgs());
    cRender::SetWireframe(g_Settings->Wireframe);
    cWidgets::Render(0);
    cRender::SetWireframe(false);

    SetupVPTM();
    ProcessNavy();
    TestObj();

    cRender::Clear(false, true, cColor(0.63f, 0.63f, 0.63f, 1.0f), 1.0f);
    cWidgets::Render(1);
    cRender::SetDepthState(-1);
    cWidgets::Render(2);
    cWidgets::Render(3);
    cWidgets::Render(4);

    cRender::SetDepthState(depthState);
    cRender::SetBlendState(blendState);
    cRender::EndFrame();
    ntot = 0;
}

} // namespace comms
