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
#include <memory>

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

// Texel (x, y) of a packed map lies at x + W (H - 1 - y), as the layer maps hold it.
void Plot(unsigned* map, int W, int H, int x, int y, unsigned colour) {
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    map[size_t(x) + size_t(W) * size_t(H - 1 - y)] = colour;
}

void DrawLine(unsigned* map, int W, int H, float u0, float v0, float u1, float v1, unsigned colour) {
    const float x0 = u0 * float(W), y0 = v0 * float(H), x1 = u1 * float(W), y1 = v1 * float(H);
    const float span = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
    // Coordinates far outside the texture (or not finite) draw nothing rather than loop for ever.
    if (!std::isfinite(span) || span > 4.0f * float(W + H)) return;
    const int steps = std::max(1, int(std::ceil(span)));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        Plot(map, W, H, int(std::floor(x0 + (x1 - x0) * t)), int(std::floor(y0 + (y1 - y0) * t)), colour);
    }
}

} // namespace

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
                DrawLine(map.get(), W, H, a.U0, a.V0, b.U0, b.V0, AppOptionsFrameState::WireframeColor);
            else
                DrawLine(map.get(), W, H, a.u, a.v, b.u, b.v, AppOptionsFrameState::WireframeColor);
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
