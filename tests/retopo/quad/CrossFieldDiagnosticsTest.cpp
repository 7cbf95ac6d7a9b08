// The cross field's debug drawing, traced field lines and the textured test mesh.
#include "CrossFieldMeshes.h"

#include "MC/render/DebugOverlay.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "retopo/quad/CrossFieldTrace.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace cftest;

namespace {

// A flat field along the scene x axis on every face of a grid.
std::unique_ptr<CrossField> XField(int n) {
    auto cf = Field(Grid(n, n, 1));
    for (int f = 0; f < cf->FaceCount(); ++f) cf->faces[f].tensor = comms::cMat3(1, 0, 0, 0, 0, 0, 0, 0, 0);
    cf->CalcInitField();
    return cf;
}

comms::cVec3 LineDir(int line) { return (DbgLines[2 * line + 1] - DbgLines[2 * line]).ToNormal(); }

}  // namespace

TEST(CrossFieldDraw, TrustedFacesDrawTwoPerpendicularArmsAndOthersNothing) {
    ClearDbg();
    Mesh m = Grid(1, 1, 1);
    auto cf = Field(m);
    cf->CalcInitField();
    cf->faces[0].kMax = 1;
    cf->faces[0].uTurns = 1;
    cf->faces[0].vTurns = 2;
    cf->faces[1].kMax = 0;
    cf->DrawDbg();
    ASSERT_EQ(DbgLines.NValues, 4);
    EXPECT_NEAR(comms::cVec3::Dot(LineDir(0), LineDir(1)), 0.0f, 1e-5f);
    EXPECT_NEAR((DbgLines[1] - DbgLines[0]).Length(), 4.25f, 1e-4f);
    EXPECT_EQ(DbgColor[0], 0xFFFF0000u);
    EXPECT_EQ(DbgColor[2], 0xFF0000FFu);
    ClearDbg();
}

TEST(CrossFieldDraw, SingularVertexOnTheBoundaryDrawsUpToTheBoundary) {
    ClearDbg();
    auto cf = Field(Grid(2, 2, 1));
    for (int f = 0; f < cf->FaceCount(); ++f) cf->faces[f].kMax = 0;
    cf->singularVerts.Add(1);  // (1, 0) on the border: the walk from its boundary edge stops
    cf->singularVerts.Add(4);  // the centre: its whole ring of six edges
    cf->DrawDbg();
    int fromCentre = 0, fromBorder = 0;
    for (int i = 0; i < DbgLines.NValues; i += 2) {
        EXPECT_EQ(DbgColor[i], 0xFFFFFFFFu);
        EXPECT_EQ(DbgColor[i + 1], 0xFFFFFF00u);
        fromCentre += DbgLines[i] == comms::cVec3(1, 1, 0);
        fromBorder += DbgLines[i] == comms::cVec3(1, 0, 0);
    }
    EXPECT_EQ(fromCentre, 6);
    EXPECT_GE(fromBorder, 1);
    EXPECT_LE(fromBorder, 3);
    ClearDbg();
    cf->CreateCollapsedSpanningTree();
    cf->DrawSpans();
    EXPECT_EQ(DbgLines.NValues / 2, 8 + InnerCutEdges(*cf) * 2);  // the border, inner cuts twice
    ClearDbg();
}

TEST(CrossFieldTrace, LineFollowsTheFieldAndStopsAtTheBoundary) {
    auto cf = XField(6);
    TraceLine line;
    cf->CreateTrace(line, comms::cVec3(0.1f, 3.1f, 0));
    EXPECT_EQ(line.segEnd, comms::cVec3(0, 3, 0));
    int steps = 0;
    while (cf->TraceFace(line) && steps < 100) {
        ++steps;
        // Every segment runs along one arm of the field: x or y.
        const comms::cVec3 d = line.segEnd - line.segStart;
        if (d.Length() > 1e-4f) {
            EXPECT_LT(std::min(std::fabs(d.x), std::fabs(d.y)), 1e-3f * d.Length()) << steps;
        }
    }
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, 100);
    const TraceLine stopped = line;
    EXPECT_FALSE(cf->TraceFace(line));
    EXPECT_EQ(line.faceIndex, stopped.faceIndex);
    EXPECT_EQ(line.segEnd, stopped.segEnd);
}

TEST(CrossFieldTrace, HalfwayDirectionTurnsToTheLargerArm) {
    auto cf = Field(Grid(1, 1, 1));
    cf->CalcInitField();
    for (int f = 0; f < 2; ++f) cf->faces[f].angle = 0;
    heEdge* shared = nullptr;
    int k = 0;
    for (; k < 3; ++k)
        if ((shared = cf->FaceEdge(0, k))->twin) break;
    TraceLine line;
    line.faceIndex = 0;
    line.exitEdge = k;
    line.exitT = 0.5f;
    // Carried over, the direction lies exactly pi/4 from the neighbour's arms 0 and pi/2.
    line.dirAngle = cf->faces[0].transport[k] + 0.7853982f;
    ASSERT_TRUE(cf->TraceFace(line));
    EXPECT_NEAR(line.dirAngle, 1.5707964f, 1e-5f);
}

TEST(CrossFieldTrace, HookDrawsNothingWithoutAField) {
    CF = nullptr;
    testQu2();  // no active sculpt tool, no field: returns at once
    SUCCEED();
}

TEST(CrossFieldTestMesh, CollapsedFacesAreLeftOutOfTheTexturedMesh) {
    TempFolder dir;
    auto cf = Field(Grid(2, 1, 1));
    for (int v = 0; v < cf->VertCount(); ++v)
        cf->texVerts.Add(CrossFieldTexVert{cf->mesh.vertices[v].pos.x, cf->mesh.vertices[v].pos.y, v});
    for (int f = 0; f < cf->FaceCount(); ++f)
        for (int k = 0; k < 3; ++k) cf->faces[f].tc[k] = static_cast<int>(cf->FaceEdge(f, k)->vertex->index);
    cf->faces[1].tc[2] = cf->faces[1].tc[0];  // a collapsed corner
    cf->faces[2].tc[1] = -1;                  // an unassigned one
    const std::string path = dir.Path() + "/test.obj";
    cf->SaveTestMesh(path.c_str());
    std::unique_ptr<comms::cMeshConatainer> back(comms::cMeshIO::LoadMesh(path.c_str()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPolyCount(), cf->FaceCount() - 2);
    ASSERT_GE(back->Materials.Count(), 1);
    EXPECT_STREQ(back->Materials[back->Materials.Count() - 1].Name.ToCharPtr(), "grid");
}
