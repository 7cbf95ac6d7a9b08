/*
 * Splits a mesh's polygons into triangles and rearranges its layer elements to match. The
 * triangulation first records, in a Fan, which old corner and old polygon every new one came from.
 * Remap then rebuilds per-corner and per-polygon arrays from that record, so it needs the old
 * numbering, not the mesh's new arrays.
 */
#include "framework/scene/fbx/KFbxGeometryConverter.h"

#include <optional>
#include <vector>

namespace comms {

namespace {

// The new triangles' corners and polygons, as positions among the old ones.
struct Fan {
    std::vector<int> Corners, Polygons;
};

template <class T>
void Remap(std::optional<KFbxLayerElementTemplate<T>>& e, const Fan& fan) {
    if (!e) return;
    const std::vector<int>* from = e->MappingMode == KFbxLayerElement::eByPolygonVertex ? &fan.Corners
                                   : e->MappingMode == KFbxLayerElement::eByPolygon     ? &fan.Polygons
                                                                                        : nullptr;
    // Control points keep their numbers and an all-same element has a single entry, so neither
    // needs rearranging.
    if (from == nullptr) return;
    if (e->ReferenceMode == KFbxLayerElement::eDirect) {
        std::vector<T> direct;
        for (int i : *from) direct.push_back(i < int(e->Direct.size()) ? e->Direct[i] : T());
        e->Direct = std::move(direct);
    } else {
        std::vector<int> index;
        // Only the indices move; the direct array stays as it is. A missing index becomes -1,
        // which KFbxLayerEntry reports as no entry.
        for (int i : *from) index.push_back(i < int(e->Index.size()) ? e->Index[i] : -1);
        e->Index = std::move(index);
    }
}

} // namespace

bool KFbxGeometryConverter::TriangulateInPlace(KFbxNode& node) {
    if (!node.Mesh) return false;
    KFbxMesh& mesh = *node.Mesh;
    Fan fan;
    std::vector<int> vertices, sizes;
    int first = 0;
    for (int p = 0; p < int(mesh.PolygonSizes.size()); ++p) {
        const int n = mesh.PolygonSizes[p];
        // A polygon of n corners gives n - 2 triangles: a quad starting at corner 4 yields 4, 5, 6
        // and 4, 6, 7.
        for (int i = 1; i + 1 < n; ++i)
            for (int c : {first, first + i, first + i + 1}) {
                fan.Corners.push_back(c);
                vertices.push_back(mesh.PolygonVertices[size_t(c)]);
            }
        for (int i = 1; i + 1 < n; ++i) {
            fan.Polygons.push_back(p);
            sizes.push_back(3);
        }
        // Dropped polygons still occupy corners, so they must advance the start too.
        first += n;
    }
    // Replaced only now, because the loop above reads the old arrays.
    mesh.PolygonVertices = std::move(vertices);
    mesh.PolygonSizes = std::move(sizes);
    for (KFbxLayer& layer : mesh.Layers) {
        Remap(layer.Normals, fan);
        Remap(layer.UVs, fan);
        Remap(layer.Materials, fan);
        for (auto& t : layer.Textures) Remap(t, fan);
    }
    return true;
}

} // namespace comms
