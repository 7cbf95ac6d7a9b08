/*
 * Gives the interface the classic Windows look: fixed sizes in pixels, bevelled edges and small
 * glyphs made of single points. The constructor fills the inherited metrics and can run without a
 * render device, in which case font and texture ids stay at -1. For boxes,
 * FillRectangleWindowsStandard turns a style into five colours and passes them to
 * DrawRectangleWindowsStandard, which fills the box and lays the edge lines over it.
 * DrawDecalWindowsStandard copies a point list, places it by a matrix and draws it. Device ids are
 * kept in function-local statics, shared by all instances and renewed when NeedLookup asks for it.
 */
#include "framework/widgets/cTheme_WindowsStandard.h"

#include "framework/core/cMath.h"
#include "framework/render/cDeviceIds.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "framework/widgets/WindowsStandardPalette.h"

#include <vector>

namespace comms {

using namespace WindowsStandardPalette;

// Assigns the metrics in one pass. The order matters in a few places: the sampler state comes
// before the tool-bar texture that uses it, m_SliderFont before the text margin read from it, and
// m_ScrollBarSize before the value column that adds it.
cTheme_WindowsStandard::cTheme_WindowsStandard() {
    struct Ids : cDeviceIds {
        int SamplerStateID = -1;
    };
    static Ids ids;
    // Without a render device (a skin made before the renderer starts) there are no fonts and no
    // tool-bar sheet to ask for; the sizes still hold.
    const bool device = cRender::GetInstance() != nullptr;
    // The test on `device` comes first, so NeedLookup is not even called while there is no
    // renderer.
    if (device && ids.NeedLookup())
        ids.SamplerStateID = cRender::GetSamplerStateID(cFilter::Enum(1), cAddressMode::Enum(0), cAddressMode::Enum(0),
                                                        cAddressMode::Enum(0));
    // Each font is asked for once, so a missing or damaged file leaves one line in the log.
    const int tahoma = device ? cRender::GetFontID("Tahoma 8") : -1;
    const int tahomaBold = device ? cRender::GetFontID("Tahoma B8") : -1;

    m_HoverTakesFocus = false;
    // With infinite rates a change has no finite duration, in keeping with a look that does not
    // animate. Code that uses them has to allow for infinity times 0 being NaN.
    m_HotRate = m_VisibilityRate = m_EnabledRate = m_ActivityRate = cMath::Infinity;
    m_GrowPressed = m_GrowNormal = m_GrowHot = 0;
    m_GrowRate = cMath::Infinity;
    m_RowGap = 10;
    m_PanelPadding = 10;
    m_ControlGap = 5;
    m_BrowseButtonGap = 5;
    m_LabelMargin = 6;
    m_CaretBlinkSec = 0.5f;
    m_FocusScrollMargin = 10;
    m_TabWraps = true;

    m_ScrollBarSize = 16;
    m_ScrollArrowSize = 16;
    m_MinThumbSize = 8;
    m_ArrowScrollSpeed = 16;
    m_ScrollRepeatDelaySec = 0.4f;
    m_ScrollRepeatRateSec = 0.06f;
    m_ScrollBarsTakeSpace = true;
    m_WheelScrollSpeed = 40;
    m_VScrollBarOffset = cVec2(0, 0);
    m_VScrollBarBottom = 0;
    m_HScrollBarOffset = cVec2(0, 0);
    m_HScrollBarRight = 0;
    m_SizingBorderSize = 4;
    m_SizingCornerSize = 22;

    m_FormMinSize = cVec2(200, 180);
    m_MinimizedSize = cVec2(160, 26);
    // The buttons pack towards the right: -6 less a width of 16 is -22, and maximize follows at
    // -24, leaving a gap of 2. -24 less 16 is -40, the offset of minimize, so those two touch. A
    // change of one width means moving the offsets too.
    m_CloseButtonSize = cVec2(16, 14);
    m_CloseButtonOffset = cVec2(-6, -6);
    m_MinimizeButtonSize = cVec2(16, 14);
    m_MinimizeButtonOffset = cVec2(-40, -6);
    m_MaximizeButtonSize = cVec2(16, 14);
    m_MaximizeButtonOffset = cVec2(-24, -6);
    // Offsets run upwards, so the caption reaches from 4 to 22 below the top edge and is 18 high.
    // A button 14 high that starts at -6 ends at -20 and leaves 2 on either side.
    m_CaptionTopLeft = cVec2(4, -4);
    m_CaptionBottomRight = cVec2(-4, -22);
    m_ClientTopLeft = cVec2(6, -25);
    m_ClientBottomRight = cVec2(-6, 26);
    m_SizeGripSize = cVec2(20, 20);
    m_SizeGripOffset = cVec2(-4, 4);

    m_ButtonFont = tahoma;
    m_ButtonMargin = 5;
    m_ButtonMinTextWidth = 65;
    m_ButtonHeight = 23;
    m_ImageButtonSize = cVec2(32, 30);
    m_CompactButtonSize = cVec2(29, 23);

    m_BindButtonFont = tahoma;
    m_BindButtonMargin = 5;
    m_BindCaptionMinWidth = 0;
    m_BindKeyMinWidth = 65;
    m_BindButtonHeight = 23;
    m_BindLabelOutside = true;

    m_SliderFont = tahoma;
    m_SliderMinAreaWidth = 10;
    m_SliderMaxAreaWidth = 11;
    m_SliderWidth = 261;
    m_SliderHeight = 21;
    // A font that is not there gives null, and the text margin falls back to 0.
    const cRender::Font* sliderFont = cRender::GetFont(m_SliderFont);
    m_SliderTextMargin = sliderFont ? float(sliderFont->Format.LineHeight) : 0.0f;
    m_SliderDecimals = 3;
    m_SliderMinAreaMode = m_SliderTrackMode = m_SliderMaxAreaMode = 0;
    m_SliderLabelOutside = true;
    m_SliderSampleText = cStr::Empty;

    m_CheckBoxFont = tahoma;
    m_CheckBoxGap = 5;
    m_CheckBoxMinTextWidth = 0;
    m_CheckBoxSize = 13;

    m_ComboFont = tahoma;
    m_ComboPadLeft = 5;
    m_ComboPadRight = 23;
    m_ComboMinTextWidth = 0;
    m_ComboHeight = 21;
    m_ComboClickMode = true;
    m_ListBorder = 1.0f;
    m_ListRowHeight = 16;
    m_DropDownModal = true;
    m_ListMaxRows = 8;
    m_ListMinRows = 3;

    m_EditFont = tahoma;
    m_EditTextMargin = 5;
    m_EditHeight = 21;
    m_EditNumberWidth = 65;
    m_EditTextWidth = 240;
    m_EditRightReserve = 1.0f;

    m_LabelFont = tahoma;
    m_LabelPadding = 5;
    m_LabelHeight = 21;
    m_LabelWidth = 240;

    m_PanelFont = tahomaBold;
    m_PanelIndent = 2;
    m_PanelRightInset = 2;
    m_PanelTopAdjust = 2;
    m_PanelBottomInset = 2;
    m_PanelHeaderHeight = 20;
    m_HeaderButtonInset = 2;
    m_HeaderButtonOutset = -2;
    m_HeaderButtonFixed = false;
    m_HeaderButtonRight = 0;
    m_HeaderButtonBottom = 0;
    m_LabelColumnWidth = 185;
    // This comes to 306: 290 for the values and 16 for the scroll bar, which takes space of its
    // own in this skin.
    m_ValueColumnWidth = 290 + m_ScrollBarSize;
    m_AlignWhole = false;
    m_ToggleOnRelease = false;
    m_HeaderGrowHot = 0;
    m_HeaderGrowRate = 0;
    m_HeaderBandInset = 2;
    m_HeaderBandOutset = -2;
    m_SimplePanelFocus = true;

    m_SeparatorThickness = 2;
    m_ToolBarSeparatorWidth = 8;
    m_ToolBarHeight = 30;
    m_ToolBarPadding = 2;
    // Without a device the id is -1, like the fonts.
    m_ToolBarTexture = device ? cRender::GetTextureID("Textures/WindowsStandard/ToolBar", ids.SamplerStateID) : -1;

    m_ImageSwatchFont = tahoma;
    m_ImageSwatchSize = cVec2(165, 165);
    m_ImageSwatchSizeRGBA = cVec2(135, 135);
    m_ColorSwatchFont = tahoma;
    m_ColorSwatchSize = cVec2(64, 64);
}

// Fills the box and then draws two nested rings of lines, each split into a top-left and a
// bottom-right colour. Swapping light and dark between the two sides turns a raised box into a
// sunken one. The fill has to come first, because it covers the whole rectangle, edges included.
void cTheme_WindowsStandard::DrawRectangleWindowsStandard(const cRect& rect, const cColor& outerTopLeft,
                                                          const cColor& innerTopLeft, const cColor& fill,
                                                          const cColor& innerBottomRight,
                                                          const cColor& outerBottomRight) const {
    // The field names of cRect keep their old sense: `top` is the lower edge, `bottom` the upper.
    const float L = rect.left, B = rect.top, R = rect.right, T = rect.bottom;
    cRender::FillRectangleSolid(rect, fill);
    // For a box from 0 to 10 both ways this line runs at y = 9 from x = 0 to 9, and the right-hand
    // line, drawn last, at x = 9 from y = 1 to 10. Where lines meet, the later one wins, so the
    // corners depend on this order.
    cRender::DrawLine(cVec2(L, T - 1), cVec2(R - 1, T - 1), outerTopLeft);
    cRender::DrawLine(cVec2(L, B + 1), cVec2(L, T), outerTopLeft);
    // The inner ring lies one pixel further in: in the same box its top line is at y = 8 and its
    // left line at x = 1.
    cRender::DrawLine(cVec2(L + 1, T - 2), cVec2(R - 2, T - 2), innerTopLeft);
    cRender::DrawLine(cVec2(L + 1, B + 2), cVec2(L + 1, T - 2), innerTopLeft);
    cRender::DrawLine(cVec2(L + 1, B + 1), cVec2(R - 1, B + 1), innerBottomRight);
    cRender::DrawLine(cVec2(R - 2, B + 2), cVec2(R - 2, T - 1), innerBottomRight);
    // This line spans the full width while the left line starts at B + 1, so the lower left corner
    // takes the bottom-right colour.
    cRender::DrawLine(cVec2(L, B), cVec2(R, B), outerBottomRight);
    cRender::DrawLine(cVec2(R - 1, B + 1), cVec2(R - 1, T), outerBottomRight);
}

// Maps a style to a bevel or a dither. `flag` depends on the style: it complements the dither's
// colours, reverses the light on a button, and gives a sunken box the face colour instead of the
// highlight; the remaining styles ignore it. `ditherOrigin` matters to the dither alone and `text`
// to the group box alone; both may be null.
void cTheme_WindowsStandard::FillRectangleWindowsStandard(const cRect& rect, WindowsStandard::Enum style,
                                                          const cVec2* ditherOrigin, bool flag, const char* text,
                                                          float alpha) const {
    struct Ids : cDeviceIds {
        int GroupBox_FontID = -1;
    };
    static Ids ids;
    const cColor face = At(Face, alpha), highlight = At(Highlight, alpha), shadow = At(Shadow, alpha),
                 dark = At(DarkShadow, alpha);
    // The colours go in the order outer top-left, inner top-left, fill, inner bottom-right, outer
    // bottom-right.
    const auto bevel = [&](const cColor& a, const cColor& b, const cColor& c, const cColor& d, const cColor& e) {
        DrawRectangleWindowsStandard(rect, a, b, c, d, e);
    };
    switch (style) {
    case WindowsStandard::RaisedEdge: bevel(face, highlight, face, shadow, dark); break;
    case WindowsStandard::PushedEdge: bevel(shadow, face, face, face, shadow); break;
    case WindowsStandard::DitherFill: {
        // The origin is rounded to whole pixels, so the pattern does not fall between them when
        // its owner sits at a fraction.
        const cVec2 origin = ditherOrigin ? cVec2(Round(ditherOrigin->x), Round(ditherOrigin->y)) : cVec2::Zero;
        if (flag) cRender::FillRectangleDither(rect, origin, Complement(highlight), Complement(face));
        else cRender::FillRectangleDither(rect, origin, highlight, face);
        break;
    }
    case WindowsStandard::ButtonEdge:
        if (flag) bevel(dark, shadow, face, face, highlight);
        else bevel(highlight, face, face, shadow, dark);
        break;
    case WindowsStandard::SunkenEdge:
        if (flag) bevel(shadow, dark, face, face, highlight);
        else bevel(shadow, dark, highlight, face, highlight);
        break;
    case WindowsStandard::ThinSunkenEdge: bevel(shadow, face, face, face, highlight); break;
    case WindowsStandard::GroupBoxEdge: {
        // Shadow and highlight alternate from ring to ring, which reads as a groove; RidgeEdge
        // uses the same pairs the other way round.
        bevel(shadow, highlight, face, shadow, highlight);
        if (!text) break;
        if (ids.NeedLookup()) ids.GroupBox_FontID = cRender::GetFontID("Tahoma 8");
        cRect m = cRender::MeasureStringCells(ids.GroupBox_FontID, text);
        // The measured box is moved so that the middle of its left side lies on the frame's upper
        // left corner, and the title straddles the upper line.
        m.AlignPoint(cRect::MiddleLeft, rect.left, rect.bottom);
        // The patch wipes the frame's line behind the title, so it has to follow the bevel. The
        // text starts at 10, which leaves 3 on either side: a title 50 wide has a patch from 7 to
        // 63 and text from 10 to 60.
        cRender::FillRectangleSolid(cRect(m.left + 7, m.top, m.right + 13, m.bottom), face);
        cRender::DrawString(ids.GroupBox_FontID, text, cVec2(m.left + 10, m.bottom - 2), cRect::TopLeft,
                            &cColor::Black);
        break;
    }
    case WindowsStandard::RidgeEdge: bevel(highlight, shadow, face, highlight, shadow); break;
    case WindowsStandard::ThinRaisedEdge: bevel(highlight, face, face, face, shadow); break;
    default: break;
    }
}

namespace {

using Points = std::vector<cVertex::PositionColored>;

cVertex::PositionColored Point(int x, int y, unsigned int colour) {
    cVertex::PositionColored v;
    v.Pos = cVec3(float(x), float(y), 0);
    v.Color = colour;
    return v;
}

// Both ends are included: -2 to 2 gives five points. With x0 greater than x1 nothing is added.
void Row(Points* p, int x0, int x1, int y, unsigned int c) {
    for (int x = x0; x <= x1; x++) p->push_back(Point(x, y, c));
}

// A column from y0 towards y1, in that order.
void Column(Points* p, int x, int y0, int y1, unsigned int c) {
    // The loop tests for the end after adding a point, so y1 is included and equal ends give one
    // point. It can run downwards, as the window glyphs need.
    const int step = y1 >= y0 ? 1 : -1;
    for (int y = y0;; y += step) {
        p->push_back(Point(x, y, c));
        if (y == y1) break;
    }
}

void List(Points* p, std::initializer_list<std::pair<int, int>> xy, unsigned int c) {
    for (const auto& q : xy) p->push_back(Point(q.first, q.second, c));
}

// Point lists in whole pixels around each glyph's own origin, with y upwards. They are built once
// and then just read; drawing works on copies.
struct GlyphTables {
    Points Arrow, ArrowDisabled, Cross, Min, Max, Restore, Corner;

    GlyphTables() {
        const unsigned int black = Word(Black), shadow = Word(Shadow), light = Word(Highlight), face = Word(Face);
        // The arrow points up: rows of 1, 3, 5 and 7 points from y = 2 down to y = -1. Other
        // directions have to come from the placement matrix.
        Row(&Arrow, 0, 0, 2, black);
        Row(&Arrow, -1, 1, 1, black);
        Row(&Arrow, -2, 2, 0, black);
        Row(&Arrow, -3, 3, -1, black);

        // The loop variable is a copy, so recolouring it leaves the black arrow as it is.
        for (cVertex::PositionColored v : Arrow) {
            v.Color = shadow;
            ArrowDisabled.push_back(v);
        }
        // The light points run along the outside of the left slope and cover none of the shadow
        // points.
        List(&ArrowDisabled, {{-1, 3}, {-1, 2}, {-2, 2}, {-2, 1}, {-3, 1}, {-3, 0}, {-4, 0}}, light);

        // The first 14 points are the diagonal that falls to the right, two pixels wide. The other
        // 12 are the rising one, without the pair at y = -3 that both share.
        List(&Cross, {{0, 0}, {1, 0}, {1, -1}, {2, -1}, {2, -2}, {3, -2}, {3, -3}, {4, -3}, {4, -4}, {5, -4},
                      {5, -5}, {6, -5}, {6, -6}, {7, -6}, {0, -6}, {1, -6}, {1, -5}, {2, -5}, {2, -4}, {3, -4},
                      {4, -2}, {5, -2}, {5, -1}, {6, -1}, {6, 0}, {7, 0}},
             black);

        Row(&Min, 0, 5, 0, black);
        Row(&Min, 0, 5, -1, black);

        // A 9 by 9 window with a title line two pixels thick. The runs start and end so that no
        // corner point is added twice.
        Row(&Max, 0, 8, 0, black);
        Row(&Max, 0, 8, -1, black);
        Column(&Max, 0, -2, -8, black);
        Row(&Max, 1, 8, -8, black);
        Column(&Max, 8, -7, -2, black);

        Row(&Restore, 0, 5, 0, black);
        Row(&Restore, 0, 5, -1, black);
        // Of the rear window only what the front one leaves visible is listed: this point on the
        // left, and later its right side with a stub of the bottom line.
        List(&Restore, {{0, -2}}, black);
        Row(&Restore, -2, 3, -3, black);
        Row(&Restore, -2, 3, -4, black);
        Column(&Restore, -2, -5, -8, black);
        Row(&Restore, -1, 3, -8, black);
        Column(&Restore, 3, -7, -5, black);
        List(&Restore, {{4, -5}, {5, -5}, {5, -4}, {5, -3}, {5, -2}}, black);

        // Three ridges of the size grip, each a double shadow diagonal and a light one beside it.
        for (int n : {4, 8, 12}) {
            for (int j = 0; j <= n - 2; j++) {
                Corner.push_back(Point(-n + j, 1 + j, shadow));
                if (j <= n - 3) Corner.push_back(Point(-n + j + 1, 1 + j, shadow));
            }
            for (int j = 0; j <= n - 1; j++) Corner.push_back(Point(-n - 1 + j, 1 + j, light));
        }
        Row(&Corner, -13, -1, 0, face);
        Column(&Corner, -1, 1, 12, face);
    }
};

// A tick 7 pixels wide and 7 high whose lowest point is the origin. It is kept out of the tables
// because its colour depends on the argument.
Points CheckMark(bool grey) {
    Points p;
    List(&p, {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {2, 2}, {-2, 3}, {-1, 3},
              {-2, 4}, {1, 3}, {2, 3}, {3, 3}, {2, 4}, {3, 4}, {4, 4}, {3, 5}, {4, 5}, {4, 6}},
         Word(grey ? Shadow : Black));
    return p;
}

} // namespace

// Draws one glyph as a list of points. `placement` moves, turns or mirrors it, and `flag` greys
// the check mark and has no effect on the others.
void cTheme_WindowsStandard::DrawDecalWindowsStandard(WindowsStandard::Enum glyph, const cMat4& placement,
                                                      bool flag) const {
    struct Ids : cDeviceIds {
        int Sh = -1;
    };
    static Ids ids;
    static const GlyphTables tables;
    const Points check = CheckMark(flag);
    // A value that is not a glyph leaves this null. The list is then empty and nothing is drawn,
    // though the depth state, shader and world matrix are still set.
    const Points* points = nullptr;
    switch (glyph) {
    case WindowsStandard::ArrowGlyph: points = &tables.Arrow; break;
    case WindowsStandard::ArrowDisabledGlyph: points = &tables.ArrowDisabled; break;
    case WindowsStandard::CrossGlyph: points = &tables.Cross; break;
    case WindowsStandard::MinGlyph: points = &tables.Min; break;
    case WindowsStandard::MaxGlyph: points = &tables.Max; break;
    case WindowsStandard::RestoreGlyph: points = &tables.Restore; break;
    case WindowsStandard::CornerGlyph: points = &tables.Corner; break;
    case WindowsStandard::CheckGlyph: points = &check; break;
    default: break;
    }
    if (ids.NeedLookup()) ids.Sh = cRender::GetShaderID("LinesPointsUI", cVertex::PositionColored::FormatID, "");
    cRender::SetDepthState(-1);
    cRender::SetShader(ids.Sh);
    // The interface's point shader draws in screen pixels and does not apply the world matrix,
    // so the points are placed here, each on a whole pixel, and drawn with the identity.
    Points placed = points ? *points : Points();
    for (cVertex::PositionColored& v : placed) {
        v.Pos.TransformCoordinate(placement);
        // Rounding also removes the small errors that a turn by a quarter leaves in whole
        // coordinates, which could otherwise shift single points of a glyph.
        v.Pos = cVec3(Round(v.Pos.x), Round(v.Pos.y), 0);
    }
    cRender::SetWorldMatrix(cMat4::Identity);
    if (!placed.empty()) cRender::DrawArrays(cTopology::PointList, placed.data(), int(placed.size()));
}

} // namespace comms
