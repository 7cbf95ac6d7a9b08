// Feeds arbitrary bytes to the per-face texture chunk reader on a small mesh: it may read nothing
// past the bytes it is given; what it accepts, written again, reads back to the same bytes.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "paint/aux/PtexSaver.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/PtexPatchSpace.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Reset() {
    // The program's start-up installs the texel library's deleter of patch maps; the render
    // targets free theirs through it.
    PaintMeshHooks::DeletePatchSpace = [](PtexPatchSpace* space) { delete space; };
    PMS.Clear(true);
    for (int k = 0; k < 2; ++k) PMS.RenderTargets.Add(new MRenderTarget);
    for (int f = 0; f < 8; ++f) PMS.Faces.Add(OneFace{});
}

void SaveTo(MemoryBinStream& out) {
    m_PtexSaver.SaveData(out);
    out.SetReadPos(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reset();
    MemoryBinStream in;
    if (size > 0) in.Write(data, (long long)size);
    in.SetReadPos(0);
    m_PtexSaver.LoadData(in);
    MemoryBinStream first;
    SaveTo(first);
    m_PtexSaver.LoadData(first);
    MemoryBinStream second;
    SaveTo(second);
    if (first.Size() != second.Size() || std::memcmp(first.GetData(), second.GetData(), size_t(first.Size())) != 0)
        abort();
    PMS.Clear(true);
    return 0;
}
