/*
 * Builds an edit and a slider over the same number and range and places them in a row; the layout
 * finds the edit as child 0 and the slider as child 1, the order in which they are added.
 */
#include "framework/widgets/cEditSlider.h"

#include "framework/widgets/CompositeControl.h"
#include "framework/widgets/cEdit.h"
#include "framework/widgets/cSlider.h"

namespace comms {

namespace CC = CompositeControl;

namespace {

template <class T> void AddParts(cWnd* c, cWnd* parent, T* value, const T* lo, const T* hi, const char* label,
                                 bool visible, bool enabled) {
    // Both parts get the control's own parent as theirs, although they are added to the control's
    // children.
    cEdit* e = new cEdit(parent, value, label, 0, 0, 0, visible, enabled);
    e->SetBounds(lo, hi);
    c->AddChild(e);
    cSlider* s = new cSlider(parent, value, lo, hi, "", 0, 0, 0, visible, enabled);
    s->m_BesideEdit = true;
    c->AddChild(s);
}

} // namespace

cEditSlider::cEditSlider(cWnd* parent, int* value, const int* lo, const int* hi, const char* label, bool visible,
                         bool enabled) {
    InitControl(parent, m_X, m_Y, m_Align, visible, enabled);
    AddParts(this, parent, value, lo, hi, label, visible, enabled);
}

cEditSlider::cEditSlider(cWnd* parent, float* value, const float* lo, const float* hi, const char* label,
                         bool visible, bool enabled) {
    InitControl(parent, m_X, m_Y, m_Align, visible, enabled);
    AddParts(this, parent, value, lo, hi, label, visible, enabled);
}

void cEditSlider::CalcRects() { CC::Place(*this); }

void cEditSlider::CalcRelBounds() {
    if (ControlPattern::ParentArea(*this).IsEmpty()) return;
    const cTheme& t = *m_Theme;
    // The slider is placed first because its height decides the edit's position: with heights of
    // 40 and 20 the edit goes to m_Y - 10, half the difference.
    const cRect f = CC::PlacePart(m_Children[1], m_X + ControlPattern::NumberBoxWidth(t) + t.m_ControlGap, m_Y, m_Align);
    m_RelBounds = f;
    m_RelBounds.Union(CC::PlacePart(m_Children[0], m_X, m_Y - f.GetHeight() / 2 + t.m_EditHeight / 2, m_Align));
}

} // namespace comms
