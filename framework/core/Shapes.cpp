/*
 * Builds vertex grids row by row and joins neighbouring rows with triangles that refer to vertices
 * by their order of emission. Every sphere form goes through `CreateSpherePatch`; the cone has its
 * own vertex loop and shares `Count` and `GridTriangles`. A count request returns before either
 * callback is used.
 */
#include "framework/core/Shapes.h"

#include "framework/core/cMath.h"

#include <cmath>

namespace {

// The count an action asks for, or -1 when the grid is to be generated.
int Count(int rows, int columns, ShapeAction action) {
    // Each row and column has one more vertex than cells: 2 rows by 4 columns give 15 vertices and
    // 16 triangles.
    if (action == ShapeAction_VertexCount) return (rows + 1) * (columns + 1);
    if (action == ShapeAction_TriangleCount) return 2 * rows * columns;
    return -1;
}

void GridTriangles(int rows, int columns, ShapeTriangleFn triangle) {
    const int W = columns + 1;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            // Relies on vertices having been emitted row by row from index 0. With 4 columns W is
            // 5, so cell (1, 2) has n = 7 and gives (7, 8, 13) and (7, 13, 12).
            const int n = i * W + j;
            triangle(n, n + 1, n + W + 1);
            triangle(n, n + W + 1, n + W);
        }
}

} // namespace

int CreateSpherePatch(int rows, int columns, float radius, float firstAzimuth, float lastAzimuth, float lastPolar,
                      float firstPolar, ShapeVertexFn vertex, ShapeTriangleFn triangle, ShapeAction action,
                      float azimuthShift, float polarShift) {
    const int count = Count(rows, columns, action);
    if (count >= 0) return count;
    // Zero rows or columns give a zero step: one line of vertices is emitted at the first angle,
    // and no triangles.
    const float polarStep = rows != 0 ? (lastPolar - firstPolar) / rows : 0.0f;
    const float azimuthStep = columns != 0 ? (lastAzimuth - firstAzimuth) / columns : 0.0f;
    float theta = firstPolar;
    for (int i = 0; i <= rows; ++i, theta += polarStep) {
        float phi = firstAzimuth;
        for (int j = 0; j <= columns; ++j, phi += azimuthStep) {
            // The texture coordinates are the shifted direction seen along z, mapped from -1..1 to
            // 0..1. Without shifts a pole lands on (0.5, 0.5) and the equator at azimuth 0 on (1,
            // 0.5).
            const float st = std::sin(theta), sts = std::sin(theta + polarShift);
            vertex(std::cos(phi) * st * radius, std::sin(phi) * st * radius, std::cos(theta) * radius,
                   0.5f + 0.5f * std::cos(phi + azimuthShift) * sts, 0.5f + 0.5f * std::sin(phi + azimuthShift) * sts);
        }
    }
    GridTriangles(rows, columns, triangle);
    return 1;
}

int CreateSphere(int rows, int columns, float radius, ShapeVertexFn vertex, ShapeTriangleFn triangle,
                 ShapeAction action, float azimuthShift, float polarShift) {
    // The last polar angle comes before the first in the parameter list, so theta runs down from
    // Pi to 0.
    return CreateSpherePatch(rows, columns, radius, 0, comms::cMath::TwoPi, 0, comms::cMath::Pi, vertex, triangle,
                             action, azimuthShift, polarShift);
}

int CreateHemisphere(int rows, int columns, float radius, ShapeVertexFn vertex, ShapeTriangleFn triangle,
                     ShapeAction action, float azimuthShift, float polarShift) {
    return CreateSpherePatch(rows, columns, radius, 0, comms::cMath::TwoPi, 0, comms::cMath::HalfPi, vertex,
                             triangle, action, azimuthShift, polarShift);
}

int CreateCone(int rows, int columns, float height, float topRadius, float bottomRadius, ShapeVertexFn vertex,
               ShapeTriangleFn triangle, ShapeAction action) {
    const int count = Count(rows, columns, action);
    if (count >= 0) return count;
    const float zStep = rows != 0 ? height / rows : 0.0f;
    const float vStep = rows != 0 ? 1.0f / rows : 0.0f;
    const float phiStep = columns != 0 ? comms::cMath::TwoPi / columns : 0.0f;
    const float uStep = columns != 0 ? 1.0f / columns : 0.0f;
    float z = 0, v = 1;
    for (int i = 0; i <= rows; ++i, z += zStep, v -= vStep) {
        // Linear between the two radii: height 2, bottom 1 and top 0 give 0.5 at z = 1. A zero
        // height keeps the bottom radius for every row.
        const float ring = height != 0 ? bottomRadius + z * (topRadius - bottomRadius) / height : bottomRadius;
        float phi = 0, u = 0;
        // The last column repeats the first one's position with u = 1 instead of 0, so the texture
        // can close around the seam.
        for (int j = 0; j <= columns; ++j, phi += phiStep, u += uStep)
            vertex(std::cos(phi) * ring, std::sin(phi) * ring, z, u, v);
    }
    GridTriangles(rows, columns, triangle);
    return 1;
}

int CreateIcosahedron(ShapeVertexFn, ShapeTriangleFn, float, int, bool, ShapeAction) { return 0; }
