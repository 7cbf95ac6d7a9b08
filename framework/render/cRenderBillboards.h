/// `comms::cRenderBillboards`, squares facing the viewer at world points (solid, textured,
/// coloured-textured) and sparks, textured quads stretched behind a point along its velocity.
/// One indexed draw per call; no depth, blend or cull state is touched. A current viewer must be
/// set for the forms that take their axes from it. `comms::cRender` exposes them as its own members.
#pragma once

#include "framework/render/cRenderGuides.h"

namespace comms {

class cRenderBillboards : public cRenderGuides {
public:
    static void DrawBillboardQuadsSolid(const cVec3* points, int count, float size, const cColor& color);
    static void DrawBillboardQuadsColoredTexturedCurShader(const cVec3* points, const cColor* colors,
                                                           const float* sizes, int count, const cColor& tint,
                                                           const cVec3& right, const cVec3& up);
    static void DrawBillboardQuadsColoredTextured(const cVec3* points, const cColor* colors, const float* sizes,
                                                  int count, int texture);
    static void DrawBillboardQuadsTexturedCurShader(const cVec3* points, int count, float size);
    static void DrawBillboardQuadsTextured(const cVec3* points, int count, float size, int texture,
                                           const cColor& color);
    static void DrawBillboardSparksColoredTexturedCurShader(const cVec3* points, const cColor* colors,
                                                            const float* sizes, const cVec3* velocities, int count,
                                                            const cColor& tint, const cVec3& right, const cVec3& up);
};

} // namespace comms
