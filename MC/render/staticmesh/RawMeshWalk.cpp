/*
 * Helpers that turn a container's flat polygon stream into a render mesh. Callers first count the
 * polygons that CornersIn accepts, size a MeshWriter with that count, then fill its vertices and
 * fans. Finish comes last, because it unlocks the mesh.
 */
#include "MC/render/staticmesh/RawMeshWalk.h"

#include "framework/render/BaseMesh.h"

#include <cstring>

namespace rawmesh {

namespace {
// Lies below 65536, so every vertex number of a mesh within it fits an unsigned short.
constexpr int kMaxShortIndexVertices = 59999;
}

bool CornersIn(const comms::cMeshConatainer& mesh, int at, int corners, int slot, int limit) {
    if (corners < 3) return false;
    // The record at the head holds the corner count, so the corners start one past it.
    for (int k = 1; k <= corners; ++k) {
        const int i = mesh.Raw[at + k][slot];
        if (i < 0 || i >= limit) return false;
    }
    return true;
}

std::vector<bool> NegativeGroups(const comms::cMeshConatainer& mesh) {
    std::vector<bool> negative(static_cast<std::size_t>(mesh.Objects.Count()));
    for (int i = 0; i < mesh.Objects.Count(); ++i) {
        const char* name = mesh.Objects[i].Name.ToCharPtr();
        negative[static_cast<std::size_t>(i)] = name != nullptr && std::strstr(name, "_negative") != nullptr;
    }
    return negative;
}

bool IsNegative(const comms::cMeshConatainer& mesh, const std::vector<bool>& negative, int at) {
    const int group = mesh.Raw[at][2];
    // A group number outside the object list counts as not negative.
    return group >= 0 && group < static_cast<int>(negative.size()) && negative[static_cast<std::size_t>(group)];
}

MeshWriter::MeshWriter(int vertices, int triangles, int format) : mesh_(new StaticMesh), vertexCount_(vertices) {
    mesh_->create(vertices, triangles * 3, format);
    vertices_ = mesh_->getVertexData();
    if (vertices <= kMaxShortIndexVertices) i16_ = mesh_->getIndices();
    else i32_ = mesh_->getIndices4();
}

void MeshWriter::Index(int value) {
    if (i16_ != nullptr) i16_[written_++] = static_cast<unsigned short>(value);
    else i32_[written_++] = static_cast<unsigned int>(value);
}

StaticMesh* MeshWriter::Finish(const char* shader) {
    mesh_->setNVert(vertexCount_);
    mesh_->setNInd(written_);
    // The counts come from the indices actually written, not from the size reserved at creation.
    mesh_->setNPri(written_ / 3);
    if (shader != nullptr) mesh_->setShaderOnFirstUse(shader);
    mesh_->unlock();
    return mesh_;
}

} // namespace rawmesh
