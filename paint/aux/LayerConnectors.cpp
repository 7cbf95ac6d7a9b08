// The layer exchanges with the external image editor: the files sent and the re-import of
// every save.
#include "paint/aux/LayerConnectors.h"

#include "framework/images/psd_io.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/render/IRenderSystem.h"
#include "paint/aux/LayerFileReaders.h"
#include "paint/aux/LayerFileReading.h"
#include "paint/aux/LayerFiles.h"
#include "paint/aux/LayerMatching.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/LayerMaps.h"
#include "tools/io/LayerProjection.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kLayersFile = "Temp/Layers.psd";
constexpr const char* kLayersZFile = "Temp/LayersZ.psd";
constexpr int kLighten = 6, kOverlay = 10;

// The normal map blend gets a fixed 64 whatever the layer's own setting. Otherwise the value is
// clamped to 0..1 before scaling, so the cast stays within a byte; it truncates, so 0.5 gives
// 127.5 and then 127.
unsigned char Opacity(const OneLayerInfo& layer) {
    if (layer.ColorOp == kNormalMapBlend) return 64;
    return static_cast<unsigned char>(std::clamp(layer.ColorTransparency, 0.0f, 1.0f) * 255.0f);
}

void AddLayer(psd_io& psd, const unsigned* map, const char* name, int blend, unsigned char opacity) {
    psd.AddRGBMASK(map, name);
    // The layer just added is the last in the document, so its blend and opacity have to be set
    // before another one is added.
    psd_Layer& added = *psd.Layers[psd.Layers.NValues - 1];
    added.BlendOp = blend;
    added.Opacity = opacity;
}

// Takes ownership of `image`: the caller must not free it. The connector holds these pixels until
// a save comes back, when they are passed on as the `previous` image to compare with.
void Keep(ClassArray<LayerData>& layers, const OneLayerInfo& layer, unsigned* image) {
    auto* data = new LayerData;
    data->Name.Assign(layer.Name.GetText());
    data->LayerID = layer.LayerID;
    data->Image.reset(image);
    layers.Add(data);
}

// With no hook installed there is nothing to ask, and the current UV set counts as settled.
bool UVSetSettled() {
    return LayerConnectorHooks::SelectCurrentUVSet == nullptr || LayerConnectorHooks::SelectCurrentUVSet(false);
}

// The common start of the texture sendings: the UV set settled, the file's path, a document of
// the texture size and a connector of the current render target; null when declined.
std::unique_ptr<LayersConnector> StartSending(std::string& path, psd_io& psd) {
    // The question comes first because the answer may change the current UV set; the render target
    // and size taken below must belong to the set finally chosen.
    if (!UVSetSettled()) return nullptr;
    PolyMesh& m = PMS;
    m.SelRTSize();
    path = GetSafeFolder(kLayersFile);
    auto connector = std::make_unique<LayersConnector>();
    connector->RenderTarget = m.CurrRT;
    psd.Width = m.TexWidth;
    psd.Height = m.TexHeight;
    return connector;
}

bool FileExists(const char* path) { return path != nullptr && std::ifstream(path, std::ios::binary).good(); }

bool HasLayer(const PolyMesh& m, int id) {
    for (int i = 0; i < m.Layers.NValues; ++i)
        if (m.Layers[i]->LayerID == id) return true;
    return false;
}

// The paint layer of a file layer: the sent one it belongs to, else a new layer of that name,
// remembered when `remember` is given.
int MatchOrAdd(ClassArray<LayerData>& layers, const std::string& name, LayerData*& sent, bool remember) {
    PolyMesh& m = PMS;
    // `sent` is filled for the caller even when the layer is found by a loose match; below it is
    // replaced or cleared if a new layer has to be made.
    sent = FindSentLayer(layers, name.c_str());
    // A sent layer deleted since is not brought back under its old id.
    if (sent != nullptr && HasLayer(m, sent->LayerID)) return sent->LayerID;
    const int id = m.AddLayer(false, name.c_str());
    // The new entry lets the next save of the same file find this layer instead of adding another.
    // Its `Image` stays null, so later imports have no earlier pixels for it. If a deleted layer's
    // entry has the same name, the new one wins, as the search runs from the end.
    if (remember) {
        auto* data = new LayerData;
        data->Name.Assign(name.c_str());
        data->LayerID = id;
        layers.Add(data);
        sent = data;
    } else {
        sent = nullptr;
    }
    return id;
}

// The stack follows the document by exact names: a file layer found under a trimmed or
// differently cased name takes its paint layer's name there, so that the layer is kept.
void KeepMatchedName(psd_io& psd, int index, int id) {
    if (const OneLayerInfo* layer = PMS.GetLayer(id)) psd.Layers[index]->Name.Assign(layer->Name.GetText());
}

void SetBlend(int id, const FileLayer& l) {
    // A normal map name overrides the blend mode read from the file.
    if (OneLayerInfo* info = PMS.GetLayer(id)) info->ColorOp = IsNormalMapName(l.Name.c_str()) ? kNormalMapBlend : l.Blend;
}

} // namespace

bool BuffsEqual(unsigned* a, unsigned* b, int count) {
    // The top byte decides: 0x00FF0000 against 0 counts as equal, while 0x01000000 against 0
    // differs because one word exceeds 0xFFFFFF.
    for (int i = 0; i < count; ++i)
        if (a[i] != b[i] && (a[i] > 0xFFFFFFu || b[i] > 0xFFFFFFu)) return false;
    return true;
}

LayerData* FindSentLayer(ClassArray<LayerData>& layers, const char* name) {
    // Each pass covers the whole list before a looser one starts, so with "Skin" and "skin" both
    // sent, a file layer "skin" goes to its exact namesake and not to whichever comes last.
    const auto pass = [&](auto same) -> LayerData* {
        for (int i = layers.NValues - 1; i >= 0; --i)
            if (same(layers[i]->Name.GetText())) return layers[i];
        return nullptr;
    };
    if (LayerData* d = pass([&](const char* n) { return std::strcmp(n, name) == 0; })) return d;
    if (LayerData* d = pass([&](const char* n) { return CompareWithoutSpaces(n, name, false); })) return d;
    return pass([&](const char* n) { return CompareWithoutSpaces(n, name, true); });
}

bool SyncLayer(int layerId) {
    PolyMesh& m = PMS;
    std::string path;
    psd_io psd;
    auto connector = StartSending(path, psd);
    if (connector == nullptr) return false;
    // The size is tested before rendering, so an empty texture and a failed render both end in the
    // message below.
    std::unique_ptr<unsigned[]> wires(m.TexWidth > 0 && m.TexHeight > 0 ? RenderWireframe() : nullptr);
    if (wires == nullptr) {
        ShowMessageBox("Not enough memory!", "Critical error!", 1);
        return false;
    }
    // This name is also the mark `LayersConnector::OnChange` looks for: the document holds only
    // part of the stack, so the stack must not be reordered after it.
    psd.AddRGBMASK(wires.get(), "Wireframe");
    for (int i = 0; i < m.Layers.NValues; ++i) {
        const OneLayerInfo& layer = *m.Layers[i];
        if (layer.LayerID != layerId) continue;
        unsigned* image = GetLayerColor(m, layer.LayerID, true);
        if (image == nullptr) return false;
        AddLayer(psd, image, layer.Name.GetText(), layer.ColorOp, 255);
        Keep(connector->Layers, layer, image);
    }
    if (!psd.Write(path.c_str())) return false;
    // Registered only after the file is written. On every earlier return the connector is still
    // owned here and is freed with its kept images.
    BaseConnector::AddConnector(kSyncLayerID, connector.release(), path.c_str());
    return true;
}

bool SyncAllLayers(bool specular) {
    PolyMesh& m = PMS;
    std::string path;
    psd_io psd;
    auto connector = StartSending(path, psd);
    if (connector == nullptr) return false;
    connector->Specular = specular;
    for (int i = 0; i < m.Layers.NValues; ++i) {
        const OneLayerInfo& layer = *m.Layers[i];
        unsigned* image = specular ? GetLayerSpecular(m, layer.LayerID, true) : GetLayerColor(m, layer.LayerID, true);
        // One missing map abandons the whole sending: nothing is written or registered.
        if (image == nullptr) return false;
        AddLayer(psd, image, layer.Name.GetText(), specular ? kLighten : layer.ColorOp, Opacity(layer));
        Keep(connector->Layers, layer, image);
    }
    // Runs after the loop, so that it works on a document holding all the layers.
    psd.CreateCommonPadding(5);
    if (!psd.Write(path.c_str())) return false;
    BaseConnector::AddConnector(kSyncAllLayersID, connector.release(), path.c_str());
    return true;
}

bool SyncAllLayersZ() {
    PolyMesh& m = PMS;
    const std::string path = GetSafeFolder(kLayersZFile);
    const Rct view = IRS->GetViewPort();
    const int W = int(view.width), H = int(view.height);
    if (W <= 0 || H <= 0) return false;
    auto connector = std::make_unique<LayersZConnector>();
    connector->Width = W;
    connector->Height = H;
    // The matrix is copied because the view may have moved by the time a save arrives; the pixels
    // must go back through the view they were taken from.
    connector->ViewTM = *IRS->GetWorldViewProjTM();
    psd_io psd;
    psd.Width = W;
    psd.Height = H;
    ProjectionRef ref;
    CreateProjection(m, ref, W, H);
    for (int i = 0; i < m.Layers.NValues; ++i) {
        const OneLayerInfo& layer = *m.Layers[i];
        unsigned* image = GetLayerColorAndMaskByProjection(m, ref, layer.LayerID);
        if (image == nullptr) return false;
        AddLayer(psd, image, layer.Name.GetText(), layer.ColorOp, Opacity(layer));
        Keep(connector->Layers, layer, image);
    }
    // The lighting is only for viewing in the editor: it is not kept in the connector, and the
    // re-import skips it by name.
    std::unique_ptr<unsigned[]> light(GetShadingByProjection(m, ref, nullptr));
    if (light == nullptr) return false;
    AddLayer(psd, light.get(), "Lightmap", kOverlay, 255);
    if (!psd.Write(path.c_str())) return false;
    // The depth moves to the connector only after the last use of `ref`; clearing `ref.Depth`
    // leaves the buffer with a single owner.
    connector->Depth.reset(ref.Depth);
    ref.Depth = nullptr;
    BaseConnector::AddConnector(kSyncAllLayersZID, connector.release(), path.c_str());
    return true;
}

void LayersConnector::OnChange() {
    // The registry also reports a file that went missing: nothing to read then.
    const char* path = FilePath.GetText();
    if (!FileExists(path)) return;
    PolyMesh& m = PMS;
    // The UV set that was sent may have gone meanwhile.
    if (RenderTarget < 0 || RenderTarget >= m.UVSets.NValues) return;
    // The current target may have changed since the sending, so the sent one is selected again
    // before its size is used to read and check the file.
    m.CurrRT = RenderTarget;
    m.SelRTSize();
    psd_io psd;
    std::vector<FileLayer> layers;
    if (m.TexWidth <= 0 || m.TexHeight <= 0 || !ReadPsdLayers(path, m.TexWidth, m.TexHeight, psd, layers)) {
        RefuseLayerFile(path);
        return;
    }
    // A file resized in the editor no longer meets the texels it was taken from.
    if (psd.Width != m.TexWidth || psd.Height != m.TexHeight) return;
    // Must be made before the first layer is touched and live to the end of the function: its
    // constructor records the present state, its destructor the texel blocks the import created.
    const ReimportUndo undo(m);
    bool single = false;
    for (size_t i = 0; i < layers.size(); ++i) {
        const FileLayer& l = layers[i];
        if (l.Name == "Wireframe") {
            single = true;
            continue;
        }
        LayerData* sent = nullptr;
        const int id = MatchOrAdd(Layers, l.Name, sent, true);
        // The index fits both lists because `ReadPsdLayers` makes one entry per document layer, in
        // order.
        KeepMatchedName(psd, int(i), id);
        unsigned* previous = sent != nullptr ? sent->Image.get() : nullptr;
        // Specular layers were all sent as Lighten, so the file's blend says nothing about the
        // paint layer and is not taken over.
        if (Specular) {
            SetLayerSpecular(m, id, true, l.Pixels.get(), previous);
        } else {
            SetLayerColor(m, id, true, l.Pixels.get(), previous);
            SetBlend(id, l);
        }
    }
    // Tested after the loop, so the position of "Wireframe" in the file does not matter.
    if (!single) ReorderLayers(&m, &psd);
}

void LayersZConnector::OnChange() {
    const char* path = FilePath.GetText();
    if (!FileExists(path)) return;
    PolyMesh& m = PMS;
    psd_io psd;
    std::vector<FileLayer> layers;
    if (Width <= 0 || Height <= 0 || !ReadPsdLayers(path, Width, Height, psd, layers)) {
        RefuseLayerFile(path);
        return;
    }
    if (psd.Width != Width || psd.Height != Height) return;
    const ReimportUndo undo(m);
    for (size_t i = 0; i < layers.size(); ++i) {
        FileLayer& l = layers[i];
        if (l.Name == "Lightmap" || l.Name == "Specmap") continue;
        LayerData* sent = nullptr;
        const int id = MatchOrAdd(Layers, l.Name, sent, false);
        KeepMatchedName(psd, int(i), id);
        unsigned* previous = sent != nullptr ? sent->Image.get() : nullptr;
        // Layers that were not edited are left alone, sparing them a lossy trip through the
        // projection. A new layer has no `previous` and is always projected.
        if (previous != nullptr && BuffsEqual(previous, l.Pixels.get(), Width * Height)) continue;
        SetLayerProjection(m, id, Width, Height, ViewTM, Depth.get(), l.Pixels.get(), previous);
        SetBlend(id, l);
    }
    ReorderLayers(&m, &psd);
    // The face numbers are collected first, so the set is not being scanned while the calls below
    // work on the mesh.
    std::vector<unsigned> dirty;
    hash_context scan;
    m.DirtyFaces.start_scan(scan);
    while (const unsigned* f = m.DirtyFaces.next(scan)) dirty.push_back(*f);
    for (unsigned face : dirty) {
        // The undo record is taken before the recalculation, so that it holds the face as it was
        // before its attributes change.
        m.DropFaceToUndo(face);
        m.CalcFaceAttributesWithLayers(int(face));
    }
}
