#include "framework/core/MCTris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

using comms::MCTris;

namespace {

// Cell edges by their two corners; corner k sits at offset (k & 1, (k >> 1) & 1, (k >> 2) & 1).
constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 3}, {2, 3}, {0, 2}, {4, 5}, {5, 7},
                                     {6, 7}, {4, 6}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};

bool Inside(int c, int corner) { return (c >> corner) & 1; }
bool Crossing(int c, int e) { return Inside(c, kEdgeCorners[e][0]) != Inside(c, kEdgeCorners[e][1]); }

struct Face {
    std::vector<int> corners;
    std::set<int> edges;
};

// The six cube faces (offset bit `axis` equal to `side`), with the edges lying in each.
std::vector<Face> Faces() {
    std::vector<Face> faces;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            Face f;
            for (int k = 0; k < 8; ++k)
                if (((k >> axis) & 1) == side) f.corners.push_back(k);
            for (int e = 0; e < 12; ++e)
                if (((kEdgeCorners[e][0] >> axis) & 1) == side && ((kEdgeCorners[e][1] >> axis) & 1) == side)
                    f.edges.insert(e);
            faces.push_back(f);
        }
    return faces;
}

using Segment = std::pair<int, int>; // two edge numbers, smaller first

Segment Undirected(int a, int b) { return a < b ? Segment(a, b) : Segment(b, a); }

// How often each directed segment between two surface vertices (named by their edges) occurs
// in the case's triangles.
std::map<Segment, int> DirectedSegments(int c) {
    std::map<Segment, int> directed;
    for (int t = 0; t < MCTris[c][0]; t += 3) {
        const int* tri = &MCTris[c][1 + t];
        for (int i = 0; i < 3; ++i) ++directed[Segment(tri[i], tri[(i + 1) % 3])];
    }
    return directed;
}

// Segments used by exactly one triangle of the case: the rim of its surface patch.
std::set<Segment> Boundary(int c) {
    std::map<Segment, int> uses;
    for (const auto& [s, n] : DirectedSegments(c)) uses[Undirected(s.first, s.second)] += n;
    std::set<Segment> boundary;
    for (const auto& [s, n] : uses)
        if (n == 1) boundary.insert(s);
    return boundary;
}

std::set<int> UsedEdges(int c) {
    std::set<int> used(&MCTris[c][1], &MCTris[c][1] + MCTris[c][0]);
    return used;
}

TEST(MCTris, RowsAreWellFormed) {
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const int count = MCTris[c][0];
        EXPECT_EQ(count % 3, 0);
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 15);
        for (int i = 1; i <= 15; ++i) {
            if (i <= count) {
                EXPECT_GE(MCTris[c][i], 0);
                EXPECT_LE(MCTris[c][i], 11);
            } else {
                EXPECT_EQ(MCTris[c][i], 0) << "unused entry " << i;
            }
        }
        for (int t = 1; t + 2 <= count; t += 3) {
            const int* tri = &MCTris[c][t];
            EXPECT_TRUE(tri[0] != tri[1] && tri[1] != tri[2] && tri[0] != tri[2]) << "degenerate triangle at " << t;
        }
    }
}

TEST(MCTris, KnownRows) {
    EXPECT_EQ(MCTris[0][0], 0);
    EXPECT_EQ(MCTris[255][0], 0);
    // Corner 2 alone (offset (0, 1, 0)) and corner 3 alone (offset (1, 1, 0)).
    const std::vector<int> row4(&MCTris[4][0], &MCTris[4][0] + 4);
    const std::vector<int> row8(&MCTris[8][0], &MCTris[8][0] + 4);
    EXPECT_EQ(row4, (std::vector<int>{3, 3, 11, 2}));
    EXPECT_EQ(row8, (std::vector<int>{3, 1, 2, 10}));
}

TEST(MCTris, EveryCrossingEdgeAndNoOtherIsUsed) {
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        std::set<int> crossing;
        for (int e = 0; e < 12; ++e)
            if (Crossing(c, e)) crossing.insert(e);
        EXPECT_EQ(UsedEdges(c), crossing);
    }
}

TEST(MCTris, ComplementaryCasesUseTheSameEdges) {
    for (int c = 0; c < 128; ++c) EXPECT_EQ(UsedEdges(c), UsedEdges(255 - c)) << c;
}

// Each case's triangles form one oriented surface patch whose rim runs over the cube faces
// and cuts every face exactly along its crossing edges; that is what lets the patches of
// neighbouring cells join without gaps.
TEST(MCTris, EachPatchIsASurfaceWithItsRimOnTheFaces) {
    const std::vector<Face> faces = Faces();
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const std::map<Segment, int> directed = DirectedSegments(c);
        for (const auto& [s, n] : directed) {
            EXPECT_EQ(n, 1) << "segment " << s.first << "-" << s.second << " repeated in one direction";
            const auto back = directed.find(Segment(s.second, s.first));
            if (back != directed.end()) {
                EXPECT_EQ(back->second, 1);
            }
        }
        const std::set<Segment> boundary = Boundary(c);
        for (const Segment& s : boundary) {
            bool onFace = false;
            for (const Face& f : faces) onFace = onFace || (f.edges.count(s.first) && f.edges.count(s.second));
            EXPECT_TRUE(onFace) << "rim segment " << s.first << "-" << s.second << " runs inside the cube";
        }
        for (size_t fi = 0; fi < faces.size(); ++fi) {
            std::map<int, int> rimEnds;
            for (int e : faces[fi].edges)
                if (Crossing(c, e)) rimEnds[e] = 0;
            for (const Segment& s : boundary) {
                if (faces[fi].edges.count(s.first) && faces[fi].edges.count(s.second)) {
                    ++rimEnds[s.first];
                    ++rimEnds[s.second];
                }
            }
            for (const auto& [e, n] : rimEnds) {
                EXPECT_TRUE(Crossing(c, e)) << "face " << fi << ": rim ends on edge " << e << " that is not crossed";
                EXPECT_EQ(n, 1) << "face " << fi << ", edge " << e;
            }
        }
    }
}

// Every triangle, with its corners at the edge midpoints, faces the corners of the case (the
// negative ones): the trilinear blend of -1 on those corners and +1 on the others falls along
// its normal. All cells thus wind their triangles the same way round.
TEST(MCTris, TrianglesFaceTheNegativeCorners) {
    const auto midpoint = [](int e, int axis) {
        return 0.5 * (((kEdgeCorners[e][0] >> axis) & 1) + ((kEdgeCorners[e][1] >> axis) & 1));
    };
    for (int c = 1; c < 255; ++c) {
        const auto blend = [c](const double p[3]) {
            double sum = 0;
            for (int k = 0; k < 8; ++k) {
                double w = Inside(c, k) ? -1 : 1;
                for (int axis = 0; axis < 3; ++axis) w *= ((k >> axis) & 1) ? p[axis] : 1 - p[axis];
                sum += w;
            }
            return sum;
        };
        for (int t = 0; t < MCTris[c][0]; t += 3) {
            const int* tri = &MCTris[c][1 + t];
            double a[3], u[3], v[3];
            for (int axis = 0; axis < 3; ++axis) {
                a[axis] = midpoint(tri[0], axis);
                u[axis] = midpoint(tri[1], axis) - a[axis];
                v[axis] = midpoint(tri[2], axis) - a[axis];
            }
            const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            double front[3], back[3];
            for (int axis = 0; axis < 3; ++axis) {
                const double centre = a[axis] + (u[axis] + v[axis]) / 3;
                front[axis] = centre + 0.05 * n[axis] / len;
                back[axis] = centre - 0.05 * n[axis] / len;
            }
            EXPECT_LT(blend(front), blend(back)) << "case " << c << ", triangle " << t / 3;
        }
    }
}

// A face with two diagonal corners inside can be cut in two ways; the two cells sharing it
// must agree, so the cut may depend only on the states of the face's own corners.
TEST(MCTris, AmbiguousFacesAreCutAlikeInEveryCase) {
    const std::vector<Face> faces = Faces();
    std::map<std::pair<size_t, int>, std::set<Segment>> cutOf; // (face, corner states) -> rim
    int ambiguous = 0;
    for (int c = 0; c < 256; ++c) {
        const std::set<Segment> boundary = Boundary(c);
        for (size_t fi = 0; fi < faces.size(); ++fi) {
            int states = 0, crossing = 0;
            for (size_t k = 0; k < 4; ++k) states |= Inside(c, faces[fi].corners[k]) << k;
            for (int e : faces[fi].edges) crossing += Crossing(c, e);
            if (crossing != 4) continue;
            ++ambiguous;
            std::set<Segment> cut;
            for (const Segment& s : boundary)
                if (faces[fi].edges.count(s.first) && faces[fi].edges.count(s.second)) cut.insert(s);
            const auto [it, fresh] = cutOf.emplace(std::make_pair(fi, states), cut);
            EXPECT_TRUE(fresh || it->second == cut) << "case " << c << ", face " << fi;
        }
    }
    EXPECT_EQ(cutOf.size(), 12u); // six faces, two diagonals each
    EXPECT_GT(ambiguous, 0);
}

} // namespace
