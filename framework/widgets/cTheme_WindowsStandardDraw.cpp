// How the standard skin draws each part from its edge styles, glyphs and palette.
#include "framework/widgets/cTheme_WindowsStandard.h"

#include "framework/platform/cInput.h"
#include "framework/platform/cTimer.h"
#include "framework/render/cDeviceIds.h"
#include "framework/render/cFormat.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/widgets/PlainText.h"
#include "framework/widgets/WindowsStandardPalette.h"
#include "framework/widgets/SkinEdges.h"
#include "framework/widgets/cWnd.h"

#include <algorithm>
#include <cmath>

namespace comms {

using namespace WindowsStandardPalette;
using WS = cTheme_WindowsStandard::WindowsStandard;

namespace {

using Edges = SkinEdges;

// The y axis points up, and `cRect` keeps the smaller y in its field `top` and the larger in
// `bottom`. This wrapper takes the edges as they look on screen, so B lands in `top` and T in
// `bottom`.
cRect Box(float L, float B, float R, float T) { return cRect(L, B, R, T); }

// Moves each side inwards by n. `top` is the smaller y, so it grows while `bottom` shrinks: a box
// from 0 to 20 inset by 2 runs from 2 to 18.
cRect Inset(const cRect& r, float n) { return cRect(r.left + n, r.top + n, r.right - n, r.bottom - n); }

// Turns a glyph about its own origin first and moves it to p afterwards; swapping the factors
// would swing it around the world origin instead. Inside this namespace the name hides the
// palette's `At`, so the text helpers below have to call that one by its full name.
cMat4 At(const cVec2& p, float angle = 0) {
    cMat4 move;
    move.Translation(p);
    if (angle == 0) return move;
    cMat4 turn;
    turn.RotationZ(angle);
    return turn * move;
}

float Width(int font, const char* text) {
    const cRect m = cRender::MeasureStringCells(font, text);
    return m.right - m.left;
}

// Enabled text in black; disabled text embossed: a light copy one pixel right and down, then
// the shadow copy in place.
// `typed` draws a text that the user typed or a caller holds, colour codes included.
void Draw(int font, const char* text, const cVec2& p, int anchor, const cColor& c, bool typed) {
    if (typed) DrawPlainText(font, text, p, anchor, c);
    else cRender::DrawString(font, text, p, anchor, &c);
}

// p is the anchor of the enabled text and of the shadow copy, so a label does not shift when its
// control is disabled. The light copy has to come first, or it would cover the shadow copy.
void Text(int font, const char* text, const cVec2& p, int anchor, bool enabled, float alpha, bool typed = false) {
    if (enabled) {
        Draw(font, text, p, anchor, WindowsStandardPalette::At(Black, alpha), typed);
        return;
    }
    Draw(font, text, cVec2(p.x + 1, p.y - 1), anchor, WindowsStandardPalette::At(Highlight, alpha), typed);
    Draw(font, text, p, anchor, WindowsStandardPalette::At(Shadow, alpha), typed);
}

// Text without the embossed disabled look: the caller chooses the colour for the state, and p is
// the top left corner.
void Plain(int font, const char* text, const cVec2& p, const cColor& c, float alpha, bool typed = false) {
    Draw(font, text, p, cRect::TopLeft, WindowsStandardPalette::At(c, alpha), typed);
}

// The box clip of a control: the clip set to the part of the box inside the request's clip, or
// false when none of it is.
bool ClipTo(const cRect& clip, const cRect& box) {
    // On false the clip in force is left untouched, so the caller must skip its drawing. On true
    // the caller owes an `EndClip`, which `Draw` makes once at its end for most parts.
    const cRect visible = cWnd::Intersect(clip, box);
    if (visible.IsEmpty()) return false;
    cRender::SetClipRect(visible);
    return true;
}

} // namespace

// Draws one part in one call. The drop-down list and the tool tip are handled first because they
// ignore `ClipRect`; the other parts go through the switch, set their own clip and end at the
// shared `EndClip`. A `return` inside the switch is taken either before a clip has been set or
// after the branch has ended it itself.
void cTheme_WindowsStandard::Draw(const DrawArgs& a) const {
    struct Ids : cDeviceIds {
        int Window_Caption_FontID = -1;
    };
    // Shared by all instances of the skin and kept between calls, so the font is looked up by name
    // only when `NeedLookup` asks for it.
    static Ids ids;
    if (ids.NeedLookup()) ids.Window_Caption_FontID = cRender::GetFontID("Tahoma B8");
    if (!HasFiniteGeometry(a)) return;

    const Edges e(a.Rect);
    const float alpha = a.Alpha;
    // Both helpers bind the request's settings: `fill` passes the alpha on, while `glyph` has none
    // to pass, since glyphs are opaque.
    const auto fill = [&](const cRect& r, WS::Enum style, bool flag = false, const cVec2* origin = nullptr) {
        FillRectangleWindowsStandard(r, style, origin, flag, nullptr, alpha);
    };
    const auto glyph = [&](WS::Enum g, const cVec2& p, float angle = 0, bool flag = false) {
        DrawDecalWindowsStandard(g, At(p, angle), flag);
    };
    // The caption beside a control's box, drawn under the request's own clip.
    const auto captionRight = [&](int font, const char* text, const cVec2& p, int anchor) {
        // `Rect2` only decides whether the caption is drawn at all. The clip is the whole
        // `ClipRect`, so a caption longer than `Rect2` is not cut at that box.
        if (cWnd::Intersect(a.ClipRect, a.Rect2).IsEmpty()) return;
        cRender::SetClipRect(a.ClipRect);
        Text(font, text, p, anchor, a.Enabled, alpha);
    };
    const Edges caption(a.Rect2);
    const int part = a.Part;

    if (part == Parts::DropDownList) {
        // The clip is the list's own box and not `ClipRect`, so an open list may reach beyond the
        // clip of the control it belongs to.
        cRender::SetClipRect(a.Rect);
        cRender::FillRectangleSolid(a.Rect, cColor(1, 1, 1, alpha));
        cRender::DrawRectangle(a.Rect, WindowsStandardPalette::At(Black, alpha));
        // Stops at the shorter of the two arrays, so an item without a rectangle is not drawn. An
        // empty rectangle skips its row but keeps the numbering, which `CurItem` is compared with.
        for (int i = 0; i < a.Items.Count() && i < a.ItemRects.Count(); i++) {
            const cRect& row = a.ItemRects[i];
            if (row.IsEmpty()) continue;
            const Edges r(row);
            const cVec2 p(r.L + 4, r.MidY());
            // The order matters in the current row: the blue bar goes down first, then the light
            // text, then the dotted outline on top. A `CurItem` that matches no index leaves all
            // rows plain.
            if (i == a.CurItem) {
                cRender::FillRectangleSolid(row, WindowsStandardPalette::At(CaptionBlue, alpha));
                const cColor light = WindowsStandardPalette::At(Highlight, alpha);
                cRender::DrawString(m_ComboFont, a.Items[i].ToCharPtr(), p, cRect::MiddleLeft, &light);
                cRender::DrawRectangleDot(row, WindowsStandardPalette::At(SelectionDots, alpha));
            } else {
                const cColor black = WindowsStandardPalette::At(Black, alpha);
                cRender::DrawString(m_ComboFont, a.Items[i].ToCharPtr(), p, cRect::MiddleLeft, &black);
            }
        }
        EndClip();
        return;
    }

    if (part == Parts::ToolTip) {
        // Drawn under whatever clip is in force and always opaque.
        cRect box(0, 0, Width(m_ButtonFont, a.Text.ToCharPtr()) + 8, 16);
        box.AlignPoint(a.ToolTipAlign, a.ToolTipPos.x, a.ToolTipPos.y);
        // Aligning can leave the box on fractions of a pixel, so it is snapped before the fill,
        // the outline and the shadow take their edges from it.
        box = cRect(Round(box.left), Round(box.top), Round(box.right), Round(box.bottom));
        if (cRender::s_Viewer) {
            const cRect& view = cRender::s_Viewer->Viewport;
            // Pushes the box back into the viewport. With the view ending at 800 and the box at
            // 830, it moves 30 to the left. The left edge is tested after the right one, so a tip
            // wider than the view ends up flush left and shows the start of its text.
            if (box.right > view.right) box.Offset(view.right - box.right, 0);
            if (box.left < view.left) box.Offset(view.left - box.left, 0);
            if (box.bottom > view.bottom) box.Offset(0, view.bottom - box.bottom);
        }
        // The shadow is offset four pixels right and down and drawn before the box, which then
        // covers all but the part that sticks out.
        cRect shadow = box;
        shadow.Offset(4, -4);
        cRender::FillRectangleRadialGradient(shadow, 4, 0, 1, cColor(0, 0, 0, 128 / 255.0f), cColor(0, 0, 0, 0));
        cRender::FillRectangleSolid(box, ToolTip);
        cRender::DrawRectangle(box, cColor::Black);
        cRender::DrawString(m_ButtonFont, a.Text.ToCharPtr(), Edges(box).Centre(), cRect::Center, &cColor::Black);
        EndClip();
        return;
    }

    if (a.ClipRect.IsEmpty()) return;
    // Depends on the order of the `Parts` enum: parts from `Button` on are dropped when not
    // visible, while those before it are drawn without looking at `Visible`. A new part has to be
    // placed on the right side of `Button`.
    const bool control = part >= Parts::Button;
    if (control && !a.Visible) return;

    switch (part) {
    case Parts::VScrollThumb:
    case Parts::HScrollThumb:
        cRender::SetClipRect(a.ClipRect);
        // A disabled scroll bar shows no thumb; likewise its arrow buttons are drawn only when
        // enabled or pressed.
        if (a.Enabled) fill(a.Rect, WS::RaisedEdge);
        break;
    case Parts::VPageUp:
    case Parts::VPageDown:
    case Parts::HPageLeft:
    case Parts::HPageRight: {
        cRender::SetClipRect(a.ClipRect);
        // The dither pattern is anchored to a corner at the outer end of the track: the lower end
        // for page down, the right end for page right, the top left otherwise. The thumb moves the
        // opposite end, so the pattern stays still while the area changes size.
        const cVec2 origin = part == Parts::VPageDown ? cVec2(e.L, e.B)
                             : part == Parts::HPageRight ? cVec2(e.R, e.T)
                                                         : cVec2(e.L, e.T);
        fill(a.Rect, WS::DitherFill, a.Pressed, &origin);
        break;
    }
    case Parts::ScrollUp:
    case Parts::ScrollDown:
    case Parts::ScrollLeft:
    case Parts::ScrollRight: {
        cRender::SetClipRect(a.ClipRect);
        // The arrow glyph points up when not turned, and positive angles turn it anticlockwise: 90
        // points left, -90 right and 180 down.
        const float angle = part == Parts::ScrollDown ? 180.0f : part == Parts::ScrollLeft ? 90.0f
                            : part == Parts::ScrollRight                                    ? -90.0f
                                                                                            : 0.0f;
        const float down = part == Parts::ScrollUp ? 9.0f : 8.0f;
        // Pressed wins over enabled. A pressed button moves its arrow one pixel right and down
        // with the face: for `ScrollUp` from (L + 7, T - 9) to (L + 8, T - 10).
        if (a.Pressed) {
            fill(a.Rect, WS::PushedEdge);
            glyph(WS::ArrowGlyph, cVec2(e.L + 8, e.T - down - 1), angle);
        } else if (a.Enabled) {
            fill(a.Rect, WS::RaisedEdge);
            glyph(WS::ArrowGlyph, cVec2(e.L + 7, e.T - down), angle);
        }
        break;
    }
    case Parts::FormFrame: {
        cRender::SetClipRect(a.ClipRect);
        fill(a.Rect, WS::RaisedEdge);
        // A minimised form is only its raised frame; there is no client area to edge.
        if (a.Minimized) break;
        // Two pixels larger than the client area on each side, so that the two-pixel bevel falls
        // around the area and not over its contents.
        cRect client = Box(e.L + m_ClientTopLeft.x - 2, e.B + m_ClientBottomRight.y - 2,
                           e.R + m_ClientBottomRight.x + 2, e.T + m_ClientTopLeft.y + 2);
        if (a.HasToolBar) {
            // The tool bar's band takes the upper part of the box: with a padding of 2 and a
            // height of 24 it is 28 high. `bottom` is the upper edge on screen, so lowering it by
            // the band starts the sunken client area right below the tool bar.
            const float band = 2 * m_ToolBarPadding + m_ToolBarHeight;
            cRect toolBar = client;
            toolBar.SetHeight(cRect::TopLeft, band);
            fill(toolBar, WS::GroupBoxEdge);
            client.bottom -= band;
        }
        fill(client, WS::SunkenEdge, true);
        // A thin sunken strip 18 pixels high along the lower edge of the frame, four pixels in
        // from the sides.
        fill(Box(e.L + 4, e.B + 4, e.R - 4, e.B + 22), WS::ThinSunkenEdge);
        break;
    }
    case Parts::SizeGrip:
        cRender::SetClipRect(a.ClipRect);
        glyph(WS::CornerGlyph, cVec2(e.R, e.B));
        break;
    case Parts::CloseButton:
    case Parts::MinimizeButton:
    case Parts::MaximizeButton:
    case Parts::RestoreButtonMin:
    case Parts::RestoreButtonMax: {
        cRender::SetClipRect(a.ClipRect);
        fill(a.Rect, WS::ButtonEdge, a.Pressed);
        // Both restore parts keep these defaults, since none of the three tests below matches
        // them. The offsets differ because each glyph sits differently in the button.
        WS::Enum g = WS::RestoreGlyph;
        cVec2 p(e.L + 5, e.T - 3);
        if (part == Parts::CloseButton) g = WS::CrossGlyph, p = cVec2(e.L + 4, e.T - 4);
        if (part == Parts::MinimizeButton) g = WS::MinGlyph, p = cVec2(e.L + 4, e.T - 10);
        if (part == Parts::MaximizeButton) g = WS::MaxGlyph, p = cVec2(e.L + 3, e.T - 3);
        if (a.Pressed) p += cVec2(1, -1);
        glyph(g, p);
        break;
    }
    case Parts::CaptionBar:
        cRender::SetClipRect(a.ClipRect);
        if (a.Active)
            cRender::FillRectangleLinearGradient(a.Rect, WindowsStandardPalette::At(CaptionBlue, alpha),
                                                 WindowsStandardPalette::At(CaptionLightBlue, alpha),
                                                 cRender::LinearGradient::LeftToRight);
        else
            cRender::FillRectangleLinearGradient(a.Rect, WindowsStandardPalette::At(Shadow, alpha),
                                                 WindowsStandardPalette::At(InactiveCaptionEnd, alpha),
                                                 cRender::LinearGradient::LeftToRight);
        break;
    case Parts::CaptionText: {
        cRect title = a.Rect;
        // The title's clip ends at the right edge shifted by the minimise button's offset, so that
        // a long caption is cut there instead of running over the window buttons.
        title.right += m_MinimizeButtonOffset.x;
        if (ClipTo(a.ClipRect, title))
            Plain(ids.Window_Caption_FontID, a.Text.ToCharPtr(), cVec2(e.L + 5, e.T - 2),
                  a.Active ? Highlight : Face, alpha);
        break;
    }
    case Parts::Button: {
        if (!ClipTo(a.ClipRect, a.Rect)) return;
        // An `ImageId` of -1 means a text button. Any other value makes a flat tool-bar button
        // that shows only its icon and gets an edge only when pressed or hot.
        if (a.ImageId == -1) {
            if (!a.Pressed && !a.Focused) {
                fill(a.Rect, WS::ButtonEdge);
            } else {
                // Focus and press add a black outline on the button's rim, so the bevel moves one
                // pixel inwards to leave the outline visible.
                cRender::DrawRectangle(a.Rect, WindowsStandardPalette::At(Black, alpha));
                fill(Inset(a.Rect, 1), a.Pressed ? WS::PushedEdge : WS::ButtonEdge);
            }
            cVec2 p = e.Centre();
            if (a.Pressed) p += cVec2(1, -1);
            Text(m_ButtonFont, a.Text.ToCharPtr(), p, cRect::Center, a.Enabled, alpha);
            break;
        }
        const cVec2 c = e.Centre();
        // A 24 by 24 square around the centre, the same size that is passed to `DrawIcon`, so the
        // icon is not scaled.
        cRect icon(c.x - 12, c.y - 12, c.x + 12, c.y + 12);
        cRender::IconState::Enum state = cRender::IconState::Normal;
        if (!a.Enabled) {
            state = cRender::IconState::Disabled;
        } else if (a.Pressed) {
            fill(a.Rect, WS::ThinSunkenEdge);
            state = cRender::IconState::Hot;
            icon.Offset(1, -1);
        } else if (a.HotTend == 1.0f && cWnd::Inside(a.Rect, *cInput::GetMousePosition())) {
            fill(a.Rect, WS::ThinRaisedEdge);
            state = cRender::IconState::Hot;
        }
        cRender::DrawIcon(icon, m_ToolBarTexture, a.ImageId, state, alpha, 24, 24);
        break;
    }
    case Parts::BindButton: {
        const cRect& key = a.Rects2[1];
        // Controls with a caption beside them test the box with an `if` and do not return, because
        // the caption may still be in view when the box is clipped away.
        if (ClipTo(a.ClipRect, a.Rect)) {
            if (!a.Pressed && !a.Focused) {
                fill(key, WS::ButtonEdge);
            } else {
                cRender::DrawRectangle(a.Rect, WindowsStandardPalette::At(Black, alpha));
                fill(Inset(a.Rect, 1), a.Pressed ? WS::PushedEdge : WS::ButtonEdge);
            }
            cVec2 p = Edges(key).Centre();
            if (a.Pressed) p += cVec2(1, -1);
            Text(m_BindButtonFont, a.Text2.ToCharPtr(), p, cRect::Center, a.Enabled, alpha);
        }
        // The text roles differ between parts: here `Text2` goes inside the box and `Text` is the
        // caption, while the combo box, edit and label have them the other way round.
        captionRight(m_BindButtonFont, a.Text.ToCharPtr(), cVec2(caption.R - m_LabelMargin, caption.MidY()),
                     cRect::MiddleRight);
        break;
    }
    case Parts::Slider: {
        const Edges lo(a.Rects2[0]), hi(a.Rects2[1]);
        const float y0 = Round(lo.MidY()), y1 = Round(hi.MidY());
        // The thumb is 11 by 21 pixels around the right edge of `Rect2` and the line y0. With that
        // edge at 100 and y0 at 50 it spans 95 to 106 across and 39 to 60 in height.
        const float thumbLeft = Round(Edges(a.Rect2).R - 5), thumbTop = Round(y0 + 10);
        const cRect thumb = Box(thumbLeft, Round(thumbTop - 21), Round(thumbLeft + 11), thumbTop);
        if (!cWnd::Intersect(a.ClipRect, a.Rect).IsEmpty()) {
            cRender::SetClipRect(a.ClipRect);
            if (a.Focused)
                cRender::DrawRectangleDot(Box(e.L, e.B - 4, e.R, e.T + 4), WindowsStandardPalette::At(FocusDots, alpha));
            // The result can be ignored, as the test above has already shown that the two
            // rectangles meet. The focus dots come before this call and so are clipped by
            // `ClipRect` alone.
            ClipTo(a.ClipRect, a.Rect);
            fill(Box(Round(lo.R), y1 - 2, Round(hi.L), y0 + 2), WS::SunkenEdge);
            fill(thumb, WS::ButtonEdge);
            // Pressed and disabled thumbs get the same dithered face, inside the two-pixel bevel.
            // The origin is the face's own upper left corner, so the pattern travels with the
            // thumb.
            if (a.Pressed || !a.Enabled) {
                const cRect inner = Inset(thumb, 2);
                const cVec2 origin(inner.left, inner.bottom);
                fill(inner, WS::DitherFill, false, &origin);
            }
        }
        if (!cWnd::Intersect(a.ClipRect, a.Rect3).IsEmpty()) {
            cRender::SetClipRect(a.ClipRect);
            const Edges label(a.Rect3);
            Text(m_SliderFont, a.Text.ToCharPtr(), cVec2(label.R - m_LabelMargin, label.MidY()), cRect::MiddleRight,
                 a.Enabled, alpha);
        }
        // The tool tip is drawn under whatever clip is in force, so the slider's clip has to end
        // first or the value would be cut off at the control.
        EndClip();
        if (a.Pressed) {
            DrawArgs tip;
            tip.Part = Parts::ToolTip;
            tip.Text = a.Text2;
            tip.ToolTipPos = cVec2(thumb.right + 3, thumb.bottom + 12);
            tip.ToolTipAlign = cRect::TopLeft;
            tip.VisibleTend = a.VisibleTend;
            // Goes back into this method once only, since the tool-tip branch makes no further
            // call. That branch ends with `EndClip` as well, so returning here leaves no clip
            // behind.
            Draw(tip);
        }
        return;
    }
    case Parts::CheckBox: {
        if (!ClipTo(a.ClipRect, a.Rect)) return;
        const cRect box = Box(e.L, e.B, e.L + m_CheckBoxSize, e.T);
        // Pressed and disabled share one look of the box. For a disabled control `Pressed` is not
        // consulted.
        fill(box, WS::SunkenEdge, a.Enabled ? a.Pressed : true);
        if (a.Checked) glyph(WS::CheckGlyph, cVec2(e.L + 5, e.T - 10), 0, !a.Enabled);
        // The dots surround the label and keep a third of the gap free on either side. With a box
        // size of 13 and a gap of 6 they start at L + 15, while the text starts at L + 19.
        if (a.Focused)
            cRender::DrawRectangleDot(Box(e.L + m_CheckBoxSize + m_CheckBoxGap / 3, e.B, e.R - m_CheckBoxGap / 3, e.T),
                                      WindowsStandardPalette::At(FocusDots, alpha));
        Text(m_CheckBoxFont, a.Text.ToCharPtr(), cVec2(box.right + m_CheckBoxGap, e.T), cRect::TopLeft, a.Enabled,
             alpha);
        break;
    }
    case Parts::ComboBox: {
        if (ClipTo(a.ClipRect, a.Rect)) {
            fill(a.Rect, WS::SunkenEdge, !a.Enabled);
            cRect button = a.Rect;
            // A 20 pixel strip at the right, inset by the bevel: the button covers R - 18 to R -
            // 2.
            button.SetWidth(cRect::TopRight, 20);
            button = Inset(button, 2);
            fill(button, a.Pressed ? WS::PushedEdge : WS::RaisedEdge);
            cVec2 p(button.left + 7, button.bottom - 8);
            if (a.Pressed) p += cVec2(1, -1);
            glyph(a.Enabled ? WS::ArrowGlyph : WS::ArrowDisabledGlyph, p, 180);
            if (a.Focused) {
                cRect mark = a.Rect;
                // Narrowing by 16 and then insetting by 3 ends the focus bar at R - 19, one pixel
                // short of the drop-down button.
                mark.SetWidth(cRect::TopLeft, mark.GetWidth() - 16);
                mark = Inset(mark, 3);
                cRender::FillRectangleSolid(mark, WindowsStandardPalette::At(CaptionBlue, alpha));
                cRender::DrawRectangle(mark, WindowsStandardPalette::At(Black, alpha));
                cRender::DrawRectangleDot(mark, WindowsStandardPalette::At(SelectionDots, alpha));
            }
            // Disabled is tested before focused, so the shadow colour wins when both are set. The
            // light colour is there for reading the text on the blue focus bar.
            Plain(m_ComboFont, a.Text.ToCharPtr(), cVec2(e.L + m_ComboPadLeft, e.T - 4),
                  !a.Enabled ? Shadow : a.Focused ? Highlight : Black, alpha);
        }
        captionRight(m_ComboFont, a.Text2.ToCharPtr(), cVec2(caption.R - m_LabelMargin, caption.T - 4),
                     cRect::TopRight);
        break;
    }
    case Parts::Edit: {
        if (ClipTo(a.ClipRect, a.Rect)) {
            fill(a.Rect, WS::SunkenEdge, a.Enabled ? a.ReadOnly : true);
            // `Pressed` stands for an edit in progress here: a focused field that is not being
            // edited gets the band, while one being edited shows selection and caret instead.
            if (a.Focused && !a.Pressed) cRender::FillRectangleSolid(Inset(a.Rect, 2), WindowsStandardPalette::At(FocusBand, alpha));
            // A second, narrower clip keeps scrolled text off the bevel at the left and right.
            if (ClipTo(a.ClipRect, Box(e.L + 2, e.B, e.R - 2, e.T))) {
                const cVec2 o(e.L + m_EditTextMargin + a.TextScroll, e.T - 3);
                const char* text = a.Text.ToCharPtr();
                if (!a.Enabled) {
                    Plain(m_EditFont, text, o, Shadow, alpha, true);
                } else if (!a.Pressed) {
                    Plain(m_EditFont, text, o, Black, alpha, true);
                } else {
                    const int length = a.Text.Length();
                    cStr before, selected, after;
                    SplitSelection(a.Text, a.SelStart, a.SelLength, &before, &selected, &after);
                    // Measured with `PlainTextWidth` because the pieces are drawn as typed text;
                    // another measure could put the band and the caret beside the letters. With
                    // widths of 30 and 12 the band covers o.x + 30 to o.x + 42, and the rest of
                    // the text starts at o.x + 42.
                    const float w1 = PlainTextWidth(m_EditFont, before.ToCharPtr()), w2 = PlainTextWidth(m_EditFont, selected.ToCharPtr());
                    cRender::FillRectangleSolid(Box(o.x + w1, e.B + 5, o.x + w1 + w2, e.T - 3),
                                                WindowsStandardPalette::At(CaptionBlue, alpha));
                    Plain(m_EditFont, before.ToCharPtr(), o, Black, alpha, true);
                    Plain(m_EditFont, selected.ToCharPtr(), cVec2(o.x + w1, o.y), Highlight, alpha, true);
                    Plain(m_EditFont, after.ToCharPtr(), cVec2(o.x + w1 + w2, o.y), Black, alpha, true);

                    // The blink period as it survives being added to the edit time. When that time
                    // is so large that the sum rounds back to it, p is 0; the caret then stays on
                    // and the division below is skipped.
                    const float p = (a.LastEditTime + m_CaretBlinkSec) - a.LastEditTime;
                    const float since = cTimer::GetTimeSec() - a.LastEditTime;
                    // The caret shows in even periods counted from the last edit. With a period of
                    // 0.5, 0.3 seconds gives 0 and shows it, 0.7 gives 1 and hides it, 1.1 gives 2
                    // and shows it again. An edit restarts the count, so the caret is visible
                    // right after typing.
                    if (p == 0 || static_cast<long long>(std::floor(since / p)) % 2 == 0) {
                        cStr head;
                        // The caret index is clamped to the text, so one left over from a longer
                        // text is drawn at the end.
                        head.Copy(text, 0, std::clamp(a.Caret, 0, length));
                        const float x = o.x + PlainTextWidth(m_EditFont, head.ToCharPtr());
                        cRender::DrawLine(cVec2(x, e.B + 5), cVec2(x, e.T - 3), WindowsStandardPalette::At(Black, alpha));
                    }
                }
            }
        }
        captionRight(m_EditFont, a.Text2.ToCharPtr(), cVec2(caption.R - m_LabelMargin, caption.T - 4),
                     cRect::TopRight);
        break;
    }
    case Parts::Panel: {
        if (!ClipTo(a.ClipRect, a.Rect)) return;
        fill(a.Rect, WS::RidgeEdge);
        if (!a.Simple) {
            // The 16 by 16 expander, inside the two-pixel edge. Its arrow points down when the
            // panel is expanded and right when collapsed; a simple panel has none.
            const cRect square = Box(e.L + 2, e.T - 18, e.L + 18, e.T - 2);
            fill(square, WS::RaisedEdge);
            glyph(WS::ArrowGlyph, cVec2(square.left + 7, square.bottom - 8), a.Expanded ? 180.0f : -90.0f);
        }
        if (a.Focused) {
            // The band is the header's height before the inset, so the indent comes off all four
            // sides. It starts 16 further right when there is an expander, and it is drawn before
            // the title so that the text stays on top.
            cRect band = a.Rect;
            band.SetHeight(cRect::TopLeft, m_PanelHeaderHeight);
            band = Inset(band, m_PanelIndent);
            if (!a.Simple) band.left += 16;
            cRender::FillRectangleSolid(band, WindowsStandardPalette::At(FocusBand, alpha));
        }
        Text(m_PanelFont, a.Text.ToCharPtr(), cVec2(e.L + m_PanelIndent + (a.Simple ? 4 : 24), e.T - 3),
             cRect::TopLeft, a.Enabled, alpha);
        break;
    }
    case Parts::Separator: {
        if (!ClipTo(a.ClipRect, a.Rect)) return;
        // A dark line next to a light one reads as a groove. The light line lies below the dark
        // one, or to its right when vertical, where both also stop two pixels short of the ends.
        const cColor dark = WindowsStandardPalette::At(Shadow, alpha), light = WindowsStandardPalette::At(Highlight, alpha);
        if (!a.Vertical) {
            cRender::DrawLine(cVec2(e.L, e.T - 1), cVec2(e.R, e.T - 1), dark);
            cRender::DrawLine(cVec2(e.L, e.T - 2), cVec2(e.R, e.T - 2), light);
        } else {
            const float cx = (e.L + e.R) / 2;
            cRender::DrawLine(cVec2(cx - 1, e.B + 2), cVec2(cx - 1, e.T - 2), dark);
            cRender::DrawLine(cVec2(cx, e.B + 2), cVec2(cx, e.T - 2), light);
        }
        break;
    }
    case Parts::ImageSwatch: {
        // The clip is `ClipRect` and not the swatch's box, because the second copy of a
        // four-channel image may lie to the right of that box.
        cRender::SetClipRect(a.ClipRect);
        const int w = cRender::GetTextureWidth(a.TextureId), h = cRender::GetTextureHeight(a.TextureId);
        if (h < 1) {
            // Four fifths of the way from the shadow colour to the face colour: channels of 0.5
            // and 0.75 give 0.7. A disabled placeholder is therefore fainter.
            const cColor grey(Shadow.r + (Face.r - Shadow.r) * 0.8f, Shadow.g + (Face.g - Shadow.g) * 0.8f,
                              Shadow.b + (Face.b - Shadow.b) * 0.8f, 1);
            cRender::DrawNoPreview(a.Rect, WindowsStandardPalette::At(a.Enabled ? Shadow : grey, alpha));
        } else {
            cRect fit = cRect::Inscribe(cRect(0, 0, float(w), float(h)), a.Rect);
            const float level = a.Enabled ? 1.0f : 0.2f;
            cRender::FillRectangleTextured(fit, a.TextureId, level, false);
            if (cFormat::GetChannelCount(cRender::GetTextureFormat(a.TextureId)) == 4) {
                // The second copy starts six pixels after the first: an image 64 wide at x = 10 is
                // repeated at x = 80.
                fit.Offset(fit.GetWidth() + 6, 0);
                cRender::FillRectangleTextured(fit, a.TextureId, level, true);
            }
        }
        captionRight(m_ImageSwatchFont, a.Text.ToCharPtr(), cVec2(caption.R - m_LabelMargin, caption.MidY()),
                     cRect::MiddleRight);
        break;
    }
    case Parts::ColorSwatch: {
        if (ClipTo(a.ClipRect, a.Rect)) {
            // The three factors multiply: a half-transparent colour on a disabled control at full
            // alpha is drawn at 0.1. The outline stays solid black, so the swatch can be found
            // even when its colour is fully transparent.
            const float swatchAlpha = alpha * a.Color.a * (a.Enabled ? 1.0f : 0.2f);
            cRender::FillRectangleSolid(a.Rect, cColor(a.Color.r, a.Color.g, a.Color.b, swatchAlpha));
            cRender::DrawRectangle(a.Rect, cColor::Black);
        }
        captionRight(m_ColorSwatchFont, a.Text.ToCharPtr(), cVec2(caption.R - m_LabelMargin, caption.MidY()),
                     cRect::MiddleRight);
        break;
    }
    case Parts::Label: {
        // The text is clipped two pixels in from the left and right, as in the edit field, and
        // drawn as typed text.
        if (!cWnd::Intersect(a.ClipRect, a.Rect).IsEmpty() && ClipTo(a.ClipRect, Box(e.L + 2, e.B, e.R - 2, e.T)))
            Text(m_LabelFont, a.Text.ToCharPtr(), cVec2(e.L + m_LabelPadding, e.T - 3), cRect::TopLeft, a.Enabled,
                 alpha, true);
        captionRight(m_LabelFont, a.Text2.ToCharPtr(), cVec2(caption.R - m_LabelMargin, caption.T - 4),
                     cRect::TopRight);
        break;
    }
    default:
        // A part this skin does not draw still ends with clipping off.
        cRender::SetClipRect(a.ClipRect);
        break;
    }
    EndClip();
}

} // namespace comms
