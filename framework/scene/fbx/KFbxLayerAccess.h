/// Reading a layer element for one polygon corner, whatever its mapping and reference modes.
#pragma once

#include "framework/scene/fbx/KFbxScene.h"

namespace comms {

/// The direct-array entry that element `e` gives for polygon `polygon`, at corner number
/// `corner` (counted over the whole mesh) lying on control point `point`; -1 when the element
/// gives none there (an index of -1, or one past its arrays).
template <class T>
int KFbxLayerEntry(const KFbxLayerElementTemplate<T>& e, int polygon, int corner, int point) {
    const int at = e.MappingMode == KFbxLayerElement::eByControlPoint   ? point
                   : e.MappingMode == KFbxLayerElement::eByPolygonVertex ? corner
                   : e.MappingMode == KFbxLayerElement::eByPolygon       ? polygon
                                                                         : 0;
    if (at < 0) return -1;
    if (e.ReferenceMode == KFbxLayerElement::eDirect) return at < int(e.Direct.size()) ? at : -1;
    const int i = at < int(e.Index.size()) ? e.Index[at] : -1;
    return i >= 0 && i < int(e.Direct.size()) ? i : -1;
}

} // namespace comms
