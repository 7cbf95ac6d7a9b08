// Vertex format descriptions and the registration of the built-in formats.
#include "framework/render/cVertex.h"

#include "framework/render/cRender.h"

namespace comms {
namespace cVertex {

// Describes vertices as ordered lists of elements and turns each built-in vertex structure into a
// registered format. Register runs one builder per structure over a shared scratch Format, hands
// the result to cRender::AddVertexFormat and keeps the returned id in FormatID, which is -1 until
// then. Offsets and sizes are summed from the list on demand, so the order of the Add calls is the
// memory layout and must follow the member order of the matching structure.
int PositionColored::FormatID = -1;
int PositionColoredTextured::FormatID = -1;
int PositionColoredTextured2::FormatID = -1;
int PositionNormal::FormatID = -1;
int PositionNormalColored::FormatID = -1;
int PositionNormalTextured::FormatID = -1;
int PositionOnly::FormatID = -1;
int PositionRhw::FormatID = -1;
int PositionTextured::FormatID = -1;
int Bump::FormatID = -1;
int Anim::FormatID = -1;
int ShadowVolume::FormatID = -1;

bool Attrib::IsValid() const {
    const bool isFloat = Type == cVertexType::Float;
    switch (Usage) {
    // Elements without a meaning of their own may be one to four floats or exactly four bytes; the
    // second form is what AddColor uses, matching one packed 32-bit word.
    case cVertexUsage::None: return (isFloat && Count >= 1 && Count <= 4) || (Type == cVertexType::UByte && Count == 4);
    case cVertexUsage::Position: return isFloat && (Count == 3 || Count == 4);
    case cVertexUsage::Normal:
    case cVertexUsage::Tangent:
    case cVertexUsage::BiTangent: return isFloat && Count == 3;
    case cVertexUsage::TexCoord: return isFloat && Count >= 2 && Count <= 4;
    case cVertexUsage::Indices:
    case cVertexUsage::Weights: return isFloat && Count == 4;
    }
    // Reached only when Usage holds a value outside the enumeration.
    return false;
}

// Hides the list's own Add, hence the qualified call at the end. IsValid is not consulted here, so
// an element with a bad count is still appended.
int Format::Add(const char* name, cVertexUsage::Enum usage, cVertexType::Enum type, int count) {
    Attrib a;
    a.Name = name;
    a.Usage = usage;
    a.Type = type;
    a.Count = count;
    return cList<Attrib>::Add(a);
}

bool Format::HasUsage(cVertexUsage::Enum usage, int* offset, int* count) const {
    int at = 0;
    for (int i = 0; i < Count(); i++) {
        const Attrib& a = (*this)[i];
        if (a.Usage == usage) {
            if (offset) *offset = at;
            if (count) *count = a.Count;
            return true;
        }
        // Added after the comparison, so the offset covers only the elements before the match. For
        // TexCoord in PositionColoredTextured it is 12 + 4 = 16.
        at += a.GetSize();
    }
    return false;
}

// Bump, for example, gives 12 + 12 + 8 + 12 + 12 = 56, the size the header asserts for the
// structure.
int Format::GetVertexSize() const {
    int size = 0;
    for (int i = 0; i < Count(); i++) size += (*this)[i].GetSize();
    return size;
}

namespace {

using U = cVertexUsage;
using T = cVertexType;

void AddPos(Format& f) { f.Add("Pos", U::Position, T::Float, 3); }
void AddColor(Format& f) { f.Add("Color", U::None, T::UByte, 4); }
void AddNormal(Format& f) { f.Add("Normal", U::Normal, T::Float, 3); }
void AddTexCoord(Format& f) { f.Add("TexCoord", U::TexCoord, T::Float, 2); }
void AddBump(Format& f) {
    AddPos(f);
    AddNormal(f);
    AddTexCoord(f);
    f.Add("Tangent", U::Tangent, T::Float, 3);
    f.Add("BiTangent", U::BiTangent, T::Float, 3);
}

// Registers the format built by `build` and empties it for the next one.
int RegisterOne(Format& f, void (*build)(Format&)) {
    // Without this the elements of the previous format would stay in front of the new ones.
    f.SetCount(0);
    build(f);
    return cRender::AddVertexFormat(f);
}

} // namespace

void Register() {
    Format f;
    PositionColored::FormatID = RegisterOne(f, [](Format& f) { AddPos(f); AddColor(f); });
    PositionColoredTextured::FormatID = RegisterOne(f, [](Format& f) { AddPos(f); AddColor(f); AddTexCoord(f); });
    PositionColoredTextured2::FormatID = RegisterOne(f, [](Format& f) {
        AddPos(f);
        AddColor(f);
        f.Add("TexCoord0", U::TexCoord, T::Float, 2);
        // HasUsage stops at the first match, so TexCoord leads to the set at byte 16; this one, at
        // byte 24, is told apart by name only.
        f.Add("TexCoord1", U::None, T::Float, 2);
    });
    PositionNormal::FormatID = RegisterOne(f, [](Format& f) { AddPos(f); AddNormal(f); });
    PositionNormalColored::FormatID = RegisterOne(f, [](Format& f) { AddPos(f); AddNormal(f); AddColor(f); });
    PositionNormalTextured::FormatID = RegisterOne(f, [](Format& f) { AddPos(f); AddNormal(f); AddTexCoord(f); });
    PositionOnly::FormatID = RegisterOne(f, [](Format& f) { AddPos(f); });
    PositionRhw::FormatID = RegisterOne(f, [](Format& f) { f.Add("Pos", U::Position, T::Float, 4); });
    PositionTextured::FormatID = RegisterOne(f, [](Format& f) { AddPos(f); AddTexCoord(f); });
    Bump::FormatID = RegisterOne(f, AddBump);
    Anim::FormatID = RegisterOne(f, [](Format& f) {
        // The first 56 bytes equal Bump; two four-float elements bring the vertex to 88.
        AddBump(f);
        f.Add("Indices", U::Indices, T::Float, 4);
        f.Add("Weights", U::Weights, T::Float, 4);
    });
    ShadowVolume::FormatID = RegisterOne(f, [](Format& f) {
        // Only the first corner carries the Position usage. Three positions and six four-float
        // elements make 3 * 12 + 6 * 16 = 132 bytes.
        f.Add("Pos0", U::Position, T::Float, 3);
        f.Add("Pos1", U::None, T::Float, 3);
        f.Add("Pos2", U::None, T::Float, 3);
        f.Add("Indices0", U::None, T::Float, 4);
        f.Add("Weights0", U::None, T::Float, 4);
        f.Add("Indices1", U::None, T::Float, 4);
        f.Add("Weights1", U::None, T::Float, 4);
        f.Add("Indices2", U::None, T::Float, 4);
        f.Add("Weights2", U::None, T::Float, 4);
    });
}

} // namespace cVertex
} // namespace comms
