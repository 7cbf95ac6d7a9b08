/*
 * Appends vertices and triangles behind those the mesh already holds. No capacity is checked, so
 * the mesh must have room for both.
 */
#include "MC/surface/AddVIToMesh.h"

#include "framework/render/BaseMesh.h"
#include "framework/render/cVertex.h"

namespace {

// Indices are local to the added vertices; with 100 vertices present, index 5 becomes 105.
template <class Index>
void OffsetIndices(const DynArray<unsigned short, 15>& indices, unsigned int base, Index* out) {
    for (int i = 0; i < indices.NValues; ++i) out[i] = static_cast<Index>(indices[i] + base);
}

} // namespace

void AddVIToMesh(StaticMesh* mesh, DynArray<MCVertex, 15>& verts, DynArray<unsigned short, 15>& indices) {
    const int base = mesh->getNVert();
    auto* v = reinterpret_cast<comms::cVertex::PositionNormal*>(mesh->getVertexData()) + base;
    for (int i = 0; i < verts.NValues; ++i) v[i] = {verts[i].Pos, verts[i].N};
    mesh->setNVert(base + verts.NValues);
    const int at = mesh->getNInd();
    // The index width follows the mesh's vertex capacity, not its current count.
    if (mesh->getMaxVert() > 64999) OffsetIndices(indices, static_cast<unsigned int>(base), mesh->getIndices4() + at);
    else OffsetIndices(indices, static_cast<unsigned int>(base), mesh->getIndices() + at);
    mesh->setNInd(at + indices.NValues);
}
