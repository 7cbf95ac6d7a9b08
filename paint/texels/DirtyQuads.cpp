// The texel store's dirty cycle: the dirty blocks get their layer sums and normals recomputed in
// parallel, their padding texels refreshed across UV seams, and are uploaded into the colour and
// normal render targets in tiles of a staging texture, 64 blocks per draw.
#include "paint/texels/DirtyQuadWork.h"

#include "framework/images/cImage.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"
#include "paint/mesh/HashCounts.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"

#include <tbb/parallel_for.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace tbbmps {

// Set at the start of UpdateDirtyQuads, before any parallel body runs. The bodies receive nothing
// but an index, so the store and the list below must stay fixed while a parallel_for is working on
// them.
ModelPointsScope* mps = nullptr;
comms::cList<QuadKey> DirtQuads;

} // namespace tbbmps

namespace {

constexpr int kTilesPerRow = 8;
constexpr int kTilesPerBatch = 64;
// Eight tiles of 16 texels make 128, so one staging image holds exactly the 64 tiles of a batch.
// The three constants have to change together.
constexpr int kUploadSide = 128;
// Bounds the two stack arrays in UpdateLayersNormals. Once fifteen visible normal-map layers of a
// block have been collected, the later ones are left out.
constexpr int kMaxMapLayers = 15;
constexpr int kNormalMapOp = 26;
/// The work list keeps its buffer between cycles unless it grew beyond this.
constexpr int kKeptWorkList = 10000;

// True when at least one block of the cycle had Dirty equal to 1. It switches on the recomputation
// of sums and normals and also the colour pass of DrawTiles. With it false, just the normal target
// is drawn.
bool CalcN = false;

// The staging images of the upload, made once and kept.
struct UploadImages {
    comms::cImage Color, Normals;
    bool Made = false;
};
UploadImages& Upload() {
    static UploadImages images;
    return images;
}

// The list holds keys rather than pointers, so the block is looked up on each call and the result
// can be null.
MapQuad* QuadAt(int i) {
    const tbbmps::QuadKey k = tbbmps::DirtQuads[i];
    return tbbmps::mps->FindQuad(k.x, k.y);
}

// The marker "[ext]" anywhere in the layer name selects CopyExternalLinks instead of
// CopyLayerLinks. A null layer or a null name counts as not external.
bool IsExternal(const OneLayerInfo* layer) {
    return layer != nullptr && layer->Name.GetText() != nullptr && std::strstr(layer->Name.GetText(), "[ext]") != nullptr;
}

// Exchanges bits 0-7 with bits 16-23 and keeps the other two bytes: 0x11223344 becomes 0x11443322.
unsigned SwapRB(unsigned c) { return (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16); }

// The neighbour texel of block `q` at local (lx, ly), across the block edge when outside it;
// null unless it exists and is a face texel.
const LayersSumm* FaceNeighbour(MapQuad* q, int qx, int qy, int lx, int ly) {
    const LayersSumm* s;
    if (lx >= 0 && lx < kQuadSide && ly >= 0 && ly < kQuadSide) {
        s = &q->Summ[ly * kQuadSide + lx];
    } else {
        // Converts to coordinates of the whole store: block 2 with lx = -1 asks for texel 2 * 16 -
        // 1 = 31, the last column of block 1.
        s = tbbmps::mps->GetAbsoluteLS(qx * kQuadSide + lx, qy * kQuadSide + ly);
    }
    // Padding texels are refused as well as missing ones, so relief is measured between face
    // texels and the caller handles the gap at an island's edge.
    return s != nullptr && s->Kind() == LayersSumm::kFace ? s : nullptr;
}

// Copies one padding link for `layerID`: the layer value and the first 20 bytes of the sums.
// Returns the destination's block, or null when the link could not be followed.
MapQuad* CopyLink(ModelPointsScope& s, const PadLink& l, int layerID) {
    MapQuadRef dst(layerID), src(layerID);
    if (!s.GetQuadRef(dst, l.DstX, l.DstY, true, false, false) || !s.GetQuadRef(src, l.SrcX, l.SrcY, true, false, false))
        return nullptr;
    // The layer value is copied when both blocks hold the layer. If either lacks it, the
    // destination's layer is left alone, but the sums below are still copied.
    if (dst.LayerBlock != nullptr && src.LayerBlock != nullptr) {
        dst.LayerBlock->Points[dst.Index] = src.LayerBlock->Points[src.Index];
    }
    // The byte count relies on the field order of LayersSumm: fields past the first 20 bytes keep
    // the destination's own values, so moving a field changes what a link carries.
    std::memcpy(static_cast<void*>(&dst.Summ()), &src.Summ(), 20);
    return dst.Quad;
}

// Calls f(link) for every link of the chosen list of every block in the dirty set.
template <class F>
void ForEachDirtyLink(ModelPointsScope& s, bool padLinks, F&& f) {
    hash_context ctx;
    s.DirtySet.start_scan(ctx);
    while (s.DirtySet.next(ctx) != nullptr) {
        // The scan position already stands one past the entry that next returned, hence the - 1.
        const bi_DWORD key = *s.DirtySet.key(ctx.Position - 1);
        MapQuad* q = s.FindQuad(int(key.a), int(key.b));
        if (q == nullptr) continue;
        DynArray<PadLink, 15>& links = padLinks ? q->PadLinks : q->CopyLinks;
        for (int i = 0; i < links.NValues; ++i) f(links[i]);
    }
}

// The links of a layer: padding links for normal-map layers, copy links for the rest.
void CopyLayerLinks(ModelPointsScope& s, const OneLayerInfo* layer, uni_hash<unsigned int, bi_DWORD, 3517, 512>* extra) {
    // Without a current layer the links are followed for layer 0, using the copy links.
    const int id = layer != nullptr ? layer->LayerID : 0;
    const bool normalMap = layer != nullptr && layer->ColorOp == kNormalMapOp;
    ForEachDirtyLink(s, normalMap, [&](const PadLink& l) {
        MapQuad* q = CopyLink(s, l, id);
        if (q == nullptr || extra == nullptr) return;
        // Shifting by 4 divides by the block side, so texel 37 lies in block 2. The blocks are
        // gathered in a separate set because DirtySet is being scanned while this runs.
        extra->add_once(bi_DWORD{unsigned(s.WrapX(l.DstX) >> 4), unsigned(s.WrapY(l.DstY) >> 4)}, 1u);
    });
}

// The padding of an outside normal map follows the world normals the smoothing marked.
void CopyExternalLinks(ModelPointsScope& s) {
    constexpr unsigned kMark = WorldNormalsInQuad::kChangeMark;
    ForEachDirtyLink(s, true, [&](const PadLink& l) {
        MapQuadRef dst, src;
        if (!s.GetQuadRef(dst, l.DstX, l.DstY, true, false, false) || !s.GetQuadRef(src, l.SrcX, l.SrcY, true, false, false))
            return;
        if (dst.Quad->WorldNrm == nullptr || src.Quad->WorldNrm == nullptr) return;
        WorldNormalsInQuad& dn = dst.Quad->WorldNrm[dst.Index];
        WorldNormalsInQuad& sn = src.Quad->WorldNrm[src.Index];
        // A link is followed when either end carries the mark, so pairs that the smoothing did not
        // touch cost no copy.
        if (((dn.Stamp | sn.Stamp) & kMark) == 0) return;
        if (dst.Quad->CurrentBlock != nullptr && src.Quad->CurrentBlock != nullptr) {
            unsigned colour = src.Quad->CurrentBlock->Points[src.Index].Color;
            const LayersSumm& ds = dst.Summ();
            MapQuadRef own;
            // A padding destination names its own source texel. When that texel has a world
            // normal, the colour is packed from it and replaces the colour read from the link's
            // source.
            if (ds.Kind() == LayersSumm::kPadding && s.GetQuadRef(own, ds.SrcX(), ds.SrcY(), false, false, false) &&
                own.Quad->WorldNrm != nullptr) {
                colour = sn.V32DW(own.Quad->WorldNrm[own.Index].WorldNormal);
            }
            dst.Quad->CurrentBlock->Points[dst.Index].Color = colour;
        }
        // The whole record is copied, stamp included, so the mark has to be cleared after the
        // copy; clearing it earlier on the destination would bring it back from the source.
        dn = sn;
        dn.Stamp &= ~kMark;
        sn.Stamp &= ~kMark;
    });
}

// Draws the tiles of the staging images into the two targets: normals first, then colours
// when the sums changed.
void DrawTiles(ModelPointsScope& s, const std::vector<bi_DWORD>& tiles) {
    UploadImages& up = Upload();
    const int copy = IRS->GetScreenShader("rt_copy");
    comms::cRender::SetDepthState(-1);
    comms::cRender::PushBlendState();
    comms::cRender::SetBlendState(-1);
    // Pass 0 draws the normals and pass 1 the colours. Pass 1 is skipped when no sums were
    // recomputed, since the colour target then needs no new block colours from them.
    for (int m = 0; m <= (CalcN ? 1 : 0); ++m) {
        const int target = m == 0 ? s.NormalRT : s.ColorRT;
        if (target == -1) continue;
        IRS->PushRenderTarget(target);
        const int texture = comms::cRender::AddTexture(m == 0 ? up.Normals : up.Color, GetNearestSID());
        rsSetShader(copy);
        comms::cRender::SetTexture(comms::cRender::GetSamplerID(copy, "s_Sampler0"), texture);
        for (size_t k = 0; k < tiles.size(); ++k) {
            // The meshes read the targets with v turned over, and this renderer keeps a target's
            // rows bottom-up: block row b, and each texel row in it, goes to the rows that
            // v = 1 - row / height reads.
            const float x = float(16 * tiles[k].a), y = float(16 * int(tiles[k].b) + 16);
            // Tile k sits at column k % 8 and row k / 8, each tile being 0.125 of the image. For k
            // = 10 the source starts at x 0.25 and y 0.25 and runs back up to 0.125.
            const Rct source{float(k % kTilesPerRow) / 8, float(k / kTilesPerRow) / 8 + 0.125f, 0.125f, -0.125f};
            rsRect(Rct{x, y, 16, -16}, source, 0, 0xFFFFFFFFu);
        }
        // The queued rectangles must be flushed while their texture and render target are still in
        // place, before both are released below.
        rsFlush(true, false, false, false);
        rsRestoreShader();
        IRS->DeleteTexture(texture);
        IRS->PopRenderTarget();
    }
    comms::cRender::PopBlendState();
}

// Tile k of the staging images gets the block's texels.
void FillTile(MapQuad& q, int k) {
    UploadImages& up = Upload();
    auto* color = reinterpret_cast<unsigned*>(up.Color.GetPixels());
    auto* normal = reinterpret_cast<unsigned char*>(up.Normals.GetPixels());
    const int ox = (k % kTilesPerRow) * kQuadSide, oy = (k / kTilesPerRow) * kQuadSide;
    for (int y = 0; y < kQuadSide; ++y) {
        for (int x = 0; x < kQuadSide; ++x) {
            const LayersSumm& t = q.Summ[y * kQuadSide + x];
            // Tile 10 starts at ox 32, oy 16, so its texel (3, 2) lands at 18 * 128 + 35 = 2339.
            // An index k of 64 or more would write outside the image; the caller draws and
            // restarts at 64.
            const int at = (oy + y) * kUploadSide + ox + x;
            color[at] = SwapRB(t.Color);
            // Both normals are stored around 128, so one 128 is taken off the sum: 140 and 120
            // give 132. A sum such as 250 + 200 - 128 = 322 no longer fits a byte, so it is
            // clamped before the cast.
            int r = int(t.NX) + int(t.MapNX) - 128, g = int(t.NY) + int(t.MapNY) - 128;
            clampnm(r, g);
            unsigned char* n = normal + 4 * at;
            n[0] = (unsigned char)r;
            n[1] = (unsigned char)g;
            // Freeze is a 16-bit value, and its upper byte is what the target keeps: 0x8000
            // becomes 0x80.
            n[2] = (unsigned char)(t.Freeze >> 8);
            n[3] = t.Specular;
        }
    }
}

} // namespace

void tbbmps::UpdateLayersSumm(int i) {
    MapQuad* q = QuadAt(i);
    if (q != nullptr && TexelLayerHooks::UpdateLayersSumm != nullptr) TexelLayerHooks::UpdateLayersSumm(*q, mps->Mesh);
}

// Runs on several blocks at once. It writes normals into its own block and reads depth and scale
// from neighbouring blocks, so the layer sums of all listed blocks must be finished first.
void tbbmps::UpdateLayersNormals(int i) {
    MapQuad* B = QuadAt(i);
    if (B == nullptr) return;
    const QuadKey key = DirtQuads[i];
    const float sx = 8.0f / float(mps->Width), sy = 8.0f / float(mps->Height);
    const LayerQuad* maps[kMaxMapLayers];
    float weights[kMaxMapLayers];
    int nmaps = 0;
    for (int l = 0; l < B->Layers.NValues && nmaps < kMaxMapLayers; ++l) {
        const LayerQuad* lq = B->Layers[l];
        if (lq->Layer == nullptr || !lq->Layer->Visible || lq->Layer->ColorOp != kNormalMapOp) continue;
        weights[nmaps] = lq->Layer->DepthTransparency;
        maps[nmaps++] = lq;
    }
    for (int row = 0; row < kQuadSide; ++row) {
        for (int col = 0; col < kQuadSide; ++col) {
            const int at = row * kQuadSide + col;
            LayersSumm& T = B->Summ[at];
            // Texels that are neither face nor padding get a neutral map normal, and their NX and
            // NY stay as they were.
            if (T.Kind() != LayersSumm::kFace && T.Kind() != LayersSumm::kPadding) {
                T.MapNX = T.MapNY = 128;
                continue;
            }
            const LayersSumm* L = FaceNeighbour(B, key.x, key.y, col - 1, row);
            const LayersSumm* R = FaceNeighbour(B, key.x, key.y, col + 1, row);
            const LayersSumm* U = FaceNeighbour(B, key.x, key.y, col, row - 1);
            const LayersSumm* D = FaceNeighbour(B, key.x, key.y, col, row + 1);
            // With both neighbours the difference spans two texels, with one it spans a single
            // texel and is doubled. Depths 1.0 here and 1.5 to the right, with no left neighbour,
            // give 0.5 * 2 = 1.0.
            const float hx = L != nullptr && R != nullptr ? 1.0f : 2.0f;
            const float hy = U != nullptr && D != nullptr ? 1.0f : 2.0f;
            // Standing in for a missing neighbour, the texel adds no difference of its own; with
            // both missing, the slope along that axis is 0.
            if (L == nullptr) L = &T;
            if (R == nullptr) R = &T;
            if (U == nullptr) U = &T;
            if (D == nullptr) D = &T;
            const float xs = sx * (0.5f / L->ScaleU + 0.5f / R->ScaleU);
            const float ys = sy * (0.5f / U->ScaleV + 0.5f / D->ScaleV);
            // Scaled by xs * ys, this is the vector (dx / xs, dy / ys, 1), so the slopes are
            // formed without dividing by the steps.
            comms::cVec3 n((R->Depth - L->Depth) * hx * ys, (D->Depth - U->Depth) * hy * xs, xs * ys);
            const float len = n.Length();
            if (len > 0) {
                n.x /= len;
                n.y /= len;
            }
            // A texel without a surface scale (0) has no finite relief: it stays flat.
            const bool finite = std::isfinite(n.x) && std::isfinite(n.y);
            // Maps -1..1 to 1..255, with 0 at 128, the same neutral value the map normals use.
            T.NX = finite ? (unsigned char)int(n.x * 127 + 128) : 128;
            T.NY = finite ? (unsigned char)int(n.y * 127 + 128) : 128;
            if (nmaps == 0) {
                T.MapNX = T.MapNY = 128;
                continue;
            }
            float mx = 128, my = 128;
            for (int k = 0; k < nmaps; ++k) {
                const unsigned c = maps[k]->Points[at].Color;
                // A colour of 0 means the layer has nothing on this texel. Read as a normal, its
                // zero bytes would count as -128 on both axes.
                if (c == 0) continue;
                // The first axis is subtracted and the second added: with weight 0.5 a byte of 228
                // moves mx from 128 to 78, but my from 128 to 178. Several layers add up before
                // the clamp.
                mx -= weights[k] * float(int((c >> 16) & 255) - 128);
                my += weights[k] * float(int((c >> 8) & 255) - 128);
            }
            int ix = int(mx), iy = int(my);
            clampnm(ix, iy);
            T.MapNX = (unsigned char)ix;
            T.MapNY = (unsigned char)iy;
        }
    }
}

void tbbmps::CreateDirtQuadsList() {
    DirtQuads.SetCount(0);
    hash_context ctx;
    mps->DirtySet.start_scan(ctx);
    while (mps->DirtySet.next(ctx) != nullptr) {
        const bi_DWORD key = *mps->DirtySet.key(ctx.Position - 1);
        DirtQuads.Add(QuadKey{int(key.a), int(key.b)});
    }
}

void ModelPointsScope::UpdateDirtyQuads() {
    using tbbmps::DirtQuads;
    if (EntryCount(DirtySet) == 0) return;
    tbbmps::mps = this;
    CalcN = false;
    DirtQuads.SetCount(0);

    hash_context ctx;
    DirtySet.start_scan(ctx);
    while (DirtySet.next(ctx) != nullptr) {
        const bi_DWORD key = *DirtySet.key(ctx.Position - 1);
        MapQuad* q = FindQuad(int(key.a), int(key.b));
        // A full refresh takes each block found, whatever its Dirty value; otherwise blocks with
        // Dirty 0 are passed over.
        if (q == nullptr || (!RefreshAllFlag && q->Dirty == 0)) continue;
        q->Changed = 1;
        if (q->Dirty == 1) CalcN = true;
        q->Dirty = 0;
        DirtQuads.Add(tbbmps::QuadKey{int(key.a), int(key.b)});
    }
    // The set is rebuilt from the accepted list, so keys without a block and skipped clean blocks
    // take no part in the link copies and the upload.
    DirtySet.reset();
    for (int i = 0; i < DirtQuads.Count(); ++i) DirtySet.add_once(bi_DWORD{unsigned(DirtQuads[i].x), unsigned(DirtQuads[i].y)}, 1u);

    if (CalcN) {
        // parallel_for returns when all its blocks are done. The normals need that, because they
        // read depths across block edges.
        tbb::parallel_for(0, DirtQuads.Count(), tbbmps::UpdateLayersSumm);
        tbb::parallel_for(0, DirtQuads.Count(), tbbmps::UpdateLayersNormals);
    }
    UploadImages& up = Upload();
    // If creating either image fails, Made stays false: this cycle uploads nothing and the next
    // one tries again.
    if (!up.Made) {
        up.Made = CreateRgbaImage(up.Color, kUploadSide, kUploadSide) && CreateRgbaImage(up.Normals, kUploadSide, kUploadSide);
    }
    uni_hash<unsigned int, bi_DWORD, 3517, 512> extra;

    const OneLayerInfo* current = Mesh != nullptr ? Mesh->GetLayer(Mesh->CurrLayer) : nullptr;
    const bool external = IsExternal(current);
    if (external) {
        CopyExternalLinks(*this);
    } else {
        CopyLayerLinks(*this, current, &extra);
    }
    if (RefreshAllFlag) {
        RefreshAllFlag = false;
        for (int i = 0; Mesh != nullptr && i < Mesh->Layers.NValues; ++i) {
            const OneLayerInfo* layer = Mesh->Layers[i];
            // The current layer was handled just above, and external layers do not go through the
            // layer links.
            if (layer == current || IsExternal(layer)) continue;
            CopyLayerLinks(*this, layer, nullptr);
        }
        // The link copies have rewritten sums, so normals computed before them may be out of date
        // and are computed again.
        if (CalcN) {
            tbbmps::CreateDirtQuadsList();
            tbb::parallel_for(0, DirtQuads.Count(), tbbmps::UpdateLayersNormals);
        }
    }
    // Blocks that received padding from the current layer join the set now, so they are uploaded
    // even if they were not dirty themselves. They come after the normal passes and are not
    // recomputed there.
    extra.start_scan(ctx);
    while (extra.next(ctx) != nullptr) DirtySet.add_once(*extra.key(ctx.Position - 1), 1u);
    if (!external) {
        // Relief normals are carried to padding last, over the enlarged set, once their sources
        // are final.
        ForEachDirtyLink(*this, true, [&](const PadLink& l) {
            LayersSumm* d = GetAbsoluteLS(l.DstX, l.DstY);
            const LayersSumm* s = GetAbsoluteLS(l.SrcX, l.SrcY);
            if (d == nullptr || s == nullptr) return;
            d->NX = s->NX;
            d->NY = s->NY;
        });
    }

    if (up.Made) {
        std::vector<bi_DWORD> tiles;
        DirtySet.start_scan(ctx);
        while (DirtySet.next(ctx) != nullptr) {
            const bi_DWORD key = *DirtySet.key(ctx.Position - 1);
            MapQuad* q = FindQuad(int(key.a), int(key.b));
            if (q == nullptr) continue;
            // The tile number is the list size before the push, which keeps tile k in the images
            // matched with tiles[k] in DrawTiles.
            FillTile(*q, int(tiles.size()));
            tiles.push_back(key);
            if (int(tiles.size()) == kTilesPerBatch) {
                DrawTiles(*this, tiles);
                tiles.clear();
            }
        }
        // Draws the last, partly filled batch: 70 blocks make one draw of 64 and one of 6.
        if (!tiles.empty()) DrawTiles(*this, tiles);
    }
    // Holding Ctrl and Shift with key 112 during a cycle that had blocks writes both targets to
    // image files in Temp.
    if (EntryCount(DirtySet) > 0 && _CTRL() && _SHIFT() && _KEY(112)) {
        comms::cImage image;
        if (comms::cRender::SaveRenderTarget(NormalRT, &image)) SaveRgbaImage(image, GetSafeFolder("Temp/rtn.bmp"));
        if (comms::cRender::SaveRenderTarget(ColorRT, &image)) SaveRgbaImage(image, GetSafeFolder("Temp/rtc.bmp"));
    }
    DirtySet.reset();
    if (DirtQuads.Count() > kKeptWorkList) {
        DirtQuads.Free();
    } else {
        DirtQuads.SetCount(0);
    }
}
