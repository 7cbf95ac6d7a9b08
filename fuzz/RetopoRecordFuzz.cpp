// Feeds arbitrary bytes to the retopology mesh's record reader on a small mesh: a refused record
// must leave the mesh byte for byte as it was, and an accepted one must give a mesh whose rings,
// seams, selections and lone vertices name only slots it has, and that stores and reads again.
// The strokes record that follows the mesh record gets the same treatment, on the bytes after an
// accepted mesh record and on the whole input.
#include "FuzzRetopoMesh.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/CoreHooks.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/DrawnLines.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<unsigned char> Stored(ClusteredMesh& m) {
    MemoryBinStream s;
    m.StoreInfo(s);
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
}

template <class List>
void BelowOrAbort(const List& list, unsigned int n) {
    for (int i = 0; i < list.NValues; ++i) {
        if (list[i] >= n) abort();
    }
}

void CheckIndices(ClusteredMesh& m) {
    const unsigned int nv = unsigned(m.Verts.NValues);
    for (int f = 0; f < m.Faces.NValues; ++f) {
        hash_context ctx;
        m.FaceVerts.start_scan(unsigned(f), ctx);
        while (unsigned int* v = m.FaceVerts.next(ctx)) {
            if (*v >= nv) abort();
        }
    }
    BelowOrAbort(m.SelVerts, nv);
    BelowOrAbort(m.LoneVerts, nv);
    BelowOrAbort(m.SelFaces, unsigned(m.Faces.NValues));
    for (int i = 0; i < m.SelEdges.NValues; ++i) {
        if (m.SelEdges[i].a >= nv || m.SelEdges[i].b >= nv) abort();
    }
    if (m.SelVertWeights.NValues != m.SelVerts.NValues) abort();
}

std::vector<unsigned char> Stored(DrawnLines& lines) {
    MemoryBinStream s;
    lines.Store(&s);
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
}

// A refused strokes record leaves the curves as they were; an accepted one stores and reads again.
void RestoreStrokes(BinStream& stream) {
    DrawnLines lines;
    auto* curve = new OneDrawnStroke;
    curve->Points.Add(OneDrawnPoint{comms::cVec3(1, 2, 3), comms::cVec3(0, 0, 1)});
    lines.Append(curve);
    const std::vector<unsigned char> before = Stored(lines);
    if (!lines.Restore(&stream)) {
        if (Stored(lines) != before) abort();
        return;
    }
    const std::vector<unsigned char> again = Stored(lines);
    MemoryBinStream copy;
    copy.Write(again.data(), static_cast<long long>(again.size()));
    DrawnLines second;
    if (!second.Restore(&copy) || Stored(second) != again) abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    ClusteredMesh mesh;
    BuildFuzzRetopoMesh(mesh);
    const std::vector<unsigned char> before = Stored(mesh);
    MemoryBinStream whole;
    whole.Write(data, static_cast<long long>(size));
    RestoreStrokes(whole);
    MemoryBinStream stream;
    stream.Write(data, static_cast<long long>(size));
    if (!mesh.RestoreInfo(stream)) {
        if (Stored(mesh) != before) abort();
        return 0;
    }
    CheckIndices(mesh);
    RestoreStrokes(stream);
    const std::vector<unsigned char> again = Stored(mesh);
    MemoryBinStream copy;
    copy.Write(again.data(), static_cast<long long>(again.size()));
    ClusteredMesh second;
    if (!second.RestoreInfo(copy)) abort();
    return 0;
}
