#include "framework/widgets/cColorSwatch.h"

#include "framework/widgets/SwatchLayout.h"

namespace comms {

cColorSwatch::cColorSwatch(cWnd* parent, const float* value, const char* label, float x, float y, int align,
                           bool visible, bool enabled) {
    InitControl(parent, x, y, align, visible, enabled);
    m_Label = label ? label : "";
    m_Value = value;
}

void cColorSwatch::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    SwatchLayout::Size(*this, t.m_ColorSwatchSize.x, t.m_ColorSwatchSize.y, t.m_ColorSwatchFont);
}

void cColorSwatch::CalcRects() { SwatchLayout::Place(*this); }

void cColorSwatch::OnRender() {
    cTheme::DrawArgs a;
    if (!SwatchLayout::Prepare(*this, cTheme::Parts::ColorSwatch, &a)) return;
    a.Color = cColor(m_Value[0], m_Value[1], m_Value[2], m_Value[3]);
    m_Theme->Draw(a);
}

} // namespace comms
