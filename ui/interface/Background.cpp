// The view's background, painted first in every frame and by the voxel and occlusion renderers:
// a vertical gradient between the two background colours, a picture stretched over the whole
// view, or a panorama on a sky mesh around the eye. Pieces of the view painted separately join
// into one picture, since every style is laid out over the full viewport.
#include "ui/interface/LightsBackground.h"

#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "framework/core/cVec4.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/InterfaceState.h"

#include <algorithm>

namespace {

using A = AppOptions;

// Made on first use and kept for the whole run.
comms::cMeshConatainer* mSky = nullptr;
StaticMesh* smSky = nullptr;

comms::cVec4 Unpack(unsigned c) {
    return comms::cVec4(static_cast<float>((c >> 16) & 0xFF), static_cast<float>((c >> 8) & 0xFF),
                        static_cast<float>(c & 0xFF), static_cast<float>(c >> 24));
}

unsigned Pack(const comms::cVec4& c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return byte(c.w) << 24 | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

// The gradient's colour at window row y.
unsigned GradientAt(float y) {
    const comms::cVec4 top = Unpack(A::TopBackgroundColor), bottom = Unpack(A::BottomBackgroundColor);
    const float t = InitVP.height != 0 ? (y - InitVP.y) / InitVP.height : 0;
    return Pack(top + (bottom - top) * t);
}

bool ValidTexture(int id) { return id >= 0 && IRS->GetTextureWidth(id) > 0; }

void DrawGradient(const Rct& r, float yOffset) {
    const unsigned top = GradientAt(r.y), bottom = GradientAt(r.y + r.height);
    rsRestoreShader();
    rsRect(Rct{r.x, r.y + yOffset, r.width, r.height}, 1, top, top, bottom, bottom);
    rsFlush(true, false, false, false);
}

void DrawPicture(const Rct& r, float yOffset) {
    // The renderer makes the shader once and answers the same id after.
    rsSetShader(IRS->GetScreenShader("hud_smooth"));
    rsSetTexture(A::BackgrImage, 0);
    const float vw = InitVP.width, vh = InitVP.height;
    const Rct uv{(r.x - InitVP.x) / vw, (r.y - InitVP.y) / vh, r.width / vw, r.height / vh};
    rsRect(Rct{r.x, r.y + yOffset, r.width, r.height}, uv, 1, 0xFFFFFFFFu);
    rsFlush(true, false, false, false);
    rsRestoreShader();
}

void DrawPanorama(const Rct& r, int depthState) {
    CreateSkyMesh(false);
    comms::cViewer* viewer = comms::cRender::s_Viewer;
    if (smSky == nullptr || viewer == nullptr) return;
    const comms::cRect savedViewport = viewer->Viewport;
    viewer->Viewport = comms::cRect(0, 0, InitVP.width, InitVP.height);
    viewer->Update();
    comms::cRender::SetViewer(viewer);
    smSky->setTexture(A::SkyBoxImage, 0);
    comms::cRender::SetDepthState(depthState);
    const Rct savedRect = IRS->GetViewPort();
    IRS->SetViewPort(r);
    // Centred on the eye, the sky shows only the camera's rotation.
    comms::cRender::SetWorldMatrix(comms::cMat4().Translation(viewer->Pos));
    smSky->render();
    comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
    IRS->SetViewPort(savedRect);
    viewer->Viewport = savedViewport;
    viewer->Update();
    comms::cRender::SetViewer(viewer);
}

} // namespace

void CreateSkyMesh(bool rebuild) {
    if (rebuild) {
        delete smSky;
        smSky = nullptr;
    }
    // A file that cannot be read is not asked for again.
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        mSky = comms::cMeshIO::LoadMesh("Textures/sky_object.obj");
    }
    if (mSky != nullptr && smSky == nullptr) smSky = CreateStaticFromRawMeshUV(mSky);
}

void RenderBackground(const Rct& rect, float yOffset) {
    const float left = std::max(rect.x, static_cast<float>(static_cast<int>(InitVP.x)));
    const float top = std::max(rect.y, static_cast<float>(static_cast<int>(InitVP.y)));
    const float right = std::min(static_cast<float>(static_cast<int>(rect.x + rect.width)),
                                 static_cast<float>(static_cast<int>(InitVP.x + InitVP.width)));
    const float bottom = std::min(static_cast<float>(static_cast<int>(rect.y + rect.height)),
                                  static_cast<float>(static_cast<int>(InitVP.y + InitVP.height)));
    const Rct clipped{left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
    // Made once by the renderer: the same settings answer the same state.
    const int depthState = comms::cRender::GetDepthStateID(true, true, comms::cDepthFunc::Always);
    if (clipped.width > 0 && clipped.height > 0) {
        comms::cRender::SetDepthState(depthState);
        if (A::UseBackgrImage == 1 && ValidTexture(A::BackgrImage))
            DrawPicture(clipped, yOffset);
        else if (A::UseBackgrImage == 2 && ValidTexture(A::SkyBoxImage) && !PenInterfaceFrameState::isOrthoCamera)
            DrawPanorama(clipped, depthState);
        else
            DrawGradient(clipped, yOffset);
    }
    rsEnableZ(true);
}
