// The points under the pen on small grids of unit quads in the plane z = 0: the early outcomes,
// the box pick's rim rule, the neighbour walk (by radius and by source polygon) leaving no
// marks, the UV pick across the texture border, and the texel size under the pen.
#include "paint/modificator/SurfaceModificator.h"

#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/modificator/StrokeTestSupport.h"

#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/modificator/ModificatorHooks.h"
#include "paint/modificator/UVReference.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

using stroketest::NearVertices;
using stroketest::Sorted;

// Runs CreateVertList on small grids and checks the faces, vertices, normal and texel size it
// leaves in SurfaceModificator's static lists. A test builds a grid in the shared mesh PMS, places
// the pen with a pick record, and then asks for the lists. Pen mode, the PickVertMode hook and the
// pick's InUV flag select between the box pick, the neighbour walk, the source polygon mode and
// the UV pick. Picks borrow mesh fields as marks, so several tests also check that the mesh is
// left unmarked.
class InvisiblePicker : public BasicTool {
public:
    bool IsActive() override { return true; }
    bool PickInvisibleFaces() override { return true; }
};

class PointLists : public ::testing::Test {
protected:
    void SetUp() override {
        PMS.Clear(true);
        // The grid's normals point along +z, so a view direction of -z makes the faces look
        // towards the viewer.
        viewer.Forward = cVec3(0, 0, -1);
        comms::cRender::s_Viewer = &viewer;
        SM::M = &PMS;
        SM::Pick = &PMS.LastPick;
        SM::Backup.reset();
        SM::SetPoints = SM::SimplifiedMaker = false;
        SM::FullUVPaintMode = true;
        SM::ViewDir = cVec3(0, 0, -1);
        SM::LastNormal = cVec3(0, 0, 1);
        GeneralPen::PenPressureType = 0;
        GeneralPen::SelectionMode = 0;
        TMaster.Clear();
        // Without this hook the pick goes by box; the walk tests point it at walkOption, which is
        // 1.
        ModificatorHooks::PickVertMode = nullptr;
        // The UV pick lists faces of the render target whose index stands here, so target 0 is the
        // one shown.
        PaintMeshHooks::CurViewRT = &viewRT;
        viewRT = 0;
    }
    void TearDown() override {
        // The list is static, so a tool left registered would change which faces later tests can
        // pick.
        BasicTool::Tools.Del(0, BasicTool::Tools.NValues);
        comms::cRender::s_Viewer = nullptr;
        ModificatorHooks::PickVertMode = nullptr;
        PaintMeshHooks::CurViewRT = nullptr;
        SM::M = nullptr;
        SM::Pick = nullptr;
        GeneralPen::PenPressureType = 0;
        PMS.Clear(true);
    }
    // Builds w x h quads. Faces are numbered j * w + i and vertices j * (w + 1) + i, which the
    // expected lists rely on. The faces go into cells last, when the vertices are in place.
    void Grid(int w, int h, int g = 0, int texels = 256) {
        meshtest::BuildGrid(PMS, w, h, g);
        MRenderTarget* rt = new MRenderTarget;
        rt->rtSizeX = rt->rtSizeY = texels;
        PMS.RenderTargets.Add(rt);
        PMS.PutFacesInCells();
    }
    // A still pen (no rod length) of radius r over face `face` at p.
    void PenAt(const cVec3& p, float r, int face) {
        SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = p;
        SM::PrevR = SM::Radius = r;
        GeneralPen::PenRadius = r;
        PMS.LastPick = MeshPick{};
        PMS.LastPick.Pos = p;
        PMS.LastPick.Face = face;
        PMS.LastPick.Hit = true;
    }
    // Bit 0x80 of a face's TempFlags and a vertex's W serve as scratch marks during a pick. They
    // must return to 0 and 1, or the next pick would start from stale marks.
    void ExpectNoMarksLeft() {
        for (int f = 0; f < PMS.Faces.NValues; ++f) EXPECT_EQ(PMS.Faces[f].TempFlags & 0x80, 0) << "face " << f;
        for (int v = 0; v < PMS.Verts.NValues; ++v) EXPECT_EQ(PMS.Verts[v].W, 1.0f) << "vertex " << v;
    }
    comms::cViewer viewer;
    int viewRT = 0;
    int walkOption = 1;
};

TEST_F(PointLists, AMissedPickAMissingFaceAndALockedFaceGiveEmptyListsAndFixedNormals) {
    Grid(2, 2);
    PenAt(cVec3(0.5f, 0.5f, 0), 0.3f, 0);
    // A stale face and a radius of 5 are planted so that it shows which outcomes reset them.
    SM::NearFaces.Add(3);
    SM::BrushMinRadius = 5;
    SM::Pick = nullptr;
    EXPECT_EQ(SM::CreateVertList(), cVec3::Zero);
    EXPECT_EQ(SM::NearFaces.NValues + SM::NearVerts.NValues + SM::InsideVerts.NValues, 0);
    EXPECT_EQ(SM::BrushMinRadius, 0);

    SM::Pick = &PMS.LastPick;
    PMS.LastPick.Face = -1;
    // Without a face the last normal is returned as it is, whereas a missing pick or a locked face
    // gives zero.
    SM::LastNormal = cVec3(0.6f, 0.8f, 0);
    SM::BrushMinRadius = 5;
    EXPECT_EQ(SM::CreateVertList(), cVec3(0.6f, 0.8f, 0));
    EXPECT_EQ(SM::BrushMinRadius, 5) << "no texel size without a face";

    PMS.LastPick.Face = 0;
    PMS.Faces[0].Editable = false;
    EXPECT_EQ(SM::CreateVertList(), cVec3::Zero);
    EXPECT_EQ(SM::NearFaces.NValues, 0);
    EXPECT_EQ(SM::BrushMinRadius, 5);
}

TEST_F(PointLists, TheBoxPickListsTheRimButKeepsOnlyInnerVerticesInside) {
    Grid(4, 4);
    // A small pen at the middle vertex: the four faces around it.
    PenAt(cVec3(2, 2, 0), 0.2f, 5);
    const cVec3 n = SM::CreateVertList();
    EXPECT_NEAR((n - cVec3(0, 0, 1)).Length(), 0, 1e-6f);
    EXPECT_EQ(Sorted(SM::NearFaces), (std::vector<int>{5, 6, 9, 10}));
    EXPECT_EQ(NearVertices(), (std::vector<int>{6, 7, 8, 11, 12, 13, 16, 17, 18}));
    // Vertex 12 = 2 * 5 + 2 is the middle one. The other eight lie on the outline of the four
    // listed faces, so they are near but not inside.
    EXPECT_EQ(Sorted(SM::InsideVerts), std::vector<int>{12});
    EXPECT_EQ(SM::LastPickSize, 101);

    // A pen over the whole patch: every vertex is listed, the sixteen on its rim are not inside.
    PenAt(cVec3(2, 2, 0), 1.2f, 5);
    SM::CreateVertList();
    // The 4 x 4 grid has 5 x 5 = 25 vertices, 16 of them on the outline, which leaves the inner 3
    // x 3.
    EXPECT_EQ(SM::NearFaces.NValues, 16);
    EXPECT_EQ(SM::NearVerts.NValues, 25);
    EXPECT_EQ(Sorted(SM::InsideVerts), (std::vector<int>{6, 7, 8, 11, 12, 13, 16, 17, 18}));
    ExpectNoMarksLeft();

    // Far from the mesh nothing is found.
    PenAt(cVec3(40, 40, 0), 0.2f, 5);
    EXPECT_EQ(SM::CreateVertList(), cVec3::Zero);
    EXPECT_EQ(SM::NearFaces.NValues, 0);
    EXPECT_EQ(SM::LastPickSize, 100);
}

TEST_F(PointLists, TheBoxPickWeighsAwayFacingNormalsLittleAndSkipsHiddenFaces) {
    Grid(4, 4);
    viewer.Forward = cVec3(0, 0, 1);  // every normal faces away
    PenAt(cVec3(2, 2, 0), 0.2f, 5);
    // Even when no normal faces the viewer the weights do not vanish, so a unit normal still comes
    // out.
    EXPECT_NEAR((SM::CreateVertList() - cVec3(0, 0, 1)).Length(), 0, 1e-5f);

    PMS.Faces[5].Visible = false;
    SM::CreateVertList();
    EXPECT_EQ(Sorted(SM::NearFaces), (std::vector<int>{6, 9, 10}));
    // An active tool that picks invisible faces brings the hidden face 5 back into the list.
    InvisiblePicker tool;
    BasicTool::Tools.Add(&tool);
    SM::CreateVertList();
    EXPECT_EQ(Sorted(SM::NearFaces), (std::vector<int>{5, 6, 9, 10}));
}

TEST_F(PointLists, TheNeighbourWalkTakesVerticesWithinTheRadiusOnceAndClearsItsMarks) {
    Grid(7, 7);
    ModificatorHooks::PickVertMode = &walkOption;
    const cVec3 pen(3.5f, 3.5f, 0);
    PenAt(pen, 1.0f, 24);  // the walk's radius is at least 2 in this pen mode
    const cVec3 n = SM::CreateVertList();
    EXPECT_NEAR((n - cVec3(0, 0, 1)).Length(), 0, 1e-6f);
    ASSERT_GT(SM::NearVerts.NValues, 0);
    std::set<int> seen;
    // The set catches a vertex that is reached through several of its faces and listed more than
    // once.
    for (int k = 0; k < SM::NearVerts.NValues; ++k) {
        const NearVertInfo& v = SM::NearVerts[k];
        EXPECT_TRUE(seen.insert(v.Vertex).second) << "vertex " << v.Vertex << " twice";
        EXPECT_LT(v.Dist, 2.0f);
        EXPECT_NEAR(v.Dist, (v.Pos - pen).Length(), 1e-5f);
        // In the walk the two lists run in step, index by index, unlike the box pick, which leaves
        // rim vertices out of InsideVerts.
        EXPECT_EQ(SM::InsideVerts[k], v.Vertex);
    }
    // Every vertex within the radius of a face the walk reached is taken.
    int within = 0;
    // Vertices lie at half-unit offsets from the pen. Offsets (0.5, 0.5) and (1.5, 0.5) are within
    // 2, while (1.5, 1.5) is about 2.12 away, so 4 + 8 = 12 vertices count.
    for (int v = 0; v < PMS.Verts.NValues; ++v) within += (cVec3(PMS.Verts[v].x, PMS.Verts[v].y, 0) - pen).Length() < 2.0f;
    EXPECT_EQ(SM::NearVerts.NValues, within);
    ExpectNoMarksLeft();

    // The stroke backup: a vertex is judged where it was before the stroke.
    VertexBackup moved{24, cVec3(30, 30, 0), cVec3(0, 0, 1), cVec3(0, 0, 1)};
    SM::Backup.add(24, moved);
    SM::CreateVertList();
    for (int k = 0; k < SM::NearVerts.NValues; ++k) EXPECT_NE(SM::NearVerts[k].Vertex, 24);
    ExpectNoMarksLeft();
}

TEST_F(PointLists, TheWalkOnALoneFaceListsOnlyThatFace) {
    Grid(1, 1);
    ModificatorHooks::PickVertMode = &walkOption;
    PMS.Normals[0] = PMS.Normals[1] = cVec3(0, 0.6f, 0.8f);
    PenAt(cVec3(0.5f, 0.5f, 0), 1.0f, 0);
    const cVec3 n = SM::CreateVertList();
    EXPECT_EQ(Sorted(SM::NearFaces), std::vector<int>{0});
    // The corners are just 0.71 from the pen, well within the radius, yet a face without
    // neighbours contributes no vertices.
    EXPECT_EQ(SM::NearVerts.NValues, 0);
    EXPECT_EQ(SM::InsideVerts.NValues, 0);
    // The normal is the sum of the four corner normals, two tilted and two along z: (0, 1.2, 3.6)
    // before normalising.
    cVec3 expected = cVec3(0, 0.6f, 0.8f) * 2 + cVec3(0, 0, 2);
    expected.Normalize();
    EXPECT_NEAR((n - expected).Length(), 0, 1e-5f);
    ExpectNoMarksLeft();
}

TEST_F(PointLists, SourcePolygonModeListsThePolygonAndItsEdgeNeighbours) {
    Grid(4, 3);
    for (int f = 0; f < 12; ++f) PMS.ParentList.Add(unsigned(f));
    PMS.ParentList[6] = 5;  // faces 5 and 6 come from one polygon
    GeneralPen::PenPressureType = 9;
    PenAt(cVec3(1.5f, 1.5f, 0), 0.01f, 5);
    SM::CreateVertList();
    // Face 5 has edge neighbours 1, 4, 6 and 9, and face 6 has 2, 5, 7 and 10. Faces that touch
    // the pair just at a corner, such as 0 and 3, stay out.
    EXPECT_EQ(Sorted(SM::NearFaces), (std::vector<int>{1, 2, 4, 5, 6, 7, 9, 10}));
    std::set<int> corners;
    // Face 5 can be left out here because its corners 6, 7, 11 and 12 also belong to faces 1 and
    // 9.
    for (int f : {1, 2, 4, 6, 7, 9, 10}) {
        const int i = f % 4, j = f / 4, v0 = j * 5 + i;
        for (int v : {v0, v0 + 1, v0 + 5, v0 + 6}) corners.insert(v);
    }
    EXPECT_EQ(NearVertices(), std::vector<int>(corners.begin(), corners.end()));
    // The polygon decides what is listed, not the pen radius of 0.01, and the distances are 0.
    for (int k = 0; k < SM::NearVerts.NValues; ++k) EXPECT_EQ(SM::NearVerts[k].Dist, 0);
    ExpectNoMarksLeft();

    // Face 5 now lies past the end of the shortened list, which must give an empty result.
    PMS.ParentList.NValues = 3;  // the picked face has no source polygon
    EXPECT_EQ(SM::CreateVertList(), cVec3::Zero);
    EXPECT_EQ(SM::NearFaces.NValues, 0);
}

TEST_F(PointLists, TheUVPickFindsFacesOfTheShownTargetAcrossTheTextureBorder) {
    Grid(2, 2, 2, 64);
    PMS.LastPick.InUV = true;
    InitUVRef(1.0f / 64, 16.0f / 64, 0);
    // In the UV view the pen position is in texels. Around x = 1 a radius of 4 reaches from -3 to
    // 5, and on a target 64 texels wide -3 wraps to 61.
    SM::PrevPos = SM::CurrPos = cVec3(1, 16, 0);
    SM::PrevR = SM::Radius = 4;
    PMS.LastPick.InUV = true;
    EXPECT_EQ(SM::CreateVertList(), cVec3(0, 0, -1));
    EXPECT_EQ(Sorted(SM::NearFaces), (std::vector<int>{0, 1})) << "face 1 lies across the left border";
    // The two faces share an edge, so they have 3 x 2 = 6 distinct vertices.
    EXPECT_EQ(SM::NearVerts.NValues, 6);
    EXPECT_EQ(SM::InsideVerts.NValues, 0) << "all six lie on the rim of the two faces";
    EXPECT_EQ(SM::BrushMinRadius, 1.0f);
    ExpectNoMarksLeft();

    // Face 1 moves to target 1 while target 0 is shown, so it drops out although the pen still
    // covers it.
    PMS.Faces[1].RTIdx = 1;
    SM::CreateVertList();
    EXPECT_EQ(Sorted(SM::NearFaces), std::vector<int>{0}) << "faces of other targets are never listed";
}

TEST_F(PointLists, TheTexelSizeUnderThePenIsTheRatioOfWorldToTexelArea) {
    Grid(2, 2, 0, 256);
    PenAt(cVec3(1, 1, 0), 0.2f, 0);
    SM::CreateVertList();
    ASSERT_EQ(SM::NearFaces.NValues, 4);
    // The size is a length, the root of the area ratio: sqrt(1 / (128 * 128)) = 1 / 128.
    EXPECT_NEAR(SM::BrushMinRadius, 1.0f / 128, 1e-7f);  // a unit quad over 128 x 128 texels

    // The mesh scale enters linearly, so doubling it doubles the size. CalcBrushMip is called
    // alone from here on, with the four faces still listed.
    PMS.Scale = 2;
    SM::CalcBrushMip();
    EXPECT_NEAR(SM::BrushMinRadius, 2.0f / 128, 1e-7f);

    // One u for all corners leaves no texel area to divide by, and the result is 0.
    for (int c = 0; c < PMS.UVVerts.NValues; ++c) PMS.UVVerts[c].u = 0.25f;
    SM::CalcBrushMip();
    EXPECT_EQ(SM::BrushMinRadius, 0) << "texture coordinates without area";

    PMS.Faces[0].RTIdx = PMS.Faces[1].RTIdx = PMS.Faces[2].RTIdx = PMS.Faces[3].RTIdx = 3;
    // The planted 7 shows that 0 is really written when no listed face has a usable target; the
    // grid has one target, so index 3 is out of range.
    SM::BrushMinRadius = 7;
    SM::CalcBrushMip();
    EXPECT_EQ(SM::BrushMinRadius, 0) << "faces of targets out of range are skipped";
}

} // namespace
