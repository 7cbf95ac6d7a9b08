// The layered PSD files of the paint layers: every layer's colour or specular, and the current
// layer over the UV wireframe.
#include "paint/aux/LayerFiles.h"

#include "framework/core/EdgeFill.h"
#include "framework/images/psd_io.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/LayerMapFaces.h"
#include "tools/io/LayerMaps.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/OptionsState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

using MapGetter = unsigned* (*)(PolyMesh&, int, bool);

unsigned char LayerOpacity(const OneLayerInfo& layer) {
    return static_cast<unsigned char>(std::clamp(layer.ColorTransparency, 0.0f, 1.0f) * 255.0f);
}

// Adds the map as a layer named, blended and faded like `layer`; the map belongs to the caller.
void AddLayerMap(psd_io& psd, const unsigned* map, const OneLayerInfo& layer) {
    psd.AddRGBMASK(map, layer.Name.GetText());
    psd_Layer& added = *psd.Layers[psd.Layers.NValues - 1];
    added.BlendOp = layer.ColorOp;
    added.Opacity = LayerOpacity(layer);
}

// The PSD writer goes through a file beside the target itself and reports a path it cannot
// write; the old file then stays.
bool WritePsd(psd_io& psd, const char* path) { return psd.Write(path); }

// One UV edge on a packed map, whose texel (x, y) lies at x + W (H - 1 - y). Coordinates far
// outside the texture (or not finite) draw nothing rather than walk for ever.
void DrawEdge(unsigned* map, int W, int H, float u0, float v0, float u1, float v1, unsigned colour) {
    const float x0 = u0 * float(W), y0 = v0 * float(H), x1 = u1 * float(W), y1 = v1 * float(H);
    const float span = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
    const float reach = 4.0f * float(W + H);
    if (!std::isfinite(span) || span > reach || !(std::fabs(x0) <= reach && std::fabs(y0) <= reach)) return;
    const auto row = [H](float y) { return H - 1 - int(std::floor(y)); };
    SoftLine2(int(std::floor(x0)), row(y0), int(std::floor(x1)), row(y1), 0, colour, map, W, 0, 0, W, H);
}

} // namespace

void SoftLine2(int x0, int y0, int x1, int y1, float, unsigned colour, unsigned* pixels, int pitch, int xmin, int ymin,
               int xmax, int ymax) {
    if (x0 == x1 && y0 == y1) return;
    const auto set = [&](long long x, long long y) {
        if (x >= xmin && x < xmax && y >= ymin && y < ymax) pixels[x + static_cast<long long>(pitch) * y] = colour;
    };
    const bool wide = std::abs(static_cast<long long>(x1) - x0) > std::abs(static_cast<long long>(y1) - y0);
    // Along the longer side, the other coordinate stepped by a division truncating toward zero.
    long long a0 = wide ? x0 : y0, b0 = wide ? y0 : x0, a1 = wide ? x1 : y1, b1 = wide ? y1 : x1;
    if (a0 > a1) std::swap(a0, a1), std::swap(b0, b1);
    for (long long a = a0; a <= a1; ++a) {
        const long long b = b0 + (a - a0) * (b1 - b0) / (a1 - a0);
        if (wide) set(a, b);
        else set(b, a);
    }
}

unsigned* RenderWireframe() {
    PolyMesh& mesh = PMS;
    const int W = mesh.TexWidth, H = mesh.TexHeight;
    if (W <= 0 || H <= 0) return nullptr;
    std::unique_ptr<unsigned[]> map(new (std::nothrow) unsigned[size_t(W) * size_t(H)]());
    if (map == nullptr) return nullptr;
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        if (!MapFaceSelected(mesh, mesh.Faces[f], true) || !IsClosedQuad(mesh, f)) continue;
        const std::vector<unsigned> ring = texelwalk::FaceRing(&mesh, f);
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            const VertexUV& a = mesh.UVVerts[int(ring[k])];
            const VertexUV& b = mesh.UVVerts[int(ring[k + 1])];
            if (PolyMesh::UseOriginalUVforExport)
                DrawEdge(map.get(), W, H, a.U0, a.V0, b.U0, b.V0, AppOptionsFrameState::WireframeColor);
            else
                DrawEdge(map.get(), W, H, a.u, a.v, b.u, b.v, AppOptionsFrameState::WireframeColor);
        }
    }
    return map.release();
}

namespace {

// Every layer's map from `get` as one PSD layer each, padded together.
bool StoreEveryLayer(const char* path, MapGetter get) {
    PolyMesh& mesh = PMS;
    psd_io psd;
    psd.Width = mesh.TexWidth;
    psd.Height = mesh.TexHeight;
    for (int i = 0; i < mesh.Layers.NValues; ++i) {
        const OneLayerInfo& layer = *mesh.Layers[i];
        std::unique_ptr<unsigned[]> map(get(mesh, layer.LayerID, true));
        if (map == nullptr) {
            ShowMapWriteError(path, "TEXTURE_SAVING");
            return false;
        }
        AddLayerMap(psd, map.get(), layer);
    }
    psd.CreateCommonPadding(AppOptions::BorderEdgesWidth);
    return WritePsd(psd, path);
}

} // namespace

bool StoreLayerToPSD(int layerId, const char* path) {
    PolyMesh& mesh = PMS;
    mesh.SelRTSize();
    const OneLayerInfo* layer = mesh.GetLayer(layerId);
    const int W = mesh.TexWidth, H = mesh.TexHeight;
    std::unique_ptr<unsigned[]> wires(RenderWireframe());
    std::unique_ptr<unsigned[]> colour(wires != nullptr && layer != nullptr ? GetLayerColor(mesh, layerId, true) : nullptr);
    if (colour == nullptr) {
        ShowMapWriteError(path, "TEXTURE_SAVING");
        return false;
    }
    FillEdges(colour.get(), W, H, 4 * W, 0, AppOptions::BorderEdgesWidth, 0);
    psd_io psd;
    psd.Width = W;
    psd.Height = H;
    psd.AddRGBMASK(wires.get(), "Wireframe");
    AddLayerMap(psd, colour.get(), *layer);
    return WritePsd(psd, path);
}

bool StoreAllLayersToPSD(const char* path) { return StoreEveryLayer(path, GetLayerColor); }

bool StoreAllSpecLayersToPSD(const char* path) { return StoreEveryLayer(path, GetLayerSpecular); }
