/// `comms::cRawMesh`, the indexed polygon mesh in which the model codecs collect a file's
/// geometry before it is cut into renderable pieces, one per material. A stand-in with the
/// members and operations the OBJ model codec uses, until the raw mesh itself lands: smooth or
/// flat normals, no tangent frames, and a split that welds corners of one position whose
/// vertices agree byte for byte.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

#include <cstring>
#include <vector>

namespace comms {

/// One piece of a split mesh: the unique vertices of one material and three indices per triangle.
template <class V> struct cRawSplit {
    cStr Name;
    cList<V> Vertices;
    cList<int> Indices;
};

class cRawMesh {
public:
    /// Recomputes `Normals`, one per polygon when `flat`, else one per position, and rewrites
    /// every corner's normal index.
    void CalcNormals(bool flat);
    /// Leaves `Tangents` empty in this stand-in.
    void CalcTangents() { Tangents.SetCount(0); }
    /// One piece per material (at least one, "default" without materials), polygons cut into
    /// fans. Position and material indices are trusted.
    template <class V> void Split(cList<cRawSplit<V>>* pieces) const;

    cList<cVec3> Positions;
    cList<cVec2> TexCoords;
    cList<cVec3> Normals;
    struct TangentFrame {
        cVec3 Tangent, BiTangent;
    };
    cList<TangentFrame> Tangents;
    /// Per polygon a head record (corner count, material index, 0), then one record per corner
    /// (position, texture-coordinate and normal index, -1 for none).
    cList<cVec<int, 3>> Raw;
    cList<cStr> Materials;
    cList<cVec4> JointIndices;
    cList<cVec4> JointWeights;
};

template <class V> void cRawMesh::Split(cList<cRawSplit<V>>* pieces) const {
    const int count = Materials.Count() > 0 ? Materials.Count() : 1;
    pieces->Free();
    if (!pieces->SetCount(count)) return;
    std::vector<std::vector<std::vector<int>>> chains(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        (*pieces)[i].Name = Materials.Count() > 0 ? Materials[i] : cStr("default");
        chains[static_cast<size_t>(i)].resize(static_cast<size_t>(Positions.Count()));
    }
    V vertex;
    std::memset(static_cast<void*>(&vertex), 0, sizeof vertex);
    for (int head = 0; head < Raw.Count(); head += Raw[head][0] + 1) {
        const int n = Raw[head][0];
        cRawSplit<V>& piece = (*pieces)[Raw[head][1]];
        for (int t = 1; t + 1 < n; ++t) {
            for (int c : {0, t, t + 1}) {
                const cVec<int, 3>& corner = Raw[head + 1 + c];
                vertex.Pos = Positions[corner[0]];
                if (corner[2] >= 0 && corner[2] < Normals.Count()) vertex.Normal = Normals[corner[2]];
                if (corner[1] >= 0 && corner[1] < TexCoords.Count()) vertex.TexCoord = TexCoords[corner[1]];
                std::vector<int>& chain = chains[static_cast<size_t>(Raw[head][1])][static_cast<size_t>(corner[0])];
                int index = -1;
                for (int candidate : chain) {
                    if (std::memcmp(&piece.Vertices[candidate], &vertex, sizeof vertex) == 0) index = candidate;
                }
                if (index < 0) {
                    index = piece.Vertices.Add(vertex);
                    chain.push_back(index);
                }
                piece.Indices.Add(index);
            }
        }
    }
}

} // namespace comms
