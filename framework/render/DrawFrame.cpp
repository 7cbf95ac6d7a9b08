/// Frames and thick lines: texture codes, the 8 x 8 grid of frame pieces, clipping of each
/// piece on the processor, and the line family over the immediate batches.
#include "framework/render/DrawFrame.h"

#include "framework/core/PackedColors.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/RenderSystemHooks.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"

#include <algorithm>
#include <cmath>
#include <vector>

// DrawFrame sets this anew for each textured frame, and DrawTexFrame reads it for the second
// texture's coordinates, so a direct caller of DrawTexFrame gets the area of the last frame.
Rct TexFrame::Base = {0, 0, 0, 0};

namespace {

bool Hook(bool (*flag)()) { return flag && flag(); }

// A texture loaded on its first use and kept.
struct KeptTexture {
    const char* Name;
    bool Clamp;
    // The id -2 means not asked for yet. It differs from -1, so a failed lookup that returns -1 is
    // kept and not repeated at each call.
    int Id = -2, Generation = -1;
    int Get() {
        // Ids belong to one device generation, so a new generation forces a fresh lookup.
        if (Id == -2 || Generation != comms::cRender::GetDeviceGeneration()) {
            Generation = comms::cRender::GetDeviceGeneration();
            Id = IRS->GetTextureID(Name, Clamp);
        }
        return Id;
    }
};

// A code with a dark and a light file, each kept separately.
struct ThemedTexture {
    KeptTexture Dark, Light;
    // The theme is asked at each call, so switching it takes effect at the next frame drawn,
    // without reloading the other file.
    int Get() { return Hook(RenderSystemHooks::s_Hooks.IsDark) ? Dark.Get() : Light.Get(); }
};

// The order is fixed by FrameTexture, which uses the index -code - 1: code -1 is the first row and
// -5 the last. A row inserted in the middle would shift the codes after it.
ThemedTexture s_Themed[] = {
    {{"textures/dark/stdbutton.tga", false}, {"textures/light/stdbutton.tga", false}},
    {{"textures/dark/stdbutton2.tga", false}, {"textures/light/stdbutton2.tga", false}},
    {{"textures/dark/tabbutton.tga", false}, {"textures/light/tabbutton.tga", false}},
    {{"textures/dark/tabbutton_inactive.tga", false}, {"textures/light/tabbutton_inactive.tga", false}},
    {{"textures/dark/dock_header.tga", false}, {"textures/light/dock_header.tga", false}},
};
KeptTexture s_DockClose{"textures\\dock_header_close.tga", false};
KeptTexture s_DockDock{"textures\\dock_header_dock.tga", false};
ThemedTexture s_TabLine{{"textures/dark/tabbutton_line.tga", false}, {"textures/light/tabbutton_line.tga", false}};
ThemedTexture s_DockPlane{{"textures/dark/dock_header_plane.tga", false},
                          {"textures/light/dock_header_plane.tga", false}};
KeptTexture s_Vista{"textures\\vista.dds", false}, s_Vista22{"textures\\vista.dds", false};
KeptTexture s_Grad2{"textures\\grad2.dds", false};
KeptTexture s_Vista2{"textures\\vista2.dds", true}, s_Vista3{"textures\\vista3.dds", true};
KeptTexture s_Grey{"textures\\grey3.dds", false};

int Grey() {
    // A kept id whose texture reports width 0 is dropped, so the grey texture is asked for again
    // instead of being kept for the whole device generation.
    if (s_Grey.Id != -2 && IRS->GetTextureWidth(s_Grey.Id) == 0) s_Grey.Id = -2;
    return s_Grey.Get();
}

// Gives the texture of the second stage for a background code. Codes of 0 and up are texture ids
// themselves, and unlisted negative codes fall back to grey. The colour is passed by reference
// because code -3 may change it.
int Background(int code, unsigned& colour) {
    switch (code) {
    case -2: return Hook(RenderSystemHooks::s_Hooks.ControlsIn3D) ? s_Vista.Get() : Grey();
    case -22: return s_Vista22.Get();
    case -3:
        if (Hook(RenderSystemHooks::s_Hooks.ControlsWithGradient)) return s_Grad2.Get();
        // Without gradients the flat grey is tinted instead: only the colour bytes are scaled, and
        // the alpha byte is kept from the caller's colour.
        colour = (colour & 0xFF000000u) | (MulDWORD(colour, 250) & 0x00FFFFFFu);
        return Grey();
    case -4: return s_Vista2.Get();
    case -5: return s_Vista3.Get();
    default: return code >= 0 ? code : Grey();
    }
}

int FrameTexture(int code) {
    if (code >= 0) return code;
    // Code -3 gives index 2, the tab button. The check for codes of 0 and up has to come first, or
    // the index would be negative.
    if (code >= -5) return s_Themed[-code - 1].Get();
    switch (code) {
    case -6: return s_DockClose.Get();
    case -7: return s_DockDock.Get();
    case -8: return s_TabLine.Get();
    case -9: return s_DockPlane.Get();
    default: return code;
    }
}

int Hud2t() {
    static int generation = -1, id = -1;
    // The shader id is renewed under the same rule as the textures, once per device generation.
    if (generation != comms::cRender::GetDeviceGeneration()) {
        generation = comms::cRender::GetDeviceGeneration();
        id = IRS->GetShaderID("hud2t", comms::cVertex::PositionColoredTextured2::FormatID, "#define SCREEN_SPACE");
    }
    return id;
}

TexFrame Piece(int srcX, int srcY, int sizeX, int sizeY, int anchorX, int anchorY) {
    TexFrame f;
    f.SrcX = srcX, f.SrcY = srcY, f.SizeX = sizeX, f.SizeY = sizeY, f.AnchorX = anchorX, f.AnchorY = anchorY;
    return f;
}

void EditBox(const Rct& r, unsigned colour) {
    // The box starts one pixel further left and up. The extra pixel of height keeps the bottom
    // edge where it was, while the right edge moves left by one.
    const Rct box{r.x - 1, r.y - 1, r.width, r.height + 1};
    // The box is plain colour, so a shader set by earlier frame drawing must not stay active.
    rsRestoreShader();
    rsRect(box, 0, colour);
    const auto border = RenderSystemHooks::s_Hooks.EditAreaBorderColor;
    rsFrame(box, 0, border ? border() : 0xFF000000u);
    rsFlush(true, true, true, true);
}

// Joins the points in order with screen lines in one colour.
void Polyline(const std::vector<Vector2D>& p, unsigned colour) {
    // Starting at 1 makes an empty list or a single point draw nothing.
    for (size_t k = 1; k < p.size(); ++k) rsLine(p[k - 1].x, p[k - 1].y, p[k].x, p[k].y, 0, colour, colour);
}

bool Project(const comms::cVec3& p, Vector2D* out) {
    const auto project = RenderSystemHooks::s_Hooks.WorldToScreenSpace;
    return project && project(p, &out->x, &out->y);
}

} // namespace

void DrawFrame(const Rct& rect, int frameTexture, const Rct& textureRect, unsigned colour, int background,
               float scaleX, float scaleY) {
    // The upper bound matches the 10000 used as the far limit of the clip rectangles below.
    if (rect.width < 0 || rect.height < 0 || rect.width > 10000 || rect.height > 10000) return;
    // The special codes are handled before any texture lookup. The separator runs through the
    // middle of the rectangle, vertical for -256 and horizontal for -257.
    if (frameTexture == -256) return DrawSeparator(rect.x + rect.width / 2, rect.y, rect.x + rect.width / 2,
                                                   rect.y + rect.height, colour);
    if (frameTexture == -257) return DrawSeparator(rect.x, rect.y + rect.height / 2, rect.x + rect.width,
                                                   rect.y + rect.height / 2, colour);
    if (frameTexture == -258) return EditBox(rect, colour);
    if (frameTexture < -258) return;

    // Whole pixels keep the texels of the pieces aligned with the screen.
    float x = std::floor(rect.x), y = std::floor(rect.y);
    const float w = std::floor(rect.width), h = std::floor(rect.height);
    // A scale of 2 makes the background run over twice the frame's width, so the frame shows only
    // its first half.
    TexFrame::Base = Rct{x, y, w * scaleX, h * scaleY};
    // This has to run before any piece is drawn, since it may change the colour the pieces use.
    const int back = Background(background, colour);
    const int tex = FrameTexture(frameTexture);
    // Only the frame pieces move down by 4; Base was set above, so the background keeps its place.
    if (frameTexture == -9) y += 4;

    const int tw = IRS->GetTextureWidth(tex), th = IRS->GetTextureHeight(tex);
    const float U = tw * textureRect.x, W = tw * textureRect.width, V = th * textureRect.y, H = th * textureRect.height;
    // These give the texel where grid line k falls, cut to a whole number. For a texture 64 wide
    // used in full, col(1) is 8, col(6) is 48 and col(7) is 56.
    auto col = [&](int k) { return int((U + k * W) / 8); };
    auto row = [&](int k) { return int((V + k * H) / 8); };
    // Corners take two grid cells and the stretches between them four: 16 and 32 texels of a
    // texture 64 wide.
    const int s2 = int(2 * W / 8), s4 = int(4 * W / 8), t2 = int(2 * H / 8), t4 = int(4 * H / 8);
    // Corner anchors lie one cell in from the outer edge, so the outermost cell of a corner falls
    // outside the rectangle. With a 64 texel texture and L at 100, the top-left piece starts at
    // 92.
    TexFrame tl = Piece(col(0), row(0), s2, t2, col(1), row(1)), tr = Piece(col(6), row(0), s2, t2, col(7), row(1));
    TexFrame bl = Piece(col(0), row(6), s2, t2, col(1), row(7)), br = Piece(col(6), row(6), s2, t2, col(7), row(7));
    TexFrame top = Piece(col(2), row(0), s4, t2, col(2), row(1)), bottom = Piece(col(2), row(6), s4, t2, col(2), row(7));
    TexFrame left = Piece(col(0), row(2), s2, t4, col(1), row(2)), right = Piece(col(6), row(2), s2, t4, col(7), row(2));
    TexFrame centre = Piece(col(2), row(2), s4, t4, col(2), row(2));

    rsSetShader(Hud2t());
    rsSetTexture(tex, 0);
    rsSetTexture(back, 1);

    // R and B are the last pixels inside the frame, not the ones after it: x 0 with width 200
    // gives R 199.
    const int L = int(x), T = int(y), R = int(x + w - 1), B = int(y + h - 1);
    const int midX = (L + R) / 2, midY = (T + B) / 2;
    if (centre.SizeX > 0 && centre.SizeY > 0) {
        // The centre is inset by an eighth of the texture on each side, where the border pieces
        // take over. A frame too small for both insets gets no centre.
        const int innerH = B - T - 2 * (th / 8), innerW = R - L - 2 * (tw / 8);
        if (innerH >= 0 && innerW >= 0) {
            Rct clip{float(L + tw / 8), float(T + th / 8), float(innerW), float(innerH)};
            // Tiles start at L, ahead of the inset, so one extra tile covers that offset and
            // another the remainder. With L 0, R 199 and a 64 texel texture, innerW is 183 and 32
            // pixel tiles give 5 + 2 = 7, enough to reach 191; the clip cuts the rest.
            const int ni = int(innerW / centre.SizeX + 2), nj = int(innerH / centre.SizeY + 2);
            for (int j = 0; j < nj; ++j)
                for (int i = 0; i < ni; ++i)
                    DrawTexFrame(tex, tw, th, centre, L + i * centre.SizeX, T + j * centre.SizeY, clip, colour);
        }
    }
    // Each corner is confined to its quarter around the middle, so the corners of a small frame
    // meet there instead of covering each other.
    Rct q1{0, 0, float(midX), float(midY)}, q2{float(midX), 0, float(10000 - midX), float(midY)};
    Rct q3{0, float(midY), float(midX), float(10000 - midY)};
    Rct q4{float(midX), float(midY), float(10000 - midX), float(10000 - midY)};
    DrawTexFrame(tex, tw, th, tl, L, T, q1, colour);
    DrawTexFrame(tex, tw, th, tr, R, T, q2, colour);
    DrawTexFrame(tex, tw, th, bl, L, B, q3, colour);
    DrawTexFrame(tex, tw, th, br, R, B, q4, colour);

    // Repeats an edge piece between two corners. The clip ends exactly where the last corner
    // begins and also keeps the edge in its own half of the frame.
    auto horizontal = [&](TexFrame& piece, const TexFrame& first, const TexFrame& last, int yy, float clipY,
                          float clipH) {
        if (piece.SizeX <= 0) return;
        // Here a is the right end of the first corner and b the left end of the last. With L 0, R
        // 199 and a 64 texel texture, a is 0 + 16 - 8 = 8 and b is 199 + 48 - 56 = 191.
        const int a = L + first.SrcX + first.SizeX - first.AnchorX, b = R + last.SrcX - last.AnchorX, span = b - a;
        if (span <= 0) return;
        Rct clip{float(a), clipY, float(span), clipH};
        // The added tile covers the remainder: a span of 183 with 32 pixel pieces takes 6, the
        // last one cut by the clip.
        for (int i = 0; i < int(span / piece.SizeX + 1); ++i)
            DrawTexFrame(tex, tw, th, piece, a + i * piece.SizeX, yy, clip, colour);
    };
    // The same layout turned by 90 degrees: rows replace columns, and the clip confines the edge
    // to the left or right half.
    auto vertical = [&](TexFrame& piece, const TexFrame& first, const TexFrame& last, int xx, float clipX,
                        float clipW) {
        if (piece.SizeY <= 0) return;
        const int a = T + first.SrcY + first.SizeY - first.AnchorY, b = B + last.SrcY - last.AnchorY, span = b - a;
        if (span <= 0) return;
        Rct clip{clipX, float(a), clipW, float(span)};
        for (int j = 0; j < int(span / piece.SizeY + 1); ++j)
            DrawTexFrame(tex, tw, th, piece, xx, a + j * piece.SizeY, clip, colour);
    };
    horizontal(top, tl, tr, T, 0, float(midY));
    horizontal(bottom, bl, br, B, float(midY), float(10000 - midY));
    vertical(left, tl, bl, L, 0, float(midX));
    vertical(right, tr, br, R, float(midX), float(10000 - midX));

    // The queued pieces must go out before the texture and the shader are changed below.
    rsFlush(true, true, true, true);
    rsSetTexture(-1, 0);
    if (back != -1) rsRestoreShader();
}

bool DrawTexFrame(int, int textureWidth, int textureHeight, TexFrame& piece, int x, int y, Rct& clip,
                  unsigned colour) {
    const float L = float(piece.SrcX + x - piece.AnchorX), T = float(piece.SrcY + y - piece.AnchorY);
    const float R = L + piece.SizeX, B = T + piece.SizeY;
    // The far edges of the clip are cut to whole pixels, while the near edges are used as they
    // are.
    const float left = std::max(L, clip.x), right = std::min(R, std::trunc(clip.x + clip.width));
    const float top = std::max(T, clip.y), bottom = std::min(B, std::trunc(clip.y + clip.height));
    const float vw = right - left, vh = bottom - top;
    if (vw <= 0 || vh <= 0 || textureWidth <= 0 || textureHeight <= 0) return false;
    const Rct& base = TexFrame::Base;
    // Subtracting the anchored origin turns a screen position back into a texel, so clipping cuts
    // the picture rather than squeezing it. With x 199, anchor 56 and a left edge of 191, the
    // texel is 191 - 143 = 48, or 0.75 of a 64 texel texture.
    const Rct uv0{(left - (x - piece.AnchorX)) / textureWidth, (top - (y - piece.AnchorY)) / textureHeight,
                  vw / textureWidth, vh / textureHeight};
    // The second coordinates follow the screen position within Base, so the background runs on
    // across the pieces without seams. An empty Base gives zeros instead of a division by zero.
    const Rct uv1 = base.width != 0 && base.height != 0
                        ? Rct{(left - base.x) / base.width, (top - base.y) / base.height, vw / base.width, vh / base.height}
                        : Rct{0, 0, 0, 0};
    ::rsQuad2D(comms::cVec3(left, top, 0), comms::cVec3(right, top, 0), comms::cVec3(left, bottom, 0),
               comms::cVec3(right, bottom, 0), colour, colour, colour, colour, uv0, uv1);
    return true;
}

void DrawSeparator(float x1, float y1, float x2, float y2, unsigned colour) {
    // The engraved look comes from two adjacent lines, a darker one and a lighter one made from
    // the same colour.
    const unsigned dark = MulDWORD(colour, 120), light = MulDWORD(colour, 340);
    rsRestoreShader();
    rsLine(x1, y1, x2, y2, 0, dark, dark);
    // The light line is shifted by one pixel across the main direction: down for a mostly
    // horizontal line, right otherwise.
    const bool wide = std::fabs(x2 - x1) > std::fabs(y2 - y1);
    const float dx = wide ? 0.0f : 1.0f, dy = wide ? 1.0f : 0.0f;
    rsLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy, 0, light, light);
    rsFlush(true, true, true, true);
}

void DrawThickLine(float x1, float y1, float x2, float y2, unsigned colour1, unsigned colour2, float) {
    rsLine(x1, y1, x2, y2, 0, colour1, colour2);
    rsFlush(true, true, true, true);
}

void DrawThickLine(comms::cVec3 p1, comms::cVec3 p2, unsigned colour1, unsigned colour2, float) {
    comms::rsLine(p1, p2, colour1, colour2);
}

void DrawThickCurve(DynArray<comms::cVec3, 15>& points, unsigned colour, float) {
    // Whatever is queued goes out first, under the depth setting it was queued with.
    rsFlush(true, true, true, true);
    rsEnableZ(false);
    std::vector<Vector2D> p;
    for (int k = 0; k < points.NValues; ++k) {
        Vector2D s{0, 0};
        Project(points[k], &s);
        p.push_back(s);
    }
    Polyline(p, colour);
    rsFlush(true, true, true, true);
}

void DrawThickCurve(DynArray<Vector2D, 15>& points, unsigned colour, float) {
    rsFlush(true, true, true, true);
    rsEnableZ(false);
    // An empty array must not be indexed, so two null pointers stand for an empty range.
    std::vector<Vector2D> p(points.NValues > 0 ? &points[0] : nullptr,
                            points.NValues > 0 ? &points[0] + points.NValues : nullptr);
    Polyline(p, colour);
    rsFlush(true, true, true, true);
}

void DrawThickCircle(float x, float y, float radius, unsigned colour, float) {
    rsEnableZ(false);
    // The number of segments grows with the radius: 20 for radius 20, but never below 8, so that
    // small circles stay round.
    const int n = std::max(8, int(radius));
    std::vector<Vector2D> p;
    // The extra step with k equal to n returns to the starting angle and closes the circle.
    for (int k = 0; k <= n; ++k) {
        const double a = 2 * M_PI * k / n;
        p.push_back({float(x + radius * std::cos(a)), float(y + radius * std::sin(a))});
    }
    Polyline(p, colour);
    rsFlush(true, true, true, true);
}

void DrawThickCircle(comms::cVec3 centre, comms::cVec3 normal, float radius, unsigned colour, float) {
    rsEnableZ(false);
    comms::cVec3 a, b;
    if (normal.Length() != 0) {
        // Builds two axes in the circle's plane. A normal along X has a zero cross product with
        // AxisX, so AxisY is used then.
        a = comms::cVec3::Cross(normal, comms::cVec3::AxisX);
        if (a.Length() == 0) a = comms::cVec3::Cross(normal, comms::cVec3::AxisY);
        a.Normalize();
        // Only a is normalized, while b takes the length of the normal, so the circle is round
        // only for a normal of unit length.
        b = comms::cVec3::Cross(a, normal);
    } else if (const comms::cViewer* viewer = comms::cRender::s_Viewer) {
        // A zero normal means a circle facing the viewer. Without a viewer there is no plane to
        // use, and nothing is drawn.
        a = viewer->Right;
        b = viewer->Up;
    } else {
        return;
    }
    std::vector<Vector2D> p;
    for (int k = 0; k <= 32; ++k) {
        const float t = float(2 * M_PI * k / 32);
        Vector2D s{0, 0};
        // The circle is built in the world and projected point by point, so perspective shapes it
        // correctly on screen.
        Project(centre + (a * std::cos(t) + b * std::sin(t)) * radius, &s);
        p.push_back(s);
    }
    Polyline(p, colour);
    rsFlush(true, true, true, true);
}

void DrawThickArrow(float x1, float y1, float x2, float y2, unsigned colour1, unsigned colour2, float width) {
    rsLine(x1, y1, x2, y2, 0, colour1, colour2);
    float ux = x2 - x1, uy = y2 - y1;
    const float len = std::sqrt(ux * ux + uy * uy);
    // A line of no length gets a zero direction, which avoids the division and shrinks the head to
    // a point.
    if (len > 0) ux /= len, uy /= len;
    else ux = uy = 0;
    const float nx = -uy, ny = ux;
    // The head reaches back 4 widths from the tip and 2 widths to each side. For a line from (0,
    // 0) to (100, 0) with width 2, its ends are (92, 4) and (92, -4).
    const float bx = x2 - 4 * width * ux, by = y2 - 4 * width * uy;
    rsLine(bx + 2 * width * nx, by + 2 * width * ny, x2, y2, 0, colour2, colour2);
    rsLine(x2, y2, bx - 2 * width * nx, by - 2 * width * ny, 0, colour2, colour2);
    rsFlush(true, true, true, true);
}

void DrawCircle(float x, float y, float radius, unsigned, unsigned colour2, int) {
    DrawThickCircle(x, y, radius, colour2, 1);
}
