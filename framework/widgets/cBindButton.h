/// `comms::cBindButton`, the editor of an input binding: a caller's int holding one input
/// code. A press starts listening ("..." shown); the next key, mouse button, wheel step or pad
/// button becomes the binding, and "Esc" cancels. It holds the capture while it listens.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cBindButton : public cWnd {
public:
    enum State { Idle = 0, Pressed = 1, Listening = 2, Waiting = 3 };

    /// `value` must not be null and must outlive the button. The creator adds it with `AddChild`.
    cBindButton(cWnd* parent, int* value, const char* text, float x, float y, int align, bool visible,
                bool enabled);

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    void OnRender() override;
    bool IsHot(bool alreadyFound) override;
    int GetType() const override { return 2; }
    cRect GetRelBounds() override { return m_RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override { return true; }
    void CalcTends();

    cStr m_Label;
    int* m_Value = nullptr;
    float m_HotTend = 0, m_HotTarget = 0;
    float m_GrowTend = 0, m_GrowTarget = 0;
    cRect m_HitRect = cRect::Empty;
    cRect m_BoxRel = cRect::Empty;
    cRect m_LabelRel = cRect::Empty;
    cRect m_LabelRect = cRect::Empty;
    cRect m_LabelHit = cRect::Empty;
    cMat4 m_Transform = cMat4::Identity;
    cTheme::DrawArgs m_DrawArgs;
    int m_State = Idle;
    cRect m_RelBounds = cRect::Empty;
    int m_PressCode = -1;

private:
    void StartPress(int code);
};

} // namespace comms
