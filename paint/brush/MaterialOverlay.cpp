// The material and mask overlay of each frame: the cube-mapping and opacity early outs, the
// distortion commands, the pen radius kept apart while distorting, the camera lock that keeps
// the images on the model, and the images drawn as one quad or through the grid mesh.
#include "paint/brush/GeneralPen.h"
#include "paint/brush/LibraryHooks.h"
#include "paint/brush/MaterialOverlay.h"
#include "paint/brush/PenScreenHelpers.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"

#include "framework/platform/KeyState.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using comms::cVec3;
using UI = PenInterfaceFrameState;
using H = MaterialOverlayHooks;

// Whether the previous frame was distorting. RenderMtlPreview compares it with the current mode to
// find the one frame where the mode starts or ends.
bool PrevDistortMode = false;
// The pen radius parked for whichever mode is off. Entering with PenRadius 35 stores 35 and loads
// 100; leaving after resizing to 80 stores 80 and gives back 35.
float DistortRadius = 100, RegularRadius = 20;
comms::cMat4 g_PrevWVP;
bool g_HavePrevWVP = false;
char g_DistortionFolder[512] = "";
// The `ExtendedMtlOp` value the opacity control was last built with; a difference makes
// RenderMtlPreview rebuild it.
bool g_ExtendedAtBuild = false;

// Null without a pen, and also for a channel that has no image. Index 1 is colour, 0 depth and 3
// specular.
TexturePattern* Channel(int c) {
    const OnePenStyle* pen = GeneralPen::CurrentPenPtr;
    return pen != nullptr ? pen->ChannelPatterns[c] : nullptr;
}
// The null test comes first: a non-null channel implies a current pen, so the second half may
// dereference it.
bool ChannelOn(int c) { return Channel(c) != nullptr && GeneralPen::CurrentPenPtr->ChannelEnabled[c]; }
TexturePattern* MaskPattern() {
    const TextureMask* mask = GeneralPen::CurrentPatternPtr;
    return mask != nullptr ? mask->Pattern : nullptr;
}

// Step 3: every grid of the material's four patterns and of the mask goes, with its undo.
void ResetGrids() {
    // A pattern used in several slots is handled once, because its Grid is already null the second
    // time.
    for (TexturePattern* p : {Channel(0), Channel(1), Channel(2), Channel(3), MaskPattern()}) {
        if (p == nullptr || p->Grid == nullptr) continue;
        // The undo steps go while the grid still exists.
        DistortUndo::Drop(p);
        delete p->Grid;
        p->Grid = nullptr;
        p->DistortedPixels.clear();
    }
    // UpdateGridMesh watches this counter, so the warped mesh is rebuilt without the deleted
    // grids.
    pmmhash++;
    if (LibraryHooks::BumpDeltaHash) LibraryHooks::BumpDeltaHash();
}

// The pattern that the navigation moves: the material's colour, else depth, else specular
// image; or the mask's.
TexturePattern* NavigatedPattern() {
    if (UI::MtlNavyType == 1) return MaskPattern();
    // Colour comes first, then depth, then specular, the order in which RenderMtlPreview picks the
    // image to show.
    for (int c : {1, 0, 3})
        if (ChannelOn(c)) return Channel(c);
    return nullptr;
}

// Step 4: the store and restore commands through a file dialog; true when grids were restored.
bool StoreOrRestore(bool store) {
    TexturePattern* p = NavigatedPattern();
    if (p == nullptr || H::DistortionDialog == nullptr) return false;
    if (FileDialogHooks::RememFolderState != nullptr) {
        const std::string folder = FileDialogHooks::RememFolderState("DISTOR", g_DistortionFolder);
        std::snprintf(g_DistortionFolder, sizeof g_DistortionFolder, "%s", folder.c_str());
    }
    char path[512] = "";
    // A cancelled dialog changes nothing and leaves the remembered folder as it was.
    if (!H::DistortionDialog(store, g_DistortionFolder, path)) return false;
    if (FileDialogHooks::MemFolderState != nullptr) FileDialogHooks::MemFolderState("DISTOR", g_DistortionFolder);
    if (store) {
        StoreDistortion(p, path);
        return false;
    }
    return RestoreDistortion(p, path);
}

// The screen position of a scene point under a matrix, and the scale of its neighbourhood.
comms::cVec3 ScreenUnder(const comms::cMat4& m, const cVec3& p) {
    float v[4];
    // The point is a row vector with w = 1, so the translation sits in row 3. A zero v[3] gives a
    // non-finite position, which FollowCamera rejects.
    for (int c = 0; c < 4; ++c) v[c] = p.x * m(0, c) + p.y * m(1, c) + p.z * m(2, c) + m(3, c);
    float x = v[0] / v[3], y = v[1] / v[3];
    ProjectionToScreenSpace(x, y);
    return cVec3(x, y, 0);
}

// Step 8: the images follow the model while the camera moves.
void FollowCamera() {
    const comms::cMat4 current = *IRS->GetWorldViewProjTM();
    // The first call has nothing to compare with and only records the matrix.
    if (g_HavePrevWVP) {
        const cVec3 centre(WorldCenter[0], WorldCenter[1], WorldCenter[2]);
        comms::cMat4 prev = g_PrevWVP, now = current;
        const float a = GetPointScale(centre, prev), b = GetPointScale(centre, now);
        const cVec3 was = ScreenUnder(prev, centre), is = ScreenUnder(now, centre);
        // One infinite or NaN coordinate makes the whole sum non-finite, so a single test covers
        // all four; such a step leaves both placements alone.
        if (b != 0 && std::isfinite(a / b) && std::isfinite(was.x + was.y + is.x + is.y))
            for (TexturePatternTransform* t : {&TransMtl, &TransMask}) {
                // Scaling is done about the old screen position, and the shift then carries that
                // point to the new one. A centre moving from (100, 50) to (110, 45) passes (-10,
                // -5): only x is negated.
                t->tex_scale(was.x, was.y, a / b, a / b);
                t->tex_translate(-(is.x - was.x), is.y - was.y);
            }
    }
    // Stored even after a rejected step, so the next one is measured from this camera.
    g_PrevWVP = current;
    g_HavePrevWVP = true;
}

// Maps a screen point to texture coordinates by the affine part of a placement matrix; there is no
// division by w.
void Corner(const comms::cMat4& m, float x, float y, float& u, float& v) {
    u = x * m(0, 0) + y * m(1, 0) + m(3, 0);
    v = x * m(0, 1) + y * m(1, 1) + m(3, 1);
}

// Step 13 without a grid: one quad over the target with both images placed.
void DrawQuad(const Rct& r) {
    const float xs[4] = {r.x, r.x + r.width, r.x, r.x + r.width}, ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
    float u0[4], v0[4], u1[4], v1[4];
    cVec3 p[4];
    for (int k = 0; k < 4; ++k) {
        Corner(TransMtl.M, xs[k], ys[k], u0[k], v0[k]);
        Corner(TransMask.M, xs[k], ys[k], u1[k], v1[k]);
        p[k] = cVec3(xs[k], ys[k], 0);
    }
    rsEnableZ(false);
    // Both triangles share the edge 1-2 and wind the same way.
    static const int tri[2][3] = {{0, 1, 2}, {1, 3, 2}};
    for (const auto& t : tri)
        comms::rsPoly2DUV2(p[t[0]], p[t[1]], p[t[2]], 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, u0[t[0]], v0[t[0]], u0[t[1]],
                           v0[t[1]], u0[t[2]], v0[t[2]], u1[t[0]], v1[t[0]], u1[t[1]], v1[t[1]], u1[t[2]], v1[t[2]]);
    // The batch is flushed here, while the overlay's shader and textures are still set; the caller
    // restores the shader right after.
    rsFlush(true, false, false, false);
}

} // namespace

// Draws into `rect`, or over the whole `InitVP` when it is null. The one-shot distortion commands
// and the radius swap run before the tests that hide the preview, so they also work while it is
// hidden.
void GeneralPen::RenderMtlPreview(Rct* rect) {
    if (MappingType == 1 && !BasicTool::ActiveTool()->SupportsCubeMapping()) MappingType = 0;
    // Cube mapping shows no material image, so without a mask there is nothing to draw.
    if (MappingType == 1 && CurrentPatternPtr == nullptr) {
        if (H::ShowMtlOpacity) H::ShowMtlOpacity(CurrentPattern != 0 || CurrentPen != 0);
        return;
    }
    // This return precedes the commands below, so a requested reset, store or restore waits until
    // the opacity is at least 0.01.
    if (UI::PenOpacity < 0.01f) return;
    bool reapply = false;
    // Modes 2, 3 and 4 are commands, cleared in the frame that runs them. Coming from an active
    // distortion, they also end it, since `distorting` is then false.
    if (DistortMode == 2) {
        ResetGrids();
        DistortMode = 0;
    } else if (DistortMode == 3 || DistortMode == 4) {
        reapply = StoreOrRestore(DistortMode == 3);
        DistortMode = 0;
    }
    const bool distorting = DistortMode != 0;
    // The radii are swapped only on a change of mode; doing it each frame would overwrite the
    // parked value.
    if (distorting && !PrevDistortMode) {
        RegularRadius = PenRadius;
        PenRadius = DistortRadius;
    } else if (!distorting && PrevDistortMode) {
        DistortRadius = PenRadius;
        PenRadius = RegularRadius;
        // Leaving the mode renders the grids into the images once more, further down.
        reapply = true;
    }
    PrevDistortMode = distorting;

    // The specular image counts too: a material with only a specular image previews from it.
    const bool mtlInUse = ChannelOn(0) || ChannelOn(1) || ChannelOn(2) || ChannelOn(3);
    TexturePattern* mask = MaskPattern();
    const bool showOpacity = CurrentPatternPtr != nullptr || mtlInUse;
    if (H::ShowMtlOpacity) {
        const bool was = H::ShowMtlOpacity(showOpacity);
        // The control is built when it has just become visible or when its extended form was
        // switched; otherwise the existing one stays.
        if (showOpacity && (!was || UI::ExtendedMtlOp != g_ExtendedAtBuild) && H::CreateMtlOpacityControl) {
            H::CreateMtlOpacityControl();
            g_ExtendedAtBuild = UI::ExtendedMtlOp;
        }
    }
    // Setting 1 shows the preview only while key 2 is held, and setting 2 hides it while key 1 is
    // held. Navigation overrides both.
    if (!_NAVY()) {
        if (HideTexPreview == 1 && !_KEY(2)) return;
        if (HideTexPreview == 2 && _KEY(1)) return;
    }
    if (rect == nullptr && LockTexScale && MappingType == 0 && (CurrentPatternPtr != nullptr || CurrentPenPtr != nullptr))
        FollowCamera();
    // Tested after FollowCamera, so the placements keep tracking the camera even when the current
    // pen has no enabled image.
    if (CurrentPatternPtr == nullptr && !mtlInUse) return;

    // Looked up once, on the first frame that gets here; -1 marks a missing shader or variable,
    // and the setters are then skipped.
    static const int shader = IRS->GetScreenShader("obj_preview_pen");
    static const int factor = shader != -1 ? IRS->GetShaderVarID(shader, "TFactor") : -1;
    static const int invMask = shader != -1 ? IRS->GetShaderVarID(shader, "InvMask") : -1;
    if (UI::WhiteTexture == -1) UI::WhiteTexture = IRS->GetTextureID("Textures/white.dds", false);
    if (shader != -1) {
        rsSetShader(shader);
        if (factor != -1) IRS->SetShaderVar(shader, factor, comms::cVec4(UI::PenOpacity, UI::PenOpacity, UI::PenOpacity, UI::PenOpacity));
        if (invMask != -1) IRS->SetShaderVar(shader, invMask, InvertMask ? 1.f : 0.f);
    }
    // Stays null under cube mapping, so white takes the material's slot. Unlike NavigatedPattern,
    // the search passes over images that have no texture yet.
    TexturePattern* mtl = nullptr;
    if (MappingType == 0)
        for (int c : {1, 0, 3})
            if (ChannelOn(c) && Channel(c)->TextureID != -1) {
                mtl = Channel(c);
                if (H::ProcessDeltas) H::ProcessDeltas(mtl);
                break;
            }
    rsSetTexture(mask != nullptr && mask->TextureID != -1 ? mask->TextureID : UI::WhiteTexture, 1);
    rsSetTexture(mtl != nullptr ? mtl->TextureID : UI::WhiteTexture, 0);
    // Set only after a restore or on leaving the distortion mode, so this work is not repeated
    // each frame.
    if (reapply) {
        TexturePattern* source = NavigatedPattern();
        if (source != nullptr && source->Grid != nullptr)
            for (int c : {3, 0, 1})
                if (ChannelOn(c) && !Channel(c)->Pixels.empty()) source->Grid->RenderGrid(Channel(c));
        if (mask != nullptr && mask->Grid != nullptr) mask->Grid->RenderGrid(mask);
    }
    if (distorting) {
        TexturePattern* navigated = UI::MtlNavyType == 1 ? mask : mtl;
        // The grid is created on the first distorting frame and owned by the pattern until
        // ResetGrids deletes it. The counter makes UpdateGridMesh notice it.
        if (navigated != nullptr && navigated->Grid == nullptr) {
            navigated->Grid = new DistortedGrid(64);
            pmmhash++;
        }
    }
    if (mtl == nullptr) UI::ExtendedMtlOp = false;
    // One grid is enough to need the mesh: both images are drawn in the same pass, so they share
    // its geometry.
    if ((mtl != nullptr && mtl->Grid != nullptr) || (mask != nullptr && mask->Grid != nullptr)) {
        UpdateGridMesh(mtl, mask);
        if (GridMesh != nullptr) {
            GridMesh->setShader(shader);
            GridMesh->setTexture(mtl != nullptr ? mtl->TextureID : UI::WhiteTexture, 0);
            GridMesh->setTexture(mask != nullptr && mask->TextureID != -1 ? mask->TextureID : UI::WhiteTexture, 1);
            GridMesh->render();
        }
        if (distorting) {
            // The circle's vertices have the lines' layout: they go through the line shader.
            rsRestoreShader();
            DrawCircle(float(Widgets::MouseX), float(Widgets::MouseY), PenRadius, 0, 0xFFFFFF00u, 0);
        }
    } else {
        DrawQuad(rect != nullptr ? *rect : InitVP);
    }
    rsRestoreShader();
    // Recorded after UpdateGridMesh, which therefore still sees the previous frame's position
    // while it handles a drag.
    PrevuvMX = Widgets::MouseX;
    PrevuvMY = Widgets::MouseY;
}
