// The UV preview window's view: the mapping between screen and UV space, panning and zooming,
// the window rectangle as the navigation and the tool see it, and the handle's 2D transforms.
#include "retopo/tools/UVView.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/UV_map_Tool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

using comms::cMat3;
using comms::cVec2;

// Keeps the preview's screen-to-UV mapping in a few shared globals. `InitUV_rect` takes the
// rectangle and the pixels per UV unit from the window, panning and zooming change `UV_Shift` and
// `UV_scale`, and `Scr2UV` and `UV2Scr` read them all. `InitUV_rect` must therefore have run with
// a window before `Scr2UV`, which divides by `UVLX` and `UVLY`, both 0 at the start. The handle
// functions work apart from this state: `HandlePartAt` picks a part and `GetTransform` turns a
// pointer move on it into a matrix.
UVRect UV_rect;
float UVLX = 0, UVLY = 0;
float UV_scale = 1.0f;
cVec2 UV_Shift(0, 0);

namespace {

// The window and every ancestor of it are visible.
bool Shown(BaseWidget* w) {
    for (BaseWidget* p = w; p != nullptr; p = p->GetParentWidget())
        if (!p->Visible) return false;
    return w != nullptr;
}

} // namespace

float HandleAngleStep(cVec2 c, cVec2 a, cVec2 b) {
    cVec2 u = a - c, v = b - c;
    const float lu = u.Length(), lv = v.Length();
    u = lu > 0 ? u * (1 / lu) : cVec2(0, 0);
    v = lv > 0 ? v * (1 / lv) : cVec2(0, 0);
    const float cross = u.x * v.y - u.y * v.x;
    // Rounding can push the cross product of two unit vectors just past 1, where asin gives NaN,
    // hence the clamp.
    const float angle = std::asin(std::min(1.0f, std::fabs(cross)));
    return cross > 0 ? -angle : angle;
}

float UV_map_Tool::GetYAspect() {
    if (Mesh.CurUVSet >= 0 && Mesh.CurUVSet < PMS.UVSets.NValues) {
        const RTUVSet* set = PMS.UVSets[Mesh.CurUVSet];
        if (set != nullptr && set->uvTexSizeX > 0) return float(set->uvTexSizeY) / float(set->uvTexSizeX);
    }
    return 1.0f;
}

bool UV_map_Tool::ForceRadiusChange() {
    if (!Shown(UvPreview)) return false;
    const float x = float(Widgets::MouseX), y = float(Widgets::MouseY);
    return x >= UvPreview->ScreenX && x <= UvPreview->ScreenX + UvPreview->Width && y >= UvPreview->ScreenY &&
           y <= UvPreview->ScreenY + UvPreview->Height;
}

void InitUV_rect() {
    UV_map_Tool* tool = uvtool();
    BaseWidget* window = tool->UvPreview;
    if (window == nullptr) return;
    UV_rect = UVRect{window->ScreenX, window->ScreenY, window->Width, window->Height};
    // Both lengths start from the window's width, not its height. At 400 pixels wide, a 512 x 1024
    // texture gives a = 2, so UVLX = 200 and UVLY = 400.
    UVLX = UVLY = window->Width;
    const float a = tool->GetYAspect();
    tool->Mesh.UVAspectRatio = a;
    if (a >= 1 || std::isnan(a))
        UVLX /= a;
    else
        UVLY *= a;
}

cVec2 Scr2UV(cVec2 p) {
    // With the rectangle at x = 100, UVLX = 400, zoom 2 and no pan, pixel 400 gives (0.75 - 0.5) /
    // 2 + 0.5 = 0.625; `UV2Scr` takes 0.625 back to 400.
    return cVec2(((p.x - UV_rect.x) / UVLX - 0.5f) / UV_scale + 0.5f + UV_Shift.x,
                 ((p.y - UV_rect.y) / UVLY - 0.5f) / UV_scale + 0.5f + UV_Shift.y);
}

cVec2 UV2Scr(cVec2 uv) {
    return cVec2(((uv.x - UV_Shift.x - 0.5f) * UV_scale + 0.5f) * UVLX + UV_rect.x,
                 ((uv.y - UV_Shift.y - 0.5f) * UV_scale + 0.5f) * UVLY + UV_rect.y);
}

void MoveUVPrv(const cVec2& d) {
    // Dividing by the zoom keeps the layout under the pointer: 40 pixels to the right at UVLX =
    // 400 and zoom 2 give du = -0.05. The signs differ because d.y points up while screen y grows
    // downwards.
    const float du = -d.x / UVLX / UV_scale, dv = d.y / UVLY / UV_scale;
    UV_Shift.x += du;
    UV_Shift.y += dv;
    TransMtl.tex_translate(du, dv);
    TransMask.tex_translate(du, dv);
}

float ScaleUVPrv(const cVec2& d) {
    UV_scale *= std::exp((d.x - d.y) / 200);
    return UV_scale;
}

UVRect GetUvPrvRect() {
    UV_map_Tool* tool = uvtool();
    if (!tool->IsActive() || !Shown(tool->UvPreview)) return UVRect{};
    BaseWidget* w = tool->UvPreview;
    return UVRect{w->ScreenX, w->ScreenY, w->Width, w->Height};
}

bool CheckIfOnCluster(int x, int y) {
    UV_map_Tool* tool = uvtool();
    if (!tool->uvBrush || GetUvPrvRect().w <= 0) return false;
    // `Scr2UV` reads the globals, which may still describe an earlier window position or UV set.
    InitUV_rect();
    return tool->Mesh.GetNearFace(Scr2UV(cVec2(float(x), float(y)))) >= 0;
}

int HandlePartAt(int dx, int dy) {
    const int g = dx + 64, h = dy + 64;
    const int r = int(std::sqrt(float(dx * dx + dy * dy)));
    const auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    // The uniform scale box lies inside the move disc, so it must be tested first. Offset (40, 0)
    // becomes g = 104, h = 64 and answers 2.
    if (in(g, 58, 70) && in(h, 59, 71)) return 1;
    if (r < 28) return 0;
    if ((in(g, 19, 30) || in(g, 98, 109)) && in(h, 60, 71)) return 2;
    if (in(g, 59, 70) && (in(h, 20, 31) || in(h, 99, 110))) return 3;
    if ((in(g, 46, 82) && in(h, 5, 17)) || (in(g, 4, 17) && in(h, 48, 82)) || (in(g, 46, 82) && in(h, 113, 125)) ||
        (in(g, 112, 125) && in(h, 48, 83)))
        return 4;
    return -1;
}

cMat3 Construct2DTransform(cVec2 centre, cVec2 shift, float sx, float sy, float degrees) {
    const auto translation = [](cVec2 t) { return cMat3(1, 0, 0, 0, 1, 0, t.x, t.y, 1); };
    cMat3 rotation, scaling;
    rotation.RotationZ(degrees);
    scaling.Scaling(sx, sy, 1);
    // With row vectors the leftmost factor acts first. The shift follows rotation and scaling, so
    // neither alters it.
    return translation(cVec2(-centre.x, -centre.y)) * rotation * scaling * translation(shift) * translation(centre);
}

cMat3 GetTransform(int part, cVec2 from, cVec2 pointer, cVec2 centre) {
    const cVec2 d = pointer - from;
    if (d.x == 0 && d.y == 0) return cMat3::Identity;
    cVec2 shift(0, 0);
    float sx = 1, sy = 1, degrees = 0;
    switch (part) {
    case 0: shift = d; break;
    case 1: sx = sy = std::exp((d.x + d.y) / 100); break;
    case 2: sx = std::exp((centre.x > pointer.x ? -d.x : d.x) / 100); break;
    case 3: sy = std::exp((centre.y > pointer.y ? -d.y : d.y) / 100); break;
    // Pointer and start are swapped to undo the sign of `HandleAngleStep`: from (10, 0) to (0, 10)
    // about the origin gives +90 degrees.
    case 4: degrees = HandleAngleStep(centre, pointer, from) * 180 / 3.1415927f; break;
    default: break;
    }
    return Construct2DTransform(centre, shift, sx, sy, degrees);
}

float PenShapeWeight(float x, float y) {
    // The cast also yields null for a null pointer, so both a missing shape and one of another
    // type weigh 1.
    const auto* shape = dynamic_cast<const BasicPenShape*>(PenFrameState::CurrentShapePtr);
    return shape != nullptr ? shape->GetWeight(x, y) : 1.0f;
}
