// The OBJ writer without subdivision: the mesh over a given face table, as it stands.
#include "framework/meshes/MeshFloatText.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStoreWalk.h"
#include "tools/io/ExportPathParts.h"
#include "tools/io/FaceTableCounts.h"
#include "tools/io/ObjTextFile.h"
#include "tools/io/SubdividedObj.h"

#include <cstring>
#include <string>

namespace {

// Gives an empty name for an index outside the list or a null entry, so callers can compare and
// print the result unchecked. Otherwise the text belongs to the entry.
template <class T>
const char* ListName(ClassArray<T>& list, int index) {
    if (index < 0 || index >= list.NValues || list[index] == nullptr) return "";
    return list[index]->Name.GetText();
}

} // namespace

// Writes positions, texture coordinates and normals in the order of the mesh arrays, then the
// faces. Face lines refer to these by array index plus one, so no element may be skipped or
// reordered in the loops before them.
bool SaveObjFile(PolyMesh& mesh, const char* path, FaceCornerTable& faces, bool flag, bool source) {
    const FaceTableCounts n = CountFaceTable(mesh, faces);
    return WriteObjText(path, "Unable to write file!", [&](std::FILE* file) {
        std::fprintf(file, "# %d position verts, %d normal verts, %d uv-verts %d faces\n", n.positions, n.normals,
                     n.corners, n.faces);
        std::string mtlName;
        SaveMtlFile(mesh, path, mtlName, flag);
        std::fprintf(file, "mtllib %s\n", mtlName.c_str());
        // Here one material, named after the material file without its extension, serves the whole
        // model; with the imported UVs the material is chosen face by face below.
        if (!PolyMesh::UseOriginalUVforExport)
            std::fprintf(file, "usemtl %s\n", SplitExportPath(mtlName.c_str()).name.c_str());
        for (int v = 0; v < n.positions; ++v) {
            const VertexPos& p = mesh.Verts[v];
            // `Pos0` is written as stored. Other vertices, including those past its end, get
            // `Shift` added: x = 2 with a shift of 10 is written as 12.
            const comms::cVec3 at = source && v < mesh.Pos0.NValues ? mesh.Pos0[v]
                                                                     : comms::cVec3(p.x, p.y, p.z) + mesh.Shift;
            std::fprintf(file, "v %s\n", Write3Floats(at.x, at.y, at.z));
        }
        for (int c = 0; c < n.corners; ++c) {
            const VertexUV& r = mesh.UVVerts[c];
            const bool imported = PolyMesh::UseOriginalUVforExport;
            // One `vt` line per corner record, so a corner's index is also its texture
            // coordinate's index, even where two corners share the same values.
            std::fprintf(file, "vt %s\n", Write2Floats(imported ? r.U0 : r.u, imported ? r.V0 : r.v));
        }
        for (int k = 0; k < n.normals; ++k)
            std::fprintf(file, "vn %s\n", Write3Floats(mesh.Normals[k].x, mesh.Normals[k].y, mesh.Normals[k].z));
        const char* lastMtl = nullptr;
        const char* lastObj = nullptr;
        // Going through the faces once per sub-object keeps each object's faces together, so its
        // `g` line need not be repeated.
        for (int object = 0; object < mesh.SubObjects.NValues; ++object)
            for (int f = 0; f < n.faces && f < mesh.Faces.NValues; ++f) {
                const OneFace& face = mesh.Faces[f];
                if (face.ObjIdx != object) continue;
                std::vector<unsigned> ring = texelwalk::FaceRing(faces, unsigned(f));
                if (ring.size() < 2) continue;
                // The ring ends with its first corner again, five entries for a quad, and OBJ
                // closes polygons by itself.
                ring.pop_back();
                if (PolyMesh::UseOriginalUVforExport) {
                    const char* mtl = ListName(mesh.Materials, face.MtlIdx);
                    const char* obj = ListName(mesh.SubObjects, face.ObjIdx);
                    // Names are compared by text, not by index, so neighbouring faces whose
                    // materials share a name need no new line. The null start makes the first face
                    // written always name its material and group.
                    if (lastMtl == nullptr || std::strcmp(mtl, lastMtl) != 0) std::fprintf(file, "usemtl %s\n", mtl);
                    if (lastObj == nullptr || std::strcmp(obj, lastObj) != 0) std::fprintf(file, "g %s\n", obj);
                    lastMtl = mtl;
                    lastObj = obj;
                }
                std::fputc('f', file);
                for (unsigned c : ring) {
                    const VertexUV* r = c < unsigned(mesh.UVVerts.NValues) ? &mesh.UVVerts[int(c)] : nullptr;
                    // Corner 7 with position 3 and normal 5 is written as 4/8/6.
                    std::fprintf(file, " %d/%d/%d", r != nullptr ? r->PosIndex + 1 : 0, int(c) + 1,
                                 r != nullptr ? r->NormalIndex + 1 : 0);
                }
                std::fputc('\n', file);
            }
        return true;
    });
}
