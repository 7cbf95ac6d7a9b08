#include "framework/widgets/cTheme_Fragile.h"

#include "framework/render/cRender.h"

#include <cmath>

namespace comms {

float cTheme_Fragile::R(float k) const { return std::floor(k * m_Scale + 0.5f); }

cTheme_Fragile::cTheme_Fragile() {
    // Without a render device there are no fonts, hence no scale: the base values stay.
    if (!cRender::GetInstance()) return;
    const int small = cRender::GetFontID("Calibri 11");
    const int font = cRender::GetFontID("Calibri 16");
    const int bold = cRender::GetFontID("Calibri B24");
    const cRender::Font* smallRecord = cRender::GetFont(small);
    const cRender::Font* record = cRender::GetFont(font);
    if (!smallRecord || !record || smallRecord->Format.LineHeight <= 0) return;
    const float h = float(record->Format.LineHeight) / float(smallRecord->Format.LineHeight);
    if (!std::isfinite(h) || h <= 0) return;
    m_Scale = h;
    const float P = std::floor(R(8) / 2 + 0.5f);

    m_HoverTakesFocus = true;
    m_HotRate = 5;
    m_VisibilityRate = 4;
    m_EnabledRate = 4;
    m_ActivityRate = 12;
    m_GrowPressed = -R(6);
    m_GrowNormal = 0;
    m_GrowHot = R(8);
    m_GrowRate = R(200);
    m_RowGap = R(10);
    m_PanelPadding = R(10) / 2;
    m_ControlGap = R(10);
    m_BrowseButtonGap = R(10);
    m_LabelMargin = R(2) + R(8);
    m_TabWraps = false;

    m_ScrollBarSize = R(20);
    m_ScrollArrowSize = 0;
    m_MinThumbSize = 2 * R(20);
    m_ArrowScrollSpeed = R(18);
    m_ScrollRepeatDelaySec = 0.4f;
    m_ScrollRepeatRateSec = 0.06f;
    m_ScrollBarsTakeSpace = false;
    m_WheelScrollSpeed = R(40);
    m_VScrollBarOffset = cVec2(R(20), 0);
    m_VScrollBarBottom = 0;
    m_HScrollBarOffset = cVec2(0, -R(20));
    m_HScrollBarRight = 0;
    m_SizingBorderSize = R(8);
    m_SizingCornerSize = R(8) + R(20);

    m_FormMinSize = cVec2(R(200), R(200));
    m_MinimizedSize = cVec2(R(200), R(20) + R(8));
    m_CloseButtonSize = cVec2(R(20), R(20));
    m_CloseButtonOffset = cVec2(-R(8), -R(8));
    m_MinimizeButtonSize = cVec2(R(30), R(20));
    m_MinimizeButtonOffset = cVec2(-(R(30) + R(20) + R(8) - R(2)), -R(8));
    m_MaximizeButtonSize = cVec2(R(30), R(20));
    m_MaximizeButtonOffset = cVec2(-(R(20) + R(8)), -R(8));
    m_CaptionTopLeft = cVec2(R(8), -R(8));
    m_CaptionBottomRight = cVec2(-(R(20) + R(8)), -(R(20) + R(8)));
    m_ClientTopLeft = cVec2(R(8), -(R(8) + R(20)));
    m_ClientBottomRight = cVec2(-(R(20) + R(8)), R(20) + R(8));
    m_SizeGripSize = cVec2(R(20), R(20));
    m_SizeGripOffset = cVec2(-R(8), R(8));

    m_ButtonFont = m_BindButtonFont = m_SliderFont = m_CheckBoxFont = m_ComboFont = m_EditFont = font;
    m_ButtonMargin = R(8);
    m_ButtonMinTextWidth = R(98);
    m_ButtonHeight = R(34);
    m_ImageButtonSize = m_CompactButtonSize = cVec2(0, 0);

    m_BindButtonMargin = R(10);
    m_BindCaptionMinWidth = R(98);
    m_BindKeyMinWidth = R(32);
    m_BindButtonHeight = R(34);
    m_BindLabelOutside = false;

    m_SliderMinAreaWidth = m_SliderMaxAreaWidth = R(36);
    m_SliderWidth = R(278);
    m_SliderHeight = R(36);
    m_SliderTextMargin = R(10);
    m_SliderDecimals = 2;
    m_SliderMinAreaMode = 1;
    m_SliderTrackMode = 5;
    m_SliderMaxAreaMode = 2;
    m_SliderLabelOutside = false;
    m_SliderSampleText = " ";

    m_CheckBoxGap = R(8);
    m_CheckBoxMinTextWidth = R(64);
    m_CheckBoxSize = R(34);

    m_ComboPadLeft = R(8);
    m_ComboPadRight = R(42);
    m_ComboMinTextWidth = R(110);
    m_ComboHeight = R(34);
    m_ComboClickMode = false;
    m_ListBorder = 0;
    m_ListRowHeight = R(28);
    m_DropDownModal = false;
    m_ListMaxRows = 8;
    m_ListMinRows = 3;

    m_EditTextMargin = R(8);
    m_EditHeight = R(34);
    m_EditNumberWidth = R(80);
    m_EditTextWidth = R(120);
    m_EditRightReserve = 2;

    m_LabelFont = -1;
    m_LabelPadding = m_LabelHeight = m_LabelWidth = 0;

    m_PanelFont = bold;
    m_PanelIndent = 17 * h + P;
    m_PanelRightInset = m_PanelTopAdjust = m_PanelBottomInset = 0;
    m_PanelHeaderHeight = std::floor(2 * P + 34 * h + 0.5f);
    m_HeaderButtonInset = P;
    m_HeaderButtonOutset = -P;
    m_HeaderButtonFixed = true;
    m_HeaderButtonRight = 34 * h + P;
    m_HeaderButtonBottom = -(34 * h + P);
    m_LabelColumnWidth = R(100);
    m_ValueColumnWidth = R(260);
    m_AlignWhole = true;
    m_ToggleOnRelease = true;
    m_HeaderGrowHot = P;
    m_HeaderGrowRate = std::floor(R(200) / 2 + 0.5f);
    m_HeaderBandInset = m_HeaderBandOutset = 0;
    m_SimplePanelFocus = false;

    m_SeparatorThickness = R(4.2f);
    m_ToolBarSeparatorWidth = m_ToolBarHeight = m_ToolBarPadding = 0;
    m_ToolBarTexture = m_ImageSwatchFont = m_ColorSwatchFont = -1;
    m_ImageSwatchSize = m_ImageSwatchSizeRGBA = m_ColorSwatchSize = cVec2(0, 0);

    // Set last: it is made of two metrics above.
    m_FocusScrollMargin = 2 * m_RowGap + m_CheckBoxSize;
}

} // namespace comms
