// Feeds arbitrary bytes to every mesh reader (OBJ, STL and PLY through their codecs, and the
// triangle-mesh library's PLY reader): none may crash, hang or touch memory outside its lists;
// every polygon of a mesh a codec returns is whole, with its positions in the list and its
// texture coordinates and normals absent (negative) or in their lists; a refused PLY leaves the
// triangle mesh empty.
#include "FuzzFolder.h"

#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshObj.h"
#include "framework/meshes/cMeshPly.h"
#include "framework/meshes/cMeshStl.h"
#include "tools/geometry/BasicMesh.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool InList(int index, int count, bool mayBeAbsent) { return (mayBeAbsent && index < 0) || (index >= 0 && index < count); }

void CheckPolygons(const comms::cMeshConatainer& mesh) {
    const int normals = std::max(mesh.Normals.Count(), mesh.Tangents.Count());
    for (int i = 0; i < mesh.Raw.Count();) {
        const int n = mesh.Raw[i][0];
        if (n < 0 || n > mesh.Raw.Count() - 1 - i) abort();
        for (int k = 1; k <= n; ++k) {
            const comms::cVec<int, 3>& c = mesh.Raw[i + k];
            if (!InList(c[0], mesh.Positions.Count(), false) || !InList(c[1], mesh.TexCoords.Count(), true) ||
                !InList(c[2], normals, true)) {
                abort();
            }
        }
        i += n + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    const std::string path = FuzzFolder() + "input.mesh";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        abort();
    }
    comms::cMeshObj obj;
    comms::cMeshStl stl;
    comms::cMeshPly ply;
    comms::cMeshCodec* codecs[] = {&obj, &stl, &ply};
    for (comms::cMeshCodec* codec : codecs) {
        comms::cData stream;
        stream.SetFilePn(path.c_str(), false);
        comms::cMeshConatainer* mesh = codec->Decode(stream);
        if (mesh == nullptr) continue;
        CheckPolygons(*mesh);
        mesh->Triangulate();
        mesh->CalcNormals();
        delete mesh;
    }
    BasicMesh triangles;
    const bool read = triangles.ReadFromPly(path.c_str());
    const int vertices = triangles.Verts.Blocks.NValues * 512 - triangles.Verts.FreeNodes.NValues;
    if (!read && vertices != 0) abort();
    return 0;
}
