/*
 * Formats the four components through `cStr`'s float-array overload, starting at `x`.
 */
#include "framework/core/cVec4.h"

#include "framework/core/cStr.h"

namespace comms {

cStr cVec4::ToString(int precision) const { return cStr::ToString(&x, 4, precision, " "); }

} // namespace comms
