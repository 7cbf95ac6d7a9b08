// Cutting the raw mesh into one renderable piece per material, welding corners per position.
#include "framework/scene/cRawMesh.h"

#include "framework/render/cVertex.h"
#include "framework/scene/RawPolygons.h"

#include <cstring>
#include <new>

namespace comms {

namespace {

struct AttribRow {
    const char* Name;
    cVertexUsage::Enum Usage;
    int Count;
};

// The renderer's layouts: a Bump vertex holds the first five, an Anim vertex all seven.
constexpr AttribRow kAttribs[] = {{"Pos", cVertexUsage::Position, 3},       {"Normal", cVertexUsage::Normal, 3},
                                  {"TexCoord", cVertexUsage::TexCoord, 2},  {"Tangent", cVertexUsage::Tangent, 3},
                                  {"BiTangent", cVertexUsage::BiTangent, 3}, {"Indices", cVertexUsage::Indices, 4},
                                  {"Weights", cVertexUsage::Weights, 4}};

int AttribCount(const cVertex::Bump*) { return 5; }
int AttribCount(const cVertex::Anim*) { return 7; }

/// Where one usage sits in the vertex: its byte offset and component count (-1, 0 when absent).
struct Slot {
    int Offset = -1, Count = 0;

    Slot(const cVertex::Format& format, cVertexUsage::Enum usage) {
        if (!format.HasUsage(usage, &Offset, &Count)) Offset = -1;
    }
    /// Copies up to `n` floats from the packed float object at `values` into the slot; the slot's
    /// other components keep their value.
    void Write(unsigned char* vertex, const void* values, int n) const {
        if (Offset < 0) return;
        std::memcpy(vertex + Offset, values, sizeof(float) * static_cast<size_t>(n < Count ? n : Count));
    }
};

/// The vertex index of an equal vertex already made from this position in this material, or -1.
template <class V>
int FindWelded(const cRawMesh::HashTable& table, int position, const cList<V>& vertices, const V& vertex) {
    if (position >= table.Count()) return -1;
    for (const cRawMesh::HashNode* node = table[position]; node != nullptr; node = node->Next) {
        if (std::memcmp(&vertices[node->Index], &vertex, sizeof(V)) == 0) return node->Index;
    }
    return -1;
}

/// Appends a node for `index` at the end of the chain at `position`, growing the table with
/// empty chains as needed.
void Remember(cRawMesh::HashTable& table, int position, int index) {
    const int old = table.Count();
    if (position >= old) {
        if (!table.SetCount(position + 1)) return;
        for (int i = old; i <= position; i++) table[i] = nullptr;
    }
    cRawMesh::HashNode* node = new (std::nothrow) cRawMesh::HashNode;
    if (node == nullptr) return;  // the vertex stays, it only cannot be welded to
    node->Index = index;
    cRawMesh::HashNode** link = &table[position];
    while (*link != nullptr) link = &(*link)->Next;
    *link = node;
}

} // namespace

template <class V>
void cRawMesh::Split(cList<cRawSplit<V>>* out) const {
    cList<cRawSplit<V>>& pieces = *out;
    pieces.SetCount(0);
    const bool triangulated = IsTriangulated();
    cList<Record> fan;
    if (!triangulated) Triangulate(&fan);
    const cList<Record>& triangles = triangulated ? Raw : fan;

    const int count = Materials.Count() > 0 ? Materials.Count() : 1;
    FreeHashTables();
    if (!HashTables.SetCount(count) || !pieces.SetCount(count)) {
        HashTables.Free();
        pieces.SetCount(0);
        return;
    }
    for (int i = 0; i < count; i++) {
        HashTables[i].SetCount(0);
        pieces[i].Name = Materials.Count() > 0 ? Materials[i] : cStr("default");
        pieces[i].Vertices.SetCount(0);
        pieces[i].Indices.SetCount(0);
    }

    cVertex::Format format;
    for (int a = 0; a < AttribCount(static_cast<const V*>(nullptr)); a++) {
        format.Add(kAttribs[a].Name, kAttribs[a].Usage, cVertexType::Float, kAttribs[a].Count);
    }
    const Slot pos(format, cVertexUsage::Position), normal(format, cVertexUsage::Normal),
        uv(format, cVertexUsage::TexCoord), tangent(format, cVertexUsage::Tangent),
        bitangent(format, cVertexUsage::BiTangent), joints(format, cVertexUsage::Indices),
        weights(format, cVertexUsage::Weights);

    // One buffer for all corners: a field that a corner does not write keeps the previous
    // corner's value.
    V vertex;
    std::memset(&vertex, 0, sizeof(V));
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&vertex);
    RawPolygons::ForEach(triangles, [&](int head, int) {
        const int m = triangles[head][1];
        if (m < 0 || m >= count) return;
        for (int c = 1; c <= 3; c++) {
            const int pi = triangles[head + c][0];
            if (pi < 0 || pi >= Positions.Count()) return;
        }
        cRawSplit<V>& piece = pieces[m];
        for (int c = 1; c <= 3; c++) {
            const Record& corner = triangles[head + c];
            const int pi = corner[0], ti = corner[1], ni = corner[2];
            const cVec3& p = Positions[pi];
            if (pos.Count == 3 || pos.Count == 4) {
                const float xyzw[4] = {p.x, p.y, p.z, 1.0f};
                pos.Write(bytes, xyzw, pos.Count);
            }
            if (ni >= 0 && ni < Normals.Count()) normal.Write(bytes, &Normals[ni], 3);
            if (ti >= 0 && ti < TexCoords.Count()) uv.Write(bytes, &TexCoords[ti], 2);
            if (ni >= 0 && ni < Tangents.Count()) {
                tangent.Write(bytes, &Tangents[ni].Tangent, 3);
                bitangent.Write(bytes, &Tangents[ni].BiTangent, 3);
            }
            if (pi < JointIndices.Count()) joints.Write(bytes, &JointIndices[pi], 4);
            if (pi < JointWeights.Count()) weights.Write(bytes, &JointWeights[pi], 4);

            int index = FindWelded(HashTables[m], pi, piece.Vertices, vertex);
            if (index < 0) {
                index = piece.Vertices.Add(vertex);
                if (index < 0) continue;
                Remember(HashTables[m], pi, index);
            }
            piece.Indices.Add(index);
        }
    });
    FreeHashTables();
}

template void cRawMesh::Split<cVertex::Bump>(cList<cRawSplit<cVertex::Bump>>* pieces) const;
template void cRawMesh::Split<cVertex::Anim>(cList<cRawSplit<cVertex::Anim>>* pieces) const;

} // namespace comms
