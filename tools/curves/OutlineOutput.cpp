/*
 * Appends points to an outline array and fits the finished array into a rectangle. The importers
 * add their points first and fit once at the end.
 */
#include "tools/curves/OutlineOutput.h"

#include <limits>

void AddOutlinePoint(DynArray<OneSelPoint, 15>& points, double x, double y, bool sharp, bool last) {
    OneSelPoint p;
    p.x = float(x);
    p.y = float(y);
    p.Sharp = sharp;
    p.LastPoint = last;
    points.Add(p);
}

void FitOutlinesIntoRect(DynArray<OneSelPoint, 15>& points, const Rct& rect) {
    const float big = std::numeric_limits<float>::max();
    // The bounds start inverted, so the first point sets them and an empty array fails the test
    // below.
    float minX = big, minY = big, maxX = -big, maxY = -big;
    for (int i = 0; i < points.NValues; ++i) {
        minX = points[i].x < minX ? points[i].x : minX;
        minY = points[i].y < minY ? points[i].y : minY;
        maxX = points[i].x > maxX ? points[i].x : maxX;
        maxY = points[i].y > maxY ? points[i].y : maxY;
    }
    if (!(maxX > minX && maxY > minY)) return;
    float s = rect.width / (maxX - minX);
    // Width decides first. A 100 x 200 box in a 100 x 100 rectangle gets s = 1, is too tall, and
    // ends with s = 0.5.
    if ((maxY - minY) * s > rect.height) s = rect.height / (maxY - minY);
    const float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    for (int i = 0; i < points.NValues; ++i) {
        points[i].x = rect.x + rect.width / 2 + (points[i].x - cx) * s;
        points[i].y = rect.y + rect.height / 2 + (points[i].y - cy) * s;
    }
}
