/*
 * Reads the view direction and pick rays from the current viewer, with a fallback for each when
 * there is none.
 */
#include "MC/curves/CurveSpace.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"

comms::cVec3 CurveViewForward() {
    const comms::cViewer* viewer = GetViewer();
    return viewer != nullptr ? viewer->Forward : comms::cVec3::AxisNegZ;
}

bool CurvePickRay(const comms::cVec2& point, comms::cSeg& ray) {
    if (GetViewer() == nullptr) return false;
    ray = IRS->GetPickRay(point);
    return true;
}
