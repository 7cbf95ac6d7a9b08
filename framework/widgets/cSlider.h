/// `comms::cSlider`, the framework's horizontal slider bound to a caller's int or float and its
/// two range ends. A left-button drag maps the mouse onto the range every frame and reports the
/// change at the release; arrow keys step the value and Home and End jump to the ends silently.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cSlider : public cWnd {
public:
    /// The three values must outlive the slider. The creator adds it with `AddChild`.
    cSlider(cWnd* parent, int* value, const int* min, const int* max, const char* label, float x, float y,
            int align, bool visible, bool enabled);
    cSlider(cWnd* parent, float* value, const float* min, const float* max, const char* label, float x, float y,
            int align, bool visible, bool enabled);

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnChar(int code, bool isKey) override;
    void OnRender() override;
    bool IsHot(bool alreadyFound) override;
    int GetType() const override { return 10; }
    cRect GetRelBounds() override { return m_RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override { return true; }

    void Init(cWnd* parent, const char* label, float x, float y, int align, bool visible, bool enabled);
    /// One keyboard step down (the left keys) or up, kept within the range.
    void HandleSliding(int code);
    void CalcTends();

    float* m_FloatValue = nullptr;
    const float* m_FloatMin = nullptr;
    const float* m_FloatMax = nullptr;
    float m_FloatAtPress = 0;
    int* m_IntValue = nullptr;
    const int* m_IntMin = nullptr;
    const int* m_IntMax = nullptr;
    cStr m_Label;
    int m_IntAtPress = 0;
    float m_HotTend = 0, m_HotTarget = 0;
    float m_GrowTend = 0, m_GrowTarget = 0;
    float m_MaxEndTend = 0, m_MaxEndTarget = 0;
    cRect m_MaxAreaHit = cRect::Empty;
    cRect m_BoxRel = cRect::Empty, m_LabelRel = cRect::Empty;
    cRect m_LabelRect = cRect::Empty, m_LabelHit = cRect::Empty;
    cMat4 m_Transform = cMat4::Identity;
    cTheme::DrawArgs m_DrawArgs;
    float m_MinAreaWidth = 0, m_MaxAreaWidth = 0;
    bool m_BesideEdit = false;
    bool m_KeySliding = false;
    int m_SlideKey = -1;
    cRect m_RelBounds = cRect::Empty;

private:
    float Value() const;
    float Min() const;
    float Max() const;
    /// The text of the minimum (0), the maximum (1) or the value (2).
    cStr ValueText(int which) const;
    bool AtOrAboveMax() const { return Value() >= Max(); }
};

} // namespace comms
