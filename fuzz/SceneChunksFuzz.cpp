// Feeds arbitrary bytes to scene-file chunks of the render room and the paint mesh: the first byte
// picks the render settings chunk ("REND", read by the render tool) or the imported model's
// texture-coordinate record. Nothing may crash, and a refused record must leave the arrays it
// would have replaced as they were.
#include "FuzzFolder.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/render/RenderTool.h"
#include "framework/core/CoreHooks.h"
#include "paint/mesh/OneUVSet.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    FuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1 << 20)) return 0;
    MemoryBinStream stream;
    stream.Write(data + 1, static_cast<long long>(size - 1));
    if (data[0] % 2 == 0) {
        m_RenderTool.LoadData(stream);
        return 0;
    }
    OneUVSet set;
    set.TexCoords.Add(OneUVSet::UV{0.25f, 0.75f});
    if (!set.Restore(stream) && (set.TexCoords.NValues != 1 || set.Polygons.NValues != 0)) abort();
    set.Free();
    return 0;
}
