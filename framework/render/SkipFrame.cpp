/// One nested application frame between the steps of a long render.
#include "framework/render/SkipFrame.h"

#include "framework/platform/cLinuxMain.h"
#include "framework/render/RenderSystemHooks.h"
#include "framework/render/cRender.h"

void SkipFrame() {
    comms::cRender::EndFrame();
    const RenderSystemHooks& hooks = RenderSystemHooks::s_Hooks;
    // Without the frame step's countdown there is no frame to run; the caller still gets a new frame.
    if (hooks.SetFramesToRun && hooks.FramesDone) {
        hooks.SetFramesToRun(1);
        ProcessRenderCycle(hooks.FramesDone);
    }
    comms::cRender::BeginFrame();
}
