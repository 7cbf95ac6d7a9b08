/// The shaded sphere marker of tools and gizmos: a unit sphere mesh (coarse or fine, built once)
/// drawn by the "sphere" shader at a world point with a world radius or a radius in pixels.
#pragma once

#include "framework/core/cVec3.h"

class BaseMesh;

/// The mesh that `uPutVert` and `uPutPoly` fill, and the next vertex and triangle they write.
extern BaseMesh* su_pMesh;
extern int su_Vert;
extern int su_Poly;

/// Sphere at `centre` with a world radius; `detailed` picks the fine mesh. Colour 0xAARRGGBB.
void DrawCoolSphere(comms::cVec3 centre, float radius, unsigned colour, bool detailed);
/// Sphere of about `pixelRadius` pixels; nothing when the point cannot be projected.
void DrawCoolScreenSphere(comms::cVec3 centre, float pixelRadius, unsigned colour);
/// Writers handed to the sphere generator: one vertex (position, normal = position, u, v) and
/// one triangle of 16-bit indices of `su_pMesh`; nothing while it is null or full.
void uPutVert(float x, float y, float z, float u, float v);
void uPutPoly(int a, int b, int c);
