/// Generators of regular vertex grids and their triangles (sphere patches, spheres,
/// hemispheres, cones) through two callbacks; the same call with another `ShapeAction` returns
/// the vertex or triangle count first, so callers can size their buffers.
#pragma once

enum ShapeAction { ShapeAction_Generate = 0, ShapeAction_VertexCount = 1, ShapeAction_TriangleCount = 2 };

using ShapeVertexFn = void (*)(float x, float y, float z, float u, float v);
using ShapeTriangleFn = void (*)(int, int, int);

/// Rows x columns cells between two azimuths and two polar angles (radians); returns the
/// vertex count (action 1), the triangle count (action 2), or 1 after generating.
int CreateSpherePatch(int rows, int columns, float radius, float firstAzimuth, float lastAzimuth, float lastPolar,
                      float firstPolar, ShapeVertexFn vertex, ShapeTriangleFn triangle, ShapeAction action,
                      float azimuthShift = 0, float polarShift = 0);
/// The whole sphere, from the pole at z = -radius (first row) to z = +radius.
int CreateSphere(int rows, int columns, float radius, ShapeVertexFn vertex, ShapeTriangleFn triangle,
                 ShapeAction action, float azimuthShift = 0, float polarShift = 0);
/// The upper half, from the equator (first row) to the pole at z = +radius.
int CreateHemisphere(int rows, int columns, float radius, ShapeVertexFn vertex, ShapeTriangleFn triangle,
                     ShapeAction action, float azimuthShift = 0, float polarShift = 0);
/// A cone along z from the bottom ring (z = 0) to the top ring (z = height).
int CreateCone(int rows, int columns, float height, float topRadius, float bottomRadius, ShapeVertexFn vertex,
               ShapeTriangleFn triangle, ShapeAction action);
/// Produces nothing; returns 0.
int CreateIcosahedron(ShapeVertexFn vertex, ShapeTriangleFn triangle, float, int, bool, ShapeAction action);
