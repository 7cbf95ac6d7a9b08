/// `comms::cImageSwatch`, a display-only control that shows a texture of the renderer, by a caller's texture id, as a thumbnail that keeps the
/// texture's aspect within the skin's box,
/// with an optional caption to its left. It reads the bound value every frame and takes no press.
#pragma once

#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cImageSwatch : public cWnd {
public:
    /// `value` must not be null and must outlive the swatch. The creator adds it with `AddChild`.
    cImageSwatch(cWnd* parent, int* value, const char* label, float x, float y, int align, bool visible,
                 bool enabled);

    bool OnButtonDown(int) override { return false; }
    void OnRender() override;
    int GetType() const override { return 17; }
    cRect GetRelBounds() override { return m_RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;

    cStr m_Label;
    int* m_Value = nullptr;
    cRect m_RelBounds = cRect::Empty;
    cRect m_BoxRel = cRect::Empty;
    cRect m_LabelRel = cRect::Empty;
    cRect m_LabelRect = cRect::Empty;
};

} // namespace comms
