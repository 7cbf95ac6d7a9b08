/*
 * Runs the triangulator from input to PLY file on ten fixed points and eleven two-sided edges,
 * among them the closed ring 66-77-88-99 inside the outline. Points are added before the edges
 * that name them, and their ids have gaps.
 */
#include "retopo/quad/plane/iTestTriang.h"

#include "framework/platform/CompatFiles.h"

iPlaneTriangulator iPT;
BasicMesh ibm;

void iTestTriang() {
    struct Point {
        unsigned int id;
        int x, y;
    };
    static const Point points[] = {{0, 0, 0},  {11, -3, 6}, {22, 9, 0}, {33, -1, 2}, {44, 5, 1},
                                   {55, 1, 4}, {66, -1, 4}, {77, 0, 4}, {88, 1, 2},  {99, -1, 3}};
    static const unsigned int edges[][2] = {{0, 22},  {22, 55}, {55, 11}, {11, 33}, {33, 0}, {33, 44},
                                            {44, 55}, {66, 77}, {77, 88}, {88, 99}, {99, 66}};
    for (const Point& p : points) iPT.AddVertex(p.x, p.y, p.id);
    for (const auto& e : edges) iPT.AddEdge(e[0], e[1], false);
    iPT.Triangulate();
    iPT.CopyTo(ibm);
    ibm.WriteToPly(GetSafeFolder("Temp/!tr.ply"));
}
