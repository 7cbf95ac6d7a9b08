// The picture-to-mesh converter: empty results, vertex pairs in grid units, closed slabs for
// blocks, rings and shapes touching at a corner (every edge shared by two polygons running
// opposite ways), the push off the iso-level, and the fit.
#include "framework/images/cImage.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tools/curves/PicToPolygons.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace {

comms::cImage Picture(int w, int h, std::initializer_list<std::array<int, 4>> bright) {
    comms::cImage image;
    EXPECT_TRUE(image.Create(comms::cFormat::Rgba8, w, h, 1, 1));
    unsigned char* p = image.GetPixels();
    for (int k = 0; k < 4 * w * h; ++k) p[k] = (k % 4 == 1) ? 0 : 230;
    for (const auto& r : bright)
        for (int y = r[1]; y < r[1] + r[3]; ++y)
            for (int x = r[0]; x < r[0] + r[2]; ++x) p[4 * (x + y * w) + 1] = 255;
    return image;
}

// The polygons of the mesh as position lists, checking the header and corner layout.
std::vector<std::vector<int>> Polygons(const comms::cMeshConatainer& m) {
    std::vector<std::vector<int>> out;
    for (int i = 0; i < m.Raw.Count();) {
        const auto& head = m.Raw[i];
        EXPECT_EQ(head[1], 0);
        EXPECT_EQ(head[2], 0);
        out.emplace_back();
        for (int k = 1; k <= head[0]; ++k) {
            EXPECT_EQ(m.Raw[i + k][1], -1);
            out.back().push_back(m.Raw[i + k][0]);
        }
        i += head[0] + 1;
    }
    return out;
}

// Every edge is used once in each direction: the slab has no hole and no fold.
void ExpectClosed(const comms::cMeshConatainer& m) {
    std::map<std::pair<int, int>, int> edges;
    for (const auto& poly : Polygons(m))
        for (size_t k = 0; k < poly.size(); ++k) ++edges[{poly[k], poly[(k + 1) % poly.size()]}];
    ASSERT_FALSE(edges.empty());
    for (const auto& [e, n] : edges) {
        EXPECT_EQ(n, 1) << e.first << "-" << e.second;
        const auto back = edges.find({e.second, e.first});
        EXPECT_TRUE(back != edges.end() && back->second == 1) << e.first << "-" << e.second;
    }
}

TEST(PicToPolygons, DarkPicturesAndLonePixelsGiveOnlyASurfaceAndAnObject) {
    for (const comms::cImage& image :
         {Picture(8, 8, {}), Picture(8, 8, {{3, 3, 1, 1}}), Picture(6, 6, {{0, 0, 6, 1}, {0, 0, 1, 6}}), comms::cImage()}) {
        comms::cImage copy(image);
        comms::cMeshConatainer mesh;
        ConvertPicToPolygones(copy, mesh, 8, true);
        EXPECT_EQ(mesh.Positions.Count(), 0);
        EXPECT_EQ(mesh.Raw.Count(), 0);
        EXPECT_EQ(mesh.Materials.Count(), 1);
        EXPECT_EQ(mesh.Objects.Count(), 1);
    }
}

TEST(PicToPolygons, ShapesBecomeClosedSlabs) {
    const std::vector<comms::cImage> pictures = {
        Picture(12, 10, {{2, 3, 6, 4}}),
        Picture(14, 14, {{2, 2, 10, 3}, {2, 9, 10, 3}, {2, 5, 3, 4}, {9, 5, 3, 4}}), // a ring
        Picture(14, 14, {{2, 2, 4, 4}, {6, 6, 4, 4}}),                                // corners touching
        Picture(16, 12, {{2, 2, 3, 8}, {5, 2, 6, 2}, {5, 8, 6, 2}, {9, 4, 2, 4}})};   // a C with a notch
    for (size_t n = 0; n < pictures.size(); ++n) {
        SCOPED_TRACE(n);
        comms::cImage image(pictures[n]);
        comms::cMeshConatainer mesh;
        ConvertPicToPolygones(image, mesh, 2, false);
        ExpectClosed(mesh);
    }
}

TEST(PicToPolygons, VerticesComeInFrontAndBackPairsInGridUnits) {
    comms::cImage image = Picture(12, 10, {{2, 3, 6, 4}});
    comms::cMeshConatainer mesh;
    ConvertPicToPolygones(image, mesh, 3, false);
    ASSERT_GT(mesh.Positions.Count(), 0);
    ASSERT_EQ(mesh.Positions.Count() % 2, 0);
    for (int k = 0; k < mesh.Positions.Count(); k += 2) {
        const comms::cVec3 &f = mesh.Positions[k], &b = mesh.Positions[k + 1];
        EXPECT_EQ(f.z, 1.5f);
        EXPECT_EQ(b.z, -1.5f);
        EXPECT_EQ(f.x, b.x);
        EXPECT_EQ(f.y, b.y);
        // Row first, column second, both 2 past the pixel coordinates: the block (pixels x 2..7,
        // y 3..6) is inside at grid columns 4..9 and rows 5..8, its crossings one cell beyond.
        EXPECT_GT(f.x, 4.0f);
        EXPECT_LT(f.x, 9.0f);
        EXPECT_GT(f.y, 3.0f);
        EXPECT_LT(f.y, 10.0f);
        // Every crossing lies at least 2.5 / 130 of an edge from the edge's ends.
        const float fx = f.x - std::floor(f.x), fy = f.y - std::floor(f.y);
        const float off = std::fabs(fx) < 1e-6f ? fy : fx;
        EXPECT_GE(std::fmin(off, 1 - off), 2.5f / 130 - 1e-5f) << f.x << ", " << f.y;
    }
    // Side quads: A + 1, B + 1, B, A of an outline segment.
    int quads = 0;
    for (const auto& poly : Polygons(mesh))
        if (poly.size() == 4 && poly[0] % 2 == 1 && poly[0] == poly[3] + 1 && poly[1] == poly[2] + 1) ++quads;
    EXPECT_GT(quads, 0);
}

TEST(PicToPolygons, FitScalesTheColumnExtentToOne) {
    comms::cImage image = Picture(30, 12, {{2, 3, 24, 5}});
    comms::cMeshConatainer raw, fitted;
    ConvertPicToPolygones(image, raw, 8, false);
    ConvertPicToPolygones(image, fitted, 8, true);
    ASSERT_EQ(raw.Positions.Count(), fitted.Positions.Count());
    float minB = 1e9f, maxB = -1e9f, minA = 1e9f, maxA = -1e9f;
    for (int k = 0; k < raw.Positions.Count(); ++k) {
        minB = std::fmin(minB, raw.Positions[k].y), maxB = std::fmax(maxB, raw.Positions[k].y);
        minA = std::fmin(minA, raw.Positions[k].x), maxA = std::fmax(maxA, raw.Positions[k].x);
    }
    const float h = maxB - minB;
    for (int k = 0; k < raw.Positions.Count(); ++k) {
        const comms::cVec3 &r = raw.Positions[k], &f = fitted.Positions[k];
        EXPECT_NEAR(f.x, (r.x - (minA + maxA) / 2) / h + 0.0012f, 1e-5);
        EXPECT_NEAR(f.y, (r.y - (minB + maxB) / 2) / h + 0.50013f, 1e-5);
        EXPECT_NEAR(f.z, (k % 2 == 0 ? 4 : -4) / h + 0.0011f, 1e-6);
    }
}

} // namespace
