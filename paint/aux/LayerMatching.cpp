// Name matching between file layers and paint layers, and the stack made to follow a document.
#include "paint/aux/LayerMatching.h"

#include "framework/images/psd_io.h"
#include "paint/layers/LayerWalks.h"
#include "paint/mesh/PickHooks.h"
#include "paint/texels/ModelPointsScope.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Compares layer names and makes the paint stack follow a read document. One comparison forgives
// blanks and punctuation at the ends and, on request, letter case, while the document lookup
// demands an exact match. The reordering relies on that lookup twice: a paint layer it cannot find
// is deleted, and the index it returns is the sort key of those that stay.
std::string Trimmed(const char* name) {
    const std::string s = name != nullptr ? name : "";
    const char* edge = " ,.;";
    const size_t first = s.find_first_not_of(edge);
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(edge) - first + 1);
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

bool CompareWithoutSpaces(const char* a, const char* b, bool ignoreCase) {
    const std::string x = Trimmed(a), y = Trimmed(b);
    return ignoreCase ? Lower(x) == Lower(y) : x == y;
}

bool IsNormalMapName(const char* name) {
    return Lower(name != nullptr ? name : "").find("normalmap") != std::string::npos;
}

int GetLayerIndexInPSD(OneLayerInfo* layer, psd_io* psd) {
    if (layer == nullptr || psd == nullptr) return -1;
    for (int i = 0; i < psd->Layers.NValues; ++i)
        if (std::strcmp(psd->Layers[i]->Name.GetText(), layer->Name.GetText()) == 0) return i;
    return -1;
}

void ReorderLayers(PolyMesh* mesh, psd_io* psd) {
    if (mesh == nullptr || psd == nullptr || psd->Layers.NValues == 0) return;
    PolyMesh& m = *mesh;
    bool currentGone = false;
    std::vector<int> gone;
    for (int i = 0; i < m.Layers.NValues; ++i)
        if (GetLayerIndexInPSD(m.Layers[i], psd) < 0) gone.push_back(m.Layers[i]->LayerID);
    // The ids were gathered beforehand so that deleting does not disturb the index walk over the
    // list.
    for (int id : gone) {
        currentGone = currentGone || id == m.CurrLayer;
        m.DeleteLayer(id, false);
    }
    bool anySwap = false;
    // Neighbours are swapped until a pass changes nothing. Equal indices never swap, so layers
    // sharing a name keep their order and the loop ends. Indices 2, 0, 1 become 0, 1, 2 in one
    // pass, and a second confirms it.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < m.Layers.NValues; ++i) {
            if (GetLayerIndexInPSD(m.Layers[i + 1], psd) >= GetLayerIndexInPSD(m.Layers[i], psd)) continue;
            std::swap(m.Layers[i], m.Layers[i + 1]);
            swapped = anySwap = true;
        }
    }
    if (anySwap || !gone.empty()) {
        m.RebuildLayerOrder(-1);
        layerwalk::ReorderFaces(m);
        ModelPointsScope::UpdateLayersValidation();
    }
    if (currentGone) {
        for (int i = m.Layers.NValues - 1; i >= 0; --i) {
            if (std::strstr(m.Layers[i]->Name.GetText(), "Normalmap") != nullptr) continue;
            m.CurrLayer = m.Layers[i]->LayerID;
            break;
        }
    }
    if (PaintPickHooks::SelectCurrentLayer != nullptr) PaintPickHooks::SelectCurrentLayer(m.CurrLayer);
}
