/// Vertex formats: the description of one vertex as an ordered list of named elements, the rules
/// that make an element valid, and the twelve built-in vertex structures that the front end
/// registers with the device when it starts (their format ids are 0 to 11 in table order).
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

namespace comms {

struct cVertexType {
    enum Enum : int { Float = 0, UByte = 1 };
    /// Bytes of one component: 4 for Float, 1 for UByte, 0 for any other value.
    static int SizeOf(int type) { return type == Float ? 4 : type == UByte ? 1 : 0; }
};

struct cVertexUsage {
    enum Enum : int { None = 0, Position, Normal, TexCoord, Tangent, BiTangent, Indices, Weights };
};

namespace cVertex {

/// One element of a vertex: the shader input name, what it means, its component type and count.
struct Attrib {
    cStr Name;
    cVertexUsage::Enum Usage = cVertexUsage::None;
    cVertexType::Enum Type = cVertexType::Float;
    int Count = 0;

    /// Whether the usage admits this type and component count.
    bool IsValid() const;
    /// Bytes of the element: count times the component size.
    int GetSize() const { return Count * cVertexType::SizeOf(Type); }
};

/// The elements of a vertex in order, packed without gaps.
class Format : public cList<Attrib> {
public:
    /// Appends an element (the name is copied); returns its index.
    int Add(const char* name, cVertexUsage::Enum usage, cVertexType::Enum type, int count);
    /// Finds the first element of that usage; stores its byte offset and component count into
    /// the non-null outputs and returns true. False, with nothing stored, when there is none.
    bool HasUsage(cVertexUsage::Enum usage, int* offset, int* count) const;
    /// Bytes of one vertex.
    int GetVertexSize() const;
};

/// Registers the built-in formats with the installed device in table order and stores each id
/// in the structure's `FormatID`.
void Register();

// The built-in vertices. Colours are packed words with red in the lowest byte.
struct PositionColored {
    cVec3 Pos;
    unsigned int Color;
    static int FormatID;
};
struct PositionColoredTextured {
    cVec3 Pos;
    unsigned int Color;
    cVec2 TexCoord;
    static int FormatID;
};
struct PositionColoredTextured2 {
    cVec3 Pos;
    unsigned int Color;
    cVec2 TexCoord0;
    cVec2 TexCoord1;
    static int FormatID;
};
struct PositionNormal {
    cVec3 Pos;
    cVec3 Normal;
    static int FormatID;
};
struct PositionNormalColored {
    cVec3 Pos;
    cVec3 Normal;
    unsigned int Color;
    static int FormatID;
};
struct PositionNormalTextured {
    cVec3 Pos;
    cVec3 Normal;
    cVec2 TexCoord;
    static int FormatID;
};
struct PositionOnly {
    cVec3 Pos;
    static int FormatID;
};
struct PositionRhw {
    cVec4 Pos;
    static int FormatID;
};
struct PositionTextured {
    cVec3 Pos;
    cVec2 TexCoord;
    static int FormatID;
};
struct Bump {
    cVec3 Pos;
    cVec3 Normal;
    cVec2 TexCoord;
    cVec3 Tangent;
    cVec3 BiTangent;
    static int FormatID;
};
struct Anim {
    cVec3 Pos;
    cVec3 Normal;
    cVec2 TexCoord;
    cVec3 Tangent;
    cVec3 BiTangent;
    cVec4 Indices;
    cVec4 Weights;
    static int FormatID;
};
struct ShadowVolume {
    cVec3 Pos0, Pos1, Pos2;
    cVec4 Indices0, Weights0, Indices1, Weights1, Indices2, Weights2;
    static int FormatID;
};

static_assert(sizeof(PositionColored) == 16 && sizeof(PositionColoredTextured) == 24 &&
                  sizeof(PositionColoredTextured2) == 32 && sizeof(PositionNormal) == 24 &&
                  sizeof(PositionNormalColored) == 28 && sizeof(PositionNormalTextured) == 32 &&
                  sizeof(PositionOnly) == 12 && sizeof(PositionRhw) == 16 && sizeof(PositionTextured) == 20 &&
                  sizeof(Bump) == 56 && sizeof(Anim) == 88 && sizeof(ShadowVolume) == 132,
              "built-in vertices are packed as their formats");

} // namespace cVertex
} // namespace comms
