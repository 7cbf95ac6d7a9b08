// Normals at both levels of the paint mesh: normal slots, surface-point normals with the
// curvature peak and normal-map layers, re-derived corner vertices (also from a parallel pass),
// tangent frames, disc averages, edge peaks, smoothing groups and softening.
#include "MeshFixture.h"

#include "framework/core/cVec4.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/LayerInfo.h"
#include "ui/tools/OptionsState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using comms::cVec3;

// A w x h grid of unit quads whose point grids (g x g) lie on the quads: point (x, y) of face
// (i, j) at (i + (x + 0.5) / g, j + (y + 0.5) / g, z(that point)).
template <class Z>
std::unique_ptr<PolyMesh> Surface(int w, int h, int g, Z z) {
    auto m = std::make_unique<PolyMesh>();
    meshtest::BuildGrid(*m, w, h, g);
    for (int f = 0; f < w * h; ++f) {
        OneFace& face = m->Faces[f];
        for (int y = 0; y < g; ++y)
            for (int x = 0; x < g; ++x) {
                const float px = float(f % w) + (float(x) + 0.5f) / float(g), py = float(f / w) + (float(y) + 0.5f) / float(g);
                SurfPoint3D& p = face.Points[x + y * g];
                p.Pos = cVec3(px, py, z(px, py));
                p.N = p.BaseN = cVec3(0, 0, 0);
            }
    }
    return m;
}

std::unique_ptr<PolyMesh> Flat(int w, int h, int g) {
    return Surface(w, h, g, [](float, float) { return 0.0f; });
}

void ExpectNear(const cVec3& a, const cVec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(NormalSlots, EverySlotIsTheAreaWeightedUnitNormalOfItsFaces) {
    PolyMesh m;
    meshtest::BuildGrid(m, 2, 1, 0);
    // Lift the right edge: the right face tilts, the shared middle slots blend both faces.
    m.Verts[2].z = m.Verts[5].z = 1;
    m.CalcNormals();
    ExpectNear(m.Normals[0], cVec3(0, 0, 1));
    ExpectNear(m.Normals[2], Unit(cVec3(-1, 0, 1)));
    ExpectNear(m.Normals[1], Unit(cVec3(0, 0, 1) + cVec3(-1, 0, 1)));
}

TEST(FaceNormals, AFlatGridIsNotCurvedAndKeepsTheMiddlePeak) {
    auto m = Flat(1, 1, 6);
    m->CreateFaceNormals(0, true);
    const OneFace& f = m->Faces[0];
    EXPECT_EQ(f.Curved, 0);
    EXPECT_EQ(f.PeakX, 3);
    EXPECT_EQ(f.PeakY, 3);
    for (int i = 0; i < 36; ++i) ExpectNear(f.Points[i].N, cVec3(0, 0, 1));
    ExpectNear(f.Points[7].BaseN, cVec3(0, 0, 1));
}

TEST(FaceNormals, ABulgeIsCurvedAtItsTopExceptOnNarrowGrids) {
    // Centred on point (2, 6) of the 10 x 10 grid.
    const auto bump = [](float x, float y) { return 0.3f * std::exp(-40 * ((x - 0.25f) * (x - 0.25f) + (y - 0.65f) * (y - 0.65f))); };
    auto m = Surface(1, 1, 10, bump);
    m->CreateFaceNormals(0, false);
    EXPECT_EQ(m->Faces[0].Curved, 1);
    EXPECT_EQ(m->Faces[0].PeakX, 2);
    EXPECT_EQ(m->Faces[0].PeakY, 6);
    EXPECT_EQ(m->Faces[0].Points[0].BaseN, cVec3(0, 0, 0)) << "base normals kept";

    auto narrow = Surface(1, 1, 2, [](float, float y) { return y > 0.5f ? 5.0f : 0.0f; });
    narrow->Faces[0].Points[3].Pos.z = 9;  // far off the patch of the corners
    narrow->CreateFaceNormals(0, false);
    EXPECT_EQ(narrow->Faces[0].Curved, 0);
}

TEST(FaceNormals, NormalMapLayersTurnTheNormalInTheirOrderAndOnlyWhenShown) {
    struct Case {
        unsigned Colour;
        float Opacity;
        bool Visible;
        int Op;
        cVec3 Expected;
    };
    // Bytes 2, 1, 0 hold x, y, z around 128; tangent +x, binormal +y, so x turns along +x and
    // y against +y.
    const Case cases[] = {{0x00000000u, 0.0f, true, 26, cVec3(0, 0, 1)},
                          {0x008080FFu, 1.0f, true, 26, cVec3(0, 0, 1)},
                          {0x00FF8080u, 1.0f, true, 26, Unit(cVec3(127, 0, 0))},
                          {0x0080FF80u, 1.0f, true, 26, cVec3(0, -1, 0)},
                          {0x00FF8080u, 1.0f, false, 26, cVec3(0, 0, 1)},
                          {0x00FF8080u, 1.0f, true, 3, cVec3(0, 0, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Colour);
        auto m = Flat(1, 1, 4);
        for (int k = 0; k < 4; ++k) {
            m->UVVerts[k].Tangent = cVec3(1, 0, 0);
            m->UVVerts[k].Binormal = cVec3(0, 1, 0);
        }
        OneLayerInfo* layer = m->GetLayer(1);
        layer->ColorOp = c.Op;
        layer->Visible = c.Visible;
        OneFaceLayer* values = m->GetSomeLayer(0, 1, true);
        ASSERT_NE(values, nullptr);
        for (int i = 0; i < 16; ++i) {
            values->Points[i].Color = c.Colour;
            values->Points[i].Opacity = c.Opacity;
        }
        m->CreateFaceNormals(0, true);
        ExpectNear(m->Faces[0].Points[5].N, c.Expected, 1e-3f);
        // The base normal is taken before the map turns the normal.
        ExpectNear(m->Faces[0].Points[5].BaseN, cVec3(0, 0, 1));
    }
}

TEST(FaceNormals, ATouchedBorderVertexIsExtrapolatedFromItsInnerTexel) {
    auto m = Surface(1, 1, 4, [](float x, float y) { return x + 2 * y; });
    m->Verts[0].Touched = true;  // corner 0, an open corner of the only face
    m->CreateFaceNormals(0, true);
    const SurfPoint3D* p = m->Faces[0].Points;
    const cVec3 expected = p[0].Pos * 1.5f - p[5].Pos * 0.5f;  // inner (0, 0), outer (1, 1)
    ExpectNear(cVec3(m->Verts[0].x, m->Verts[0].y, m->Verts[0].z), expected);
    EXPECT_FALSE(m->Verts[0].Touched);
    EXPECT_EQ(m->Verts[0].W, 1.0f);
    EXPECT_FALSE(m->Verts[3].Touched) << "untouched vertices stay";
}

TEST(FaceNormals, APassRederivesSharedCornersAsOneFaceAtATimeWould) {
    const auto wave = [](float x, float y) { return 0.2f * std::sin(3 * x) * std::cos(2 * y); };
    auto serial = Surface(3, 3, 5, wave);
    auto parallel = Surface(3, 3, 5, wave);
    for (PolyMesh* m : {serial.get(), parallel.get()}) {
        for (int v = 0; v < m->Verts.NValues; ++v) m->Verts[v].Touched = true;
    }
    for (int f = 0; f < 9; ++f) serial->CreateFaceTexelNormals(f, true);
    for (int f = 0; f < 9; ++f) serial->RederiveTouchedCorners(f);
    const int processors = AppOptionsFrameState::NumProcessors;
    AppOptionsFrameState::NumProcessors = 8;
    parallel->Apply_MT_Operation(0, CrFaceNS, 0, 0);
    AppOptionsFrameState::NumProcessors = processors;
    for (int v = 0; v < serial->Verts.NValues; ++v) {
        EXPECT_EQ(parallel->Verts[v].x, serial->Verts[v].x) << v;
        EXPECT_EQ(parallel->Verts[v].z, serial->Verts[v].z) << v;
        EXPECT_FALSE(parallel->Verts[v].Touched);
    }
    for (int n = 0; n < serial->Normals.NValues; ++n) EXPECT_EQ(parallel->Normals[n], serial->Normals[n]) << n;
}

TEST(TangentFrames, TheExportOfLayerZeroFollowsTheBaseNormal) {
    auto m = Flat(1, 1, 4);
    for (int k = 0; k < 4; ++k) {
        m->UVVerts[k].Tangent = cVec3(2, 0, 1);
        m->UVVerts[k].Binormal = cVec3(0, 3, 0);
        m->Normals[k] = cVec3(1, 0, 0);
    }
    SurfPoint3D& p = m->Faces[0].Points[5];
    p.BaseN = cVec3(0, 0, 4);
    const PointInfo at = m->GetPoint(0, 1, 1, nullptr, true);
    cVec3 t, n, b;
    at.GetTNB(m.get(), t, n, b);
    ExpectNear(t, cVec3(2, 0, 1));
    ExpectNear(b, cVec3(0, 3, 0));
    ExpectNear(n, cVec3(1, 0, 0));  // the corners' normal slots
    GlobalUseN0 = true;
    at.GetTNB(m.get(), t, n, b);
    GlobalUseN0 = false;
    ExpectNear(n, cVec3(0, 0, 1));
    ExpectNear(t, cVec3(1, 0, 0));
    ExpectNear(b, cVec3(0, 1, 0));
}

TEST(DiscAverage, RadiusZeroUsesNothingAndRadiusOneTheCrossOfFive) {
    auto m = Flat(1, 1, 5);
    m->CurrLayer = 0;
    OneFaceLayer* values = m->GetSomeLayer(0, 0, true);
    for (int i = 0; i < 25; ++i) {
        values->Points[i].Disp = cVec3(float(i), 0, 0);
        values->Points[i].Opacity = 1;
    }
    float opacity = -1;
    comms::cVec4 colour;
    EXPECT_EQ(m->GetAveragePNC(0, 2, 2, 0, nullptr, &colour, opacity, false), cVec3(0, 0, 0));
    EXPECT_EQ(opacity, 0.0f);
    // (2, 2) is value 12; its cross 7, 11, 13, 17: the mean is 12, the diagonals would not move it
    // but would change the count.
    values->Points[6].Disp = cVec3(1000, 0, 0);
    const cVec3 avg = m->GetAveragePNC(0, 2, 2, 1, nullptr, &colour, opacity, false);
    EXPECT_FLOAT_EQ(avg.x, 12.0f);
    EXPECT_FLOAT_EQ(opacity, 1.0f);
}

TEST(EdgePeak, BothDirectionsOfAnEdgeGiveThePointAndComplementaryParameters) {
    auto m = Surface(1, 1, 8, [](float x, float y) { return y < 0.3f ? 0.5f * std::sin(3.14159f * x * 0.7f) : 0.0f; });
    float t1 = -1, t2 = -1;
    cVec3 n1, n2;
    const cVec3 a = m->FindInterpEdgePN(0, 1, t1, n1);
    const cVec3 b = m->FindInterpEdgePN(1, 0, t2, n2);
    ExpectNear(a, b);
    ExpectNear(n1, n2);
    EXPECT_FLOAT_EQ(t1 + t2, 1.0f);
    EXPECT_GT(a.z, 0.1f) << "off the straight edge";
    float t = 7;
    EXPECT_EQ(m->FindInterpEdgePN(0, 3, t, n1), cVec3(0, 0, 0)) << "no face has the diagonal as an edge";
    EXPECT_EQ(t, 7.0f);
}

// Two unit quads folded by `angle` degrees along their shared edge.
std::unique_ptr<PolyMesh> Folded(float angle) {
    auto m = std::make_unique<PolyMesh>();
    meshtest::BuildGrid(*m, 2, 1, 0);
    const float a = angle * 3.1415927f / 180;
    for (int v : {2, 5}) {
        m->Verts[v].x = 1 + std::cos(a);
        m->Verts[v].z = std::sin(a);
    }
    auto* mtl = new OneMaterial;
    m->Materials.Add(mtl);
    return m;
}

TEST(SmoothGroups, CornersJoinWithinTheLimitAngle) {
    struct Case {
        float Fold, Limit;
        bool MaterialLimit;
        int Slots;
    };
    // 6 vertices, 8 corners: joined, the shared edge's two vertices have one slot each.
    const Case cases[] = {{30, 45, false, 6}, {60, 45, false, 8}, {60, 0, false, 8}, {30, 0, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fold * 1000 + c.Limit);
        auto m = Folded(c.Fold);
        m->Materials[0]->UseLimitAngle = c.MaterialLimit;
        m->Materials[0]->LimitAngle = 45;
        m->AutoCreateSmoothGroups(c.Limit);
        EXPECT_EQ(m->Normals.NValues, c.Slots);
        EXPECT_EQ(m->UVVerts.NValues, c.Slots == 6 ? 6 : 8);
        EXPECT_EQ(m->FaceVerts.size(0u), 5);
        EXPECT_EQ(m->BaseFaceVerts.size(1u), 5);
    }
}

TEST(Softening, BorderVerticesStayAndInteriorOnesMoveAlongTheirNormal) {
    PolyMesh m;
    meshtest::BuildGrid(m, 2, 2, 0);
    m.Verts[4].z = 1;  // the middle vertex, the only interior one
    m.CalcNormals();
    m.ApplySoften();
    for (int v = 0; v < 9; ++v) {
        if (v == 4) continue;
        EXPECT_EQ(m.Verts[v].z, 0.0f) << v;
    }
    // Onto the mean of its neighbours along its normal (straight up), and there it stays.
    EXPECT_NEAR(m.Verts[4].z, 0.0f, 1e-6f);
    EXPECT_EQ(m.Verts[4].x, 1.0f);
}

} // namespace
