/// The freeze weight that the layer operations' per-point hooks protect points by: 0 free to 1
/// frozen, from a face texel's surface point or a texel's sum record.
#pragma once

#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/TexelRecords.h"

#include <cmath>

namespace layerop {

inline float FreezeOf(const SurfPoint3D* p) { return p != nullptr ? p->Freeze : 0.0f; }
inline float FreezeOf(const LayersSumm* s) { return s != nullptr ? float(double(s->Freeze) / 65535.0) : 0.0f; }
/// A point frozen whole (or with a freeze that is not a number) is left alone.
inline bool Untouchable(float a) { return !(a < 1); }

} // namespace layerop
