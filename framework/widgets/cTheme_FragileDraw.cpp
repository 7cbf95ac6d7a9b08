// How the Fragile skin draws each part: soft capsules, rounded boxes and dots of the renderer's
// radial-gradient shader, with every size taken from the skin's scale.
#include "framework/widgets/cTheme_Fragile.h"

#include "framework/platform/cTimer.h"
#include "framework/render/cRender.h"
#include "framework/widgets/PlainText.h"
#include "framework/widgets/SkinEdges.h"
#include "framework/widgets/cWnd.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace comms {

namespace {

using Edges = SkinEdges;

// Red, green and blue are whole bytes, while alpha is a float on the same 0 to 255 scale, so that
// a caller can pass a faded value: 50 * V with V at 0.5 gives 25 / 255, about 0.098.
cColor Bytes(int r, int g, int b, float a) { return cColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

// Mixes all four channels, alpha included: t of 0 gives a and t of 1 gives b. t is not clamped, so
// a value outside 0 to 1 runs past the two colours.
cColor Blend(const cColor& a, const cColor& b, float t) {
    return cColor(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Replaces the alpha instead of scaling it. To dim a colour further the caller multiplies by hand,
// as with fill.a * a.ValueTend; with 0 a gradient can end in its own hue.
cColor WithAlpha(const cColor& c, float alpha) { return cColor(c.r, c.g, c.b, alpha); }

// The hover colour: Gainsboro turning white under the pointer.
cColor Hot(float t, float alpha) { return WithAlpha(Blend(cColor::Gainsboro, cColor::White, t), alpha); }

// Insets by `across` on the sides that run along the bar and by `along` at its ends, swapping the
// axes for a horizontal bar. The rectangle must be larger than twice the inset, or its edges
// cross.
cRect Shrunk(const cRect& r, float across, float along, bool vertical) {
    const float dx = vertical ? across : along, dy = vertical ? along : across;
    return cRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
}

// Offset changes a rectangle in place, so a copy is moved and the caller's rectangle stays as it
// was.
cRect Moved(const cRect& r, float dx, float dy) {
    cRect m = r;
    m.Offset(dx, dy);
    return m;
}

// A point through a matrix, divided by w when it is not 1.
cVec2 Through(const cMat4& m, float x, float y) {
    cVec3 p(x, y, 0);
    p.TransformCoordinate(m);
    return cVec2(p.x, p.y);
}

// Transforms two opposite corners and sorts them, which keeps left <= right and top <= bottom even
// when the matrix mirrors an axis. This bounds the result for scaling and moving; it does not hold
// for a rotation, because the other two corners are not looked at.
cRect Through(const cMat4& m, const cRect& r) {
    const cVec2 a = Through(m, r.left, r.top), b = Through(m, r.right, r.bottom);
    return cRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2. Rectangles that share an
// edge still share it after rounding.
cRect RoundRect(const cRect& r) {
    const auto round = [](float v) { return std::floor(v + 0.5f); };
    return cRect(round(r.left), round(r.top), round(r.right), round(r.bottom));
}

// The caret's blink: from fully shown right after an edit down to hidden over one period, back
// up over the next, each half-period easing in and then out.
float Blink(float since, float period) {
    // Without a period the caret is shown steadily, and the divisions below are never reached with
    // 0.
    if (period <= 0) return 1;
    const float k = std::floor(since / period);
    // floor rounds downwards, so f stays in 0 to 1 for a negative `since` as well.
    const float f = since / period - k;
    // Two parabolas that meet at 0.5: f of 0.25 gives 0.125 and f of 0.75 gives 0.875.
    const float ease = f < 0.5f ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
    // Even periods fade out and odd ones fade in, which makes the curve continuous where they
    // meet. With a period of 0.5 a `since` of 0.625 gives k = 1 and f = 0.25, so the caret is
    // 0.125 visible.
    return static_cast<long long>(k) % 2 == 0 ? 1 - ease : ease;
}

// Null becomes an empty string. Only the ASCII letters a to z change; other bytes pass through, so
// multi-byte characters survive. The result is a temporary, and a pointer from its c_str() holds
// just until the end of the calling statement.
std::string Upper(const char* text) {
    std::string s = text ? text : "";
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

} // namespace

// Works out the fade factors and pixel lengths shared by the parts, sets the clip, and lets one
// case of the switch draw. A case may change the clip and the world matrix on its way, so it has
// to leave by break and not by return: the lines after the switch restore the identity and end the
// clip.
void cTheme_Fragile::Draw(const DrawArgs& a) const {
    const int part = a.Part;
    // Range tests on the enumerators: a part added inside either range counts as drawn, and one
    // that has no case of its own falls into the branch for the controls. The tool tip lies within
    // the second range and is taken out by name.
    const bool drawn = (part >= Parts::VScrollBar && part <= Parts::CaptionText) ||
                       (part >= Parts::Button && part <= Parts::Separator && part != Parts::ToolTip);
    // This leaves before any render state is touched, so there is no clip to end here.
    if (!HasFiniteGeometry(a)) return;
    if (!drawn) {
        if (!a.ClipRect.IsEmpty()) cRender::SetClipRect(a.ClipRect);
        EndClip();
        return;
    }
    // The drop-down list is the one part that goes on with an empty clip rectangle, which is then
    // handed to the renderer as it is.
    if (part != Parts::DropDownList && a.ClipRect.IsEmpty()) return;

    const Edges e(a.Rect);
    const float t = a.HotTend, act = a.ActivityTend;
    // An inactive window keeps 0.7 of its opacity (A) and a disabled control 0.33 (E), while V
    // goes all the way to 0. They are multiplied: a disabled control in an inactive window is
    // drawn at 0.7 * 0.33, about 0.23.
    const float A = 0.3f * act + 0.7f, E = 0.67f * a.EnabledTend + 0.33f, en = a.EnabledTend, V = a.VisibleTend;
    // Each length is rounded on its own, so multiples need not agree: at a scale of 1.45, R(1) is
    // 1, R(20) is 29 and R(36) is 52.
    const float r1 = R(1), r20 = R(20), r36 = R(36);
    const cColor transparent = cColor::Zero;

    const auto capsule = [&](const cVec2& p, const cVec2& q, float radius, int flags, const cColor& c) {
        cRender::FillSegmentRadialGradient(p, q, radius, r36, 20, flags, c, transparent);
    };
    // Unlike `capsule`, this takes the gradient width and the outer colour from the caller, so a
    // part can fade to its own hue at alpha 0.
    const auto rectCapsule = [&](const cRect& r, float grad, int flags, const cColor& c, const cColor& bound) {
        cRender::FillSegmentRadialGradient(r, grad, 20, flags, c, bound);
    };
    const auto corner = [&](const cRect& r, const cColor& c) {
        cRender::DrawCaveCaveCorner(r, r36, 20, c, transparent);
    };
    // Control text: black, stronger under the pointer.
    const auto textColour = [&](float hover) { return cColor(0, 0, 0, (0.5f + 0.5f * hover) * A * E * V); };
    const auto text = [&](int font, const char* s, const cVec2& p, int anchor, const cColor& c) {
        cRender::DrawString(font, s, p, anchor, &c);
    };
    // The light copy lies to the right of the text and below it, and goes first so that the dark
    // text covers it. Its alpha is separate from the text's, which lets the text react to the
    // pointer while the highlight stays even.
    const auto engraved = [&](int font, const char* s, const cVec2& p, int anchor, const cColor& c, float alpha) {
        text(font, s, cVec2(p.x + R(1.4f), p.y - R(1.4f)), anchor, WithAlpha(cColor::Gainsboro, alpha));
        text(font, s, p, anchor, c);
    };

    cRender::SetClipRect(a.ClipRect);
    switch (part) {
    case Parts::VScrollBar:
    case Parts::HScrollBar: {
        const cColor grey = Bytes(50, 50, 50, 50 * V);
        rectCapsule(a.Rect, R(18), part == Parts::VScrollBar ? 512 : 256, grey, WithAlpha(grey, 0));
        break;
    }
    case Parts::VScrollThumb:
    case Parts::HScrollThumb: {
        const bool vertical = part == Parts::VScrollThumb;
        // This uses `en` itself and not E, so the thumb of a disabled bar fades out completely
        // instead of stopping at a third.
        const cColor thumbColour = Hot(t, en * V * A);
        const cRect thumb = a.Pressed ? Shrunk(a.Rect, r1, 2 * r1, vertical) : a.Rect;
        rectCapsule(thumb, r36, 512, thumbColour, transparent);
        const float radius = a.Pressed ? R(5) - r1 / 2 : R(5);
        const cColor grip = WithAlpha(Blend(Bytes(96, 96, 96, 255), cColor::Black, t), en * V * A);
        // The grip ends in the thumb's colour at alpha 0. Its centre comes from the full
        // rectangle, which is right for the pressed thumb too, because Shrunk insets opposite
        // sides equally.
        cRender::FillCircleRadialGradient(e.Centre(), radius, R(5), 10, grip, WithAlpha(thumbColour, 0));
        break;
    }
    case Parts::VPageUp:
    case Parts::VPageDown:
    case Parts::HPageLeft:
    case Parts::HPageRight: {
        // The areas beside the thumb stay invisible until they are pressed.
        if (!a.Pressed) break;
        const cColor glow = Bytes(255, 255, 255, 50), fade = WithAlpha(cColor::White, 0);
        cVec2 p, q;
        // The segment is as long as the area but shifted by r20 along the bar. For the page-up
        // area it ends at e.T - r20, from where a radius of r20 reaches just to e.T; the other end
        // runs r20 past the area and is left to the clip. The other three areas follow the same
        // scheme.
        int flags = 513;
        if (part == Parts::VPageUp) p = cVec2(e.L, e.B - r20), q = cVec2(e.L, e.T - r20);
        if (part == Parts::VPageDown) p = cVec2(e.L, e.B + r20), q = cVec2(e.L, e.T + r20), flags = 520;
        if (part == Parts::HPageLeft) p = cVec2(e.L + r20, e.T), q = cVec2(e.R + r20, e.T), flags = 520;
        if (part == Parts::HPageRight) p = cVec2(e.L - r20, e.T), q = cVec2(e.R - r20, e.T);
        cRender::FillSegmentRadialGradient(p, q, r20, R(18), 20, flags, glow, fade);
        break;
    }
    case Parts::ScrollUp:
    case Parts::ScrollDown:
    case Parts::ScrollLeft:
    case Parts::ScrollRight: {
        const cColor c = Hot(t, en * V);
        // When pressed, the axis moves in by s and the radius loses 2 * r1. For the up arrow the
        // far side lies at e.L + s + r20 - 2 * r1, which is e.L + r20 - s, so both sides come in
        // by the same step.
        const float s = a.Pressed ? r1 : 0;
        cVec2 p, q;
        int flags = 513;
        if (part == Parts::ScrollUp) p = cVec2(e.L + s, e.T - r20 - s), q = cVec2(e.L + s, e.B - r20 + s);
        if (part == Parts::ScrollDown)
            p = cVec2(e.L + s, e.T + r20 - s), q = cVec2(e.L + s, e.B + r20 + s), flags = 520;
        if (part == Parts::ScrollLeft)
            p = cVec2(e.L + r20 + s, e.T - s), q = cVec2(e.R + r20 - s, e.T - s), flags = 520;
        if (part == Parts::ScrollRight) p = cVec2(e.L - r20 + s, e.T - s), q = cVec2(e.R - r20 - s, e.T - s);
        capsule(p, q, a.Pressed ? r20 - 2 * r1 : r20, flags, c);
        break;
    }
    case Parts::FormFrame: {
        // One length serves as corner radius and gradient width, so the softness of the frame
        // grows with the sizing border.
        const float c = r20 + m_SizingBorderSize;
        const cRect shadow = Moved(a.Rect, R(5), -R(5));
        // An inactive window has no shadow at all, since the shade's alpha is 0 at act = 0. The
        // body goes from 100 to 180 of 255 as the window becomes active.
        const cColor shade = cColor(0, 0, 0, 40 / 255.0f * act), body = Bytes(255, 255, 255, 100 + 80 * act);
        if (a.Minimized) {
            // A minimized window is one segment along e.B for the shadow and one for the body. The
            // ends are pulled in by c, so a radius of c reaches just to the frame's sides. The
            // shadow goes first, to lie beneath.
            const Edges s(shadow);
            cRender::FillSegmentRadialGradient(cVec2(s.L + c, s.B), cVec2(s.R - c, s.B), c, c, 20, 64, shade,
                                               transparent);
            cRender::FillSegmentRadialGradient(cVec2(e.L + c, e.B), cVec2(e.R - c, e.B), c, c, 20, 64, body,
                                               transparent);
        } else {
            cRender::FillRectangleRadialGradient(shadow, c, c, 20, shade, transparent);
            cRender::FillRectangleRadialGradient(a.Rect, c, c, 20, body, WithAlpha(cColor::White, 0));
        }
        break;
    }
    case Parts::SizeGrip: {
        const float s = a.Pressed ? r1 : 0;
        corner(Shrunk(a.Rect, s, s, true), Hot(t, A));
        break;
    }
    case Parts::CloseButton: {
        const cColor c = WithAlpha(Blend(cColor::IndianRed, cColor::Red, t), A);
        if (a.Minimized) {
            if (a.Pressed)
                capsule(cVec2(e.L - r20 + 2 * r1, e.B + 2 * r1), cVec2(e.R - r20, e.B + r1), r20 - 2 * r1, 129, c);
            else
                capsule(cVec2(e.L - r20, e.B), cVec2(e.R - r20, e.B), r20, 129, c);
        } else {
            const float s = a.Pressed ? r1 : 0;
            // The close button is the size grip's corner shape turned by a quarter about its own
            // centre. The matrix goes back to the identity at once, so nothing drawn later is
            // turned with it.
            cMat4 turn;
            turn.RotationAt(e.Centre(), 90);
            cRender::SetWorldMatrix(turn);
            corner(Shrunk(a.Rect, s, s, true), c);
            cRender::SetWorldMatrix(cMat4::Identity);
        }
        break;
    }
    case Parts::ClientArea:
        cRender::FillRectangleSolid(a.Rect, Bytes(144, 152, 160, 180));
        break;
    case Parts::CaptionBar: {
        const cColor grey = Bytes(100, 112, 124, 120 + 60 * act);
        rectCapsule(a.Rect, r20, 64, grey, WithAlpha(grey, 0));
        break;
    }
    case Parts::MinimizeButton:
    case Parts::MaximizeButton:
    case Parts::RestoreButtonMin:
    case Parts::RestoreButtonMax: {
        const bool minimize = part == Parts::MinimizeButton || part == Parts::RestoreButtonMin;
        const cVec2& size = minimize ? m_MinimizeButtonSize : m_MaximizeButtonSize;
        // A size of zero in both directions means that the skin has no such button, and nothing is
        // drawn. RestoreButtonMin is exempt and appears whatever the size is.
        if (part != Parts::RestoreButtonMin && std::fabs(size.x) <= 0.001f && std::fabs(size.y) <= 0.001f) break;
        const bool restore = part == Parts::RestoreButtonMin || part == Parts::RestoreButtonMax;
        // A restore button rests in the small form and takes its full size while hovered or
        // captured; pressing makes any of the four small.
        const bool small = a.Pressed || (restore && !a.Captured && !a.Hovered);
        const cColor c = Hot(t, A);
        const float s = small ? r1 : 0, radius = small ? r20 - 2 * r1 : r20;
        // The two kinds mirror each other: minimize keeps r20 free at its left end and maximize at
        // its right end, which leaves room there for a round end of that radius.
        if (minimize)
            capsule(cVec2(e.L + r20 + s, e.B + s), cVec2(e.R - s, e.B + s), radius, 160, c);
        else
            capsule(cVec2(e.L + s, e.B + s), cVec2(e.R - r20 - s, e.B + s), radius, 132, c);
        break;
    }
    case Parts::CaptionText: {
        cRect title = a.Rect;
        // A negative offset takes the room of the window buttons off the title, so a long caption
        // is cut before it runs beneath them.
        title.right += m_MinimizeButtonOffset.x;
        const cRect clip = cWnd::Intersect(title, a.ClipRect);
        if (clip.IsEmpty()) break;
        cRender::SetClipRect(clip);
        text(m_ButtonFont, a.Text.ToCharPtr(), cVec2(e.L + R(15), e.T - r1), cRect::TopLeft,
             Bytes(180, 192, 204, 150 + 105 * act));
        break;
    }
    case Parts::DropDownList: {
        // The shorter of the two lists sets the count, so k is a valid index into both.
        const int count = std::min(a.Items.Count(), a.ItemRects.Count());
        const cColor body = WithAlpha(cColor::Gainsboro, V);
        if (a.Items.Count() < 2) rectCapsule(a.Rect, r36, 0, body, transparent);
        else cRender::FillRectangleRadialGradient(a.Rect, r20, r36, 20, body, transparent);
        for (int k = 0; k < count; k++) {
            const cRect& item = a.ItemRects[k];
            if (item.IsEmpty()) continue;
            const Edges it(item);
            cVec2 p(it.L + m_ComboPadLeft, it.MidY());
            if (k == a.CurItem) {
                const cColor c = Hot(t, V);
                if (a.Pressed) {
                    // The longer side grows by m_GrowPressed at each end, the shorter one in
                    // proportion: m = 200 with a growth of 2 gives 204 / 200 = 1.02. The test on m
                    // avoids a division by zero.
                    const float m = std::max(item.GetWidth(), item.GetHeight());
                    cMat4 grow;
                    grow.ScalingAt(it.Centre(), m > 0 ? (2 * m_GrowPressed + m) / m : 1.0f);
                    cRender::SetWorldMatrix(grow);
                }
                if (count < 2) {
                    rectCapsule(item, r36, 0, c, transparent);
                } else if (k == 0) {
                    // The first row is built from two pieces: a strip r20 high that follows the
                    // list's rounded corners, and a half-round segment below it for the rest of
                    // the row. The extra r1 in the radius makes up for the soft edge. The text
                    // moves down a little to look centred; the last row is the mirror image.
                    cRect strip = item;
                    strip.SetHeight(cRect::TopLeft, r20);
                    rectCapsule(strip, r36, a.Scrollable ? 96 : 64, c, transparent);
                    const Edges s(strip);
                    capsule(cVec2(s.L, s.B), cVec2(s.R, s.B), it.Height() - r20 + r1, 292, c);
                    p.y -= R(2);
                } else if (k == count - 1) {
                    cRect strip = item;
                    strip.SetHeight(cRect::BottomLeft, r20);
                    rectCapsule(strip, r36, a.Scrollable ? 288 : 256, c, transparent);
                    const Edges s(strip);
                    capsule(cVec2(s.L, s.T), cVec2(s.R, s.T), it.Height() - r20 + r1, 100, c);
                    p.y += r1;
                } else {
                    capsule(cVec2(it.L, it.MidY()), cVec2(it.R, it.MidY()), it.Height() / 2, 36, c);
                }
                // The matrix is reset before the text, so a pressed row swells while its label
                // keeps its size and place.
                cRender::SetWorldMatrix(cMat4::Identity);
                text(m_ComboFont, a.Items[k].ToCharPtr(), p, cRect::MiddleLeft, cColor(0, 0, 0, (0.5f + 0.5f * t) * V));
            } else {
                text(m_ComboFont, a.Items[k].ToCharPtr(), p, cRect::MiddleLeft, cColor(0, 0, 0, 0.5f * V));
            }
        }
        break;
    }
    case Parts::Panel: {
        // Clip rectangles are in screen space and do not follow the world matrix, so the panel's
        // rectangle is put through the transform by hand before it is cut.
        const cRect visible = cWnd::Intersect(Through(a.Transform, a.Rect), a.ClipRect);
        if (visible.IsEmpty()) break;
        cRender::SetClipRect(visible);
        const float H = m_PanelHeaderHeight, I = m_PanelIndent;
        if (!a.Simple) {
            if (t > 0) {
                cRect band = a.Rect;
                band.SetHeight(cRect::TopLeft, H);
                // On an expanded panel the hover band starts after the stripe. Were they to
                // overlap, the two layers of 0.12 would add up to a darker square.
                if (a.Expanded) band.left += I;
                cRender::FillRectangleSolid(band, cColor(0, 0, 0, 0.12f * t));
            }
            if (a.Expanded) {
                cRect stripe = a.Rect;
                stripe.SetWidth(cRect::TopLeft, I);
                cRender::FillRectangleSolid(stripe, cColor(0, 0, 0, 0.12f));
            }
        }
        const float titleAlpha = (a.Simple ? 0.5f : 0.5f + 0.5f * t) * A * V;
        engraved(m_PanelFont, Upper(a.Text.ToCharPtr()).c_str(), cVec2(e.L + H / 8 + (a.Simple ? I : H), e.T - H / 2),
                 cRect::MiddleLeft, cColor(0, 0, 0, titleAlpha), A * V);
        if (a.Simple) break;
        const Edges b(a.Rect2);
        const cColor c = Hot(t, A * V);
        const float radius = b.Height() / 2;
        // The transform is set after the title, so the header button alone is drawn through it.
        cRender::SetWorldMatrix(a.Transform);
        // A segment whose two ends coincide gives a round piece about the centre. Expanded, it
        // joins a block over the button's upper half; collapsed, it joins a segment over the left
        // half, so the button's outline shows the state.
        if (a.Expanded) {
            cRect upper = a.Rect2;
            upper.SetHeight(cRect::TopLeft, b.Height() / 2);
            rectCapsule(upper, r36, 100, c, transparent);
            capsule(b.Centre(), b.Centre(), radius, 256, c);
        } else {
            capsule(cVec2(b.L, b.MidY()), b.Centre(), radius, 20, c);
            capsule(b.Centre(), b.Centre(), radius, 2, c);
        }
        cRender::FillCircleRadialGradient(b.Centre(), b.Height() / 8, b.Height() / 2, 20,
                                          cColor(0, 0, 0, (0.5f + 0.5f * t) * A * V), transparent);
        cRender::SetWorldMatrix(cMat4::Identity);
        break;
    }
    case Parts::Separator: {
        // Two bars offset by r14 give a groove, with the dark one on top. At a scale of 1 and a
        // width of 100 the light bar spans 11 to 90 and the dark one 10 to 89.
        const float r14 = R(1.4f), r10 = R(10);
        cRender::FillRectangleSolid(cRect(e.L + r14 + r10, e.B, e.R - r10, e.T - r14),
                                    WithAlpha(cColor::Gainsboro, A * V));
        cRender::FillRectangleSolid(cRect(e.L + r10, e.B + r14, e.R - r14 - r10, e.T), cColor(0, 0, 0, 0.5f * A * V));
        break;
    }
    default: {
        // The controls: a hover band across the whole clip, then the control through its grow
        // transform, clipped to the part of it that shows.
        if (t > 0)
            cRender::FillRectangleSolid(cRect(a.ClipRect.left, e.B - m_RowGap / 2, a.ClipRect.right, e.T + m_RowGap / 2),
                                        cColor(0, 0, 0, 0.12f * t));
        cRect visible = cWnd::Intersect(Through(a.Transform, a.Rect), a.ClipRect);
        if (visible.IsEmpty()) break;
        // Whole-pixel clip edges keep the slider's cut from landing between pixels.
        if (part == Parts::Slider) visible = RoundRect(visible);
        const float hh = e.Height() / 2, mid = e.MidY();
        const float factors = A * E * V;
        const cColor fill = Hot(t, factors);
        // The edit field's body still lies under the plain clip.
        if (part == Parts::Edit) capsule(cVec2(e.L, mid), cVec2(e.R, mid), hh, 36, fill);
        cRender::SetWorldMatrix(a.Transform);
        // The edit field gives up r1 at either side, so scrolled text stops short of the rounded
        // ends.
        cRender::SetClipRect(part == Parts::Edit
                                 ? cWnd::Intersect(cRect(visible.left + r1, visible.top, visible.right - r1, visible.bottom),
                                                   a.ClipRect)
                                 : visible);
        const cColor ink = textColour(t);
        switch (part) {
        case Parts::Button:
            rectCapsule(a.Rect, r36, 0, fill, transparent);
            text(m_ButtonFont, a.Text.ToCharPtr(), e.Centre(), cRect::Center, ink);
            break;
        case Parts::BindButton:
            rectCapsule(a.Rects2[0], r36, 8, fill, transparent);
            rectCapsule(a.Rects2[1], r36, 0, fill, transparent);
            text(m_BindButtonFont, a.Text.ToCharPtr(), Edges(a.Rects2[0]).Centre(), cRect::Center, ink);
            text(m_BindButtonFont, a.Text2.ToCharPtr(), Edges(a.Rects2[1]).Centre(), cRect::Center, ink);
            break;
        case Parts::Slider: {
            const Edges f(a.Rect2), lo(a.Rects2[0]), hi(a.Rects2[1]);
            capsule(cVec2(e.L + hh, mid), cVec2(e.R - hh, mid), hh, 0, Bytes(200, 200, 200, 255 * factors));
            // Both ends are pulled in by the radius hh, so the round caps stay inside the filled
            // part; the right one is let out again by a tenth of hh.
            capsule(cVec2(f.L + hh, f.MidY()), cVec2(f.R - hh + hh / 10, f.MidY()), hh, 0, fill);
            // This piece begins hh before the right-hand area to run into the filled part, and
            // fades in with ValueTend.
            capsule(cVec2(hi.L - hh, hi.MidY()), cVec2(hi.R - hh, hi.MidY()), hh, 1,
                    WithAlpha(fill, fill.a * a.ValueTend));
            cStr line(a.Text);
            line.Append(m_SliderSampleText, 0, m_SliderSampleText.Length());
            line.Append(a.Text2, 0, a.Text2.Length());
            // The text is centred in the gap between the end areas, not on the slider: with lo.R
            // at 30 and hi.L at 230 it sits at 130.
            text(m_SliderFont, line.ToCharPtr(), cVec2((lo.R + hi.L) / 2, (lo.MidY() + hi.MidY()) / 2), cRect::Center,
                 ink);
            // The range texts fade with the pointer and are invisible while t is 0.
            const cColor range(0, 0, 0, t * factors);
            text(m_SliderFont, a.RangeTexts[0].ToCharPtr(), lo.Centre(), cRect::Center, range);
            text(m_SliderFont, a.RangeTexts[1].ToCharPtr(), cVec2(hi.Centre().x - 2, hi.MidY()), cRect::Center, range);
            break;
        }
        case Parts::CheckBox:
            capsule(cVec2(e.L + hh, mid), cVec2(e.R - hh, mid), hh, 1, fill);
            cRender::FillCircleRadialGradient(cVec2(e.L + hh, mid), hh, r36, 20, WithAlpha(fill, fill.a * a.ValueTend),
                                              transparent);
            // The label is centred in what remains to the right of a square as wide as the control
            // is high: from 0 to 200 with a height of 20 the centre is 110.
            text(m_CheckBoxFont, a.Text.ToCharPtr(), cVec2((e.L + e.R + e.Height()) / 2, mid), cRect::Center, ink);
            break;
        case Parts::ComboBox: {
            // The box and its text follow ValueTend, while the pointer's t drives just the hover
            // band and the caption outside.
            const float b = m_ComboHeight, v = a.ValueTend;
            const cColor box = WithAlpha(Blend(cColor::Gainsboro, cColor::White, v), factors);
            const cColor boxInk = textColour(v);
            cRect field = a.Rect, button = a.Rect;
            field.SetWidth(cRect::TopLeft, field.GetWidth() - b);
            button.SetWidth(cRect::TopRight, b);
            cRect upper = field, lower = field;
            // `top` is a rectangle's lower edge, so raising it to mid leaves the upper half, and
            // lowering `bottom` leaves the lower one.
            upper.top = mid;
            lower.bottom = mid;
            rectCapsule(upper, r36, 96, box, transparent);
            rectCapsule(lower, r36, 264, box, transparent);
            cRect buttonUpper = button;
            buttonUpper.top = mid;
            rectCapsule(buttonUpper, r36, 100, box, transparent);
            const cVec2 centre = Edges(button).Centre();
            capsule(centre, centre, b / 2, 256, box);
            text(m_ComboFont, a.Text.ToCharPtr(), cVec2(e.L + m_ComboPadLeft, mid), cRect::MiddleLeft, boxInk);
            cRender::FillCircleRadialGradient(centre, b / 8, b / 2, 20, boxInk, transparent);
            break;
        }
        case Parts::Edit: {
            const cVec2 o(e.L + m_EditTextMargin + a.TextScroll, mid);
            const char* s = a.Text.ToCharPtr();
            // An edit field that is not being edited needs no selection and no caret. The break
            // leaves the inner switch alone, so the caption below is still drawn.
            if (!a.Pressed) {
                DrawPlainText(m_EditFont, s, o, cRect::MiddleLeft, ink);
                break;
            }
            const int length = a.Text.Length();
            cStr before, selected, after;
            SplitSelection(a.Text, a.SelStart, a.SelLength, &before, &selected, &after);
            const auto width = [&](const cStr& piece) { return PlainTextWidth(m_EditFont, piece.ToCharPtr()); };
            // The pieces are measured separately and placed one after another, so the selection
            // band, the text and the caret rest on the same widths.
            const float w1 = width(before), w2 = width(selected), h = m_Scale;
            const cRect span = Through(a.Transform, cRect(o.x + w1, e.B + 8 * h, o.x + w1 + w2, e.T - 8 * h));
            const cRect selClip = cWnd::Intersect(span, cWnd::Intersect(visible, a.ClipRect));
            // With nothing selected w2 is 0, the span has no width, and the band is skipped.
            if (!selClip.IsEmpty()) {
                const cRect textClip = cRender::GetClipRect();
                cRender::SetClipRect(selClip);
                // The selection is the field's own capsule drawn once more in another colour
                // through a narrower clip, so it keeps the soft shading of the body. The text clip
                // is put back straight after.
                capsule(cVec2(e.L, mid), cVec2(e.R, mid), hh, 36, WithAlpha(cColor::Gainsboro, factors));
                cRender::SetClipRect(textClip);
            }
            DrawPlainText(m_EditFont, before.ToCharPtr(), o, cRect::MiddleLeft, ink);
            DrawPlainText(m_EditFont, selected.ToCharPtr(), cVec2(o.x + w1, o.y), cRect::MiddleLeft, ink);
            DrawPlainText(m_EditFont, after.ToCharPtr(), cVec2(o.x + w1 + w2, o.y), cRect::MiddleLeft, ink);
            cStr head;
            // The caret index is clamped to the text, so a stale position beyond its end puts the
            // caret after the last character.
            head.Copy(s, 0, std::clamp(a.Caret, 0, length));
            const float x = o.x + width(head);
            // The caret is transformed and rounded here and then filled under the identity, which
            // keeps it crisp while the field grows. A width of 1 at x = 10.3 becomes 10 to 11,
            // still one pixel.
            const cRect caret =
                RoundRect(Through(a.Transform, cRect(x, e.B + 8 * h, x + m_EditRightReserve, e.T - 8 * h)));
            const float blink = Blink(cTimer::GetTimeSec() - a.LastEditTime, m_CaretBlinkSec);
            cRender::SetWorldMatrix(cMat4::Identity);
            cRender::FillRectangleSolid(caret, WithAlpha(ink, ink.a * blink));
            break;
        }
        default: break;
        }
        cRender::SetWorldMatrix(cMat4::Identity);
        // The caption of a combo box or an edit field sits outside the box, engraved.
        if (part == Parts::ComboBox || part == Parts::Edit) {
            // The clip had been narrowed to the control, which would cut off a caption that lies
            // beside it.
            cRender::SetClipRect(a.ClipRect);
            const Edges c(a.Rect2);
            engraved(part == Parts::ComboBox ? m_ComboFont : m_EditFont, a.Text2.ToCharPtr(),
                     cVec2(c.R - m_LabelMargin, c.MidY()), cRect::MiddleRight, textColour(t), factors);
        }
        break;
    }
    }
    cRender::SetWorldMatrix(cMat4::Identity);
    EndClip();
}

} // namespace comms
