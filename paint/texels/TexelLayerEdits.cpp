// Whole-layer edits of a texel store: clearing, inverting and copying channels, erasing what is
// not frozen, filling with the pen colour and smoothing the freeze mask.
#include "paint/brush/GeneralPen.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStoreWalk.h"

#include <algorithm>

namespace {

using texelwalk::ForEachQuad;

unsigned char Byte(unsigned c, int i) { return (unsigned char)(c >> (8 * i)); }
unsigned WithAlpha(unsigned c, unsigned a) { return (c & 0x00FFFFFFu) | (a << 24); }

// How EditLayer treats each block, in the order of the braces at the calls: create a missing layer
// block, back the layer up first, try to drop it afterwards, mark the block as changed.
struct EditRule {
    bool create, backup, compact, mark;
};

} // namespace

// Applies `op` to every point of the layer's block in every block, by the rule's columns.
template <class Op>
static void EditLayer(ModelPointsScope& s, OneLayerInfo* layer, int layerID, EditRule rule, Op op) {
    ForEachQuad(s, [&](const bi_DWORD& key, MapQuad* q) {
        LayerQuad* b = q->GetLayerRef(s.Mesh, layer, rule.create);
        if (b == nullptr) return;
        if (rule.backup) {
            // Has to come before the edit, while the layer still holds its old values.
            q->DropLayerToLBackup(layerID);
            s.BackupMade = true;
        }
        for (int i = 0; i < kQuadTexels; ++i) op(b->Points[i], q->Summ[i]);
        // May remove the layer block, so `b` must not be used from here on; marking needs just the
        // key and `q`.
        if (rule.compact) q->TryToDeleteLayer(layerID);
        if (rule.mark) s.MarkQuad(key, q);
    });
}

void ModelPointsScope::SetZeroColor(int layerID) {
    // Clears alpha and keeps the three colour bytes. The same rule serves the other two SetZero
    // edits: blocks without the layer are skipped, and no backup is made here.
    EditLayer(*this, LayerOf(layerID), layerID, {false, false, true, true},
              [](OneLayerPoint2D& p, LayersSumm&) { p.Color = WithAlpha(p.Color, 0); });
}

void ModelPointsScope::SetZeroHeight(int layerID) {
    EditLayer(*this, LayerOf(layerID), layerID, {false, false, true, true},
              [](OneLayerPoint2D& p, LayersSumm&) { p.Depth = 0; });
}

void ModelPointsScope::SetZeroSpecular(int layerID) {
    EditLayer(*this, LayerOf(layerID), layerID, {false, false, true, true},
              [](OneLayerPoint2D& p, LayersSumm&) { p.Specular = 0; });
}

void ModelPointsScope::InvertSpecular(int layerID) {
    // The one EditLayer call that creates missing blocks, so the inversion also reaches areas
    // where the layer had no data.
    EditLayer(*this, LayerOf(layerID), layerID, {true, true, true, true},
              [](OneLayerPoint2D& p, LayersSumm&) { p.Specular = (unsigned char)(255 - p.Specular); });
}

void ModelPointsScope::InvertColor(int layerID) {
    EditLayer(*this, LayerOf(layerID), layerID, {false, false, false, false},
              [](OneLayerPoint2D& p, LayersSumm&) { p.Color = (p.Color & 0xFF000000u) | (~p.Color & 0x00FFFFFFu); });
}

void ModelPointsScope::CopyColorToSpecular(int layerID) {
    EditLayer(*this, LayerOf(layerID), layerID, {false, false, false, false}, [](OneLayerPoint2D& p, LayersSumm&) {
        // A plain average without luminance weights, then scaled by alpha: bytes 90, 120 and 150
        // average 120, and alpha 128 makes that 60.
        const int grey = (Byte(p.Color, 0) + Byte(p.Color, 1) + Byte(p.Color, 2)) / 3;
        p.Specular = (unsigned char)(grey * Byte(p.Color, 3) / 255);
    });
}

void ModelPointsScope::DeleteUnfrozen(int layerID, bool depth, bool color, bool specular) {
    EditLayer(*this, LayerOf(layerID), layerID, {false, true, true, true}, [&](OneLayerPoint2D& p, LayersSumm& s) {
        // The freeze share is the factor that survives: 65535 keeps the value, 0 wipes it. At
        // 32767 an alpha of 200 drops to 99, as the product is truncated.
        const float f = float(s.Freeze) / 65535.0f;
        if (depth) p.Depth = f != 0 ? p.Depth * f : 0.0f;
        if (color) p.Color = WithAlpha(p.Color, f != 0 ? unsigned(float(Byte(p.Color, 3)) * f) : 0u);
        if (specular) p.Specular = f != 0 ? (unsigned char)(float(p.Specular) * f) : 0;
    });
}

void ModelPointsScope::FillByColor(int layerID, bool keepAlpha) {
    const comms::cVec4& pen = GeneralPen::Color;
    // Pen components are taken as 0..1 and packed once for the whole fill. The alpha stays 0 here
    // because each texel sets its own below.
    const unsigned fill = V4D2DW(comms::cVec4(pen.x * 255, pen.y * 255, pen.z * 255, 0));
    const int h = std::min(255, int(GeneralPen::SpecularDegree * 255));
    const bool withSpecular = GeneralPen::EnableChannel[3];
    OneLayerInfo* layer = LayerOf(layerID);
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        bool fillable = false;
        // A block whose texels are all frozen above 65499 is skipped before any layer block or
        // backup is made. One less frozen texel lets the whole block through.
        for (const LayersSumm& s : q->Summ) fillable = fillable || s.Freeze <= 65499;
        if (!fillable) return;
        // With keepAlpha no block is created, since a missing one has no alpha to keep.
        LayerQuad* b = q->GetLayerRef(Mesh, layer, !keepAlpha);
        if (b == nullptr) return;
        q->DropLayerToLBackup(layerID);
        BackupMade = true;
        for (int i = 0; i < kQuadTexels; ++i) {
            OneLayerPoint2D& p = b->Points[i];
            const unsigned g = q->Summ[i].Freeze;
            const unsigned a = Byte(p.Color, 3);
            // Unfrozen texels need no mixing: the pen colour replaces the old one. Specular
            // follows the opacity, so degree 200 at a kept alpha of 128 is stored as 100.
            if (g == 0) {
                const unsigned o = keepAlpha ? a : 255u;
                p.Color = WithAlpha(fill, o);
                if (withSpecular) p.Specular = (unsigned char)(o * unsigned(h) / 255);
                continue;
            }
            // The pen goes over the old colour with the unfrozen share A, and L is the old opacity
            // that still shows. Freeze 13107 gives A 0.8; over an opaque texel L is 0.2 and O is
            // 1, so pen byte 200 on old byte 100 makes 180.
            const float A = float(65535 - g) / 65535.0f;
            const float n = keepAlpha ? float(a) : A * 255;
            const float L = (1 - A) * float(a) / 255, O = A + L;
            // O is 0 for a fully frozen and fully transparent texel; dividing by 1 instead avoids
            // a division by zero.
            const float div = O > 0 ? O : 1.0f;
            comms::cVec4 mixed;
            for (int c = 0; c < 3; ++c) mixed[c] = (A * float(Byte(fill, c)) + L * float(Byte(p.Color, c))) / div;
            mixed.w = (A * n + L * float(a)) / div;
            p.Color = V4D2DW(mixed);
            if (withSpecular && O > 0) {
                // With keepAlpha the pen's specular is scaled by the kept alpha, as in the
                // unfrozen case above.
                const float hh = keepAlpha ? float(h) * float(a) / 255 : float(h);
                p.Specular = (unsigned char)int((float(p.Specular) * L + A * hh) / O);
            }
        }
        MarkQuad(key, q);
    });
}

void ModelPointsScope::SmoothFreeze(float amount) {
    // Takes a reference to each block through its first texel, for block (2, 1) texel (32, 16),
    // before the second pass changes any freeze value.
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad*) {
        MapQuadRef ref;
        GetQuadRef(ref, 16 * int(key.a), 16 * int(key.b), false, true, true);
    });
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        for (int i = 0; i < kQuadTexels; ++i) {
            const int x = int(key.a) * 16 + (i & 15), y = int(key.b) * 16 + (i >> 4);
            static const int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            int sum = 0;
            bool all = true;
            for (const auto& d : kNeighbours) {
                MapQuadRef ref;
                const int nx = x + d[0], ny = y + d[1];
                if (nx < 0 || ny < 0 || !GetQuadRef(ref, nx, ny, false, true, false) ||
                    ref.Quad->FreezeSnapshot == nullptr) {
                    // One unusable neighbour is enough to leave the texel's freeze as it is. This
                    // holds at the texture's zero edges and next to areas without a block.
                    all = false;
                    break;
                }
                sum += ref.Summ().Freeze;
            }
            if (!all) continue;
            LayersSumm& s = q->Summ[i];
            // `amount` is the share of the neighbours' average: 0 leaves the texel alone, 1
            // replaces it. Neighbours 0, 0, 65535 and 65535 average 32767 in integers; with amount
            // 0.5 and an own value of 65535 the result is 49151.
            const float blended = float(sum / 4) * amount + float(s.Freeze) * (1 - amount);
            s.Freeze = (unsigned short)std::clamp(int(blended), 0, 65535);
        }
    });
}
