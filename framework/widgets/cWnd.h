/// `comms::cWnd`, the base window of the framework's own toolkit: its place in a tree of windows
/// (each window also a widget of the manager's layers), its skin, rectangles, scroll bars,
/// sizing border and animated state values, and the default of every window operation.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cSeg.h"
#include "framework/core/cVec2.h"
#include "framework/render/cRect.h"
#include "framework/render/cWidget.h"
#include "framework/widgets/cTheme.h"

namespace comms {

class cToolBar;

class cWnd : public cWidget {
public:
    /// The notifications a control sends up the tree through `MsgProc`.
    struct Msg {
        enum Enum {
            ButtonPressed = 0, BindChanged, CheckBoxToggled, ComboChanged, SliderFloatChanged,
            SliderIntChanged, EditIntChanged, EditFloatChanged, EditStrChanged, PanelToggled,
            FilePathChanged
        };
    };

    cWnd() = default;
    /// Frees the children and the tool bar through the widget manager, then lets the form
    /// forget this window if it held the focus.
    ~cWnd() override;

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnMouseMove() override;
    /// Handles held-part repeats and drag-out scrolling, then draws the scroll bars.
    void OnRender() override;
    bool IsHot(bool hotFound) override;
    /// Writes a `cInput::Cursor::Enum` for the held or hovered sizing part or pan.
    bool OnSetCursor(int* cursor) override;
    /// Brings every child, then the tool bar, to the front after this window.
    void OnBringToFront() override;

    virtual int GetType() const { return 0; }
    /// Forwards to the parent; a window that handles a message overrides it.
    virtual void MsgProc(int widgetId, int msg, const void* a, const void* b);
    virtual void Activate();
    virtual bool IsActive();
    /// 2 (normal) at the top without a form.
    virtual int GetFormState();
    virtual float GetCurActivity();
    virtual float GetCurAlpha();
    virtual cRect GetRelBounds() { return cRect::Empty; }
    virtual bool HasFocus(cWnd* w);
    virtual bool HasFocusNoEnabled(cWnd* w);
    virtual void SetFocus(cWnd* w);
    virtual void ClearFocus(cWnd* w);
    virtual float GetWithinToolBarWidth() { return 0; }
    /// The base layout; subclasses set `m_Bounds` and `m_ClientRect` first.
    virtual void CalcRects();
    virtual void CalcRelBounds() {}
    virtual void OnTabStop() { SetFocus(this); }
    virtual bool GetTabStop() const { return false; }
    virtual void SetTabStop(bool) {}
    virtual void GoTab(bool) {}
    /// The scroll-bar or sizing-border part under the mouse, `Parts::None` for none.
    virtual int GetMouseOver();
    virtual float GetArrowScrollSpeed();
    virtual float GetWheelScrollSpeed();

    /// Adds the child to the layer of the top-level window (3 when that is in none) and to
    /// `m_Children`; the child's constructor has set its parent.
    void AddChild(cWnd* child);
    void SetToolBar(cToolBar* bar);
    /// Appends every descendant depth-first; with `skipCollapsed` a collapsed panel gives none.
    void ListChildren(cList<cWnd*>* out, bool skipCollapsed);
    int GetLevel() const;
    /// Null for a window without parent.
    cWnd* GetTopLevelParent();
    const cTheme* GetTheme() const;
    bool IsVisible() const;
    bool IsEnabled() const;
    void CalcTends();
    /// Keeps the content covering the view, or at its top-left corner when smaller.
    void RestrictRelClientToScrollRect();
    bool IsScrollBarDrag() const;
    bool IsSizingBorderDrag() const;
    bool IsWndPartDrag() const;
    void HandleScrolling();

    /// One tend step towards `target` at `rate` per second of frame time, never overshooting.
    static void Tend(float* tend, float target, float rate);
    /// Each edge rounded to the nearest whole pixel.
    static cRect Round(const cRect& r);
    static cRect Intersect(const cRect& a, const cRect& b);
    static bool Inside(const cRect& r, const cVec2& p);

    const cTheme* m_Theme = nullptr;
    cWnd* m_Parent = nullptr;
    cWnd* m_MsgTarget = nullptr;
    cList<cWnd*> m_Children;
    cToolBar* m_ToolBar = nullptr;
    float m_X = 0, m_Y = 0;
    int m_Align = -1;
    cRect m_Bounds = cRect::Empty;
    cRect m_ClientRect = cRect::Empty;
    cRect m_RelClient = cRect::Empty;
    cRect m_ScrollRect = cRect::Empty;
    cRect m_ContentRect = cRect::Empty;
    cRect m_ChildClip = cRect::Empty;
    cRect m_VisibleBounds = cRect::Empty;
    cRect m_ScrollClip = cRect::Empty;
    bool m_Visible = false;
    float m_VisibleTend = 0, m_VisibleTarget = 0;
    bool m_Enabled = false;
    float m_EnabledTend = 0, m_EnabledTarget = 0;
    float m_ActivityTend = 0, m_ActivityTarget = 0;
    int m_DragPart = cTheme::Parts::None;
    int m_HoverPart = cTheme::Parts::None;
    cVec2 m_LastMouse = cVec2::Zero;
    cVec2 m_DragOffset = cVec2::Zero;
    cRect m_DragStartRelClient = cRect::Empty;
    bool m_FitContentWidth = false;
    float m_MinContentWidth = 0;
    bool m_AnchorLayout = false;
    bool m_VScroll = false, m_HScroll = false;
    bool m_WheelScroll = false;
    bool m_WheelAnywhere = false;
    bool m_WheelWhileCaptured = false;
    bool m_ArrowScroll = false;
    int m_ArrowScrollPart = cTheme::Parts::None;
    bool m_Pan = false;
    bool m_VBarShown = false, m_HBarShown = false;
    cRect m_VBarRect = cRect::Empty, m_HBarRect = cRect::Empty;
    cRect m_VThumbRect = cRect::Empty, m_HThumbRect = cRect::Empty;
    cRect m_VThumbExact = cRect::Empty, m_HThumbExact = cRect::Empty;
    cRect m_PageUpRect = cRect::Empty, m_PageDownRect = cRect::Empty;
    cRect m_PageLeftRect = cRect::Empty, m_PageRightRect = cRect::Empty;
    cRect m_UpArrowRect = cRect::Empty, m_DownArrowRect = cRect::Empty;
    cRect m_LeftArrowRect = cRect::Empty, m_RightArrowRect = cRect::Empty;
    float m_VThumbHotTend = 0, m_VThumbHotTarget = 0;
    float m_VBarShownTend = 1, m_VBarShownTarget = 1;
    float m_HThumbHotTend = 0, m_HThumbHotTarget = 0;
    float m_HBarShownTend = 1, m_HBarShownTarget = 1;
    float m_UpArrowHotTend = 0, m_UpArrowHotTarget = 0;
    float m_DownArrowHotTend = 0, m_DownArrowHotTarget = 0;
    float m_LeftArrowHotTend = 0, m_LeftArrowHotTarget = 0;
    float m_RightArrowHotTend = 0, m_RightArrowHotTarget = 0;
    cSeg m_ThumbDragSeg;
    float m_HThumbScale = 0, m_VThumbScale = 0;
    float m_RepeatTime = 0;
    bool m_SizingBorder = false;
    cRect m_LeftEdgeRect = cRect::Empty, m_TopEdgeRect = cRect::Empty;
    cRect m_RightEdgeRect = cRect::Empty, m_BottomEdgeRect = cRect::Empty;
    cRect m_TopLeftCornerRect = cRect::Empty, m_TopRightCornerRect = cRect::Empty;
    cRect m_BottomRightCornerRect = cRect::Empty, m_BottomLeftCornerRect = cRect::Empty;
    cRect m_TopLeftCornerHole = cRect::Empty, m_TopRightCornerHole = cRect::Empty;
    cRect m_BottomRightCornerHole = cRect::Empty, m_BottomLeftCornerHole = cRect::Empty;

protected:
    /// The construction every control shares: parent, its skin, place, flags, and tends that
    /// start at the effective state so that a new control does not fade in.
    void InitControl(cWnd* parent, float x, float y, int align, bool visible, bool enabled);
    /// Applies the step of a held page or arrow part to the content position.
    void ApplyScrollStep(int part);
    /// The vertical and horizontal bar and the sizing border geometry of the layout.
    void CalcVScrollBar();
    void CalcHScrollBar();
    void CalcSizingBorder();
};

} // namespace comms
