// The depth of every paint layer as channels of one EXR file, and the four files of the whole
// layer stack beside each other.
#include "paint/aux/LayerFiles.h"

#include "framework/core/cStr.h"
#include "framework/images/EXR_io.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/LayerMapFaces.h"
#include "tools/io/LayerMaps.h"
#include "tools/io/ObjTextFile.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

bool StoreAllLayersToEXR(const char* path) {
    PolyMesh& mesh = PMS;
    const int W = mesh.TexWidth, H = mesh.TexHeight;
    EXR_io exr;
    exr.SetSize(W, H);
    for (int i = 0; i < mesh.Layers.NValues; ++i) {
        const OneLayerInfo& layer = *mesh.Layers[i];
        std::unique_ptr<float[]> depth(GetLayerDisplacement(mesh, layer.LayerID, true));
        float* channel = depth != nullptr ? exr.AddChannel(layer.Name.GetText()) : nullptr;
        if (channel == nullptr) {
            ShowMapWriteError(path, "TEXTURE_SAVING");
            return false;
        }
        // The map runs bottom-up, the file top-down.
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const float d = depth[size_t(x) + size_t(W) * size_t(y)];
                channel[size_t(x) + size_t(W) * size_t(H - 1 - y)] = std::isfinite(d) ? d : 0.0f;
            }
        }
    }
    return WriteMapFile(path, "TEXTURE_SAVING", [&](const char* file) { return exr.Store(file); });
}

bool StoreAllLayersToEXRPSD(const char* path) {
    comms::cStr base(path != nullptr ? path : "");
    // The chosen name stays whole but for its own extension: "scan.v2.layers_xml" gives "scan.v2.*".
    base.RemoveFileExtension();
    const std::string stem = base.ToCharPtr() != nullptr ? base.ToCharPtr() : "";
    bool ok = StoreAllLayersToPSD((stem + ".color.psd").c_str());
    ok = StoreAllSpecLayersToPSD((stem + ".specular.psd").c_str()) && ok;
    ok = StoreAllLayersToEXR((stem + ".depth.exr").c_str()) && ok;
    std::string layers;
    PMS.StoreLayersInfo(layers);
    const std::string list = stem + ".layers_xml";
    ok = WriteObjText(list.c_str(), "TEXTURE_SAVING", [&](std::FILE* out) {
             return std::fwrite(layers.data(), 1, layers.size(), out) == layers.size();
         }) && ok;
    return ok;
}
