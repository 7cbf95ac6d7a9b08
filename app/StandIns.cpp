#include "app/StandIns.h"

#include "framework/core/cColor.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"

void RenderBackground(const Rct& area, float) {
    // Only the area: the incremental redraw repaints its dirty rectangle of the back buffer and
    // keeps the rest of the picture.
    const Rct saved = IRS->GetViewPort();
    IRS->SetViewPort(area);
    comms::cRender::Clear(true, true, comms::cColor(0.25f, 0.3f, 0.35f, 1.0f), 1.0f);
    IRS->SetViewPort(saved);
}

void ProcessNavy() {}
