/// The pen shape the sculpt tool weighs with: the current one, or a plain round shape while the
/// pen has none.
#pragma once

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"

inline const BasicPenShape& SculptPenShape() {
    if (const auto* shape = dynamic_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr)) return *shape;
    static const SimplePen round;
    return round;
}
