// Feeds arbitrary bytes to the LWO reader: it may not crash, hang or touch memory outside its
// lists, and every corner of a container it returns names a position and texture coordinate
// (or none) inside their lists.
#include "FuzzFolder.h"

#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshLwo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Whether every polygon is whole, with its corners naming positions and texture coordinates
// (or none) that the container holds, and no normals.
bool CornersInside(const comms::cMeshConatainer& mesh) {
    const int records = mesh.Raw.Count();
    int at = 0;
    while (at < records) {
        const int corners = mesh.Raw[at][0];
        if (corners < 0 || corners >= records - at) return false;
        for (const comms::cVec<int, 3>* c = &mesh.Raw[at + 1]; c <= &mesh.Raw[at + corners]; ++c) {
            const bool position = (*c)[0] >= 0 && (*c)[0] < mesh.Positions.Count();
            const bool uv = (*c)[1] >= -1 && (*c)[1] < mesh.TexCoords.Count();
            if (!position || !uv || (*c)[2] != -1) return false;
        }
        at += corners + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    const std::string path = FuzzFolder() + "input.lwo";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    comms::cMeshLwo codec;
    comms::cData stream;
    stream.SetFilePn(path.c_str(), false);
    comms::cMeshConatainer* mesh = codec.Decode(stream);
    if (mesh != nullptr && !CornersInside(*mesh)) abort();
    delete mesh;
    return 0;
}
