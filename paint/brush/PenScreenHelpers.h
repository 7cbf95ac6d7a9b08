/// The helpers beside the pen: the on-screen pen message, the busy cursor, the material
/// navigation test, matrix hashes, conversions between world, projection and screen space,
/// the perspective scale of a point, the facing test of a screen triangle and byte swapping.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

/// Draws a one-line readout of a pen value (kind 1 depth .. 7 pressure) centred above (x, y);
/// kind 0 and kinds outside 1..7 draw nothing.
void ShowPenMessage(int x, int y, int kind);
/// The busy mouse cursor (shape 7).
void ShowWaitCursor();
/// True while the user navigates the material instead of the camera.
bool NaviMTL();
/// Wrapping sum of the 16 elements times 1000, each truncated: changes when the matrix changes.
unsigned GetMatrixHash(const comms::cMat4& m);
/// Projection space (-1..1) to window pixels of the current viewport, y down, and back.
void ProjectionToScreenSpace(float& x, float& y);
void ScreenToProjectionSpace(float& x, float& y);
/// v times the world-view-projection matrix, divided by its w (w becomes 1).
void WorldToProjectionSpace(comms::cVec4& v);
/// 1 / w of the point under m when w is not 1, else the length of the upper 3 x 3 part.
float GetPointScale(comms::cVec3 p, comms::cMat4& m);
/// True when the screen triangle a, b, c turns counter-clockwise (faces the camera).
bool InCam(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c);
/// v with its two bytes exchanged.
unsigned short swapw(unsigned short v);
/// Debug hooks of the pen preview and the frame step: they draw nothing.
void DrawTNBS();
void DrawFn();
