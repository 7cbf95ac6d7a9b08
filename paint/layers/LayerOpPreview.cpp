// The layer operations' live preview: the surface in view captured as samples, each sample
// composited again through the operation's hooks on copies, redone only when the parameters
// change, and rebuilt only once the view has been still for a moment.
#include "paint/layers/BasicLayerOp.h"

#include "framework/platform/KeyState.h"
#include "framework/platform/cTimer.h"
#include "framework/render/IRenderSystem.h"
#include "framework/platform/FileLists.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/layers/PixStorage.h"
#include "paint/layers/PointMerger.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/layers/PixStorageShared.h"
#include "ui/widgets/Widgets.h"

#include <cstring>

namespace {

// Stillness needed, in milliseconds, before a new capture; the test is strict, so exactly 150
// still waits.
constexpr int kStillMs = 150;
// The clock is read only once the count passes this, so on every 1001st sample composited; a
// smaller preview cannot be interrupted.
constexpr int kSamplesPerCheck = 1000;
constexpr float kYieldMs = 30;

// The link factor of a texel-store layer at (u, v): 1, or its linked layer's alpha.
float LinkAt(ModelPointsScope& store, const OneLayerInfo& layer, float u, float v) {
    // Without a link the factor is 1. Otherwise a linked alpha of 51 gives 51 / 255 = 0.2, or 0.8
    // with InverseLinkage.
    if (layer.LinkedLayer == -1) return 1;
    OneLayerPoint2D link{};
    store.GetInterpLayer(u, v, layer.LinkedLayer, &link, false);
    const float f = float(link.Color >> 24) / 255;
    return layer.InverseLinkage ? 1 - f : f;
}

} // namespace

// Works in two stages: a capture of the view, which waits for stillness, and a recolouring of the
// captured samples, which runs when the class hash changes or the last run was halted.
void BasicLayerOp::DrawThumbnails() {
    if (!NeedPreview() || !Preview) return;
    const comms::cMat4 wvp = *IRS->GetWorldViewProjTM();
    const Rct vp = InitVP;
    const float rect[4] = {vp.x + 20, vp.y + 40, vp.width - 20, vp.height - 50};
    if (pixstorage::ProjectionChanged(wvp, PrevWVPTM1) || std::memcmp(rect, PrevPvRect1, sizeof rect) != 0 ||
        LimitByObject != LimObj || LimitByMaterial != LimMtl) {
        PreviewHash = -1;
        ThumbnailDirty = true;
        LastLocalChangeTime = Widgets::CurrentTime;
        LimObj = LimitByObject;
        LimMtl = LimitByMaterial;
    }
    // Stored on every call, so the comparison is with the previous call and a moving view keeps
    // restarting the wait.
    PrevWVPTM1 = wvp;
    std::memcpy(PrevPvRect1, rect, sizeof rect);
    if (First || (ThumbnailDirty && Widgets::CurrentTime - LastLocalChangeTime > kStillMs)) {
        First = false;
        Thumbnail.UseLayer = 1;
        Thumbnail.ObjFilter = LimitByObject - 1;
        Thumbnail.MtlFilter = LimitByMaterial - 1;
        Thumbnail.CreateFromViewport(Rct{rect[0], rect[1], rect[2], rect[3]});
        if (!PixStorage::AllowLayer0()) Thumbnail.CalcNormals();
        ThumbnailDirty = false;
        // Fresh samples have not been through the hooks, so the stored hash must not match even if
        // the parameters are unchanged.
        PreviewHash = -1;
    }
    const int h = GetClassHash(this);
    // A halted run has already stored its hash, so only Halted brings it back, and it starts again
    // from the first sample.
    if (h != PreviewHash || Halted) {
        Halted = false;
        const float t0 = comms::cTimer::GetTimeMs();
        PreApply();
        // PreAppAL is ApplyToAllLayers as the previous call left it. Just after the option is
        // switched off, every sample is taken once more, so that none is skipped with colours from
        // the wider run.
        const bool all = ApplyToEmptyFaces() || PreAppAL;
        PolyMesh& m = PMS;
        PointMerger merger;
        int count = 0;
        for (int s = 0; s < Thumbnail.Points.NValues; ++s) {
            PreviewPoint& sample = Thumbnail.Points[s];
            if (!(all || sample.layerAlpha != 0 || ApplyToAllLayers)) continue;
            ++count;
            const int f = sample.face;
            if (f >= 0 && f < m.Faces.NValues) {
                const OneFace& F = m.Faces[f];
                if (ModelPointsScope* store = ModelPointsScope::StoreOfFace(&m, f)) {
                    if (ApplyToAllLayers || store->CheckLayerPresence(sample.u, sample.v, m.CurrLayer, false)) {
                        merger.PrepareForFace(f);
                        merger.PrepareForPoint(sample.tv * F.TexW + sample.tu);
                        // Only the freeze is filled in; a hook that reads other fields of the sum
                        // gets zeros.
                        LayersSumm summ{};
                        summ.Freeze = store->GetInterpFreeze(sample.u, sample.v);
                        for (int k = 0; k < m.Layers.NValues; ++k) {
                            OneLayerInfo* layer = m.Layers[k];
                            if (!layer->Visible) continue;
                            OneLayerPoint2D v{};
                            store->GetInterpLayer(sample.u, sample.v, layer->LayerID, &v, false);
                            // Visible layers outside the operation skip the hook but are still
                            // merged, since the sample shows the whole stack.
                            if (ApplyToAllLayers || layer->LayerID == m.CurrLayer) {
                                ModPointInfoPL p{};
                                p.Texel = &summ;
                                p.Layer = p.Start = &v;
                                p.Weight = 1;
                                // The sample lies at an interpolated U, V and not on a texel, so
                                // there is no texel column to give.
                                p.TexX = -1;
                                p.U = sample.u;
                                p.V = sample.v;
                                p.LayerInfo = layer;
                                p.Scope = store;
                                ApplyToPointPL(&p);
                            }
                            merger.ApplyLayerPointPL(&v, layer, k, false, LinkAt(*store, *layer, sample.u, sample.v));
                        }
                        // Merged opacity goes into the top byte, truncated: 0.5 gives 127.
                        sample.color = (V4D2DW(merger.Color) & 0x00FFFFFFu) | (unsigned(255 * merger.Opacity) << 24);
                    }
                } else if (merger.PrepareForFace(f) && F.Layers != nullptr) {
                    // Row times width plus column: with TexW 8, tv 2 and tu 3 this is point 19.
                    const int i = sample.tv * F.TexW + sample.tu;
                    if (i >= 0 && i < F.TexW * F.TexH) {
                        merger.PrepareForPoint(i);
                        for (int k = 0; k < F.NumLayers; ++k) {
                            const OneFaceLayer& e = F.Layers[k];
                            if (e.Layer == nullptr || !e.Layer->Visible || e.Points == nullptr) continue;
                            // The hook changes this copy, so the stored entry keeps its paint.
                            OneLayerPoint copy = e.Points[i];
                            if (ApplyToAllLayers || e.LayerID == m.CurrLayer) {
                                ModPointInfo p;
                                p.Column = sample.tu;
                                p.Row = sample.tv;
                                p.Face = f;
                                p.Point = &F.Points[i];
                                // Start is the copy itself, not the stroke history, and the hook
                                // runs once whatever RepeatCount says.
                                p.Layer = p.Start = &copy;
                                p.LayerInfo = e.Layer;
                                ApplyToPointOnFace(&p);
                            }
                            merger.ApplyLayerPoint(&copy, e.Layer, k, false);
                        }
                        sample.color = (V4D2DW(merger.Color) & 0x00FFFFFFu) | (unsigned(255 * merger.Opacity) << 24);
                    }
                }
            }
            if (count > kSamplesPerCheck) {
                // Both conditions are needed: without the key, a long run goes on to the end.
                if (comms::cTimer::GetTimeMs() - t0 > kYieldMs && _KEY(1)) {
                    Halted = true;
                    PreviewHash = h;
                    break;
                }
                count = 0;
            }
        }
        if (!Halted) {
            PreviewHash = h;
            // Skipped after a halt, so a partly recoloured set of samples does not reach the
            // textures.
            Thumbnail.FillTextures();
        }
        // Also reached after a halt, because the break leaves only the sample loop; each PreApply
        // gets its PostApply.
        PostApply();
    }
    PreAppAL = ApplyToAllLayers;
    // While a new capture is pending nothing is drawn, as the samples belong to the earlier view
    // or limits.
    if (!ThumbnailDirty) Thumbnail.Render(0, 0);
}
