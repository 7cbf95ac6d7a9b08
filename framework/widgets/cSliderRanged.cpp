#include "framework/widgets/cSliderRanged.h"

#include "framework/widgets/CompositeControl.h"
#include "framework/widgets/cEdit.h"
#include "framework/widgets/cSlider.h"

namespace comms {

namespace CC = CompositeControl;

namespace {

// The parts in their order: value edit (clamped into the range), minimum and maximum edits
// (linked so that they keep their gap), then the slider.
template <class T> void AddParts(cWnd* c, cWnd* parent, T* value, T* lo, T* hi, const char* label, bool visible,
                                 bool enabled) {
    cEdit* v = new cEdit(parent, value, label, 0, 0, 0, visible, enabled);
    v->SetBounds(lo, hi);
    c->AddChild(v);
    cEdit* l = new cEdit(parent, lo, "", 0, 0, 0, visible, enabled);
    c->AddChild(l);
    cEdit* h = new cEdit(parent, hi, "", 0, 0, 0, visible, enabled);
    c->AddChild(h);
    l->m_UpperEdit = h;
    h->m_LowerEdit = l;
    c->AddChild(new cSlider(parent, value, lo, hi, "", 0, 0, 0, visible, enabled));
}

} // namespace

cSliderRanged::cSliderRanged(cWnd* parent, int* value, int* lo, int* hi, const char* label, bool visible,
                             bool enabled) {
    InitControl(parent, m_X, m_Y, m_Align, visible, enabled);
    AddParts(this, parent, value, lo, hi, label, visible, enabled);
}

cSliderRanged::cSliderRanged(cWnd* parent, float* value, float* lo, float* hi, const char* label, bool visible,
                             bool enabled) {
    InitControl(parent, m_X, m_Y, m_Align, visible, enabled);
    AddParts(this, parent, value, lo, hi, label, visible, enabled);
}

void cSliderRanged::CalcRects() { CC::Place(*this); }

void cSliderRanged::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    const float S = t.m_SliderWidth, B = ControlPattern::NumberBoxWidth(t), G = t.m_ControlGap;
    const cRect a = CC::PlacePart(m_Children[0], m_X, m_Y, m_Align);
    const cRect m = CC::PlacePart(m_Children[2], m_X + S - B, m_Y, m_Align);
    CC::PlacePart(m_Children[1], m_X + S - 2 * m.GetWidth() - G, m_Y, m_Align);
    m_RelBounds = a;
    m_RelBounds.Union(CC::PlacePart(m_Children[3], m_X, m_Y - (a.GetHeight() + t.m_RowGap), m_Align));
}

} // namespace comms
