// The transform handle of the UV preview window: its picture and hit test, and each frame's drag
// step, which moves, scales or turns the selected UV elements by the pointer's motion.
#include "retopo/tools/UVView.h"

#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "retopo/tools/UV_map_Tool.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

using comms::cVec2;

// Draws the 128 pixel picture centred on the given point and returns the part under the pointer,
// negative for none. The picture is more opaque while a part is hit.
int Draw2DHandler(int x, int y) {
    static const int picture = IRS->GetTextureID("textures/uv_controls_bw.tga", true);
    static const int hud = IRS->GetScreenShader("hud");
    const int part = HandlePartAt(Widgets::MouseX - x, Widgets::MouseY - y);
    rsSetShader(hud);
    rsSetTexture(picture, 0);
    rsRect(Rct{float(x - 64), float(y - 64), 128, 128}, Rct{0, 0, 1, 1}, 0, part >= 0 ? 0xFFFFFFFFu : 0xA0FFFFFFu);
    rsFlush(true, false, false, false);
    rsSetTexture(-1, 0);
    rsRestoreShader();
    return part;
}

void UV_map_Tool::DriveUvHandle(cVec2 sum, int count, const Rct& window) {
    ClusteredMesh& m = Mesh;
    const bool shown = count > 0 && uvManipulate && !_SHIFT() && !_CTRL() && (uvVerts || uvEdges || uvFaces || uvBody);
    if (!shown) return;
    cVec2 c = sum * (1.0f / float(count));
    // The centre is clamped to the window, so the handle stays within reach when the selection
    // lies outside the view.
    c.x = std::min(std::max(c.x, window.x), window.x + window.width);
    c.y = std::min(std::max(c.y, window.y), window.y + window.height);
    const int cx = int(c.x), cy = int(c.y);
    // Below 100 the state is just the part under the pointer, refreshed each frame. From 100 up a
    // drag is running, and the hit result is ignored so that the pointer may leave the picture.
    if (m.UvHandleState < 100) {
        m.UvHandleState = Draw2DHandler(cx, cy);
        return;
    }
    Draw2DHandler(cx, cy);
    const int dx = Widgets::MouseX - m.UvHandleLastX, dy = Widgets::MouseY - m.UvHandleLastY;
    if (dx == 0 && dy == 0) return;
    m.Modified = true;
    cVec2 shift(0, 0);
    float angle = 0, sx = 1, sy = 1;
    const cVec2 pointer{float(Widgets::MouseX), float(Widgets::MouseY)}, centre{float(cx), float(cy)};
    switch (m.UvHandleState) {
    // Pixels become UV units: 50 pixels with UVLX 500 and a scale of 2 move the selection by 0.05.
    case 100: shift = cVec2(float(dx) / UVLX / UV_scale, float(dy) / UVLX / UV_scale); break;
    // The exponential lets steps cancel out: 10 pixels forth and 10 back multiply to exactly 1.
    case 101: sx = sy = std::exp(float(dx + dy) / 100); break;
    // The sign flips on the far side of the centre, so pulling away from it enlarges on both
    // sides.
    case 102: sx = std::exp(float(centre.x > pointer.x ? -dx : dx) / 100); break;
    case 103: sy = std::exp(float(centre.y > pointer.y ? -dy : dy) / 100); break;
    case 104:
        angle = HandleAngleStep(centre, pointer, cVec2(float(m.UvHandleLastX), float(m.UvHandleLastY)));
        break;
    default: break;
    }
    m.TransformSel(shift, angle, sx, sy, false, false, uvFaces || uvBody, uvEdges, uvVerts, uvBody);
    // A body transform moves whole islands: the symmetry caches are rebuilt.
    if (uvBody) m.HashesInvalid = true;
    m.UvHandleLastX = Widgets::MouseX;
    m.UvHandleLastY = Widgets::MouseY;
}
