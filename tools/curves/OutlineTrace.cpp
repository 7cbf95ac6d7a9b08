/*
 * Traces the edges of the bright areas of a picture into smooth outlines. The brightness goes into
 * a zero-bordered grid, and `MarchIsoCells` turns that into vertices and directed links between
 * them. The links are then followed from one vertex to the next, each chain is simplified and
 * appended, and the whole array is fitted into the rectangle.
 */
#include "tools/curves/OutlineTrace.h"

#include "framework/images/cImage.h"
#include "tools/curves/IsoLine.h"
#include "tools/curves/OutlineOutput.h"

#include <cmath>

namespace {

struct Vertex {
    float x, y;
};

constexpr int kMaxOutlines = 1000000;
constexpr long kMaxLookups = 10000001;

// Drops the points that lie on the line through their neighbours, in ten passes of growing
// tolerance; the first and the last point always stay. A point that moves into the place of a
// dropped one is not looked at in that pass.
void Simplify(std::vector<int>& outline, const std::vector<Vertex>& v) {
    std::vector<int> kept;
    for (int pass = 1; pass <= 10 && outline.size() > 2; ++pass) {
        // Grows with the cube of the pass, from 0.0001 grid units in the first to 0.1 in the
        // tenth, so the straightest points go first.
        const float tolerance = float(double(pass) * pass * pass * 0.0001);
        kept.assign(1, outline[0]);
        size_t i = 1;
        while (i + 1 < outline.size()) {
            const Vertex &a = v[size_t(kept.back())], &b = v[size_t(outline[i])], &c = v[size_t(outline[i + 1])];
            float ux = c.x - a.x, uy = c.y - a.y;
            const float len = std::sqrt(ux * ux + uy * uy);
            if (len > 0) {
                ux /= len;
                uy /= len;
            } else {
                // When both neighbours coincide there is no direction; zero makes the distance 0,
                // and the point between them is dropped.
                ux = uy = 0;
            }
            // The cross product with a unit vector is the distance of b from the line through a
            // and c. Here a is the last point kept, not necessarily the previous one in the old
            // outline.
            if (std::fabs(ux * (b.y - a.y) - uy * (b.x - a.x)) < tolerance) {
                kept.push_back(outline[i + 1]);
                i += 2;
            } else {
                kept.push_back(outline[i]);
                ++i;
            }
        }
        // Adds the last point, unless the loop already took it as the neighbour of a dropped one.
        for (; i < outline.size(); ++i) kept.push_back(outline[i]);
        outline.swap(kept);
    }
}

} // namespace

void ConvertPicToContour(const comms::cImage& image, DynArray<OneSelPoint, 15>& points, const Rct& rect) {
    std::vector<unsigned char> brightness;
    if (PictureBrightness(image, brightness)) {
        IsoGrid grid;
        grid.Width = image.GetWidth();
        grid.Height = image.GetHeight();
        // The zero border puts a dark value beside each edge pixel, so a bright area touching the
        // picture's edge still gets a closed outline.
        grid.Values.assign(size_t(grid.Stride()) * size_t(grid.Height + 4), 0.0f);
        for (int y = 0; y < grid.Height; ++y)
            for (int x = 0; x < grid.Width; ++x)
                grid.Values[size_t(x + 2) + size_t(y + 2) * size_t(grid.Stride())] =
                    brightness[size_t(x) + size_t(y) * size_t(grid.Width)];

        // successor[B] = A, one entry per B; `order` lists the B's by when their entry was made.
        std::vector<Vertex> vertices;
        std::vector<int> successor;
        std::vector<int> order;
        MarchIsoCells(
            grid,
            [&](float column, float row) {
                vertices.push_back({column, row});
                successor.push_back(-1);
                return int(vertices.size()) - 1;
            },
            [&](int, int b, int a) {
                // A repeated B replaces its link without a second entry in `order`.
                if (successor[size_t(b)] < 0) order.push_back(b);
                successor[size_t(b)] = a;
            });

        // Never has to move back, as links are only removed from here on.
        size_t next = 0;
        std::vector<int> outline;
        for (int n = 0; n < kMaxOutlines; ++n) {
            while (next < order.size() && successor[size_t(order[next])] < 0) ++next;
            if (next == order.size()) break;
            const int start = order[next];
            outline.assign({start, successor[size_t(start)]});
            int current = outline.back();
            // Ends at a missing link or back at the start, which is then listed twice to close the
            // outline. The bound stops a chain that runs into a loop not containing its start.
            for (long lookups = 0; lookups < kMaxLookups; ++lookups) {
                const int found = successor[size_t(current)];
                if (found < 0) break;
                outline.push_back(found);
                if (found == start) break;
                current = found;
            }
            // Removing the used links keeps the same outline from being traced again from another
            // of its vertices.
            for (int k : outline) successor[size_t(k)] = -1;
            Simplify(outline, vertices);
            for (size_t k = 0; k < outline.size(); ++k) {
                // These are grid coordinates, two units off the pixel ones; the fit centres the
                // points, so the offset drops out.
                const Vertex& p = vertices[size_t(outline[k])];
                AddOutlinePoint(points, p.x, p.y, false, k + 1 == outline.size());
            }
        }
    }
    FitOutlinesIntoRect(points, rect);
}
