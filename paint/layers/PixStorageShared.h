/// The state that every pixel storage of the process shares: its three spin locks, the matrix
/// the last face registration saw and the layer lists of the two face rasterisers.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cMat4.h"
#include "framework/core/cSpinLock.h"

class PixStorage;

namespace pixstorage {
/// Insertion into any storage's cell table; the capture of a cell; the allocation of planes.
extern comms::cSpinLock GetPixMutex, GetPixMutex1, GetPix0Mutex1;
/// `LWVT`, with the flag that it was ever set.
extern comms::cMat4 LWVT;
extern bool LWVTSet;
/// `LToRender`: [0] for `RenderFace`, [1] for `RenderFace2`.
extern DynArray<int, 15> LToRender[2];

/// True when the two matrices differ beyond rounding noise.
bool ProjectionChanged(const comms::cMat4& a, const comms::cMat4& b);
/// The layers that get planes (every visible layer from `FirstLayer` up with `UseLayers`),
/// else the current layer alone.
void VisibleLayerList(const PixStorage& s, DynArray<int, 15>& out);
} // namespace pixstorage
