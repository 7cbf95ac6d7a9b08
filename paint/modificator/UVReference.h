/// The UV reference: the tile of a wrapping texture around the pen into which texture and texel
/// coordinates are brought, so that a stroke across the texture border stays in one piece.
/// `InitUVRef` runs on the main thread before a pass; the conversions are safe on the workers.
#pragma once

#include "framework/core/cVec2.h"

/// Centre of the reference tile (texture units) and the size in texels of the render target
/// shown in the UV view, with the tile's texel corner (`GlobalUVRef` - 0.5) x size.
extern comms::cVec2 GlobalUVRef;
extern float GlobalRTX, GlobalRTY;
extern int iGlobalRTX, iGlobalRTY;
extern int iGlobalUVRefX, iGlobalUVRefY;

/// Sets the reference to (u, v): texture coordinates (mode 0), a window point of the UV view
/// (mode 1) or texel coordinates (mode 2). The render target is `CurViewRT` of the scene mesh;
/// an index out of range is set to 0 and nothing else changes, and a target without texels (or
/// a mode-1 call without a UV view) changes nothing, so the last good size stays in force.
void InitUVRef(float u, float v, int mode);
/// Moves uv by whole units into [`GlobalUVRef` - 0.5, `GlobalUVRef` + 0.5).
void ConvToRefUV(comms::cVec2& uv);
/// The same for a point in texels, and for integer texels (each moved by whole texture sizes
/// into the reference tile). Before any good `InitUVRef` the coordinates stay as they are.
void ConvToRefUVS(comms::cVec2& p);
void ConvToRefUVS(int& x, int& y);
