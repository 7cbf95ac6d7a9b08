/*
 * Ties a node's three points to move gizmos that write straight into its members. `Process`
 * creates or frees the gizmos, and `Render`, besides drawing the handle lines, carries a running
 * drag over to the other points. It therefore changes the node, and has to run each frame of a
 * drag.
 */
#include "framework/render/cSpline_Node.h"

#include "framework/render/cMoveTool.h"
#include "framework/render/cRender.h"
#include "framework/render/cSpline.h"
#include "framework/render/cWidgets.h"

#include <cmath>
#include <new>

namespace comms {

namespace {

// Turns `opposite` to the far side of `EP` from `dragged`, keeping its distance; a dragged point
// on top of `EP` gives no direction and leaves it alone.
void Couple(const cVec3& ep, const cVec3& dragged, cVec3& opposite) {
    cVec3 u = dragged - ep;
    u.Normalize();
    // With `ep` at 0, `dragged` at x = 3 and `opposite` 5 away, `opposite` lands at x = -5.
    if (std::fabs(cVec3::Dot(u, u) - 1.0f) <= cMath::Epsilon) opposite = ep - u * cVec3::Distance(ep, opposite);
}

cVec3 Transformed(cVec3 p, const cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}

} // namespace

void cSpline_Node::CustomCtor() {
    CV0 = EP - cVec3(10.0f, 0.0f, 0.0f);
    CV1 = EP + cVec3(10.0f, 0.0f, 0.0f);
    for (int& id : GizmoIDs) id = -1;
}

// The gizmos hold pointers to this node's members, so they must go before it does.
void cSpline_Node::CustomDtor() { FreeGizmos(); }

cStr cSpline_Node::ToString() {
    const int index = Parent != nullptr ? Parent->IndexOf(this) : -1;
    return cStr::Format("%d. Node", index + 1);
}

// Two levels up: the first parent is the node list, the second its owner.
cSpline* cSpline_Node::GetSpline() { return dynamic_cast<cSpline*>(GetParent(2)); }

void cSpline_Node::Process() {
    cSpline* spline = GetSpline();
    if (spline == nullptr) return;
    const bool show = spline->Transform.ShowManipulator != 0;
    if (show && GizmoIDs[0] == -1) {
        // Starting on the end point keeps the first difference in `Render` at zero.
        EPHandle = EP;
        cVec3* targets[3] = {&CV0, &EPHandle, &CV1};
        for (int i = 0; i < 3; ++i) {
            cMoveTool* tool = new (std::nothrow) cMoveTool(targets[i]);
            GizmoIDs[i] = tool != nullptr ? cWidgets::AddWidget(tool, 1) : -1;
        }
    } else if (!show && GizmoIDs[0] != -1) {
        FreeGizmos();
    }
}

void cSpline_Node::FreeGizmos() {
    for (int& id : GizmoIDs) {
        if (id != -1) cWidgets::FreeWidget(id, true);
        id = -1;
    }
}

void cSpline_Node::Render(const cMat4& m) {
    const cVec3 ep = Transformed(EP, m);
    cRender::DrawLine(ep, Transformed(CV0, m), cColor::Blue);
    cRender::DrawLine(ep, Transformed(CV1, m), cColor::Blue);
    if (cWidgets::IsCaptured(GizmoIDs[2])) {
        Couple(EP, CV1, CV0);
    } else if (cWidgets::IsCaptured(GizmoIDs[0])) {
        Couple(EP, CV0, CV1);
    } else if (cWidgets::IsCaptured(GizmoIDs[1])) {
        // `EP` still holds the old place: with `EPHandle` at 12 and `EP` at 10, both control
        // points move by 2.
        const cVec3 d = EPHandle - EP;
        CV0 += d;
        CV1 += d;
        EP = EPHandle;
    }
}

} // namespace comms
