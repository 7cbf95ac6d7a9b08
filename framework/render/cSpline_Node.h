/// `comms::cSpline_Node`, one reflected node of a `comms::cSpline`: an end point with the control
/// points before and after it, and the three move gizmos that edit them while the spline's
/// transform shows a manipulator. A node lives in its spline's `Nodes` list.
#pragma once

#include "framework/classes/cClassGlue.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

namespace comms {

class cSpline;

class cSpline_Node : public cClass {
public:
    cVec3 CV0;
    cVec3 EP;
    cVec3 CV1;
    /// Moved by the end-point gizmo; the node follows it while that gizmo is dragged.
    cVec3 EPHandle;
    /// Widget ids of the gizmos of `CV0`, `EPHandle` and `CV1`; -1 for none.
    int GizmoIDs[3] = {-1, -1, -1};

    void CustomCtor() override;
    void CustomDtor() override;
    /// "<one-based index in its list>. Node".
    cStr ToString() override;

    /// Creates the gizmos when the spline shows a manipulator and they are missing, frees them
    /// when it does not; nothing for a node outside a spline's node list.
    void Process();
    /// Draws the handle lines at the points transformed by `m` and couples the points to the
    /// gizmo being dragged.
    void Render(const cMat4& m);
    /// Frees and deletes the gizmos that exist.
    void FreeGizmos();
    /// The spline whose node list holds this node, or null.
    cSpline* GetSpline();

    COMMS_CLASS(cSpline_Node) {
        COMMS_REG_MEMBER(_cFloat3, CV0);
        COMMS_REG_MEMBER(_cFloat3, EP);
        COMMS_REG_MEMBER(_cFloat3, CV1);
    }
};

} // namespace comms
