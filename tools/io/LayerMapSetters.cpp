/*
 * Writes a whole-texture map back into one layer. A texel store on the current UV set's target
 * imports the map itself; otherwise the selected closed quads are walked texel by texel. Colour
 * and specular share SetPackedLayer and pass it two callbacks, one that changes a layer point and
 * one that says whether a point still counts as painted. Depth goes through WriteLayerDepths
 * instead. Invalidating the layer follows the face walk.
 */
#include "paint/brush/TexturePattern.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/LayerMapFaces.h"
#include "tools/io/LayerMaps.h"
#include "ui/tools/StoredToolData.h"

#include <cmath>

namespace {

// The fraction above the floor, so negative coordinates wrap: -0.25 gives 0.75. Rounding can give
// exactly 1 for a tiny negative value.
float Frac(float a) { return a - std::floor(a); }

// The packed map's texel under (U, V) for the change test, or -1 outside the map.
long long ChangeTestIndex(float U, float V, int W, int H) {
    // The half texel shift turns a texel centre into its whole index, and 1 - V accounts for the
    // top row coming first. With W = H = 4 and U = V = 0.375, fx is 1 and fy is 2, which gives
    // index 1 + 4 * 2 = 9.
    const float fx = float(W) * Frac(U - 0.5f / float(W)), fy = float(H) * Frac(1 - V - 0.5f / float(H));
    // Written as a negation so that not-a-number fails too; it also catches a fraction that was
    // rounded up to 1.
    if (!(fx >= 0 && fx < float(W) && fy >= 0 && fy < float(H))) return -1;
    return (long long)(fx) + (long long)(W) * (long long)(fy);
}

// The face walk of the packed setters: every texel of a selected closed quad whose map texel
// differs from `previous` gets apply(layer texel, bilinear sample of the map); a face left
// without paint (`holdsPaint` false for all its texels) loses its record of the layer.
template <class Apply, class HoldsPaint>
void SetPackedLayer(PolyMesh& m, int layer, bool currentOnly, const unsigned* map, const unsigned* previous,
                    Apply apply, HoldsPaint holdsPaint) {
    const int W = m.TexWidth, H = m.TexHeight;
    TexturePattern pattern;
    pattern.Width = W;
    pattern.Height = H;
    pattern.Pixels.assign(map, map + size_t(W) * size_t(H));
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (!MapFaceSelected(m, m.Faces[f], currentOnly) || !IsClosedQuad(m, f)) continue;
        if ((f & 0xFFF) == 0x7FF) ShowGlobalProgress("LOADCOLOR_PROGRESS", f, m.Faces.NValues);
        // The record is made before it is known whether a texel changes; the check after the walk
        // removes it again if it stays empty.
        OneFaceLayer* rec = m.GetSomeLayer(f, layer, true);
        if (rec == nullptr || rec->Points == nullptr) continue;
        const int fw = m.Faces[f].TexW;
        ForEachFaceTexelUV(m, f, [&](int x, int y, float U, float V) {
            const long long k = ChangeTestIndex(U, V, W, H);
            // The change test looks at the single map texel under the point, while the value
            // applied is a bilinear blend. An edit that touches just a neighbouring texel
            // therefore leaves this point as it was.
            if (k < 0 || (previous != nullptr && previous[k] == map[k])) return;
            apply(rec->Points[x + fw * y], pattern.getPixelUV(U, 1 - V));
        });
        bool painted = false;
        const int n = m.Faces[f].TexW * m.Faces[f].TexH;
        for (int i = 0; i < n && !painted; ++i) {
            const OneLayerPoint& p = rec->Points[i];
            // Depth counts as paint, so clearing the colour of a face does not drop a record that
            // still displaces the surface.
            painted = p.Opacity > 0.0001f || p.Disp.x != 0 || p.Disp.y != 0 || p.Disp.z != 0 || holdsPaint(p);
        }
        if (!painted) m.DelLayerOnFace(f, layer);
    }
}

bool ValidMap(const PolyMesh& m, const void* map) { return map != nullptr && m.TexWidth > 0 && m.TexHeight > 0; }

} // namespace

void SetLayerColor(PolyMesh& mesh, int layer, bool currentOnly, unsigned* map, unsigned* previous) {
    if (!ValidMap(mesh, map)) return;
    if (ModelPointsScope* store = mesh.GetMPS(mesh.CurrRT)) {
        store->ImportLayerColor(map, layer, false);
    } else {
        SetPackedLayer(
            mesh, layer, currentOnly, map, previous,
            [](OneLayerPoint& p, const comms::cVec4& c) {
                // The top byte of Color holds the specular value and is kept; the sample's alpha
                // becomes the opacity instead, so 51 gives 0.2.
                p.Color = (p.Color & 0xFF000000u) | (V4D2DW(c) & 0x00FFFFFFu);
                p.Opacity = c.w / 255.0f;
            },
            [](const OneLayerPoint&) { return false; });
    }
    mesh.InvalidateLayer(layer);
    mesh.SetAllDirty();
}

void SetLayerSpecular(PolyMesh& mesh, int layer, bool currentOnly, unsigned* map, unsigned* previous) {
    if (!ValidMap(mesh, map)) return;
    if (ModelPointsScope* store = mesh.GetMPS(mesh.CurrRT)) {
        store->ImportLayerSpecular(map, layer);
    } else {
        SetPackedLayer(
            mesh, layer, currentOnly, map, previous,
            [](OneLayerPoint& p, const comms::cVec4& c) {
                const unsigned s = V4D2DW(c), b0 = s & 0xFFu, b3 = s >> 24;
                // Replaces just the top byte and keeps the colour below it. A low byte of 200 with
                // a top byte of 128 stores 200 * 128 / 255 = 100.
                p.Color = (p.Color & 0x00FFFFFFu) | (b0 * b3 / 255u) << 24;
            },
            [](const OneLayerPoint& p) { return p.Color != 0; });
    }
    mesh.InvalidateLayer(layer);
    mesh.SetAllDirty();
}

void SetLayerDisplacement(PolyMesh& mesh, int layer, bool currentOnly, float* map, float*) {
    if (!ValidMap(mesh, map)) return;
    const int W = mesh.TexWidth, H = mesh.TexHeight;
    if (ModelPointsScope* store = mesh.GetMPS(mesh.CurrRT)) {
        store->ImportLayerDisplacement(map, W, H, layer, 1, 0);
        return;
    }
    // Layer 0 holds the base positions, not depths.
    if (layer == 0) return;
    // Serves both as the value to write and as the test for making a record. A face that already
    // has a record gets its zeros written too, so a map can flatten earlier depth.
    const auto depth = [&](float U, float V) { return GetInterpFloat(map, W, H, U, V); };
    // A record is made only where the map holds some depth.
    WriteLayerDepths(mesh, layer, currentOnly, depth, [&](float U, float V) { return depth(U, V) != 0; });
    mesh.InvalidateLayer(layer);
}
