/// The 256-case marching-cubes tables in the classic corner numbering: corner offsets, the
/// corners of the twelve edges, the edges cut by each case and the triangles of each case.
/// Case bit n is set when corner n lies below the iso level.
#pragma once

/// Corner n at (x, y, z): 0 (0,0,0), 1 (1,0,0), 2 (1,1,0), 3 (0,1,0), 4 (0,0,1), 5 (1,0,1),
/// 6 (1,1,1), 7 (0,1,1).
extern const int a2fVertexOffset[8][3];
/// The two corners of edges 0 to 11.
extern const int a2iEdgeConnection[12][2];
/// Bit e is set when the corners of edge e differ in case bits.
extern const int (&aiCubeEdgeFlags)[256];
/// Edge triples of each case, -1 terminated; each triangle winds so that
/// (B - A) x (C - A) points toward the corners below the iso level.
extern const int (&a2iTriangleConnectionTable)[256][16];
