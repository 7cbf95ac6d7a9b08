// Feeds arbitrary bytes to the BSP file reader, then runs every query over the tree it read:
// nothing may crash or touch memory outside the tree, and the position stays within the file.
#include "framework/core/cBsp.h"
#include "framework/platform/cFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    comms::cFile file;
    file.Copy(data, static_cast<int>(size), "fuzz");
    comms::cBsp bsp;
    bsp.Load(file);
    if (file.Pos < 0 || file.Pos > file.Count) abort();
    comms::cVec3 hit;
    const comms::cBsp::Triangle* triangle = nullptr;
    bsp.Intersects(comms::cVec3(-100, -100, -100), comms::cVec3(100, 100, 100), &hit, &triangle);
    bsp.Intersects(comms::cVec3(0, 0, -100), comms::cVec3(0, 0, 100), &hit, &triangle);
    comms::cList<comms::cBsp::Triangle> triangles;
    bsp.GetTrianglesWithinRadius(comms::cVec3(0, 0, 0), 10, &triangles);
    bsp.GetAllTriangles(&triangles);
    bsp.Transform(comms::cMat4::Identity);
    comms::cFile out;
    bsp.Save(&out);
    return 0;
}
