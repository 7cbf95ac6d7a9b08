/// `comms::cForm`, the framework's top-level window: caption with close, minimise and maximise
/// buttons, a scrolling client, sizing border and grip, keyboard focus with tab order, and
/// docking to the nearest anchor of the area it lives in. Top-level forms are kept in
/// activation order in `s_Forms`; the last one is active.
#pragma once

#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cForm : public cWnd {
public:
    enum State { StateMinimized = 0, StateMaximized = 1, StateNormal = 2 };

    /// A normal, visible form that fades in; a form without parent joins `s_Forms`. The
    /// creator adds it to a widget layer or to its parent.
    cForm(cWnd* parent, const char* title, const cRect& bounds, const cTheme* skin);
    ~cForm() override;

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnMouseMove() override;
    bool OnChar(int code, bool isKey) override;
    void OnRender() override;
    bool IsDead() override { return m_Closed; }
    bool OnSetCursor(int* cursor) override;
    int GetType() const override { return 7; }
    void Activate() override;
    bool IsActive() override;
    int GetFormState() override { return m_FormState; }
    float GetCurActivity() override { return m_ActivityTend; }
    float GetCurAlpha() override { return 1.0f; }
    bool HasFocus(cWnd* w) override;
    bool HasFocusNoEnabled(cWnd* w) override;
    void SetFocus(cWnd* w) override { m_Focused = w; }
    void ClearFocus(cWnd* w) override;
    void CalcRects() override;
    void GoTab(bool forward) override;
    int GetMouseOver() override;

    /// Leaves the parent's children at once; the manager deletes the form on its next pass.
    void Close();
    /// Minimises, or restores a minimised form to the state it came from.
    void Minimize();
    /// Toggles between maximised and normal; a minimised form becomes maximised.
    void Maximize();
    /// Scrolls the content (or the tool bar) so that the focused control is in view.
    void ScrollToFocusedControl();
    /// Docks the current bounds: the two corner boxes of the least size get anchors.
    void SetNormalStateRels();
    void CalcNormalStateBounds();
    void CalcMinStateBounds();
    void CalcMaxStateBounds();
    /// The hover tends of the grip and buttons, then the window tends.
    void CalcTends();
    /// The parent's content rounded to whole pixels, or the viewer's viewport at the top.
    cRect GetArea() const;

    static cList<cForm*> s_Forms;

    bool m_Closed = false;
    cWnd* m_Focused = nullptr;
    int m_FormState = StateNormal;
    int m_RestoreState = StateNormal;
    cStr m_Title;
    cVec2 m_TopLeftDockOffset = cVec2::Zero, m_BottomRightDockOffset = cVec2::Zero;
    int m_TopLeftDockAlign = -1, m_BottomRightDockAlign = -1;
    cRect m_TopLeftDockRegion = cRect::Empty, m_BottomRightDockRegion = cRect::Empty;
    cVec2 m_MinDockOffset = cVec2::Zero;
    int m_MinDockAlign = -1;
    cRect m_MinDockRegion = cRect::Empty;
    cRect m_SizeGripRect = cRect::Empty;
    cRect m_CloseRect = cRect::Empty;
    cRect m_CaptionRect = cRect::Empty;
    cRect m_MinimizeRect = cRect::Empty, m_MaximizeRect = cRect::Empty;
    float m_SizeGripHotTend = 0, m_SizeGripHotTarget = 0;
    float m_CloseHotTend = 0, m_CloseHotTarget = 0;
    float m_MinimizeHotTend = 0, m_MinimizeHotTarget = 0;
    float m_MaximizeHotTend = 0, m_MaximizeHotTarget = 0;

private:
    bool ToolBarShown() const;
};

} // namespace comms
