// The layers-info text with which the stack is stored and put back, and the undo records of
// the stack and of whole-layer edits.
#include "paint/layers/LayerWalks.h"

#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "paint/mesh/PickHooks.h"
#include "ui/tools/LayersUndo.h"

#include <cstdlib>
#include <string>

void PolyMesh::StoreLayersInfo(std::string& out) {
    xmlQuote element;
    Layers.Save(element, &Layers, nullptr);
    DString xml;
    element.GetXMLSource(&xml, 0);
    out = std::to_string(CurrLayer);
    out += '\n';
    out += xml.GetText();
}

void PolyMesh::RestoreLayersInfo(const std::string& in) {
    if (in.empty()) return;
    std::string now;
    StoreLayersInfo(now);
    if (in == now) return;
    CurrLayer = int(std::strtol(in.c_str(), nullptr, 10));
    const size_t newline = in.find('\n');
    if (newline == std::string::npos) return;
    // The whole text is parsed before the stack is touched: a damaged text changes nothing more.
    xmlQuote element;
    if (element.Load(in.c_str() + newline + 1) <= 0) return;
    Layers.reset_class(&Layers);
    ErrorPager pager(false);
    Layers.Load(element, &Layers, &pager, nullptr);
    RebuildLayerOrder(-1);
    layerwalk::ReorderFaces(*this);
    ModelPointsScope::UpdateLayersValidation();
    if (PaintPickHooks::SelectCurrentLayer != nullptr) PaintPickHooks::SelectCurrentLayer(CurrLayer);
}

void PolyMesh::DropLayersInfoToUndo(int id) { LayersUndo::Drop(id); }

void PolyMesh::DropLayerToUndo(int id) {
    StoreLayersInfo(LayersText);
    CurrLayer = id;
    for (int f = 0; f < Faces.NValues; ++f) DropEvenEmptyFaceToUndo(unsigned(f));
    layerwalk::ForEachBlock(*this, [&](ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
        if (!q.DropLayerToLBackup(id)) return;
        s.MarkQuad(key, &q);
        s.BackupMade = true;
    });
}
