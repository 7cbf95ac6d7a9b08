/// Exact integer predicates of the plane triangulator: signs of 2 x 2 determinants, a point in a
/// closed triangle, and whether two segments cross away from their shared ends.
#pragma once

/// The sign of a d - b c: -1, 0 or 1.
int get_isign(int a, int b, int c, int d);
/// True when (px, py) lies inside the triangle or on its border, in either orientation.
bool precise_check_point_in_triangle(int x1, int y1, int x2, int y2, int x3, int y3, int px, int py);
/// True when segment 1-2 crosses segment 3-4. Segments sharing an end point by coordinates,
/// parallel or collinear segments, and crossings at point 1 or point 2 do not count; segment 3-4
/// merely ending on the inside of 1-2 does.
bool precise_check_lines_intersection(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
