// A texture size of 0 would make every conversion divide by zero; the sizes therefore change
// only on a call that found a target with texels.
#include "paint/modificator/UVReference.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ModificatorHooks.h"

#include <cmath>

comms::cVec2 GlobalUVRef(0, 0);
float GlobalRTX = 0, GlobalRTY = 0;
int iGlobalRTX = 0, iGlobalRTY = 0;
int iGlobalUVRefX = 0, iGlobalUVRefY = 0;

void InitUVRef(float u, float v, int mode) {
    int* view = PaintMeshHooks::CurViewRT;
    if (view == nullptr) return;
    if (*view < 0 || *view >= PMS.RenderTargets.NValues) {
        *view = 0;
        return;
    }
    const MRenderTarget* rt = PMS.RenderTargets[*view];
    if (rt == nullptr || rt->rtSizeX <= 0 || rt->rtSizeY <= 0) return;
    if (mode == 1 && ModificatorHooks::SToUV == nullptr) return;
    comms::cVec2 ref(u, v);
    if (mode == 1) {
        ref = ModificatorHooks::SToUV(u, v);
    } else if (mode == 2) {
        ref = comms::cVec2(u / float(rt->rtSizeX), v / float(rt->rtSizeY));
    }
    // Float and integer forms are written together, after the last early return, so they describe
    // the same target.
    GlobalUVRef = ref;
    GlobalRTX = float(rt->rtSizeX);
    GlobalRTY = float(rt->rtSizeY);
    iGlobalRTX = rt->rtSizeX;
    iGlobalRTY = rt->rtSizeY;
    // Texel corner of the tile: a reference of 0.75 on 1024 texels gives 256, and 0.25 gives -256.
    iGlobalUVRefX = int((double(GlobalUVRef.x) - 0.5) * double(GlobalRTX));
    iGlobalUVRefY = int((double(GlobalUVRef.y) - 0.5) * double(GlobalRTY));
}

void ConvToRefUV(comms::cVec2& uv) {
    const float dx = uv.x - GlobalUVRef.x, dy = uv.y - GlobalUVRef.y;
    // Removes the nearest whole number of tiles: uv 0.95 with reference 0.25 has dx 0.7,
    // floor(1.2) is 1, and the result is -0.05.
    uv.x = dx - std::floor(dx + 0.5f) + GlobalUVRef.x;
    uv.y = dy - std::floor(dy + 0.5f) + GlobalUVRef.y;
}

void ConvToRefUVS(comms::cVec2& p) {
    if (iGlobalRTX <= 0 || iGlobalRTY <= 0) return;
    comms::cVec2 uv(p.x / GlobalRTX, p.y / GlobalRTY);
    ConvToRefUV(uv);
    p = comms::cVec2(uv.x * GlobalRTX, uv.y * GlobalRTY);
}

namespace {

// The remainder takes the sign of the dividend in C++, hence the correction. For c = -300, corner
// = -256 and size = 1024, d goes from -44 to 980 and the result is 724. A size of 0 must be kept
// out by the caller.
int IntoTile(int c, int corner, int size) {
    int d = (c - corner) % size;
    if (d < 0) d += size;
    return d + corner;
}

} // namespace

void ConvToRefUVS(int& x, int& y) {
    if (iGlobalRTX <= 0 || iGlobalRTY <= 0) return;
    x = IntoTile(x, iGlobalUVRefX, iGlobalRTX);
    y = IntoTile(y, iGlobalUVRefY, iGlobalRTY);
}
