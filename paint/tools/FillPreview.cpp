// The fill tool's live preview: the surface in view captured as samples once the view has
// been still for a moment, and the fill simulated on them whenever one of its inputs changed.
#include "paint/tools/FillTool.h"

#include "framework/core/cMat4.h"
#include "framework/core/cVec4.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PointSteps.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/Dependence.h"
#include "paint/tools/FillModificator.h"
#include "paint/tools/FillPreviewPoint.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cstring>
#include <vector>

using comms::cVec3;
using comms::cVec4;

namespace {

using G = GeneralPen;

// A change of the view is taken up only once it has been still this long (ms).
constexpr int kStillMs = 101;

// The colours of the last capture, sample by sample: every simulation starts from them, as
// the samples' own colours hold the last simulated result.
std::vector<unsigned> g_Captured;

// The window and its ancestors are visible.
bool Shown(BaseWidget* w) {
    for (; w != nullptr; w = w->GetParentWidget())
        if (w->Dead || !w->Visible) return false;
    return true;
}

// Where the preview is captured and shown this frame.
Rct PreviewRect() {
    if (FillTool::FullScreenPreview) return Rct{InitVP.x + 20, InitVP.y + 40, InitVP.width - 20, InitVP.height - 50};
    if (BaseWidget* w = FillTool::PreviewFrame) return Rct{w->ScreenX, w->ScreenY, w->Width, w->Height};
    return Rct{300, 300, 128, 128};
}

// The simulated fill at one sample whose captured colour is `captured` (packed).
void SimulateSample(PreviewPoint& s, unsigned captured, float scale) {
    const bool depthOn = G::EnableChannel[0], colourOn = G::EnableChannel[1], specularOn = G::EnableChannel[3];
    const cVec4 c = DW2V4D(captured);
    cVec4 F(255, 255, 255, 255);
    float alpha = colourOn ? 1.f : 0.f;
    float D = depthOn ? (G::CurrentPen != 0 ? 20.f : 7.f) * G::DeepDegree : 0.f;
    const cVec3 q = s.position * scale;
    const bool valid = s.face >= 0 && s.face < PMS.Faces.NValues;
    // Texture coordinates in texels of the face's render target, as the pen routines take them.
    const comms::cVec2 size = valid ? TargetTextureSize(s.face) : comms::cVec2(1, 1);
    const comms::cVec2 texel(s.u * size.x, s.v * size.y);
    const PointSteps::Place place{s.position, s.normal, texel.x, texel.y};
    const PointSteps::Coords mc = G::CurrentPen != 0 ? PointSteps::MaterialCoords(place, scale) : PointSteps::Coords();

    float t = 1, fade = 1;
    if (FillTool::LinesMode) {
        t = FillTool::GradientFactor(q);
        if (FillTool::GradientType == 2) fade = t;
    }
    if (FillTool::FillWithFreeze) {
        F = c;
    } else if (G::EnableColor && colourOn) {
        const cVec4 pen = FillTool::LinesMode && FillTool::GradientType == 0 ? G::Color * t + G::Color2 * (1 - t) : G::Color;
        F = pen * 255;
    }
    alpha *= fade;
    D *= fade;
    F.w = specularOn ? 255 * G::SpecularDegree : c.w;

    if (GLMOD != nullptr && valid) {
        const cVec4 v = GLMOD->Prepare(q, s.normal, texel);
        if (FillTool::FillWithFreeze) {
            float z = 0;
            GLMOD->ModFreeze(z, &v);
            const float k = 1 - 0.66f * z * fade;
            for (int i = 0; i < 3; ++i) F[i] *= k;
            F.w *= k * k;
        } else {
            if (depthOn) GLMOD->ModDepth(D, &v);
            if (colourOn) GLMOD->ModColor(F, alpha, &v);
            float specular = 255 * G::SpecularDegree, one = 1;
            GLMOD->ModSpecl(specular, one, &v);
            F.w = specularOn ? specular : c.w;
        }
    }
    if (G::DepthOnColorDependence != 0) {
        ModPointInfo point;
        if (PreviewSamplePoint(PMS, s, point)) {
            float w = 1;
            OperateDependence(w, point);
            alpha *= w;
            D *= w;
        }
    }
    if (G::CurrentPenPtr != nullptr) {
        D = PointSteps::MaterialDepth(D, mc);
        if (const TexturePattern* colour = PointSteps::MaterialChannel(1)) {
            const cVec4 m = PointSteps::Sample(colour, mc);
            for (int i = 0; i < 3; ++i) F[i] *= m[i] / 256;
            alpha *= m.w / 256;
        }
    }
    if (G::CurrentPatternPtr != nullptr) {
        const float w = PointSteps::MaskFactor(place, scale);
        alpha *= w;
        D *= w;
    }
    s.color = PointSteps::Pack(c * (1 - alpha) + F * alpha);
    s.basePosition = q + s.normal * D;
}

} // namespace

void FillTool::RefreshPreview() {
    if (PreviewFrame != nullptr) PreviewFrame->Visible = !FullScreenPreview;
    const int hash = PreviewInputHash();
    if (hash == prevPrvHash) return;
    prevPrvHash = hash;
    BuildPatternFrame(true);
    Dist12 = (Pos2 - Pos1).Length();
    const float scale = PMS.Scale;
    const int n = std::min(Preview.Points.NValues, static_cast<int>(g_Captured.size()));
    for (int i = 0; i < n; ++i) SimulateSample(Preview.Points[i], g_Captured[static_cast<std::size_t>(i)], scale);
    Preview.CalcNormals();
    Preview.FillTextures();
}

void FillTool::CapturePreview(Rct rect) {
    prevPrvHash = 0;
    Preview.CreateFromViewport(rect);
    g_Captured.resize(static_cast<std::size_t>(Preview.Points.NValues));
    for (int s = 0; s < Preview.Points.NValues; ++s) g_Captured[static_cast<std::size_t>(s)] = Preview.Points[s].color;
}

void FillTool::KeepPreview() {
    static bool First = true;
    static int LastLocalChangeTime = Widgets::CurrentTime;
    static comms::cMat4 PrevWVPTM1 = comms::cMat4::Identity;
    static Rct PrevPvRect1{0, 0, 0, 0};
    static int PrevUndoLevel = UndoMaster::UndoLevel;

    const Rct rect = PreviewRect();
    if (rect.height <= 4) return;
    const comms::cMat4* current = IRS != nullptr ? IRS->GetWorldViewProjTM() : nullptr;
    comms::cMat4 wvp = current != nullptr ? *current : comms::cMat4::Identity;
    // A fill or an undo step changes the surface itself: the captured colours are stale then.
    if (nequalM(wvp, PrevWVPTM1) || std::memcmp(&rect, &PrevPvRect1, sizeof rect) != 0 ||
        UndoMaster::UndoLevel != PrevUndoLevel) {
        NeedRemakeFP = true;
        LastLocalChangeTime = Widgets::CurrentTime;
    }
    PrevWVPTM1 = wvp;
    PrevPvRect1 = rect;
    PrevUndoLevel = UndoMaster::UndoLevel;
    if (!First && NeedRemakeFP && Widgets::CurrentTime - LastLocalChangeTime < kStillMs) return;
    if (First || NeedRemakeFP) {
        First = false;
        NeedRemakeFP = false;
        CapturePreview(rect);
    }
    RefreshPreview();
    // The preview over the whole view is what a selection dialog shows, so it is drawn while
    // its small window is hidden.
    if (FullScreenPreview || Shown(PreviewFrame) || PickState != 0) DrawThumbnail();
}
