/// `comms::cPanel`, a group of child windows under a titled header, laid out as one column of
/// rows with a common value column. A framed panel collapses and expands from its header; a
/// panel directly in a top-level window is frameless: always expanded, without header or input.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cPanel : public cWnd {
public:
    /// `parent` must not be null. The creator adds the panel with `AddChild`.
    cPanel(cWnd* parent, const char* title, bool visible, bool enabled);

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    void OnRender() override;
    bool IsHot(bool alreadyFound) override;
    int GetType() const override { return 8; }
    cRect GetRelBounds() override { return m_RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override;

    /// A simple panel is always expanded and its header does not toggle it.
    void SetSimple(bool simple);
    /// Gives every shown child its row below the previous one, on the value column.
    void AlignChildren();
    void CalcTends();

    cStr m_Title;
    bool m_Expanded = false;
    bool m_Frameless = false;
    bool m_Simple = false;
    cRect m_RelBounds = cRect::Empty;
    cRect m_HeaderButtonRel = cRect::Empty;
    cRect m_HeaderButton = cRect::Empty;
    cRect m_HeaderHit = cRect::Empty;
    cRect m_HeaderReleaseHit = cRect::Empty;
    cRect m_HeaderBandRel = cRect::Empty;
    cRect m_HeaderBand = cRect::Empty;
    cRect m_HeaderBandHit = cRect::Empty;
    float m_HotTend = 0, m_HotTarget = 0;
    float m_GrowTend = 0, m_GrowTarget = 0;
    cMat4 m_GrowTransform = cMat4::Identity;
    cWnd* m_TopLevel = nullptr;
    int m_Level = 0;
    int m_PressCode = -1;

private:
    bool OverHeader() const;
    bool MayTakeFocus() const;
    void Toggle();
};

} // namespace comms
