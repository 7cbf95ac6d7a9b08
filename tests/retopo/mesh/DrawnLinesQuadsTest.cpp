// Nets of curves turned into faces: grids of curves, rings bridged round a cylinder, cycles
// too long to be faces, faces refused by the existing mesh, and a tangled curve that must end.
#include "StrokeFixtures.h"

#include <chrono>
#include <cmath>
#include <random>

using namespace retopotest;
using comms::cVec3;

namespace {

class StrokeQuads : public StrokeView {
protected:
    // A straight raw curve from a to b, one sample per unit, looking along dir.
    OneDrawnStroke* Line(cVec3 a, cVec3 b, cVec3 dir = cVec3(0, 0, 1)) {
        auto* c = new OneDrawnStroke;
        const int n = int(cVec3::Distance(a, b)) + 1;
        for (int i = 0; i <= n; ++i) c->Points.Add(OneDrawnPoint{a + (b - a) * (float(i) / float(n)), dir});
        c->Finished = true;
        set.Append(c);
        return c;
    }
    // n curves along x and n along y, 10 apart, reaching 5 beyond the outermost crossings.
    void Net(int n) {
        const float far = 10.0f * float(n - 1) + 5;
        for (int i = 0; i < n; ++i) Line(cVec3(-5, 10.0f * float(i), 0), cVec3(far, 10.0f * float(i), 0));
        for (int i = 0; i < n; ++i) Line(cVec3(10.0f * float(i), -5, 0), cVec3(10.0f * float(i), far, 0));
    }
    // A closed ring of radius r round the z axis at height z, looking towards the axis.
    void RingCurve(float r, float z) {
        auto* c = new OneDrawnStroke;
        for (int i = 0; i <= 90; ++i) {
            const float a = 6.2831853f * float(i % 90) / 90.0f;
            c->Points.Add(OneDrawnPoint{cVec3(r * std::cos(a), r * std::sin(a), z), cVec3(-std::cos(a), -std::sin(a), 0)});
        }
        c->Closed = c->Finished = true;
        set.Append(c);
    }
    DrawnLines set;
    ClusteredMesh m;
};

} // namespace

TEST_F(StrokeQuads, GridsOfCurvesBecomeQuadsBetweenTheirCrossings) {
    struct Case {
        int n, quads;
    } cases[] = {{1, 0}, {2, 1}, {3, 4}, {4, 9}};
    for (const Case& k : cases) {
        set.Clear();
        ClusteredMesh mesh;
        Net(k.n);
        set.ApplyToMesh(&mesh);
        EXPECT_EQ(FaceCount(mesh, 4), k.quads) << k.n;
        EXPECT_EQ(FaceCount(mesh), k.quads) << k.n;
        // The crossings become vertices (all of them, once a face was made), nothing else.
        EXPECT_EQ(mesh.Verts.NValues, k.quads > 0 ? k.n * k.n : 0) << k.n;
        // All quads turn the same way and share the inner edges with their neighbours.
        for (int f = 0; f < mesh.Faces.NValues; ++f) {
            const auto r = Ring(mesh, unsigned(f));
            if (r.empty()) continue;
            const cVec3 n = comms::cVec3::Cross(mesh.Verts[int(r[1])] - mesh.Verts[int(r[0])],
                                                mesh.Verts[int(r[2])] - mesh.Verts[int(r[1])]);
            EXPECT_LT(n.z, 0) << "counter-clockwise seen from outside, against the view direction";
        }
    }
    EXPECT_EQ(set.Strokes.NValues, 8) << "the curves are left as they were";
}

TEST_F(StrokeQuads, ACycleOfSixPiecesMakesNoFace) {
    for (int i = 0; i < 6; ++i) {
        const float a0 = 1.0471976f * float(i), a1 = 1.0471976f * float(i + 1);
        const cVec3 p(30 * std::cos(a0), 30 * std::sin(a0), 0), q(30 * std::cos(a1), 30 * std::sin(a1), 0);
        Line(p + (p - q) * 0.2f, q + (q - p) * 0.2f);
    }
    set.ApplyToMesh(&m);
    EXPECT_EQ(FaceCount(m), 0);
    EXPECT_EQ(m.Verts.NValues, 0) << "without a face no vertex is added";
}

TEST_F(StrokeQuads, TwoRingsCrossedOnceByOneCurveAreBridgedByABandOfQuads) {
    for (int segments : {12, 2, 5}) {
        set.Clear();
        ClusteredMesh mesh;
        ToolScope tool;
        tool.NumCylinderSegments = segments;
        RingCurve(10, 0);
        RingCurve(10, 20);
        Line(cVec3(10, 0, -5), cVec3(10, 0, 25), cVec3(-1, 0, 0));
        set.ApplyToMesh(&mesh);
        const int N = std::max(3, segments);
        EXPECT_EQ(FaceCount(mesh, 4), N) << segments;
        EXPECT_EQ(FaceCount(mesh), N) << segments;
        EXPECT_EQ(mesh.Verts.NValues, 2 * N) << segments;
    }
}

TEST_F(StrokeQuads, NoFaceRunsAlongAnExistingEdgeInTheSameDirection) {
    int made[2] = {0, 0};
    for (int turn = 0; turn < 2; ++turn) {
        ClusteredMesh mesh;
        set.Clear();
        AddVert(mesh, 0, 0, 0);
        AddVert(mesh, 20, 0, 0);
        AddVert(mesh, 20, 20, 0);
        AddVert(mesh, 0, 20, 0);
        const unsigned q = turn == 0 ? AddFace(mesh, {0, 1, 2, 3}) : AddFace(mesh, {0, 3, 2, 1});
        mesh.CreateTopoLists();
        mesh.CalcFacesNormals();
        for (int v = 0; v < 4; ++v) mesh.VertNormals[v] = cVec3(0, 0, -1);
        OneDrawnStroke* diagonal = Line(cVec3(0, 0, 0), cVec3(20, 20, 0));
        diagonal->StartVert = 0;
        diagonal->EndVert = 2;
        const std::vector<unsigned> old = Ring(mesh, q);
        set.ApplyToMesh(&mesh);
        for (int f = 0; f < mesh.Faces.NValues; ++f) {
            if (unsigned(f) == q) continue;
            const auto r = Ring(mesh, unsigned(f));
            made[turn] += r.empty() ? 0 : 1;
            for (size_t i = 0; i < r.size(); ++i)
                for (size_t j = 0; j < old.size(); ++j)
                    EXPECT_FALSE(r[i] == old[j] && r[(i + 1) % r.size()] == old[(j + 1) % old.size()]) << turn;
        }
    }
    EXPECT_EQ(made[0] + made[1], 2) << "the two triangles are made against one turning of the quad only";
}

TEST_F(StrokeQuads, ATangledThousandKnotCurveEndsInTime) {
    auto* c = new OneDrawnStroke;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(0, 60);
    for (int i = 0; i < 1000; ++i) c->Knots.Add(StrokeKnot{cVec3(at(random), at(random), 0), cVec3(0, 0, 1), 1});
    c->HasKnots = c->Finished = true;
    set.Append(c);
    c->Update(true);
    ASSERT_GT(c->Points.NValues, 4000);
    const auto start = std::chrono::steady_clock::now();
    set.ApplyToMesh(&m);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 60.0);
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const size_t corners = Ring(m, unsigned(f)).size();
        EXPECT_TRUE(corners == 0 || (corners >= 3 && corners <= 5)) << corners;
    }
}
