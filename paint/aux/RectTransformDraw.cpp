// The rectangle transform tool's picture on screen: the two preview textures built from the
// captured image (colour with specular, and the relief with opacity), and the quadrilateral
// with its handles, the lit preview and the outline.
#include "paint/aux/RectTransformTool.h"

#include "framework/core/cVec4.h"
#include "framework/images/cImage.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/RgbaImages.h"
#include "MC/render/RenderGlobals.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/OptionsState.h"

#include <cmath>

namespace {

// Both previews have this side whatever the size of the source rectangle: one 512 wide is sampled
// at every second pixel, one 64 wide four times per pixel.
constexpr int kPreviewSide = 256;

PixCell Sample(float x, float y) {
    PixCell c;
    c.Depth = 0;
    c.ZDepth = PixCell::kEmptyZ;
    RectTransformTool::PBUFF.GetPixF(x, y, c);
    return c;
}

comms::cVec3 Normalised(comms::cVec3 v) {
    const float L = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return L > 0 ? comms::cVec3(v.x / L, v.y / L, v.z / L) : v;
}

// The sides of a collapsed quadrilateral have no length; they come back as zero vectors instead of
// being divided by zero.
comms::cVec2 Normalised(Vector2D v) {
    const float L = std::sqrt(v.x * v.x + v.y * v.y);
    return L > 0 ? comms::cVec2(v.x / L, v.y / L) : comms::cVec2(v.x, v.y);
}

void SetVar(int shader, const char* name, const comms::cVec3& value) {
    const int var = IRS->GetShaderVarID(shader, name);
    if (var >= 0) IRS->SetShaderVar(shader, var, value);
}

void SetVar(int shader, const char* name, float value) {
    const int var = IRS->GetShaderVarID(shader, name);
    if (var >= 0) IRS->SetShaderVar(shader, var, value);
}

// The fill is the handle's colour with its alpha masked down: 0xFF00FF00 becomes 0x8000FF00.
void DrawHandle(Vector2D at, float radius, int handle) {
    const unsigned col = RectTransformTool::GetPointColor(handle);
    DrawCircle(at.x, at.y, radius, col & 0x80FFFFFFu, col, 12);
}

} // namespace

void RectTransformTool::CreateTexPreview() {
    // An id of -1 means no texture. Both old ones go first, so a failed image below leaves -1 and
    // not the id of a deleted texture.
    for (int* id : {&ColorTextureID, &NormalsTextureID}) {
        if (*id != -1) IRS->DeleteTexture(*id);
        *id = -1;
    }
    comms::cImage colour, relief;
    if (!CreateRgbaImage(colour, kPreviewSide, kPreviewSide) || colour.GetPixels() == nullptr) return;
    const bool haveRelief = CreateRgbaImage(relief, kPreviewSide, kPreviewSide) && relief.GetPixels() != nullptr;
    auto* cw = reinterpret_cast<unsigned*>(colour.GetPixels());
    auto* rw = haveRelief ? reinterpret_cast<unsigned*>(relief.GetPixels()) : nullptr;
    // In these modes the selection's weight shapes the relief's alpha, so callers must reset
    // SelectionMode to 0 after this method and not before it.
    const bool outlineMode =
        GeneralPen::SelectionMode == 2 || GeneralPen::SelectionMode == 3 || GeneralPen::SelectionMode == 5;
    const float s = PMS.Scale;
    for (int j = 0; j < kPreviewSide; ++j) {
        for (int i = 0; i < kPreviewSide; ++i) {
            const float sx = float(i) * BasicRect.width / kPreviewSide + BasicRect.x;
            const float sy = float(j) * BasicRect.height / kPreviewSide + BasicRect.y;
            const PixCell c = Sample(sx, sy);
            // The slope is the depth difference across one pixel, left minus right, so a surface
            // falling to the right gives a positive gx.
            const float gx = (Sample(sx - 0.5f, sy).Depth - Sample(sx + 0.5f, sy).Depth) * s;
            const float gy = (Sample(sx, sy - 0.5f).Depth - Sample(sx, sy + 0.5f).Depth) * s;
            const float L = std::sqrt(gx * gx + gy * gy + 1);
            float a = c.Opacity;
            if (outlineMode) a *= 0.5f * GeneralPen::GetSelWeight(sx, sy);
            const int at = j * kPreviewSide + i;
            // The vector (gx, gy, 1) is divided by its length and packed around 128. Flat ground
            // gives (128, 128, 1); gx = 1 with gy = 0 gives L = 1.414 and about (218, 128, 38).
            // The relief may be missing while the colour image is still made.
            if (rw != nullptr)
                rw[at] = V4D2DW(comms::cVec4(128 + 127 * gx / L, 128 - 127 * gy / L, 128 - 127 / L, 230 * a));
            cw[at] = V4D2DW(comms::cVec4(c.Color[2], c.Color[1], c.Color[0], c.Specular));
        }
    }
    colour.Flip();
    if (haveRelief) {
        relief.Flip();
        NormalsTextureID = GetTextureByRgbaImage(relief);
    }
    ColorTextureID = GetTextureByRgbaImage(colour);
}

void RectTransformTool::DrawRect() {
    const Vector2D c = CursorInWindow();
    comms::rsRestoreShader();
    // The hover is found anew on each draw, before the handle's colour is asked for, so
    // GetPointColor answers for the present cursor.
    MouseOverIndex = -1;
    auto near = [&](Vector2D p, float r2) {
        const float dx = p.x - c.x, dy = p.y - c.y;
        return dx * dx + dy * dy < r2;
    };
    for (int k = 0; k < 4; ++k) {
        const Vector2D a = Current[k], b = Current[(k + 1) % 4];
        rsLine(a.x, a.y, b.x, b.y, 0, 0x8000FF00u);
        // Corner k is handle 2k and the middle of the side from k to k + 1 is 2k + 1. The limits
        // 25 and 16 are the squares of the drawn radii 5 and 4, and OnLMB_Down uses the same ones.
        if (near(a, 25)) MouseOverIndex = 2 * k;
        DrawHandle(a, 5, 2 * k);
        const Vector2D m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        if (near(m, 16)) MouseOverIndex = 2 * k + 1;
        DrawHandle(m, 4, 2 * k + 1);
    }
    comms::rsFlush(true, false, true, false);

    static int sh = IRS->GetScreenShader("preview_rect");
    comms::rsSetShader(sh);
    comms::rsSetTexture(ColorTextureID, 0);
    comms::rsSetTexture(NormalsTextureID, 1);
    const comms::cVec3 light = GlobalLightList[0];
    const comms::cVec3 l = Normalised(light);
    // The light is turned with the picture: its x follows the side from corner 0 to 1, its y the
    // side from 0 to 3. An upright rectangle gets -l, one turned so that e1 = (0, 1) and e2 = (-1,
    // 0) gets (l.y, -l.x, -l.z).
    const comms::cVec2 e1 = Normalised(Vector2D{Current[1].x - Current[0].x, Current[1].y - Current[0].y});
    const comms::cVec2 e2 = Normalised(Vector2D{Current[3].x - Current[0].x, Current[3].y - Current[0].y});
    SetVar(sh, "LDir", comms::cVec3(-(l.x * e1.x + l.y * e2.x), -(l.x * e1.y + l.y * e2.y), -l.z));
    SetVar(sh, "LDir2", comms::cVec3(-0.5f * e1.x, -0.5f * e1.y, 0.2f));
    SetVar(sh, "LDiffuse", std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z));
    SetVar(sh, "LAmbient", AppOptionsFrameState::LightAmbient);
    SetVar(sh, "VDir", comms::cVec3(0, 0, 1));
    auto v3 = [](Vector2D p) { return comms::cVec3(p.x, p.y, 0); };
    // The corners go in as the pair 0, 1 and then the pair 3, 2, not around the quadrilateral.
    comms::rsQuad2D(v3(Current[0]), v3(Current[1]), v3(Current[3]), v3(Current[2]), 0xFFFFFFFFu, 0xFFFFFFFFu,
                    0xFFFFFFFFu, 0xFFFFFFFFu, comms::cRect(0, 0, 1, 1));
    comms::rsFlush(true, false, false, false);
    comms::rsRestoreShader();

    const int n = SrcCurve.NValues;
    if (n <= 0) return;
    Vector2D prev{0, 0};
    for (int l2 = 0; l2 <= n; ++l2) {
        Vector2D p{SrcCurve[l2 % n].x, SrcCurve[l2 % n].y};
        TransformPointBack(p);
        if (l2 > 0) rsLine(prev.x, prev.y, p.x, p.y, 0, 0x6000FF00u);
        prev = p;
    }
    comms::rsFlush(false, false, true, false);
}
