// Feeds arbitrary bytes to the topological symmetry's scene chunk reader on a strip of four
// painted quads: it may read nothing past the chunk, must stop at the chunk's end, and picks it
// takes must name faces of the mesh (or -1); a refused chunk leaves the picks as they were.
#include "FuzzFolder.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/CoreHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/TopoSymmTool.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kFaces = 4;

void BuildStrip() {
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= kFaces; ++i) {
            PMS.AddVertexPos(comms::cVec3(float(i), float(j), 0));
            PMS.AddVertexN(comms::cVec3(0, 0, 1));
            VertexUV c{};
            c.PosIndex = c.NormalIndex = j * (kFaces + 1) + i;
            PMS.AddVertexUV(&c);
        }
    for (unsigned f = 0; f < unsigned(kFaces); ++f) {
        const unsigned ring[5] = {f, f + 1, f + 2 + kFaces, f + 1 + kFaces, f};
        for (unsigned c : ring) {
            PMS.AddFaceVertex(f, c);
            PMS.BaseFaceVerts.add(f, c);
        }
        OneFace& face = PMS.Faces[int(f)];
        face.TexW = face.TexH = 2;
        face.Points = new SurfPoint3D[4]();
        face.Neib[0] = face.Neib[1] = 0xFFFFFFFFu;
        face.Neib[2] = f > 0 ? f - 1 : 0xFFFFFFFFu;
        face.Neib[3] = f + 1 < unsigned(kFaces) ? f + 1 : 0xFFFFFFFFu;
        PMS.FinalizeFace(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    FuzzFolder();
    BuildStrip();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    TopoSymmTool::Picks.Clear();
    TopoSymmTool::Picks.Add(SymmPick{1, 2});
    MemoryBinStream stream;
    stream.Write(data, static_cast<long long>(size));
    m_TopoSymmTool.LoadData(stream);
    const long long pos = stream.GetReadPos();
    if (pos < 0 || pos > static_cast<long long>(size)) abort();
    for (int i = 0; i < TopoSymmTool::Picks.NValues; ++i) {
        const SymmPick& p = TopoSymmTool::Picks[i];
        if (p.Red < -1 || p.Red >= kFaces || p.Blue < -1 || p.Blue >= kFaces) abort();
    }
    const bool taken = TopoSymmTool::Picks.NValues != 1 || TopoSymmTool::Picks[0].Red != 1 ||
                       TopoSymmTool::Picks[0].Blue != 2;
    if (taken && pos != 8 + 8 * static_cast<long long>(TopoSymmTool::Picks.NValues)) abort();
    return 0;
}
