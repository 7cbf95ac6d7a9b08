/*
 * Lays out two to four number edits in a row, each bound to its own element of one array, with the
 * clamped count driving both the building and the layout.
 */
#include "framework/widgets/cEditVec.h"

#include "framework/widgets/CompositeControl.h"
#include "framework/widgets/cEdit.h"

#include <algorithm>

namespace comms {

namespace CC = CompositeControl;

namespace {

template <class T> int AddParts(cWnd* c, int count, cWnd* parent, T* values, const char* label, bool visible,
                                bool enabled) {
    count = std::clamp(count, 2, 4);
    // Edit k is bound to values[k], and only the first one carries the caption.
    for (int k = 0; k < count; k++)
        c->AddChild(new cEdit(parent, values + k, k == 0 ? label : "", 0, 0, 0, visible, enabled));
    return count;
}

} // namespace

cEditVec::cEditVec(int count, cWnd* parent, int* values, const char* label, bool visible, bool enabled) {
    InitControl(parent, m_X, m_Y, m_Align, visible, enabled);
    m_Count = AddParts(this, count, parent, values, label, visible, enabled);
}

cEditVec::cEditVec(int count, cWnd* parent, float* values, const char* label, bool visible, bool enabled) {
    InitControl(parent, m_X, m_Y, m_Align, visible, enabled);
    m_Count = AddParts(this, count, parent, values, label, visible, enabled);
}

void cEditVec::CalcRects() { CC::Place(*this); }

void cEditVec::CalcRelBounds() {
    // Equal steps: a box width of 60 and a gap of 5 put the third edit at m_X + 130.
    const float step = ControlPattern::NumberBoxWidth(*m_Theme) + m_Theme->m_ControlGap;
    m_RelBounds = CC::PlacePart(m_Children[0], m_X, m_Y, m_Align);
    for (int k = 1; k < m_Count; k++) {
        const cRect r = CC::PlacePart(m_Children[k], m_X + k * step, m_Y, m_Align);
        // The first and last rectangles span the row; those between are placed but add nothing to
        // the bounds.
        if (k == m_Count - 1) m_RelBounds.Union(r);
    }
}

} // namespace comms
