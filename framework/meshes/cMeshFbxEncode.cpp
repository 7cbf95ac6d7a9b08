/*
 * Writes a mesh container as binary FBX. Encode builds one scene node per object through
 * BuildNode, turns the scene into bytes and hands them to the stream in pieces. BuildNode goes
 * over the object's polygons twice: the first pass collects control points and gives materials and
 * UVs their local numbers, the second writes the index lists with those numbers. Both passes must
 * visit heads and corners in the same order, because control points are matched to corners purely
 * by counting.
 */
#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshFbx.h"
#include "framework/scene/fbx/cFbxSceneWriter.h"
#include "framework/scene/fbx/cFbxWriter.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace comms {

namespace {

using Element = KFbxLayerElement;

constexpr int kSlots = 4;
// The file bytes reach the stream in pieces of this size.
constexpr size_t kChunk = 1024;

template <class T>
KFbxLayerElementTemplate<T> IndexedElement(Element::EMappingMode mapping, const std::string& name = std::string()) {
    // The result starts without entries; the caller fills Direct with the values and Index with
    // one number per polygon or per corner, as the mapping asks.
    KFbxLayerElementTemplate<T> e;
    e.Name = name;
    e.MappingMode = mapping;
    e.ReferenceMode = Element::eIndexToDirect;
    return e;
}

// Builds the node of object `object`: one control point per corner, local material, texture and
// UV numbers in order of first use. False when no polygon of the container belongs to it.
bool BuildNode(const cMeshConatainer& mesh, int object, KFbxNode& node) {
    const cList<cVec<int, 3>>& raw = mesh.Raw;
    std::vector<int> heads;
    // Each step jumps from one head over its corners to the next: a triangle at 0 puts the next
    // head at 4. A negative count is taken as 0, so the walk still advances. Polygons without
    // corners, or whose last corner would lie past the end of the list, are left out.
    for (int i = 0; i < raw.Count(); i += std::max(raw[i][0], 0) + 1)
        if (raw[i][2] == object && raw[i][0] > 0 && i + raw[i][0] < raw.Count()) heads.push_back(i);
    if (heads.empty()) return false;

    node.Name = mesh.Objects[object].Name.ToCharPtr();
    auto out = std::make_unique<KFbxMesh>();
    out->Name = node.Name;
    std::map<int, int> localMaterial, localUv;
    std::vector<int> materials, uvs; // container indices in order of their local numbers
    bool anyNormal = false;
    for (int h : heads) {
        const int m = cMeshConatainer::MaterialOf(raw[h][1]);
        // emplace inserts only when the material is new, and the size before the push is its local
        // number. Materials 7, 3, 7 get the local numbers 0, 1, 0.
        if (localMaterial.emplace(m, int(materials.size())).second) materials.push_back(m);
        for (int c = 1; c <= raw[h][0]; ++c) {
            const cVec<int, 3>& corner = raw[h + c];
            // A corner with an unknown position still adds a point, at the origin; dropping it
            // would shift the numbers of all later corners.
            const cVec3 p = corner[0] >= 0 && corner[0] < mesh.Positions.Count() ? mesh.Positions[corner[0]] : cVec3(0, 0, 0);
            KFbxVector4 v;
            v.Data[0] = p.x, v.Data[1] = p.y, v.Data[2] = p.z;
            out->ControlPoints.push_back(v);
            if (corner[1] >= 0 && corner[1] < mesh.TexCoords.Count() && localUv.emplace(corner[1], int(uvs.size())).second)
                uvs.push_back(corner[1]);
            anyNormal = anyNormal || (corner[2] >= 0 && corner[2] < mesh.Normals.Count());
        }
    }

    KFbxLayer layer;
    // One element name serves the whole object, so the texture is taken from its first polygon.
    // The FBX reader puts this name back into the container's texture names.
    const int texture = cMeshConatainer::TextureOf(raw[heads[0]][1]);
    layer.Materials = IndexedElement<KFbxSurfacePhong>(Element::eByPolygon,
                                                       texture >= 0 && texture < mesh.TextureNames.Count() ? mesh.TextureNames[texture].ToCharPtr() : "");
    for (int k = 0; k < kSlots; ++k) layer.Textures[k] = IndexedElement<KFbxTexture>(Element::eByPolygon);
    // The texture number of each local material in each slot, -1 for an empty slot.
    std::vector<std::array<int, kSlots>> textureOf;
    for (int m : materials) {
        // A material number past the list still gets an entry, with an empty name and no textures,
        // so that local numbers keep matching positions in Direct.
        const cSurface* s = m < mesh.Materials.Count() ? &mesh.Materials[m] : nullptr;
        layer.Materials->Direct.push_back(KFbxSurfacePhong{s ? s->Name.ToCharPtr() : ""});
        std::array<int, kSlots> numbers;
        for (int k = 0; k < kSlots; ++k) {
            numbers[k] = -1;
            if (s == nullptr || s->Maps[k].File.IsEmpty()) continue;
            const std::string file = s->Maps[k].File.ToCharPtr();
            // The number is the list's size before the push. Two materials that name the same file
            // get an entry each.
            numbers[k] = int(layer.Textures[k]->Direct.size());
            layer.Textures[k]->Direct.push_back(KFbxTexture{file, file});
        }
        textureOf.push_back(numbers);
    }
    if (anyNormal) layer.Normals.emplace(); // mapped by polygon vertex, direct
    if (!uvs.empty()) {
        layer.UVs = IndexedElement<KFbxVector2>(Element::eByPolygonVertex);
        for (int t : uvs) {
            KFbxVector2 uv;
            uv.Data[0] = mesh.TexCoords[t].x, uv.Data[1] = mesh.TexCoords[t].y;
            layer.UVs->Direct.push_back(uv);
        }
    }
    // Counts the corners of the second pass; it matches the control points because the first pass
    // pushed exactly one per corner.
    int running = 0;
    for (int h : heads) {
        const int local = localMaterial[cMeshConatainer::MaterialOf(raw[h][1])];
        layer.Materials->Index.push_back(local);
        // The texture index follows the polygon's material, with -1 where that material leaves the
        // slot empty.
        for (int k = 0; k < kSlots; ++k) layer.Textures[k]->Index.push_back(textureOf[local][k]);
        out->PolygonSizes.push_back(raw[h][0]);
        for (int c = 1; c <= raw[h][0]; ++c) {
            const cVec<int, 3>& corner = raw[h + c];
            out->PolygonVertices.push_back(running++);
            // The index list needs an entry for each corner, so a corner without a usable UV gets
            // -1 instead of being skipped.
            if (layer.UVs) layer.UVs->Index.push_back(localUv.count(corner[1]) ? localUv[corner[1]] : -1);
            if (layer.Normals) {
                // A corner without a normal keeps its place in the list with a zero one.
                KFbxVector4 n;
                if (corner[2] >= 0 && corner[2] < mesh.Normals.Count()) {
                    const cVec3& v = mesh.Normals[corner[2]];
                    n.Data[0] = v.x, n.Data[1] = v.y, n.Data[2] = v.z;
                }
                layer.Normals->Direct.push_back(n);
            }
        }
    }
    // Slots that no material filled are dropped whole, including the lists of -1 built for them
    // above. This has to happen before the layer is moved into the mesh.
    for (auto& t : layer.Textures)
        if (t->Direct.empty()) t.reset();
    out->Layers.push_back(std::move(layer));
    node.Mesh = std::move(out);
    return true;
}

} // namespace

void cMeshFbx::Encode(cMeshConatainer& mesh, cData* data) {
    if (data == nullptr) return;
    KFbxScene scene;
    // An object without usable polygons gets no node, so the file may hold fewer nodes than the
    // container has objects.
    for (int i = 0; i < mesh.Objects.Count(); ++i) {
        KFbxNode node;
        if (BuildNode(mesh, i, node)) scene.Root.Children.push_back(std::move(node));
    }
    const std::vector<uint8_t> bytes = cFbxWriter::ToBytes(cFbxSceneWriter::ToTree(scene));
    // The last piece carries the rest: 2500 bytes go out as 1024, 1024 and 452.
    for (size_t at = 0; at < bytes.size(); at += kChunk)
        data->Write(bytes.data() + at, int(std::min(kChunk, bytes.size() - at)));
}

} // namespace comms
