/// The layout steps the composite numeric controls share: their parts are their children but
/// live in the composite's parent, which places each part where the composite says.
#pragma once

#include "framework/widgets/ControlPattern.h"

namespace comms::CompositeControl {

/// Gives the part its place and anchor and returns the bounds of its last layout.
inline cRect PlacePart(cWnd* part, float x, float y, int align) {
    part->m_X = x;
    part->m_Y = y;
    part->m_Align = align;
    return part->GetRelBounds();
}

/// The frame's layout of a composite: nothing while the parent's content is empty.
template <class Composite> void Place(Composite& c) {
    if (ControlPattern::ParentArea(c).IsEmpty()) return;
    c.CalcRelBounds();
    c.cWnd::CalcRects();
}

} // namespace comms::CompositeControl
