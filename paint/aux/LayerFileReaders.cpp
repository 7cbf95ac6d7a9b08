// The layered PSD, EXR and layer-list files read back into the paint layers. Every reader takes
// the whole file into memory first and applies it only once all of it was read.
#include "paint/aux/LayerFileReaders.h"
#include "paint/aux/LayerFileReading.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/core/cStr.h"
#include "framework/images/EXR_io.h"
#include "framework/images/psd_io.h"
#include "framework/platform/ShowMessageBox.h"
#include "paint/aux/LayerMatching.h"
#include "paint/layers/LayerLinkageList.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStoreWalk.h"
#include "tools/io/LayerMaps.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/widgets/TextManager.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <sstream>
#include <vector>

namespace {

struct DepthChannel {
    std::string Name;
    std::vector<float> Map;  // texture size, bottom row first
};

} // namespace

void RefuseLayerFile(const char* path) {
    const std::string text = std::string(TextManager::GetText("LAYER_FILE_NOT_READ")) + "\n" + (path != nullptr ? path : "");
    ShowMessageBox(text.c_str(), TextManager::GetText("LAYER_FILE_READING"), 1);
}

namespace {

// The texture size the layers are read at; false when the current target has no texels.
bool TextureSize(PolyMesh& m, int& W, int& H) {
    m.SelRTSize();
    W = m.TexWidth;
    H = m.TexHeight;
    return W > 0 && H > 0;
}

// True when the PSD holds every byte its sections claim, the merged picture at its end too: the
// layer reader stops at the layers, and a file cut short in the picture is as damaged.
bool PsdFileComplete(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    bool ok = true;
    auto get = [&](int n) -> unsigned long long {
        if (!ok || b.size() - at < size_t(n)) {
            ok = false;
            return 0;
        }
        unsigned long long v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | b[at++];
        return v;
    };
    auto skip = [&](unsigned long long n) {
        if (!ok || n > b.size() - at) ok = false;
        else at += size_t(n);
    };
    skip(12);
    const unsigned long long channels = get(2), height = get(4), width = get(4), depth = get(2);
    skip(2);
    skip(get(4));  // colour mode data
    skip(get(4));  // image resources
    skip(get(4));  // layers and masks
    const unsigned long long packed = get(2);
    const unsigned long long rows = channels * height, rowBytes = width * (depth / 8);
    if (!ok || packed > 3 || rows > b.size()) return false;
    if (packed == 0) return rowBytes * rows <= b.size() - at;
    // A zip picture runs to the end of the file.
    if (packed > 1) return true;
    unsigned long long data = 0;
    for (unsigned long long r = 0; r < rows && ok; ++r) data += get(2);
    return ok && data <= b.size() - at;
}

} // namespace

bool ReadPsdLayers(const char* path, int W, int H, psd_io& psd, std::vector<FileLayer>& out) {
    if (!PsdFileComplete(path)) return false;
    psd.Read(path);
    if (psd.Width <= 0 || psd.Height <= 0 || psd.Layers.NValues == 0) return false;
    for (int i = 0; i < psd.Layers.NValues; ++i) {
        FileLayer layer;
        layer.Name = psd.Layers[i]->Name.GetText();
        layer.Blend = psd.Layers[i]->BlendOp;
        layer.Pixels.reset(psd.GetRGBMASK(i, W, H));
        if (layer.Pixels == nullptr) return false;
        out.push_back(std::move(layer));
    }
    return true;
}

namespace {

// Every channel of the EXR as a depth map of W x H, nearest texel of the file's own size; texels
// that hold no finite number read as no depth.
bool ReadExrDepths(const char* path, int W, int H, std::vector<DepthChannel>& out) {
    EXR_io exr;
    if (!exr.Restore2(path) || exr.Width <= 0 || exr.Height <= 0) return false;
    for (const exr_channel& c : exr.Channels) {
        if (c.data.size() != size_t(exr.Width) * size_t(exr.Height)) return false;
        DepthChannel d;
        d.Name = c.name;
        d.Map.resize(size_t(W) * size_t(H));
        for (int y = 0; y < H; ++y) {
            // The file runs top-down, the map bottom-up.
            const size_t row = size_t(exr.Height - 1 - int((long long)(y)*exr.Height / H));
            for (int x = 0; x < W; ++x) {
                const float v = c.data[size_t((long long)(x)*exr.Width / W) + size_t(exr.Width) * row];
                d.Map[size_t(x) + size_t(W) * size_t(y)] = std::isfinite(v) ? v : 0.0f;
            }
        }
        out.push_back(std::move(d));
    }
    return true;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return !in.bad();
}

// The paint layer named exactly so (the last one when several are), a new top layer when none.
int LayerNamed(PolyMesh& m, const std::string& name) {
    for (int i = m.Layers.NValues - 1; i >= 0; --i)
        if (name == m.Layers[i]->Name.GetText()) return m.Layers[i]->LayerID;
    return m.AddLayer(false, name.c_str());
}

} // namespace

ReimportUndo::ReimportUndo(PolyMesh& m) : mesh(m) {
    // The texel stores' blocks of every layer as they are, as one step of their own: the faces'
    // record below holds only the surface points.
    bool backedUp = false;
    texelwalk::ForEachBlock(m, [&](ModelPointsScope& s, const bi_DWORD&, MapQuad& q) {
        for (int i = 0; i < q.Layers.NValues; ++i) {
            if (q.Layers[i] == nullptr) continue;
            present.emplace(&q, q.Layers[i]->LayerID);
            if (!q.DropLayerToLBackup(q.Layers[i]->LayerID)) continue;
            s.BackupMade = true;
            backedUp = true;
        }
    });
    if (backedUp) SurfaceUndo::DropSurfaceUndo(true);
    std::vector<int> faces(size_t(m.Faces.NValues));
    std::iota(faces.begin(), faces.end(), 0);
    FullFaceUndo::Drop(faces);
    m.StoreLayersInfo(m.LayersText);
    m.DropLayersInfoToUndo(m.CurrLayer);
}

ReimportUndo::~ReimportUndo() {
    // Only the blocks the import made are recorded: an empty copy of every layer in every block
    // would cost a block per layer per quad.
    bool created = false;
    texelwalk::ForEachBlock(mesh, [&](ModelPointsScope& s, const bi_DWORD&, MapQuad& q) {
        for (int i = 0; i < q.Layers.NValues; ++i) {
            if (q.Layers[i] == nullptr || present.count({&q, q.Layers[i]->LayerID}) != 0) continue;
            q.DropAbsentLayerToLBackup(q.Layers[i]->LayerID);
            s.BackupMade = true;
            created = true;
        }
    });
    // The layer list is put back by its own step: this one must not touch it.
    mesh.LayersText.clear();
    if (created) SurfaceUndo::DropSurfaceUndo(true);
}

namespace {

void ApplyPsdLayers(PolyMesh& m, std::vector<FileLayer>& layers, bool specular) {
    for (FileLayer& l : layers) {
        if (l.Name == "Wireframe") continue;
        const int id = LayerNamed(m, l.Name);
        if (specular) {
            SetLayerSpecular(m, id, true, l.Pixels.get(), nullptr);
            continue;
        }
        SetLayerColor(m, id, true, l.Pixels.get(), nullptr);
        if (OneLayerInfo* info = m.GetLayer(id)) info->ColorOp = IsNormalMapName(l.Name.c_str()) ? kNormalMapBlend : l.Blend;
    }
}

void ApplyDepths(PolyMesh& m, std::vector<DepthChannel>& channels) {
    for (DepthChannel& d : channels) {
        if (d.Name == "Wireframe") continue;
        SetLayerDisplacement(m, LayerNamed(m, d.Name), true, d.Map.data(), nullptr);
    }
}

bool LoadPsd(const char* path, bool specular) {
    PolyMesh& m = PMS;
    int W = 0, H = 0;
    std::vector<FileLayer> layers;
    psd_io psd;
    if (path == nullptr || !TextureSize(m, W, H) || !ReadPsdLayers(path, W, H, psd, layers)) {
        RefuseLayerFile(path);
        return false;
    }
    const ReimportUndo undo(m);
    ApplyPsdLayers(m, layers, specular);
    return true;
}

std::string WithoutExtension(const char* path) {
    comms::cStr base(path != nullptr ? path : "");
    base.RemoveFileExtension();
    return base.ToCharPtr() != nullptr ? base.ToCharPtr() : "";
}

bool Exists(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

} // namespace

bool LoadLayersFromPSD(const char* path) { return LoadPsd(path, false); }

bool LoadSpecLayersFromPSD(const char* path) { return LoadPsd(path, true); }

bool LoadLayersFromEXR(const char* path) {
    PolyMesh& m = PMS;
    int W = 0, H = 0;
    std::vector<DepthChannel> channels;
    if (path == nullptr || !TextureSize(m, W, H) || !ReadExrDepths(path, W, H, channels)) {
        RefuseLayerFile(path);
        return false;
    }
    const ReimportUndo undo(m);
    ApplyDepths(m, channels);
    return true;
}

bool CheckLayersInfo(const std::string& text) {
    const size_t newline = text.find('\n');
    if (newline == std::string::npos || newline == 0) return false;
    char* end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + newline && !(end + 1 == text.c_str() + newline && *end == '\r')) return false;
    xmlQuote element;
    return element.Load(text.c_str() + newline + 1) > 0;
}

bool LoadLayersFromEXRPSD(const char* path) {
    PolyMesh& m = PMS;
    // The set shares the chosen name whole: "scan.v2.layers_xml" goes with "scan.v2.color.psd".
    const std::string base = WithoutExtension(path);
    const std::string list = base + ".layers_xml", colour = base + ".color.psd", spec = base + ".specular.psd",
                      depth = base + ".depth.exr";
    std::string text;
    int W = 0, H = 0;
    if (!ReadText(list, text) || !CheckLayersInfo(text)) {
        RefuseLayerFile(list.c_str());
        return false;
    }
    if (!TextureSize(m, W, H)) {
        RefuseLayerFile(path);
        return false;
    }
    std::vector<FileLayer> colours, speculars;
    std::vector<DepthChannel> depths;
    psd_io colourDoc, specDoc;
    if (Exists(colour) && !ReadPsdLayers(colour.c_str(), W, H, colourDoc, colours)) {
        RefuseLayerFile(colour.c_str());
        return false;
    }
    if (Exists(spec) && !ReadPsdLayers(spec.c_str(), W, H, specDoc, speculars)) {
        RefuseLayerFile(spec.c_str());
        return false;
    }
    if (Exists(depth) && !ReadExrDepths(depth.c_str(), W, H, depths)) {
        RefuseLayerFile(depth.c_str());
        return false;
    }
    const ReimportUndo undo(m);
    m.RestoreLayersInfo(text);
    // The links between layers name layers of the restored list: restore again once the list
    // of link targets holds them.
    RebuildLayerLinkageList(m);
    m.RestoreLayersInfo(text);
    ApplyPsdLayers(m, colours, false);
    ApplyPsdLayers(m, speculars, true);
    ApplyDepths(m, depths);
    // The stored blend modes, opacities and names win over what the images set.
    m.RestoreLayersInfo(text);
    return true;
}
