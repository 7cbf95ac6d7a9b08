// `VolumeObject::Render`: the depth pre-pass, the shadow map fitted to what is drawn, and the
// main pass that draws every visible layer's chunks with that layer's shader, with incremental
// redraw of the dirty rectangle through the back buffer.
#include "MC/render/RenderGlobals.h"
#include "MC/render/RenderParams.h"
#include "MC/render/SurfaceToolRule.h"
#include "MC/render/GuideDrawing.h"
#include "MC/render/VolumeRenderHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/picking/ScreenRects.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/MCMeshInCell.h"
#include "MC/surface/MeshCellRects.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "ui/tools/PenFrameState.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

namespace {

using comms::cMat4;
using comms::cVec3;

// The largest finite float, used to start the drawn box inside out.
constexpr float kBig = 3.4028235e38f;

// Chunks of a volume with their table coordinates.
struct Chunk {
    MCMeshInCell* Entry;
    int x, y, z;
};

// Walks the hash table of chunks until the scan returns -1, skipping slots without a chunk or key.
// The key supplies the chunk's grid position, which the shadow fit and the drawn box turn into a
// centre.
template <class F>
void ForEachChunk(VolumeObject& v, F&& visit) {
    hash_context ctx;
    v.MeshCells.start_scan(ctx);
    for (int n = v.MeshCells.next_i(ctx); n != -1; n = v.MeshCells.next_i(ctx)) {
        MCMeshInCell** entry = v.MeshCells.elem(n);
        tri_DWORD* key = v.MeshCells.key(n);
        if (entry == nullptr || *entry == nullptr || key == nullptr) continue;
        visit(Chunk{*entry, key->x, key->y, key->z});
    }
}

// Edges count as overlapping, so rectangles that only touch still cause a redraw.
bool Overlap(const Rct& a, const Rct& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Dirty-rectangle culling of one chunk; only asked while the frame is incremental.
bool Culled(const VORenderQueue& e, const MCMeshInCell& c) {
    // In a full redraw nothing may be skipped, because the whole picture is being made again.
    if (!VolumeObject::Incremental || VolumeObject::WholeDirty) return false;
    // Ordinary layers rely on the screen rectangle stored in the chunk, which Render refreshes
    // before drawing. Instances are left out of that refresh, so their box is projected here
    // instead.
    if (e.Layer == nullptr || !e.Layer->Instance) {
        return c.Rect.width <= 0 || !Overlap(c.Rect, VolumeObject::DirtRect);
    }
    // An empty box has no meaningful projection, so such a chunk is kept rather than culled.
    if (!(c.Box.Min.x <= c.Box.Max.x && c.Box.Min.y <= c.Box.Max.y)) return false;
    return !Overlap(GetABRct(c.Box, true), VolumeObject::DirtRect);
}

// The dirty rectangle clipped to the viewport (integer edges; no negative size).
Rct ClippedDirt(const Rct& vp) {
    const Rct& d = VolumeObject::DirtRect;
    // Position and far edge are truncated separately: x 10.7 with width 20.5 gives the edges 10
    // and 31, so a width of 21.
    int l = static_cast<int>(d.x), t = static_cast<int>(d.y);
    int r = static_cast<int>(d.x + d.width), b = static_cast<int>(d.y + d.height);
    l = std::max(l, static_cast<int>(vp.x));
    t = std::max(t, static_cast<int>(vp.y));
    r = std::min(r, static_cast<int>(vp.x + vp.width));
    b = std::min(b, static_cast<int>(vp.y + vp.height));
    // If the dirty area lies outside the viewport, the size becomes zero instead of negative.
    return Rct{static_cast<float>(l), static_cast<float>(t), static_cast<float>(std::max(r - l, 0)),
               static_cast<float>(std::max(b - t, 0))};
}

// Points take the matrix's translation, unlike Direction below; both work on a copy because the
// transform changes its vector in place.
cVec3 Point(const cVec3& p, const cMat4& m) {
    cVec3 q = p;
    q.TransformCoordinate(m);
    return q;
}

cVec3 Direction(const cVec3& d, const cMat4& m) {
    cVec3 q = d;
    q.TransformNormal(m);
    return q;
}

// 1080 gives 2048, 1024 stays 1024, and anything up to 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// Draws the chunks of one entry with `shader`, culling front faces for a mirrored layer.
template <class PerChunk>
void DrawChunks(VolumeObject& v, const VORenderQueue& e, int shader, bool cull, PerChunk&& after) {
    // The cull mode is changed only once a chunk is really drawn and is set back to Back at the
    // end, so callers must enter with Back in force.
    bool switched = false;
    ForEachChunk(v, [&](const Chunk& c) {
        const bool drawn = c.Entry->Mesh != nullptr && !(cull && Culled(e, *c.Entry));
        if (drawn) {
            if (!switched && e.Layer != nullptr && e.Layer->Mirrored) {
                comms::cRender::SetCullMode(comms::cCullMode::Front);
                switched = true;
            }
            c.Entry->Mesh->setShader(shader);
            c.Entry->Mesh->render();
        }
        // The callback also runs for chunks that were not drawn, which lets the main pass count
        // triangles independently of the dirty rectangle.
        after(c, drawn);
    });
    if (switched) comms::cRender::SetCullMode(comms::cCullMode::Back);
}

// Collects how far points lie from the centre C: E is the greatest distance along the light
// direction Lw, and R2 the greatest squared distance across it, measured on the axes A and B. C
// and the three directions must be set before the first Add, since both extents are measured from
// them.
struct ShadowFit {
    cVec3 C, Lw, A, B;
    float E = 0, R2 = 0;
    void Add(const cVec3& p) {
        const cVec3 d = p - C;
        E = std::max(E, std::fabs(cVec3::Dot(d, Lw)));
        const float a = cVec3::Dot(d, A), b = cVec3::Dot(d, B);
        R2 = std::max(R2, a * a + b * b);
    }
};

cMat4 LightMatrix(const ShadowFit& fit, float h) {
    // Only chunk centres are added to the fit, so half a chunk side widens the radius: with a
    // radius of 90 and h of 10, the outermost centre lands at 0.9 and leaves a margin for its
    // chunk.
    const float s = 1.0f / (std::sqrt(fit.R2) + h);
    // A zero depth extent would make the depth scale infinite: nothing is in the map then, and
    // any finite scale serves.
    const float e = fit.E > 0 ? 4.0f * fit.E : 1.0f;
    // Depth is divided by four times the greatest distance, so it spans -0.25 to 0.25 and, after
    // the shift by 0.5, 0.25 to 0.75.
    const cMat4 projection(-fit.A.x * s, fit.B.x * s, fit.Lw.x / e, 0, -fit.A.y * s, fit.B.y * s, fit.Lw.y / e, 0,
                           -fit.A.z * s, fit.B.z * s, fit.Lw.z / e, 0, 0, 0, 0, 1);
    cMat4 toCentre, shift;
    toCentre.Translation(-fit.C);
    shift.Translation(0, 0, 0.5f);
    // The order matters: points are first moved relative to the fitted centre, then scaled along
    // the light's axes, and only then shifted in depth.
    return toCentre * projection * shift;
}

} // namespace

// Works in a fixed order: refresh chunk rectangles, depth pre-pass, shadow map, main pass, copy to
// the screen, reset of the dirty state. The passes share the queue RQ and the matrices saved at
// the start, and each layer's matrix is multiplied onto those.
void VolumeObject::Render(bool withPaintMesh, bool withRetopoMesh) {
    // Leaving here keeps the dirty rectangle and WholeDirty as they are, so the pending redraw is
    // still due at the next call.
    if (VoxelSculptToolState::SkipRendering) return;
    // The queue is static and refilled in each call, so Render must not be entered again while it
    // is running.
    static DynArray<VORenderQueue, 15> RQ;
    static int lastWalk = -1;
    static int depthShader = -1, depthShaderOrtho = -1, shadowShader = -1, screenShader = -1, screenSampler = -1;
    static int alwaysDepth = -1, copyBlend = -1;
    static int darkGradient = -1;
    // Looked up once per device: a new device hands out its own ids.
    static int generation = -1;
    const int posNormal = comms::cVertex::PositionNormal::FormatID;
    if (generation != comms::cRender::GetDeviceGeneration()) {
        generation = comms::cRender::GetDeviceGeneration();
        depthShader = IRS->GetShaderID("mcubes_rt", posNormal, "");
        depthShaderOrtho = IRS->GetShaderID("mcubes_rto", posNormal, "");
        shadowShader = IRS->GetShaderID("shadowcast", posNormal, "");
        alwaysDepth = comms::cRender::GetDepthStateID(true, true, comms::cDepthFunc::Always);
        copyBlend = comms::cRender::GetBlendStateID(comms::cBlendFactor::One, comms::cBlendFactor::Zero, comms::cBlendMode::Add, 15);
        darkGradient = comms::cRender::GetTextureID("Textures/darkgrad.tga", GetLinearSID());
        screenShader = IRS->GetScreenShader("hud_smooth");
        screenSampler = comms::cRender::GetSamplerID(screenShader, "s_Sampler0");
    }

    // The caller's matrices are kept because every layer replaces the current ones with its own.
    const cMat4 world0 = comms::cRender::GetWorldMatrix();
    const cMat4 wvp0 = *IRS->GetWorldViewProjTM();

    RQ.Clear();
    const int walk = RootVTree.ProcessNode(RQ, true, false);
    // A different walk result means the visible set has changed. Moving the stamp makes the stored
    // chunk rectangles count as stale, so the incremental step below computes them anew.
    if (walk != lastWalk && RQ.NValues > 0) RenderStamp = static_cast<unsigned short>(RenderStamp + RQ.NValues);
    lastWalk = walk;

    // A layer not drawn before gets the default shader first.
    bool needDepth = false;
    for (int i = 0; i < RQ.NValues; ++i) {
        if (RQ[i].Volume == nullptr) continue;
        VoxShaderParams* params = ShaderParamsOf(*RQ[i].Volume);
        if (params->Shader == -1 && params->Name.GetLength() == 0) params->AssignShader("mcubes");
        // One layer that reads scene depth is enough to require the pre-pass for the whole scene.
        needDepth |= params->UsesDepth;
    }

    // Stale chunk rectangles are recomputed in parallel, one volume at a time.
    if (Incremental) {
        for (int i = 0; i < RQ.NValues; ++i) {
            VORenderQueue& e = RQ[i];
            // The entry's matrix is made current before its rectangles are updated; the caller's
            // is put back after the loop.
            IRS->SetWorldViewProjTM(e.M * wvp0);
            // When everything is dirty the rectangles are not consulted, and instances project
            // their boxes while drawing.
            if (WholeDirty || e.Volume == nullptr || (e.Layer != nullptr && e.Layer->Instance)) continue;
            upr::List.Clear();
            bool stale = false;
            ForEachChunk(*e.Volume, [&](const Chunk& c) {
                // A single outdated chunk is enough to refresh all chunks of the volume.
                stale |= c.Entry->Stamp != RenderStamp;
                upr::List.Add(MeshCellJob{c.Entry, c.x, c.y, c.z});
            });
            if (!stale) continue;
            // The jobs find their volume and chunk through these shared variables and receive only
            // an index. The parallel loop returns after its last job, so the list can then be
            // refilled for the next volume.
            upr::VO = e.Volume;
            tbb::parallel_for(0, upr::List.NValues, [](int k) { upr::UpdateRct(k); });
        }
        IRS->SetWorldViewProjTM(wvp0);
    }

    const Rct viewport = IRS->GetViewPort();
    // The viewport changes during the passes, so the rectangle for the final copy is taken
    // beforehand.
    const Rct initVP = InitVP;
    comms::cRender::SetCullMode(comms::cCullMode::Back);
    // Both triangle counts start at zero here and are summed up in the main pass.
    NumRendTri = 0;
    CurrObjTris = 0;

    comms::cViewer* viewer = GetViewer();
    cVec3 L = GlobalLightList[0];
    L.Normalize();
    ShadowFit fit;
    // The light is given relative to the camera, so the viewer's axes turn it into scene space and
    // it follows the view; without a viewer it is used as it is.
    fit.Lw = viewer != nullptr ? viewer->Right * L.x + viewer->Up * L.y + viewer->Forward * L.z : L;
    // A and B are perpendicular to the light and to each other and span the plane of the shadow
    // map.
    fit.A = cVec3::Cross(fit.Lw, cVec3(0, 1, 0)).ToNormal();
    fit.B = cVec3::Cross(fit.A, fit.Lw).ToNormal();
    if (viewer != nullptr) comms::cRender::SetViewer(viewer);

    // Depth pre-pass for layer shaders that read scene depth.
    if (needDepth) {
        const int w = static_cast<int>(viewport.width), h = static_cast<int>(viewport.height);
        // The depth target is kept between calls and made anew only when the viewport size
        // changes; DTexX and DTexY also supply the texel size for the layer shaders.
        if (DepthTexureID == -1 || DTexX != w || DTexY != h) {
            DTexX = w;
            DTexY = h;
            if (DepthTexureID != -1) IRS->DeleteTexture(DepthTexureID);
            if (DepthBufferID != -1) IRS->DeleteTexture(DepthBufferID);
            DepthTexureID = IRS->AddRenderTargetRGBA(w, h, false);
            // The depth buffer is created for the colour target, so without the target there is
            // none.
            DepthBufferID = DepthTexureID != -1 ? comms::cRender::AddRenderDepth(DepthTexureID) : -1;
        }
        const int shader = viewer != nullptr && viewer->Ortho ? depthShaderOrtho : depthShader;
        comms::cRender::PushRenderTarget(&DepthTexureID, 1, DepthBufferID, nullptr, false);
        IRS->SetShader(shader);
        if (Incremental) {
            if (DirtRect.width > 0) {
                const Rct clip = ClippedDirt(viewport);
                IRS->SetViewPort(clip);
                // A plain clear would wipe the whole target, but an incremental frame may lose
                // only the dirty part. A rectangle at depth 1 that passes every depth test
                // overwrites colour and depth there, with the same white and zero alpha that the
                // full clear uses.
                comms::cRender::SetDepthState(alwaysDepth);
                rsRect(clip, 1.0f, 0x00FFFFFF);
                // The batch has to be drawn while the always-pass depth state is still set; normal
                // depth testing comes back on the next line.
                rsFlush(true, true, true, true);
                rsEnableZ(true);
            }
        } else {
            comms::cRender::Clear(true, true, comms::cColor(1, 1, 1, 0), 1.0f);
        }
        for (int i = 0; i < RQ.NValues; ++i) {
            VORenderQueue& e = RQ[i];
            if (e.Volume == nullptr) continue;
            IRS->SetWorldViewProjTM(e.M * wvp0);
            comms::cRender::SetWorldMatrix(e.M * world0);
            DrawChunks(*e.Volume, e, shader, true, [](const Chunk&, bool) {});
            IRS->SetWorldViewProjTM(wvp0);
        }
        comms::cRender::PopRenderTarget();
        // The clipped viewport must not remain in force for the passes that follow.
        if (Incremental) IRS->SetViewPort(viewport);
        comms::cRender::SetWorldMatrix(cMat4::Identity);
    }

    // Shadow map fitted to every chunk (and the paint mesh).
    if (VoxelSculptToolState::ShadersState & 1) {
        // RenderBox still holds the box of the previous drawing here; the main pass empties and
        // rebuilds it, so the centre has to be read before that.
        fit.C = (RenderBox.Min + RenderBox.Max) * 0.5f;
        // S is the side of a chunk and h its half: with S at 32, grid position 2 has its centre at
        // 80.
        const float S = static_cast<float>(MeshCellSide * CellSize), h = S / 2;
        for (int i = 0; i < RQ.NValues; ++i) {
            VORenderQueue& e = RQ[i];
            if (e.Volume == nullptr) continue;
            ForEachChunk(*e.Volume, [&](const Chunk& c) {
                fit.Add(Point(cVec3(c.x * S + h, c.y * S + h, c.z * S + h), e.M));
            });
        }
        // The paint mesh is added before the matrix is computed, so that it fits into the map as
        // well.
        if (withPaintMesh && VolumeRenderHooks::PaintMeshPoints != nullptr) {
            VolumeRenderHooks::PaintMeshPoints([](const cVec3& p, void* f) { static_cast<ShadowFit*>(f)->Add(p); }, &fit);
        }
        const cMat4 M = LightMatrix(fit, h);
        // The map has a fixed size and is created once; if that fails the id stays -1, and the
        // next call tries again.
        if (ShadowTextureID == -1) {
            ShadowTextureID = IRS->AddRenderTargetRGBA(ShadowMapSide, ShadowMapSide, false);
            ShadowDepthID = ShadowTextureID != -1 ? comms::cRender::AddRenderDepth(ShadowTextureID) : -1;
        }
        if (ShadowTextureID != -1) {
            comms::cRender::PushRenderTarget(&ShadowTextureID, 1, ShadowDepthID, nullptr, false);
            comms::cRender::Clear(true, true, comms::cColor(1, 1, 1, 0), 1.0f);
            IRS->SetShader(shadowShader);
            const int shadowTM = IRS->GetShaderVarID(shadowShader, "ShadowTM");
            for (int i = 0; i < RQ.NValues; ++i) {
                VORenderQueue& e = RQ[i];
                if (e.Volume == nullptr) continue;
                // The entry's own matrix comes first, taking the chunk into the scene before the
                // light's matrix applies.
                if (shadowTM != -1) IRS->SetShaderVar(shadowShader, shadowTM, e.M * M);
                // Culling is off because a chunk outside the dirty rectangle can still throw a
                // shadow into it.
                DrawChunks(*e.Volume, e, shadowShader, false, [](const Chunk&, bool) {});
            }
            // While the paint mesh is drawn into the map, the plain light matrix is in force; the
            // lookup form replaces it below.
            ShdTransform = M;
            if (withPaintMesh && VolumeRenderHooks::DrawPaintMesh != nullptr) {
                comms::cRender::SetWorldMatrix(world0);
                VolumeRenderHooks::DrawPaintMesh(RParam.WithoutShadow ? 0 : 1);
            }
            comms::cRender::PopRenderTarget();
        }
        cMat4 flip, centre;
        // Projected positions from -1 to 1 become texture coordinates from 0 to 1 with y turned
        // over: y of 1 goes to 0, and -1 to 1.
        flip.Scaling(0.5f, -0.5f, 1.0f);
        centre.Translation(0.5f, 0.5f, 0.0f);
        ShdTransform = M * flip * centre;
    }

    // Main pass.
    RenderBox.Min = cVec3(kBig, kBig, kBig);
    // Minimum above maximum marks the box as empty, so the first drawn chunk sets both corners;
    // the end of the function uses the same sign to tell whether anything was drawn.
    RenderBox.Max = cVec3(-kBig, -kBig, -kBig);
    const float S = static_cast<float>(MeshCellSide * CellSize), h = S / 2;
    if (Incremental) {
        // The back buffer still holds the previous picture, so only the chunks touching the dirty
        // rectangle need drawing into it.
        comms::cRender::PushRenderTarget(&BackBufferTextureID, 1, BackBufferDepthID, nullptr, false);
        if (viewer != nullptr) {
            viewer->Viewport = comms::cRect(0, 0, viewport.width, viewport.height);
            viewer->Update();
            comms::cRender::SetViewer(viewer);
        }
        // Clipping to the dirty rectangle protects the rest of the kept picture, since a redrawn
        // chunk can reach beyond it.
        IRS->SetViewPort(ClippedDirt(viewport));
    }
    comms::cRender::SetWorldMatrix(Transform);
    const bool darkRule = DarkGradientInUse();
    const cVec3 eye = viewer != nullptr ? viewer->Pos : cVec3::Zero;

    for (int i = 0; i < RQ.NValues; ++i) {
        VORenderQueue& e = RQ[i];
        VolumeObject* v = e.Volume;
        if (v == nullptr || !v->Visible) continue;
        const comms::cVec4 pen = PenFrameState::Color;
        const bool current = v == CurVObj;
        // The current volume follows the pen colour in each frame; another volume takes it only
        // while it has no colour yet.
        if (v->Color == 0 || current) v->Color = PackColor(pen);
        IRS->SetWorldViewProjTM(e.M * wvp0);
        comms::cRender::SetWorldMatrix(e.M * world0);

        const bool highlighted = VoxelSculptToolState::Highlight && current && !(e.Layer != nullptr && e.Layer->Instance);
        VoxShaderParams* params = ShaderParamsOf(*v);
        // The shader parameters are activated with the volume's own colour in place of the pen's,
        // which is put back right afterwards so that the user's pen stays unchanged.
        PenFrameState::Color = UnpackColor(v->Color);
        // The raised lightness applies only during Activate and returns to 1 before the next
        // layer.
        if (highlighted) GlobalLMod = 1.2f;
        params->Activate();
        GlobalLMod = 1.0f;
        // This comes after Activate so that the gradient has the last word on the sampler.
        if (darkRule && params->CustomSampler3 != -1) IRS->SetTexture(params->CustomSampler3, darkGradient);
        PenFrameState::Color = pen;

        const int sh = params->Shader;
        if (sh != -1) {
            // The size of one texel of the depth target; the test for zero covers the time before
            // a pre-pass has set the size.
            if (params->du != -1 && DTexX != 0) IRS->SetShaderVar(sh, params->du, 1.0f / DTexX);
            if (params->dv != -1 && DTexY != 0) IRS->SetShaderVar(sh, params->dv, 1.0f / DTexY);
            if (params->LightColor != -1) IRS->SetShaderVar(sh, params->LightColor, LightColor);
            // Takes a point from the layer's space through the scene to its place in the shadow
            // map.
            if (params->ShadowTM != -1) IRS->SetShaderVar(sh, params->ShadowTM, e.M * ShdTransform);
            if (params->LDirA != -1) IRS->SetShaderVar(sh, params->LDirA, Direction(GlobalLightList[0], e.M).ToNormal() * -1.0f);
            if (params->LDir != -1) {
                // The direction is reversed and brought into the layer's own space with the
                // inverse matrix, so the shader can use it with untransformed normals.
                cVec3 d = Direction(fit.Lw * -1.0f, e.InvM).ToNormal();
                // Lengthened after normalising on purpose: the vector's length of 1.2 is what
                // reaches the shader for a highlighted volume.
                if (highlighted) d = d * 1.2f;
                IRS->SetShaderVar(sh, params->LDir, d);
            }
            if (params->g_LocalViewPos != -1) IRS->SetShaderVar(sh, params->g_LocalViewPos, Point(eye, e.InvM));
        }
        DrawChunks(*v, e, sh, true, [&](const Chunk& c, bool drawn) {
            // Only drawn chunks widen the box, so after an incremental frame it covers just the
            // redrawn ones.
            if (drawn) {
                cVec3 centre(c.x * S + h, c.y * S + h, c.z * S + h);
                TransformPt(centre);
                RenderBox.Min = cVec3(std::min(RenderBox.Min.x, centre.x), std::min(RenderBox.Min.y, centre.y),
                                      std::min(RenderBox.Min.z, centre.z));
                RenderBox.Max = cVec3(std::max(RenderBox.Max.x, centre.x), std::max(RenderBox.Max.y, centre.y),
                                      std::max(RenderBox.Max.z, centre.z));
            }
            // Chunks skipped by culling are counted too, so the totals do not shrink in an
            // incremental frame.
            const int tris = c.Entry->Mesh != nullptr ? c.Entry->Mesh->getNInd() / 3 : 0;
            NumRendTri += tris;
            if (current) CurrObjTris += tris;
        });
        IRS->SetWorldViewProjTM(wvp0);
    }

    if (withPaintMesh && VolumeRenderHooks::DrawPaintMesh != nullptr) {
        comms::cRender::SetWorldMatrix(world0);
        VolumeRenderHooks::DrawPaintMesh(RParam.WithoutShadow ? 0 : 2);
    }
    comms::cRender::SetWorldMatrix(cMat4::Identity);
    if (VoxelSculptTool::Instance != nullptr) VoxelSculptTool::Instance->RenderRawMesh();
    if (RP_PlanePos != nullptr) {
        const comms::cViewer* viewer = GetViewer();
        // The plane faces the viewer and lies at the given distance in front of the eye.
        if (viewer != nullptr) DrawPlane(false, viewer->Pos + viewer->Forward * *RP_PlanePos, viewer->Forward, 500);
    }

    if (Incremental) {
        // Drawn before the target is popped, so that it becomes part of the kept picture.
        if (CurVObj != nullptr) CurVObj->DrawPickPlane(false);
        comms::cRender::PopRenderTarget();
        IRS->SetViewPort(viewport);
        const int w = static_cast<int>(viewport.width), hgt = static_cast<int>(viewport.height);
        // The copy addresses the back buffer as a texture with both sides rounded up to powers of
        // two, so its real size has to agree with this.
        const float pw = static_cast<float>(NextPow2(w)), ph = static_cast<float>(NextPow2(hgt));
        rsSetShader(screenShader);
        rsSetTexture(BackBufferTextureID, screenSampler);
        rsEnableZ(false);
        // The viewport's part of the back buffer, (0, (ph - h) / ph, w / pw, h / ph) counted from the
        // top, taken upside down: render targets hold their rows from the bottom up.
        const float top = (ph - hgt) / ph, height = hgt / ph;
        // The back buffer holds the finished view, its background included, but translucent lines
        // and planes blended into it leave its alpha below one there: blended once more on the
        // way to the screen they would show fainter than a full redraw draws them. It is copied.
        const int blend = comms::cRender::GetBlendState();
        comms::cRender::SetBlendState(copyBlend);
        // For a view of 1920 x 1080 in a texture of 2048 x 2048, the width covers 0.9375; v starts
        // at about 0.527 and runs back to 0, which turns the picture upright.
        rsRect(initVP, Rct{0, 1 - top, w / pw, -height}, 0.0f, 0xFFFFFFFF);
        // The rectangle must be drawn before the former blend state returns, or it would be
        // blended after all.
        rsFlush(true, true, true, true);
        comms::cRender::SetBlendState(blend);
    }

    // A box of one chunk centre is a box too (its centre places the next shadow map).
    if (RenderBox.Min.x <= RenderBox.Max.x) {
        // The box was built from chunk centres; half a side on each face extends it to the chunks'
        // full size.
        RenderBox.Min = RenderBox.Min - cVec3(h, h, h);
        RenderBox.Max = RenderBox.Max + cVec3(h, h, h);
    } else {
        RenderBox.Min = RenderBox.Max = cVec3::Zero;
    }
    rsRestoreShader();
    // The right edge at -10000 lies left of the left edge at 10000, so the rectangle overlaps
    // nothing on the screen, and the pre-pass sees a width below zero and clears nothing.
    DirtRect = Rct{10000, 10000, -20000, -20000};
    comms::cRender::SetCullMode(comms::cCullMode::None);
    // Cleared only after all passes have used it, since culling checks it for each chunk.
    WholeDirty = false;
    // The active voxel tool's straight handle and transform box are drawn over the scene.
    if (VoxelSculptTool::Instance != nullptr && VoxelSculptTool::Instance->IsActive()) {
        VoxelSculptTool::Instance->SHandler.Render();
        VoxelSculptTool::Instance->Placer.Render();
    }
    // The clean-up of the walk waits until here because the passes above still use the queue's
    // entries.
    RootVTree.ProcessNodeCleanup();
    if (withRetopoMesh && VolumeRenderHooks::DrawRetopoMesh != nullptr) VolumeRenderHooks::DrawRetopoMesh();
    RenderPickBasePoint();
}
