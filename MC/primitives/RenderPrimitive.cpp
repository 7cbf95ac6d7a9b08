// A preset mesh drawn along a segment.
#include "MC/primitives/RenderPrimitive.h"

#include "MC/primitives/PrimLib.h"
#include "framework/render/BaseMesh.h"
#include "tools/geometry/handles/HandleMeshes.h"
#include "tools/geometry/handles/HandlePicking.h"

// Draws a preset mesh stretched between two points; the flat shading requested applies only if
// this call is the first to load that path.
void RenderPrimitive(const char* meshFile, comms::cVec3 from, comms::cVec3 to, float size, unsigned colour) {
    PrimLibEntry* entry = GetPrim(meshFile, true);
    if (entry == nullptr || entry->RenderMesh == nullptr) return;
    const float length = comms::cVec3::Distance(from, to);
    // Also rejects NaN, and keeps a zero divisor out of both ratios below.
    if (!(length > 0) || !(size > 0)) return;
    DrawWithRawShader(entry->RenderMesh, GetLTransform(from, to, 0.5f, size / length, (length / size) * 0.5f, 0),
                      UnpackColour(colour));
}
