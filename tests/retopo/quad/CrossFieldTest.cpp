// The cross field's construction, initial directions, averaging and singular vertices.
#include "CrossFieldMeshes.h"

#include "framework/core/Threader.h"
#include "paint/brush/GeneralPen.h"
#include "retopo/tools/RetopoTool.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace cftest;

namespace {

constexpr float kEps = 1e-4f;

class PartsGuard {
public:
    explicit PartsGuard(Threader::PartsSource source) : saved(Threader::NumProcessors) {
        Threader::NumProcessors = source;
    }
    ~PartsGuard() { Threader::NumProcessors = saved; }

private:
    Threader::PartsSource saved;
};

void ExpectVec(const comms::cVec3& a, const comms::cVec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(CrossFieldCreate, FacesGetCentreAreaUnitNormalAndOneRecordPerFace) {
    Mesh m;
    m.Tri(m.Weld({0, 0, 0}), m.Weld({2, 0, 0}), m.Weld({0, 2, 0}));
    auto cf = Field(m);
    ASSERT_EQ(cf->FaceCount(), 1);
    EXPECT_EQ(cf->vertType.Count(), 3);
    ExpectVec(cf->faces[0].center, comms::cVec3(2.0f / 3, 2.0f / 3, 0));
    EXPECT_FLOAT_EQ(cf->faces[0].area, 2.0f);
    ExpectVec(cf->faces[0].normal, comms::cVec3(0, 0, 1));
    // A boundary-only face has no edge tensor.
    for (float x : cf->faces[0].tensor.m) EXPECT_EQ(x, 0.0f);
}

TEST(CrossFieldCreate, SmoothingMovesVerticesToTheMeanOfTheirFaceCentroids) {
    Mesh m = Grid(2, 2, 1);
    TriangulationContext ctx;
    for (const comms::cVec3& p : m.verts) ctx.Verts.Add(p);
    for (int t : m.tris) ctx.Faces.Add(t);
    CrossField cf;
    cf.Create(&ctx, true);
    // Corner (0, 0) lies in two triangles whose centroids are (2/3, 1/3) and (1/3, 2/3).
    ExpectVec(cf.mesh.vertices[0].pos, comms::cVec3(0.5f, 0.5f, 0));
    // The centre vertex is surrounded symmetrically and stays.
    ExpectVec(cf.mesh.vertices[4].pos, comms::cVec3(1, 1, 0));
}

TEST(CrossFieldInit, FlatMeshHasNoCurvature) {
    auto cf = Field(Grid(4, 4, 1));
    cf->CalcInitField();
    for (int f = 0; f < cf->FaceCount(); ++f) {
        EXPECT_EQ(cf->faces[f].kMax, 0.0f);
        EXPECT_EQ(cf->faces[f].kMin, 0.0f);
    }
}

TEST(CrossFieldInit, ConvexTubeFieldRunsAlongTheAxis) {
    auto cf = Field(Tube(3, 6, 24, 6));
    cf->Average(3);
    cf->CalcInitField();
    int checked = 0;
    for (int f = 0; f < cf->FaceCount(); ++f) {
        const CrossFieldFace& r = cf->faces[f];
        if (r.center.z < 1.5f || r.center.z > 4.5f) continue;  // away from the open rims
        ++checked;
        EXPECT_GT(r.kMax, 0.0f);
        EXPECT_LT(std::fabs(r.kMin), 0.1f * r.kMax);
        EXPECT_NEAR(std::fabs(r.fieldDir.z), 1.0f, 1e-3f);
        EXPECT_NEAR(r.curvDir.z, 0.0f, 1e-3f);
        // The angle carries the same direction in the face frame.
        const comms::cVec3 p0 = cf->FaceEdge(f, 0)->vertex->pos, p1 = cf->FaceEdge(f, 1)->vertex->pos;
        const comms::cVec3 x = (p1 - p0).ToNormal(), y = comms::cVec3::Cross(r.normal, x);
        const comms::cVec3 dir = x * std::cos(r.angle) + y * std::sin(r.angle);
        EXPECT_NEAR(std::fabs(dir.z), 1.0f, 1e-3f);
    }
    EXPECT_GT(checked, 50);
}

TEST(CrossFieldInit, FrameFallsBackToTheYAxisNearTheXAxis) {
    // Normal (1, 0, 0): u = N x (0, 1, 0) = (0, 0, 1), v = N x u = (0, -1, 0). A tensor that
    // curves along z then puts the field on u and the other direction on v.
    struct Case {
        comms::cVec3 p1, p2, fieldDir, curvDir;
    } cases[] = {
        {{0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, -1, 0}},  // normal +x: the fallback frame
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}},   // normal +z: u = (0, 1, 0), z is normal
    };
    for (const Case& c : cases) {
        Mesh m;
        m.Tri(m.Weld({0, 0, 0}), m.Weld(c.p1), m.Weld(c.p2));
        auto cf = Field(m);
        cf->faces[0].tensor = comms::cMat3(0, 0, 0, 0, 0, 0, 0, 0, 1);
        cf->CalcInitField();
        if (c.fieldDir.LengthSq() > 0) {
            ExpectVec(cf->faces[0].fieldDir, c.fieldDir);
            ExpectVec(cf->faces[0].curvDir, c.curvDir);
            EXPECT_FLOAT_EQ(cf->faces[0].kMax, 1.0f);
        } else {
            // The z curvature is along the normal and gives nothing in the tangent plane.
            EXPECT_FLOAT_EQ(cf->faces[0].kMax, 0.0f);
        }
    }
}

TEST(CrossFieldInit, StrokeSetsDirectionOnlyBelowTwoUnits) {
    struct Case {
        float distance;
        bool reached;
    } cases[] = {{1.9f, true}, {2.0f, false}};
    for (const Case& c : cases) {
        Mesh m;
        m.Tri(m.Weld({0, 0, 0}), m.Weld({3, 0, 0}), m.Weld({0, 3, 0}));
        auto cf = Field(m);
        cf->useStrokes = true;
        auto* stroke = new OneDrawnStroke;
        const comms::cVec3 start = cf->faces[0].center + comms::cVec3(0, 0, c.distance);
        stroke->Points.Add(OneDrawnPoint{start, {0, 0, -1}});
        stroke->Points.Add(OneDrawnPoint{start + comms::cVec3(0, 5, 0), {0, 0, -1}});
        m_RetopoTool.Strokes.Append(stroke);
        cf->CalcInitField();
        m_RetopoTool.Strokes.Clear();
        EXPECT_EQ(cf->faces[0].kMax, c.reached ? 1.0f : 0.0f) << c.distance;
        EXPECT_EQ(cf->faces[0].kMin, 0.0f);
        if (c.reached) ExpectVec(cf->faces[0].fieldDir, comms::cVec3(0, 1, 0));
    }
}

TEST(CrossFieldInit, StrokeMirroredAcrossTheSymmetryPlane) {
    Mesh m;
    m.Tri(m.Weld({-10, 0, 0}), m.Weld({-7, 0, 0}), m.Weld({-10, 3, 0}));
    auto cf = Field(m);
    cf->useStrokes = true;
    const int savedMask = GeneralPen::SymmetryMask;
    GeneralPen::SymmetryMask = 1;
    const comms::cVec3 c = cf->faces[0].center;
    auto* stroke = new OneDrawnStroke;
    stroke->Points.Add(OneDrawnPoint{{-c.x, c.y, 0}, {0, 0, -1}});
    stroke->Points.Add(OneDrawnPoint{{-c.x + 1, c.y, 0}, {0, 0, -1}});
    m_RetopoTool.Strokes.Append(stroke);
    cf->CalcInitField();
    m_RetopoTool.Strokes.Clear();
    GeneralPen::SymmetryMask = savedMask;
    EXPECT_EQ(cf->faces[0].kMax, 1.0f);
    ExpectVec(cf->faces[0].fieldDir, comms::cVec3(-1, 0, 0));
}

TEST(CrossFieldInit, SymmetryPlaneFixesFacesAlongTheirEdgeOnThePlane) {
    Mesh m;
    const int a = m.Weld({0.00005f, 0, 0}), b = m.Weld({-0.00009f, 0, 2}), c = m.Weld({1, 1, 1});
    m.Tri(a, b, c);
    auto cf = Field(m);
    cf->symmAxis = 0;
    cf->CalcInitField();
    // From the last corner on the plane (b) to the other one (a), with x dropped.
    ExpectVec(cf->faces[0].fieldDir, comms::cVec3(0, 0, -1));
    EXPECT_EQ(cf->faces[0].kMax, 1.0f);
    EXPECT_EQ(cf->faces[0].kMin, 0.0f);
    EXPECT_TRUE(cf->fixedVerts.get(a));
    EXPECT_TRUE(cf->fixedVerts.get(b));
    EXPECT_FALSE(cf->fixedVerts.get(c));
}

TEST(CrossFieldInit, FeatureEdgesOverrideTheSymmetryPlane) {
    Mesh m;
    const int a = m.Weld({0, 0, 0}), b = m.Weld({0, 0, 2}), c = m.Weld({0, 2, 0});
    m.Tri(a, b, c);
    auto cf = Field(m);
    cf->symmAxis = 0;  // alone it would fix the face from c to b
    cf->featureEdges.Add({a, c});
    cf->CalcInitField();
    ExpectVec(cf->faces[0].fieldDir, comms::cVec3(0, -1, 0));  // from c to a
    EXPECT_TRUE(cf->fixedVerts.get(a) && cf->fixedVerts.get(c));
}

TEST(CrossFieldInit, TransportOfAPlanarEdgeIsTheFrameRotation) {
    auto cf = Field(Grid(3, 3, 1));
    cf->CalcInitField();
    for (int f = 0; f < cf->FaceCount(); ++f)
        for (int k = 0; k < 3; ++k) {
            heEdge* e = cf->FaceEdge(f, k);
            if (e->twin == nullptr) continue;
            // On a plane the frames differ by the rotation between their edge 0 directions.
            const int g = e->twin->face->index;
            auto dirOf = [&](int face) {
                return cf->FaceEdge(face, 1)->vertex->pos - cf->FaceEdge(face, 0)->vertex->pos;
            };
            const comms::cVec3 df = dirOf(f), dg = dirOf(g);
            const float rotation = std::atan2(dg.y, dg.x) - std::atan2(df.y, df.x);
            const float diff = cf->faces[f].transport[k] - rotation;
            EXPECT_NEAR(std::remainder(diff, 6.2831853f), 0.0f, 1e-4f) << f << " " << k;
        }
}

TEST(CrossFieldAverage, SamePartsResultForOneThreadAndMany) {
    auto run = [](int parts) {
        static int n;
        n = parts;
        PartsGuard guard([] { return n; });
        auto cf = Field(CubeSurface(6, 4, true));
        cf->Average(3);
        EXPECT_EQ(cf->avgTensors.NValues, 0);
        EXPECT_EQ(cf->avgNormals.NValues, 0);
        std::vector<CrossFieldFace> out(cf->faces.Count());
        for (int f = 0; f < cf->FaceCount(); ++f) out[f] = cf->faces[f];
        return out;
    };
    const auto one = run(1), many = run(7);
    ASSERT_EQ(one.size(), many.size());
    for (size_t f = 0; f < one.size(); ++f) {
        EXPECT_EQ(std::memcmp(one[f].tensor.m, many[f].tensor.m, sizeof one[f].tensor.m), 0) << f;
        EXPECT_EQ(one[f].normal, many[f].normal) << f;
    }
}

TEST(CrossFieldAverage, IsolatedFaceKeepsItsTensorTimesAreaAndTheOthersCountTwice) {
    // Two pieces far apart: the lone triangle has no neighbour in the radius.
    Mesh m = Grid(1, 1, 0.5f);
    Mesh lone;
    lone.Tri(lone.Weld({100, 0, 0}), lone.Weld({102, 0, 0}), lone.Weld({100, 2, 0}));
    m.Append(lone);
    PartsGuard guard([] { return 1; });
    auto cf = Field(m);
    const comms::cMat3 t(1, 2, 3, 4, 5, 6, 7, 8, 9);
    for (int f = 0; f < cf->FaceCount(); ++f) cf->faces[f].tensor = t;
    cf->Average(3);
    for (int k = 0; k < 9; ++k) EXPECT_FLOAT_EQ(cf->faces[2].tensor.m[k], t.m[k] * 2.0f);
    ExpectVec(cf->faces[2].normal, comms::cVec3(0, 0, 1));
    // The two halves of the square see each other (both centres 0.236 apart) and themselves
    // twice: weight (1 - d^2/9)^2 * 0.125 for the neighbour plus 2 * 0.125 for itself.
    const float d2 = comms::cVec3::DistanceSq(cf->faces[0].center, cf->faces[1].center);
    const float w = (1 - d2 / 9) * (1 - d2 / 9) * 0.125f + 2 * 0.125f;
    EXPECT_NEAR(cf->faces[0].tensor.m[0], w, 1e-5f);
}

TEST(CrossFieldSingular, ConstantFieldOnAJitteredPlaneHasNoSingularVertex) {
    Mesh m = Grid(8, 8, 1);
    for (size_t v = 0; v < m.verts.size(); ++v) {
        comms::cVec3& p = m.verts[v];
        if (p.x > 0 && p.x < 8 && p.y > 0 && p.y < 8) p += comms::cVec3(0.3f * std::sin(v * 1.7f), 0.3f * std::cos(v * 2.3f), 0);
    }
    auto cf = Field(m);
    // A tensor curving along the scene x axis on every face: the same direction everywhere.
    for (int f = 0; f < cf->FaceCount(); ++f) cf->faces[f].tensor = comms::cMat3(1, 0, 0, 0, 0, 0, 0, 0, 0);
    cf->CalcInitField();
    cf->SeekForSpecialVerts(0);
    for (int v = 0; v < cf->VertCount(); ++v) EXPECT_EQ(cf->vertType[v], 4) << v;
    EXPECT_EQ(cf->singularVerts.NValues, 0);
}

TEST(CrossFieldSingular, CubeFieldIsSingularExactlyAtTheEightCorners) {
    auto cf = Field(CubeSurface(6, 5, false));
    RunField(*cf);
    ASSERT_EQ(cf->singularVerts.NValues, 8);
    for (int i = 0; i < 8; ++i) {
        const int v = cf->singularVerts[i];
        const comms::cVec3 p = cf->mesh.vertices[v].pos;
        EXPECT_EQ(cf->vertType[v], 3);
        EXPECT_TRUE(std::fabs(p.x) == 5 && std::fabs(p.y) == 5 && std::fabs(p.z) == 5) << v;
    }
    // A cross field with quarter-turn singularities only: every other vertex is regular.
    int regular = 0;
    for (int v = 0; v < cf->VertCount(); ++v) regular += cf->vertType[v] == 4;
    EXPECT_EQ(regular, cf->VertCount() - 8);
}

TEST(CrossFieldSingular, BoundaryVerticesAreRegular) {
    auto cf = Field(Grid(4, 4, 1));
    cf->CalcInitField();
    // A wild field.
    for (int f = 0; f < cf->FaceCount(); ++f) cf->faces[f].angle = 0.37f * f;
    cf->SeekForSpecialVerts(0);
    for (int v = 0; v < cf->VertCount(); ++v) {
        const comms::cVec3 p = cf->mesh.vertices[v].pos;
        if (p.x == 0 || p.y == 0 || p.x == 4 || p.y == 4) {
            EXPECT_EQ(cf->vertType[v], 4);
        }
    }
}

TEST(CrossFieldSingular, PriorityLevelSaturatesAtZero) {
    auto cf = Field(Grid(2, 2, 1));
    cf->CalcP();
    for (int i = 0; i < 15; ++i) cf->DecVertPriory(4, 0);  // the centre vertex
    for (int f = 0; f < cf->FaceCount(); ++f) {
        bool aroundCentre = false;
        for (int k = 0; k < 3; ++k) aroundCentre |= cf->FaceEdge(f, k)->vertex->index == 4;
        EXPECT_EQ(cf->faces[f].level, aroundCentre ? 0 : 10) << f;
    }
    cf->CalcP();
    cf->DecVertPriory(4, 1);  // depth 1: the ring and every neighbour's ring
    for (int f = 0; f < cf->FaceCount(); ++f) EXPECT_LT(cf->faces[f].level, 10);
}

TEST(CrossFieldExpand, WithoutTrustedFacesOnlyTheCurvaturesChange) {
    auto cf = Field(Grid(3, 3, 1));
    cf->CalcInitField();
    for (int f = 0; f < cf->FaceCount(); ++f) {
        cf->faces[f].angle = 0.1f * f;
        cf->faces[f].kMax = 0.01f;  // below the trust level
    }
    cf->Expand();
    for (int f = 0; f < cf->FaceCount(); ++f) {
        EXPECT_FLOAT_EQ(cf->faces[f].angle, 0.1f * f);
        EXPECT_EQ(cf->faces[f].kMax, 0.0f);
        EXPECT_EQ(cf->faces[f].kMin, 0.0f);
    }
}

TEST(CrossFieldExpand, TrustedDirectionSpreadsOverThePlane) {
    auto cf = Field(Grid(6, 6, 1));
    for (int f = 0; f < cf->FaceCount(); ++f) cf->faces[f].tensor = comms::cMat3::Zero;
    cf->faces[0].tensor = comms::cMat3(1, 0, 0, 0, 0, 0, 0, 0, 0);
    cf->CalcInitField();
    cf->Expand();
    cf->ExtrapolateField(false);
    // Every face ends up with the seed's direction (x), modulo quarter turns.
    for (int f = 0; f < cf->FaceCount(); ++f) {
        const comms::cVec3 p0 = cf->FaceEdge(f, 0)->vertex->pos, p1 = cf->FaceEdge(f, 1)->vertex->pos;
        const comms::cVec3 x = (p1 - p0).ToNormal(), y = comms::cVec3::Cross(cf->faces[f].normal, x);
        const comms::cVec3 dir = x * std::cos(cf->faces[f].angle) + y * std::sin(cf->faces[f].angle);
        EXPECT_NEAR(std::max(std::fabs(dir.x), std::fabs(dir.y)), 1.0f, 1e-3f) << f;
    }
    EXPECT_EQ(cf->singularVerts.NValues, 0);
}

// Each pole of a UV sphere, where its thin triangles meet and the field follows the parallels,
// has the field turn a full circle round one vertex; spread, the turns of the whole sphere sit
// at quarter-turn singular vertices only, eight of them (a sphere's field turns -8 quarter turns
// in all), and the poles themselves are regular.
TEST(CrossFieldPoles, UVSpherePolesSpreadIntoQuarterTurnSingularities) {
    for (const int segments : {16, 32}) {
        SCOPED_TRACE(testing::Message() << segments << " segments");
        Mesh sphere = UVSphere(6, segments, segments / 2);
        auto cf = Field(sphere);
        RunField(*cf);
        const int poles[2] = {sphere.Weld(comms::cVec3(0, 0, 6)), sphere.Weld(comms::cVec3(0, 0, -6))};
        for (int p : poles) EXPECT_NEAR(std::fabs(cf->TurnsAround(p)), 4.0f, 0.01f) << "pole " << p;

        EXPECT_EQ(cf->SpreadPoles(), 2);
        float total = 0;
        for (int v = 0; v < cf->VertCount(); ++v) total += cf->TurnsAround(v);
        EXPECT_NEAR(total, -8.0f, 0.01f);
        EXPECT_EQ(cf->singularVerts.NValues, 8);
        for (int i = 0; i < cf->singularVerts.NValues; ++i)
            EXPECT_NEAR(cf->TurnsAround(cf->singularVerts[i]), -1.0f, 0.01f) << cf->singularVerts[i];
        for (int p : poles) EXPECT_EQ(cf->vertType[p], 4);
    }
}

// A field with quarter turns only is left as it is.
TEST(CrossFieldPoles, CubeFieldHasNoPoleToSpread) {
    auto cf = Field(CubeSurface(6, 5, false));
    RunField(*cf);
    std::vector<float> angles;
    for (int f = 0; f < cf->FaceCount(); ++f) angles.push_back(cf->faces[f].angle);
    EXPECT_EQ(cf->SpreadPoles(), 0);
    for (int f = 0; f < cf->FaceCount(); ++f) EXPECT_EQ(cf->faces[f].angle, angles[f]) << f;
    EXPECT_EQ(cf->singularVerts.NValues, 8);
}

// The decimator's quadric flag is cleared before the field builds its half-edge mesh.
TEST(CrossFieldCreate, ClearsTheThickTrianglesFlag) {
    ThickTris = true;
    auto cf = Field(Grid(2, 2, 1));
    EXPECT_FALSE(ThickTris);
}
