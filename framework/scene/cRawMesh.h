/// `comms::cRawMesh`, the indexed polygon mesh in which model decoders collect a file's geometry,
/// and `comms::cRawSplit`, one renderable piece of it: decoders append data, compute the missing
/// normals and tangent frames, and `Split` cuts the mesh into one vertex list per material.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

namespace comms {

/// One piece of a split mesh: the material's name ("default" without materials), its unique
/// vertices and three vertex indices per triangle.
template <class V>
struct cRawSplit {
    cStr Name;
    cList<V> Vertices;
    cList<int> Indices;
};

class cRawMesh {
public:
    /// A record of the polygon stream: a head or a corner.
    using Record = cVec<int, 3>;
    /// The tangent and the bitangent at one normal index.
    struct TangentFrame {
        cVec3 Tangent;
        cVec3 BiTangent;
    };
    /// A node of a weld chain: a vertex index of the piece and the next node.
    struct HashNode {
        int Index = 0;
        HashNode* Next = nullptr;
    };
    /// Chain heads by position index, one table per material, alive only during `Split`.
    using HashTable = cList<HashNode*>;

    cList<cVec3> Positions;
    cList<cVec2> TexCoords;
    /// Shared by corners through the corner's normal index.
    cList<cVec3> Normals;
    /// One frame per normal, same index; written only by `CalcTangents`.
    cList<TangentFrame> Tangents;
    /// The polygon stream: a head (corner count n, material index, 0) followed by n corners
    /// (position index, texture-coordinate index, normal index), then the next head. A head
    /// whose corners run past the end ends the stream for every operation.
    cList<Record> Raw;
    /// Material names, indexed by a head's material index.
    cList<cStr> Materials;
    /// Per position: four joint indices stored as floats, and their four weights; either
    /// empty or as long as `Positions`.
    cList<cVec4> JointIndices;
    cList<cVec4> JointWeights;
    mutable cList<HashTable> HashTables;

    cRawMesh() = default;
    // The weld chains are owned raw pointers; a copy would free them twice.
    cRawMesh(const cRawMesh&) = delete;
    cRawMesh& operator=(const cRawMesh&) = delete;
    ~cRawMesh();

    int GetPolyCount() const;
    /// True when every head has the corner count 3 (and for an empty stream).
    bool IsTriangulated() const;
    /// Reverses the corner order of every polygon, which flips its winding.
    void InvertRaw();
    /// Every head's material index becomes 0 and `Materials` is emptied.
    void ClearMaterials();
    /// Empties every list but `HashTables`, keeping their storage.
    void Clear();
    /// Frees every weld chain and table; `HashTables` ends with no storage.
    void FreeHashTables() const;
    /// Recomputes `Normals`: one per polygon when `flat`, else one per position, each corner
    /// pointed at its own; polygons with fewer than three corners add nothing.
    void CalcNormals(bool flat);
    /// Recomputes `Tangents` from the texture gradients; empty without normals or texture
    /// coordinates.
    void CalcTangents();
    /// Writes a fan triangulation of `Raw` into `*out`; polygons with fewer than three corners
    /// are dropped.
    void Triangulate(cList<Record>* out) const;
    /// Replaces `Raw` by its fan triangulation unless it is all triangles already.
    void Triangulate();
    /// The position indices of the corners of every triangle (of the fan triangulation when
    /// `Raw` is not all triangles), three per triangle.
    void Triangulate(cList<int>* positions) const;
    /// Cuts the mesh into one piece per material (at least one), welding corners that share a
    /// position index and every attribute byte. A triangle with a position index outside
    /// `Positions` or a material index outside the piece count is left out. Instantiated for
    /// `cVertex::Bump` and `cVertex::Anim`.
    template <class V>
    void Split(cList<cRawSplit<V>>* pieces) const;
};

} // namespace comms
