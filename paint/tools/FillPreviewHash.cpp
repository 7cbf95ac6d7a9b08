// The digest of what the fill preview shows: the tool's settings as the class engine writes
// them and the pen state the simulated fill reads.
#include "paint/tools/FillTool.h"

#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/core/cVec4.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/UndoMaster.h"

#include <cstdint>
#include <cstring>

namespace {

// 32-bit FNV-1a: every byte moves the whole digest, so any single change shows.
struct Digest {
    std::uint32_t Value = 2166136261u;
    void Bytes(const void* data, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) Value = (Value ^ b[i]) * 16777619u;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

} // namespace

int FillTool::PreviewInputHash() {
    using G = GeneralPen;
    Digest d;
    xmlQuote element;
    m_FillTool.Save(element, &m_FillTool);
    DString text;
    element.GetXMLSource(&text, 0);
    if (const char* t = text.GetText()) d.Bytes(t, std::strlen(t));
    for (bool on : G::EnableChannel) d.Add(on);
    d.Add(G::EnableColor);
    d.Add(G::Color);
    d.Add(G::Color2);
    d.Add(Pos1);
    d.Add(Pos2);
    d.Add(R1);
    d.Add(R2);
    d.Add(UndoMaster::UndoLevel);
    d.Add(G::CurrentPen);
    d.Add(G::CurrentShape);
    d.Add(G::CurrentPattern);
    d.Add(G::CurrentPenPtr);
    d.Add(G::CurrentPatternPtr);
    d.Add(G::DepthOnColorDependence);
    d.Add(G::MappingType);
    // The simulation reads these too: a preview that ignored them would show a stale fill.
    d.Add(G::DeepDegree);
    d.Add(G::SpecularDegree);
    d.Add(G::InvertMask);
    d.Add(TransMtl.M);
    d.Add(TransMask.M);
    d.Add(PMS.Scale);
    // 0 stands for "recompute", so a digest of 0 would never be taken.
    return d.Value == 0 ? 1 : static_cast<int>(d.Value);
}
