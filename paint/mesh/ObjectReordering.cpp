/*
 * Regroups a mesh through index tables shared by two stages. The first walks the source faces and
 * tags each vertex, normal and corner they reach with the face's sub-object number; the second
 * takes the wanted names in turn, appends the elements carrying that tag and notes where each one
 * landed. Corners are rewritten through the vertex and normal maps and faces through the corner
 * map, so within a sub-object the copying has to run in that sequence.
 */
#include "paint/mesh/ObjectReordering.h"

#include "paint/mesh/MeshRings.h"

#include <cstring>
#include <vector>

namespace {

// Null entries are skipped, and with duplicate names the first match wins.
int FindByName(ClassArray<OneSubObject>& list, const char* name) {
    for (int i = 0; i < list.NValues; ++i)
        if (list[i] != nullptr && std::strcmp(list[i]->Name.GetText(), name) == 0) return i;
    return -1;
}

} // namespace

bool ReorderObjects(PolyMesh* src, PolyMesh* dst, PolyMesh* order) {
    PolyMesh& s = *src;
    PolyMesh& d = *dst;
    // A tag of -1 means that no face refers to the element; no sub-object number matches it, so
    // such an element is left behind.
    std::vector<int> vertexTag(size_t(s.Verts.NValues), -1), normalTag(size_t(s.Normals.NValues), -1),
        cornerTag(size_t(s.UVVerts.NValues), -1);
    for (int f = 0; f < s.Faces.NValues; ++f) {
        const int obj = s.Faces[f].ObjIdx;
        for (unsigned c : RingOf(s, unsigned(f))) {
            if (c >= cornerTag.size()) continue;
            // Later faces overwrite earlier tags: a vertex used by a face of sub-object 0 and then
            // by one of sub-object 1 ends with tag 1.
            cornerTag[c] = obj;
            const VertexUV& corner = s.UVVerts[int(c)];
            if (unsigned(corner.PosIndex) < vertexTag.size()) vertexTag[size_t(corner.PosIndex)] = obj;
            if (unsigned(corner.NormalIndex) < normalTag.size()) normalTag[size_t(corner.NormalIndex)] = obj;
        }
    }
    std::vector<int> vertexMap(vertexTag.size(), -1), normalMap(normalTag.size(), -1), cornerMap(cornerTag.size(), -1);
    for (int i = 0; i < order->SubObjects.NValues; ++i) {
        if (order->SubObjects[i] == nullptr) return false;
        const int obj = FindByName(s.SubObjects, order->SubObjects[i]->Name.GetText());
        if (obj < 0) return false;
        for (size_t v = 0; v < vertexTag.size(); ++v)
            if (vertexTag[v] == obj) vertexMap[v] = d.Verts.Add(s.Verts[int(v)]);
        for (size_t n = 0; n < normalTag.size(); ++n)
            if (normalTag[n] == obj) normalMap[n] = d.Normals.Add(s.Normals[int(n)]);
        for (size_t c = 0; c < cornerTag.size(); ++c) {
            if (cornerTag[c] != obj) continue;
            VertexUV corner = s.UVVerts[int(c)];
            // The unsigned cast turns a negative index into a huge one, so a single comparison
            // rejects both ends of the range.
            const int v = unsigned(corner.PosIndex) < vertexMap.size() ? vertexMap[size_t(corner.PosIndex)] : -1;
            const int n = unsigned(corner.NormalIndex) < normalMap.size() ? normalMap[size_t(corner.NormalIndex)] : -1;
            if (v < 0 || n < 0) return false;
            corner.PosIndex = v;
            corner.NormalIndex = n;
            cornerMap[c] = d.UVVerts.Add(corner);
        }
        for (int f = 0; f < s.Faces.NValues; ++f) {
            const OneFace& face = s.Faces[f];
            if (face.ObjIdx != obj) continue;
            const unsigned index = unsigned(d.Faces.NValues);
            for (unsigned c : RingOf(s, unsigned(f))) {
                const int n = c < cornerMap.size() ? cornerMap[c] : -1;
                if (n < 0 || !d.AddFaceVertex(index, unsigned(n))) return false;
            }
            // An empty ring adds no corner under this index, so there may be no face record to
            // fill in.
            if (index >= unsigned(d.Faces.NValues)) continue;
            OneFace& made = d.Faces[int(index)];
            made.ObjIdx = static_cast<unsigned short>(i);
            made.MtlIdx = face.MtlIdx;
            made.RTIdx = face.RTIdx;
        }
    }
    s.SubObjects.Copy(&d.SubObjects, false);
    s.Materials.Copy(&d.Materials, false);
    return true;
}
