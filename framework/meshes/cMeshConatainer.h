/// `comms::cMeshConatainer`: the polygon mesh that every mesh codec produces and consumes
/// (positions, texture coordinates, normals, polygons with material and object indices, names).
/// Polygons live in `Raw`: a head record (corner count; material index in bits 0-15 and texture
/// index in bits 16-31; object index) followed by one (position, texcoord, normal) record per
/// corner, -1 for none.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/classes/cSurface.h"
#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

namespace comms {

class cMeshConatainer {
public:
    struct MorphTarget {
        cStr Name;
        cList<cVec3> Offsets;  // one per position, in the order of `Positions`
    };
    struct TangentFrame {
        cVec3 Tangent;
        cVec3 BiTangent;
    };
    struct Object {
        cStr Name;
        cMat4 Transform = cMat4::Identity;
    };
    struct VertexMapValue {
        int Vertex = 0;
        int Map = 0;
        int Dimension = 1;
        float Values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };
    struct VertexMap {
        cStr Name;
        int Type = 0;
    };
    /// An 8-byte plain value with a list of plain values.
    struct KeyedList {
        long long Key = 0;
        cList<int> Values;
    };
    struct HashNode {
        long long Value = 0;
        HashNode* Next = nullptr;
    };
    struct PlaneArgs {
        float Width = 1.0f;
        float Height = 1.0f;
        int WidthSegs = 10;
        int HeightSegs = 10;
        cVec3 Normal = cVec3::AxisY;
        bool TwoSided = false;

        void SetDefaults() { *this = PlaneArgs(); }
        /// Too small sizes become 1, non-positive segment counts 10, a normal that cannot be
        /// made unit length +Y.
        void Validate();
    };

    /// The texture index of a head record that names no texture (bits 16-31 all set).
    static constexpr int NoTexture = 0xFFFF;

    cMeshConatainer() = default;
    cMeshConatainer(const cMeshConatainer&) = delete;
    cMeshConatainer& operator=(const cMeshConatainer&) = delete;
    ~cMeshConatainer();

    bool IsTriangulated() const;
    int GetPolyCount() const;
    /// Reverses the corner order of every polygon (flips the winding).
    void InvertRaw();
    /// Empties the geometry and the name; materials, objects, texture names and morph targets stay.
    void Clear();
    void FreeHashTable() const;
    /// One smooth normal per position; every corner's normal index becomes its position index.
    void CalcNormals();
    /// The fan triangulation of `Raw` into `out` (object index 0, material and texture kept).
    void Triangulate(cList<cVec<int, 3>>& out) const;
    void Triangulate();
    /// False at the first bad value or index; with `log` the problem is logged as a warning.
    bool IsValid(bool log) const;
    /// True when the polygon stream is whole (its counts end exactly at its end) and every corner
    /// names an existing position: what any pass over the corners' positions needs first.
    bool CornerPositionsKnown() const;

    static cMeshConatainer* GenPlane(PlaneArgs args);
    static cMeshConatainer* GenPlaneHexagonal(float width, float height, float step, bool jitter);

    /// The material index (bits 0-15) of a head record's second integer.
    static int MaterialOf(int packed) { return packed & 0xFFFF; }
    /// The texture index (bits 16-31) of a head record's second integer; -1 when it is the
    /// "no texture" value 0xFFFF.
    static int TextureOf(int packed) {
        const int t = static_cast<int>((static_cast<unsigned int>(packed) >> 16) & 0xFFFF);
        return t == NoTexture ? -1 : t;
    }

    cList<MorphTarget*> MorphTargets;
    cStr Name;
    cList<cVec3> Positions;
    cList<cVec2> TexCoords;
    cList<cVec3> Normals;
    cList<cStr> TextureNames;
    cList<TangentFrame> Tangents;
    cList<cVec<int, 3>> Raw;
    cList<cSurface> Materials;
    cList<Object> Objects;
    cList<VertexMapValue> VertexMapValues;
    cList<VertexMap> VertexMaps;
    cList<KeyedList> KeyedLists;
    mutable cList<HashNode*> HashTable;
};

} // namespace comms
