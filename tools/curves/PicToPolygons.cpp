/*
 * Turns the bright area of a picture into a closed slab mesh. The brightness is smoothed into a
 * padded grid, the iso-line is marched through its cells, and every crossing becomes a front and
 * back vertex pair while every line piece goes to the strip of its cell column. Once all pieces
 * are sorted, the cutter joins those of one strip into polygons and writes both faces and the side
 * quads to the raw index stream. The optional scaling has to come last, because the cutter
 * recognises its strip lines by unscaled column positions.
 */
#include "tools/curves/PicToPolygons.h"

#include "framework/images/cImage.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tools/curves/IsoLine.h"

#include <cmath>

namespace {

constexpr int kMaxPolygonsPerStrip = 10001;
constexpr int kMaxWalkSteps = 10001;

// A directed piece of the iso-line, held as two front vertex indices; polygons pass through it
// from B to A. `Alive` turns false once a polygon has used the piece.
struct Segment {
    int B, A;
    bool Alive = true;
};

// The smoothed brightness of the inner pixels, pushed off the iso-level so that no crossing
// comes near a grid point; the outer ring of pixels stays background.
IsoGrid SmoothedField(const std::vector<unsigned char>& b, int w, int h) {
    IsoGrid grid;
    grid.Width = w;
    grid.Height = h;
    grid.Values.assign(size_t(grid.Stride()) * size_t(h + 4), 0.0f);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            float sum = 0, weights = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const float weight = 1.0f / float(dx * dx + dy * dy + 1);
                    sum += weight * float(b[size_t(x + dx) + size_t(y + dy) * size_t(w)]);
                    weights += weight;
                }
            // The weights add up to 1 + 4/2 + 4/3 = 13/3, so a lone 255 on black smooths to about
            // 59 and drops out. The steps below turn 128 into 130 and 126 into 125; `On` with its
            // 0.001 tolerance relies on that gap.
            float m = sum / weights;
            if (m >= 127.5f && m < 130) m = 130;
            else if (m > 125 && m < 127.5f) m = 125;
            grid.Values[size_t(x + 2) + size_t(y + 2) * size_t(grid.Stride())] = m;
        }
    return grid;
}

class StripCutter {
public:
    StripCutter(comms::cMeshConatainer& mesh) : m_Mesh(mesh) {}

    void Cut(std::vector<Segment>& strip, int line) {
        const double left = line, right = line + 1;
        for (int polygon = 0; polygon < kMaxPolygonsPerStrip; ++polygon) {
            // A polygon starts at a piece that begins on the left line or, failing that, ends on
            // the right one. When neither kind is left, the strip is done.
            int first = -1;
            for (size_t k = 0; k < strip.size() && first < 0; ++k)
                if (strip[k].Alive && On(strip[k].B, left)) first = int(k);
            for (size_t k = 0; k < strip.size() && first < 0; ++k)
                if (strip[k].Alive && On(strip[k].A, right)) first = int(k);
            if (first < 0) return;
            const int start = strip[size_t(first)].B;
            std::vector<int> p{start, strip[size_t(first)].A};
            std::vector<size_t> sides{size_t(first)};
            int current = p.back();
            // Two pieces as an example: B0 (row 2, left) to A0 (row 2, right), and B1 (row 6,
            // right) to A1 (row 6, left). From A0 the walk goes up to B1, takes A1, then goes down
            // to B0, which is the start, so the polygon is B0 A0 B1 A1. The step limit ends walks
            // that never get back to their start.
            for (int step = 0; step < kMaxWalkSteps; ++step) {
                int next = -1;
                if (On(current, right) || On(current, left)) {
                    // Along the strip's line: up the right one, down the left one, to the nearest B.
                    const bool up = On(current, right);
                    const double line = up ? right : left;
                    double best = 0;
                    for (size_t k = 0; k < strip.size(); ++k) {
                        if (!strip[k].Alive || !On(strip[k].B, line)) continue;
                        const double d = up ? Row(strip[k].B) - Row(current) : Row(current) - Row(strip[k].B);
                        if (d >= 0 && (next < 0 || d < best)) {
                            next = int(k);
                            best = d;
                        }
                    }
                    if (next < 0 || strip[size_t(next)].B == start) break;
                    p.push_back(strip[size_t(next)].B);
                } else {
                    // Inside the strip the next piece is found by vertex index, not by position,
                    // so adjoining pieces must share the vertex. It is already in `p`, so only the
                    // far end is added.
                    for (size_t k = 0; k < strip.size() && next < 0; ++k)
                        if (strip[k].Alive && strip[k].B == current) next = int(k);
                    if (next < 0) break;
                }
                sides.push_back(size_t(next));
                const int a = strip[size_t(next)].A;
                if (a == start) break;
                p.push_back(a);
                current = a;
            }
            Write(p, strip, sides);
            // Retiring the used pieces makes the next search find a different start; at least the
            // first piece goes each time.
            for (size_t k : sides) strip[k].Alive = false;
        }
    }

private:
    double Row(int v) const { return double(m_Mesh.Positions[v].x); }
    bool On(int v, double line) const { return std::fabs(double(m_Mesh.Positions[v].y) - line) < 0.001; }

    void Corner(int v) { m_Mesh.Raw.Add(comms::cVec<int, 3>(v, -1, -1)); }
    void Header(int n) { m_Mesh.Raw.Add(comms::cVec<int, 3>(n, 0, 0)); }

    // Writes each polygon as a header with its corner count, then its corners. The front runs
    // backwards and the back (v + 1) forwards, so that they face opposite ways. Only iso-line
    // pieces get a side quad; edges along the strip lines are inner cuts and get none.
    void Write(const std::vector<int>& p, const std::vector<Segment>& strip, const std::vector<size_t>& sides) {
        if (p.empty()) return;
        Header(int(p.size()));
        for (size_t k = p.size(); k-- > 0;) Corner(p[k]);
        Header(int(p.size()));
        for (int v : p) Corner(v + 1);
        for (size_t k : sides) {
            Header(4);
            Corner(strip[k].A + 1);
            Corner(strip[k].B + 1);
            Corner(strip[k].B);
            Corner(strip[k].A);
        }
    }

    comms::cMeshConatainer& m_Mesh;
};

void FitSlab(comms::cMeshConatainer& mesh) {
    float minA = comms::cMath::Infinity, minB = comms::cMath::Infinity;
    float maxA = -comms::cMath::Infinity, maxB = -comms::cMath::Infinity;
    for (int k = 0; k < mesh.Positions.Count(); ++k) {
        const comms::cVec3& p = mesh.Positions[k];
        minA = std::fmin(minA, p.x), maxA = std::fmax(maxA, p.x);
        minB = std::fmin(minB, p.y), maxB = std::fmax(maxB, p.y);
    }
    const float h = maxB - minB;
    // An empty mesh leaves a negative extent and a flat one zero; both stay unscaled.
    if (!(h > 0)) return;
    const float ca = (minA + maxA) / 2, cb = (minB + maxB) / 2;
    for (int k = 0; k < mesh.Positions.Count(); ++k) {
        comms::cVec3& p = mesh.Positions[k];
        // One divisor for all three axes keeps the proportions. With columns from 2 to 12, h is 10
        // and cb is 7, so the columns end up at 0.00013 and 1.00013.
        p = comms::cVec3((p.x - ca) / h + 0.0012f, (p.y - cb) / h + 0.50013f, p.z / h + 0.0011f);
    }
}

} // namespace

void ConvertPicToPolygones(comms::cImage& image, comms::cMeshConatainer& mesh, float thickness, bool fit) {
    std::vector<unsigned char> brightness;
    if (PictureBrightness(image, brightness)) {
        const int w = image.GetWidth(), h = image.GetHeight();
        const IsoGrid grid = SmoothedField(brightness, w, h);
        std::vector<std::vector<Segment>> strips(size_t(w + 3));
        MarchIsoCells(
            grid,
            [&](float column, float row) {
                // The back vertex must directly follow its front one, since `Write` reaches it as
                // v + 1.
                const int front = mesh.Positions.Count();
                mesh.Positions.Add(comms::cVec3(row, column, thickness / 2));
                mesh.Positions.Add(comms::cVec3(row, column, -thickness / 2));
                return front;
            },
            [&](int column, int b, int a) { strips[size_t(column)].push_back(Segment{b, a}); });
        StripCutter cutter(mesh);
        for (size_t l = 0; l < strips.size(); ++l) cutter.Cut(strips[l], int(l));
        if (fit) FitSlab(mesh);
    }
    mesh.Materials.Add(comms::cSurface());
    mesh.Objects.Add(comms::cMeshConatainer::Object());
}
