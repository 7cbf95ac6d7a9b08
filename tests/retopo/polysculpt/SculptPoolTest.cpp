// The sculpt pool's working set and its closing pass: entering keeps earlier degrees, adjacency
// and edge flags, corner normals and smoothed positions, the centre of the selection, and the
// texel displacement that vertex moves become (once, identically on any number of threads).
#include "SculptFixture.h"

#include "framework/core/cMath.h"
#include "framework/platform/cLog.h"

#include <tbb/global_control.h>

#include <cstring>
#include <string>

using namespace sculpttest;

namespace {

// The displacement (first three floats) of every texel of the current layer, face by face.
std::vector<float> Displacements() {
    std::vector<float> out;
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        const OneFaceLayer* l = PMS.GetCurrentLayer(f, false);
        const int n = PMS.Faces[f].TexW * PMS.Faces[f].TexH;
        for (int i = 0; i < n; ++i) {
            const comms::cVec3 d = l != nullptr && l->Points != nullptr ? l->Points[i].Disp : comms::cVec3::Zero;
            out.insert(out.end(), {d.x, d.y, d.z});
        }
    }
    return out;
}

float FaceDisplacement(int f) {
    const OneFaceLayer* l = PMS.GetCurrentLayer(f, false);
    if (l == nullptr || l->Points == nullptr) return 0;
    float sum = 0;
    for (int i = 0; i < PMS.Faces[f].TexW * PMS.Faces[f].TexH; ++i) sum += l->Points[i].Disp.Length();
    return sum;
}

class Closing : public SculptScene {
protected:
    // A 3 x 3 grid of quads with 4 x 4 texels, layer 1 current, vertex 5 lifted by 0.5.
    void Lift() {
        Grid(3, 3, 4);
        PMS.CurrLayer = 1;
        Pool().AddVeretexToUndo(5);
        SetVertexPosition(PMS, 5, Pos(5) + comms::cVec3(0, 0, 0.5f));
    }
};

} // namespace

TEST_F(Closing, RebasingTwiceAddsNothingTheSecondTimeAndKeepsThePositions) {
    Lift();
    std::vector<comms::cVec3> moved;
    for (int v = 0; v < PMS.Verts.NValues; ++v) moved.push_back(Pos(v));
    Pool().ApplyChanges(false);
    const std::vector<float> first = Displacements();
    EXPECT_GT(FaceDisplacement(0), 0);
    EXPECT_EQ(FaceDisplacement(8), 0);  // no corner moved or next to a moved one
    for (int v = 0; v < PMS.Verts.NValues; ++v) {
        ExpectNear(Pos(v), moved[size_t(v)], 0);
        ExpectNear(Pool().BasePos[v], moved[size_t(v)], 0);
    }
    Pool().ApplyChanges(false);
    const std::vector<float> second = Displacements();
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    for (int v = 0; v < PMS.Verts.NValues; ++v) ExpectNear(Pos(v), moved[size_t(v)], 0);
}

TEST_F(Closing, TexelsAreTheSameBytesOnOneThreadAndOnAll) {
    Lift();
    Pool().ApplyChanges(true);
    const std::vector<float> all = Displacements();
    TearDown();
    SetUp();
    {
        tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
        Lift();
        Pool().ApplyChanges(true);
    }
    const std::vector<float> single = Displacements();
    ASSERT_EQ(all.size(), single.size());
    EXPECT_EQ(std::memcmp(all.data(), single.data(), all.size() * sizeof(float)), 0);
    EXPECT_EQ(Pool().ChangedFaces.NValues, 8);
}

TEST_F(Closing, AVertexThatIsNotANumberKeepsItsPositionAndTheTexelsStayFinite) {
    Lift();
    const comms::cVec3 base = Pool().BasePos[6];
    Pool().AddVeretexToUndo(6);
    SetVertexPosition(PMS, 6, comms::cVec3(std::nanf(""), 0, 0));
    const size_t from = std::strlen(comms::cLog::GetLog()->ToCharPtr());
    Pool().ApplyChanges(false);
    ExpectNear(Pos(6), base, 0);
    for (float d : Displacements()) ASSERT_TRUE(std::isfinite(d));
    const std::string log = comms::cLog::GetLog()->ToCharPtr() + from;
    EXPECT_NE(log.find("1 vertices without a finite position"), std::string::npos) << log;
    Pool().ApplyChanges(true);
    for (int v = 0; v < PMS.Verts.NValues; ++v) EXPECT_TRUE(std::isfinite(Pos(v).x)) << v;
}

TEST_F(Closing, ATriangleWithTexelsIsAQuadWhoseFourthCornerIsItsFirst) {
    PMS.AddVertexPos(comms::cVec3(0, 0, 0));
    PMS.AddVertexPos(comms::cVec3(1, 0, 0));
    PMS.AddVertexPos(comms::cVec3(0, 1, 0));
    for (int i = 0; i < 3; ++i) {
        PMS.AddVertexN(comms::cVec3(0, 0, 1));
        VertexUV c{};
        c.PosIndex = c.NormalIndex = i;
        PMS.AddVertexUV(&c);
    }
    for (unsigned c : {0u, 1u, 2u, 0u}) PMS.AddFaceVertex(0, c);
    for (unsigned& n : PMS.Faces[0].Neib) n = 0xFFFFFFFFu;
    PMS.FinalizeFace(0);
    meshtest::GiveGrid(PMS, 0, 4, 4);
    PMS.Scale = 1;
    PMS.CurrLayer = 1;
    // Frozen along the edge from the third corner back to the first (t near 1).
    for (int x = 0; x < 4; ++x)
        for (int y = 2; y < 4; ++y) PMS.Faces[0].Points[x + 4 * y].Freeze = 1;
    Pool().Enter();
    // The fourth entry is the first corner again and takes the (0, 1) sample.
    EXPECT_LT(Pool().FreezeK[0], Pool().FreezeK[1]);
    Pool().AddVeretexToUndo(1);
    SetVertexPosition(PMS, 1, comms::cVec3(1, 0, 1));
    Pool().ApplyChanges(false);
    EXPECT_GT(FaceDisplacement(0), 0);
    for (float d : Displacements()) EXPECT_TRUE(std::isfinite(d));
}

TEST_F(SculptScene, MeshWithoutTexelsOnlyRefreshesItsNormals) {
    Grid(2, 2);
    Pool().AddVeretexToUndo(4);
    SetVertexPosition(PMS, 4, comms::cVec3(1, 1, 1));
    Pool().ApplyChanges(true);
    ExpectNear(Pos(4), comms::cVec3(1, 1, 1), 0);
    EXPECT_EQ(Pool().ChangedFaces.NValues, 0);
}

TEST_F(SculptScene, AClearedPoolLeavesTheMeshAsItIs) {
    Grid(2, 2, 4);
    Pool().AddVeretexToUndo(4);
    SetVertexPosition(PMS, 4, comms::cVec3(1, 1, 1));
    Pool().Clear();
    Pool().ApplyChanges(true);
    ExpectNear(Pos(4), comms::cVec3(1, 1, 1), 0);
    for (float d : Displacements()) EXPECT_EQ(d, 0);
}

TEST_F(SculptScene, EnteringAgainKeepsTheDegreesOfVerticesThatStillExist) {
    Grid(2, 2);
    Pool().SelDegree[3] = 0.25f;
    Pool().Enter();
    EXPECT_EQ(Pool().SelDegree.NValues, 9);
    EXPECT_FLOAT_EQ(Pool().SelDegree[3], 0.25f);
    EXPECT_EQ(Pool().FreezeK.NValues, 9);
    EXPECT_EQ(Pool().VertMarks[3], 0);
}

TEST_F(SculptScene, EdgeFlagsMarkInnerEdgesBetweenFacesOfDifferentParents) {
    meshtest::BuildGrid(PMS, 2, 1, 0);
    PMS.Scale = 1;
    Pool().Enter();
    // Each face its own parent. Face 0's ring 0, 1, 4, 3, 0: the shared edge 1 -> 4 ends at
    // entry 2; face 1's ring 1, 2, 5, 4, 1: the edge 4 -> 1 ends at entry 4. Border edges stay 0.
    EXPECT_EQ(Pool().FaceEdgeFlags[0], 1 << 2);
    EXPECT_EQ(Pool().FaceEdgeFlags[1], 1 << 4);
    PMS.ParentList[1] = 0;
    Pool().Enter();
    EXPECT_EQ(Pool().FaceEdgeFlags[0], 0);
    EXPECT_EQ(Pool().FaceEdgeFlags[1], 0);
    EXPECT_EQ(Pool().VertNeighbours.size(4), 3);
}

TEST_F(SculptScene, CornerNormalsAndSmoothedPositionsOfAFlatGrid) {
    Grid(2, 2);
    DynArray<comms::cVec3, 15> pos, normals, smoothed;
    for (int v = 0; v < 9; ++v) pos.Add(Pos(v));
    normals.Add(comms::cVec3::Zero, PMS.Normals.NValues + 1);  // one slot no corner uses
    Pool().CalcNormals(pos, normals);
    for (int i = 0; i < 9; ++i) ExpectNear(normals[i], comms::cVec3(0, 0, 1));
    ExpectNear(normals[9], comms::cVec3(0, 0, -1));
    Pool().CalcSmoothedPos(&PMS, pos, smoothed);
    ASSERT_EQ(smoothed.NValues, 9);
    ExpectNear(smoothed[4], comms::cVec3(1, 1, 0));
    pos[4].z = 1;
    Pool().CalcSmoothedPos(&PMS, pos, smoothed);
    EXPECT_FLOAT_EQ(smoothed[4].z, (0.25f + 0 + 2.0f) / 4);  // faces, neighbours, (n - 2) p
}

TEST_F(SculptScene, CentreOfTheSelection) {
    Grid(2, 2);
    ExpectNear(Pool().GetCenter(false), comms::cVec3::Zero);
    Select({0, 2});
    ExpectNear(Pool().GetCenter(true), comms::cVec3(1, 0, 0));  // all 1: the degree-weighted mean
    Pool().SelDegree[2] = 0.5f;
    ExpectNear(Pool().GetCenter(true), comms::cVec3(2, 0, 0));  // only the partial degree weighs
}

TEST(SculptRandom, ValuesStayWithinTheRangeInSteps) {
    EXPECT_EQ(rnv(0), 0);
    for (int i = 0; i < 1000; ++i) {
        const float r = rnv(2);
        EXPECT_GE(r, -2);
        EXPECT_LE(r, 2);
        const float steps = r * 16384 / 2;
        EXPECT_FLOAT_EQ(steps, std::round(steps));
    }
}
