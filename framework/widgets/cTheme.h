/// `comms::cTheme`, a skin of the framework's own windows: the metrics controls lay themselves
/// out with, the draw request a window fills for one skin part, and the two skins made once at
/// start-up by `Init`. Windows never draw their own pixels; they hand a request to `Draw`.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cColor.h"
#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"
#include "framework/render/cRect.h"

namespace comms {

class cTheme {
public:
    /// The skin parts a window asks to draw; 24 to 31 only name dragged and hovered parts.
    struct Parts {
        enum Enum {
            None = 0,
            VScrollBar, HScrollBar, VScrollThumb, HScrollThumb,
            VPageUp, VPageDown, HPageLeft, HPageRight,
            ScrollUp, ScrollDown, ScrollLeft, ScrollRight,
            FormFrame, SizeGrip, CloseButton, ClientArea, CaptionBar,
            MinimizeButton, MaximizeButton, RestoreButtonMin, RestoreButtonMax,
            CaptionText, DragOutline,
            BorderLeft, BorderTop, BorderRight, BorderBottom,
            CornerBottomRight, CornerTopLeft, CornerBottomLeft, CornerTopRight,
            Button, BindButton, Slider, CheckBox, ComboBox, DropDownList, ToolTip, Edit,
            Panel, Separator, ImageSwatch, ColorSwatch, Label
        };
    };

    /// One draw request; a skin reads only the fields its part uses.
    struct DrawArgs {
        int Part = Parts::None;
        cRect ClipRect = cRect::Empty;
        cRect Rect = cRect::Zero;
        bool Pressed = false;
        bool Active = false;
        float ActivityTend = 0;
        float HotTend = 0;
        bool Captured = false;
        bool Hovered = false;
        cStr Text;
        bool Minimized = false;
        cMat4 Transform = cMat4::Identity;
        float ValueTend = 0;
        cStr Text2;
        cRect Rect2 = cRect::Zero;
        cRect Rect3 = cRect::Zero;
        cStr RangeTexts[2];
        cRect Rects2[2] = {cRect::Zero, cRect::Zero};
        bool Checked = false;
        bool Enabled = true;
        float EnabledTend = 1;
        bool Visible = true;
        float VisibleTend = 1;
        cList<cStr> Items;
        cList<cRect> ItemRects;
        int CurItem = -1;
        bool Focused = false;
        cVec2 ToolTipPos = cVec2::Zero;
        int ToolTipAlign = cRect::BottomLeft;
        bool Scrollable = false;
        int Caret = 0;
        int SelStart = 0;
        int SelLength = 0;
        float LastEditTime = 0;
        float TextScroll = 0;
        bool ReadOnly = false;
        bool Expanded = false;
        bool HasToolBar = false;
        int ImageId = -1;
        bool Vertical = false;
        float Alpha = 1;
        int TextureId = -1;
        cColor Color = cColor(0, 0, 0, 1);
        bool Simple = false;
    };

    /// Draws one part as the request describes; changes neither the request nor the skin.
    virtual void Draw(const DrawArgs& args) const = 0;

    /// Creates the Fragile skin and then the standard skin, each only while it is missing, and
    /// hands the timing values to the input layer and the widget manager.
    static void Init();
    /// Lets the widget manager draw tool tips with the skin a widget names and take the
    /// tool-tip delay; lets the input layer take the key repeat timing.
    static void InstallHooks();

    static const cTheme* WindowsStandard;
    static const cTheme* Fragile;
    static float CharRepeatDelaySec;
    static float CharRepeatRateSec;
    static float ToolTipDelaySec;
    static float GamepadRepeatDelaySec;
    static float GamepadRepeatRateSec;

    bool m_HoverTakesFocus = false;
    float m_HotRate = 0;
    float m_VisibilityRate = 0;
    float m_EnabledRate = 0;
    float m_ActivityRate = 0;
    float m_GrowPressed = 0;
    float m_GrowNormal = 0;
    float m_GrowHot = 0;
    float m_GrowRate = 0;
    float m_RowGap = 0;
    float m_PanelPadding = 0;
    float m_ControlGap = 0;
    float m_BrowseButtonGap = 0;
    float m_LabelMargin = 0;
    float m_CaretBlinkSec = 0.5f;
    float m_FocusScrollMargin = 10;
    bool m_TabWraps = true;
    float m_ScrollBarSize = 0;
    float m_ScrollArrowSize = 0;
    float m_MinThumbSize = 0;
    float m_ArrowScrollSpeed = 0;
    float m_ScrollRepeatDelaySec = 0;
    float m_ScrollRepeatRateSec = 0;
    bool m_ScrollBarsTakeSpace = false;
    float m_WheelScrollSpeed = 0;
    cVec2 m_VScrollBarOffset = cVec2::Zero;
    float m_VScrollBarBottom = 0;
    cVec2 m_HScrollBarOffset = cVec2::Zero;
    float m_HScrollBarRight = 0;
    float m_SizingBorderSize = 0;
    float m_SizingCornerSize = 0;
    cVec2 m_FormMinSize = cVec2::Zero;
    cVec2 m_MinimizedSize = cVec2::Zero;
    cVec2 m_CloseButtonSize = cVec2::Zero;
    cVec2 m_CloseButtonOffset = cVec2::Zero;
    cVec2 m_MinimizeButtonSize = cVec2::Zero;
    cVec2 m_MinimizeButtonOffset = cVec2::Zero;
    cVec2 m_MaximizeButtonSize = cVec2::Zero;
    cVec2 m_MaximizeButtonOffset = cVec2::Zero;
    cVec2 m_CaptionTopLeft = cVec2::Zero;
    cVec2 m_CaptionBottomRight = cVec2::Zero;
    cVec2 m_ClientTopLeft = cVec2::Zero;
    cVec2 m_ClientBottomRight = cVec2::Zero;
    cVec2 m_SizeGripSize = cVec2::Zero;
    cVec2 m_SizeGripOffset = cVec2::Zero;
    int m_ButtonFont = -1;
    float m_ButtonMargin = 0;
    float m_ButtonMinTextWidth = 0;
    float m_ButtonHeight = 0;
    cVec2 m_ImageButtonSize = cVec2::Zero;
    cVec2 m_CompactButtonSize = cVec2::Zero;
    int m_BindButtonFont = -1;
    float m_BindButtonMargin = 0;
    float m_BindCaptionMinWidth = 0;
    float m_BindKeyMinWidth = 0;
    float m_BindButtonHeight = 0;
    bool m_BindLabelOutside = false;
    int m_SliderFont = -1;
    float m_SliderMinAreaWidth = 0;
    float m_SliderMaxAreaWidth = 0;
    float m_SliderWidth = 0;
    float m_SliderHeight = 0;
    float m_SliderTextMargin = 0;
    int m_SliderDecimals = 0;
    int m_SliderMinAreaMode = 0;
    int m_SliderTrackMode = 0;
    int m_SliderMaxAreaMode = 0;
    bool m_SliderLabelOutside = false;
    cStr m_SliderSampleText;
    float m_SliderKeyStepsF = 20.0f;
    int m_SliderKeyStepsI = 20;
    int m_CheckBoxFont = -1;
    float m_CheckBoxGap = 0;
    float m_CheckBoxMinTextWidth = 0;
    float m_CheckBoxSize = 0;
    int m_ComboFont = -1;
    float m_ComboPadLeft = 0;
    float m_ComboPadRight = 0;
    float m_ComboMinTextWidth = 0;
    float m_ComboHeight = 0;
    bool m_ComboClickMode = false;
    float m_ListBorder = 0;
    float m_ListRowHeight = 0;
    bool m_DropDownModal = false;
    int m_ListMaxRows = 0;
    int m_ListMinRows = 0;
    int m_EditFont = -1;
    float m_EditTextMargin = 0;
    float m_EditHeight = 0;
    float m_EditNumberWidth = 0;
    float m_EditTextWidth = 0;
    float m_EditRightReserve = 0;
    int m_LabelFont = -1;
    float m_LabelPadding = 0;
    float m_LabelHeight = 0;
    float m_LabelWidth = 0;
    int m_PanelFont = -1;
    float m_PanelIndent = 0;
    float m_PanelRightInset = 0;
    float m_PanelTopAdjust = 0;
    float m_PanelBottomInset = 0;
    float m_PanelHeaderHeight = 0;
    float m_HeaderButtonInset = 0;
    float m_HeaderButtonOutset = 0;
    bool m_HeaderButtonFixed = false;
    float m_HeaderButtonRight = 0;
    float m_HeaderButtonBottom = 0;
    float m_LabelColumnWidth = 0;
    float m_ValueColumnWidth = 0;
    bool m_AlignWhole = false;
    bool m_ToggleOnRelease = false;
    float m_HeaderGrowHot = 0;
    float m_HeaderGrowRate = 0;
    float m_HeaderBandInset = 0;
    float m_HeaderBandOutset = 0;
    bool m_SimplePanelFocus = false;
    float m_SeparatorThickness = 0;
    float m_ToolBarSeparatorWidth = 0;
    float m_ToolBarHeight = 0;
    float m_ToolBarPadding = 0;
    int m_ToolBarTexture = -1;
    int m_ImageSwatchFont = -1;
    cVec2 m_ImageSwatchSize = cVec2::Zero;
    cVec2 m_ImageSwatchSizeRGBA = cVec2::Zero;
    int m_ColorSwatchFont = -1;
    cVec2 m_ColorSwatchSize = cVec2::Zero;
    float m_Scale = 0;

protected:
    cTheme() = default;
    // Skins live for the whole run and are never deleted through this class.
    ~cTheme() = default;

    /// The clip steps every skin shares: false (nothing set) for an empty clip, else the clip
    /// is set and the part may be drawn; `EndClip` switches clipping off afterwards.
    static bool BeginClip(const cRect& clip);
    static void EndClip();
    /// False when a rectangle, point, scroll or transform the request carries is not finite:
    /// such a request draws nothing, so no NaN geometry reaches the renderer.
    static bool HasFiniteGeometry(const DrawArgs& args);
    /// The floor of value + 0.5, the skins' rounding to whole pixels.
    static float Round(float value);
};

} // namespace comms
