// The region picks on a 4 x 4 patch of unit quads seen straight on: the rectangle pick's rim
// rule and footprint test, the hidden and locked faces, the UV-view pick across the texture
// border, the box pick through whole cells, and the object pick's one record per vertex.
#include "paint/modificator/SurfaceModificator.h"

#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/modificator/StrokeTestSupport.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/modificator/ModificatorHooks.h"
#include "paint/modificator/UVReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

using stroketest::NearVertices;
using stroketest::Sorted;

// A screen point of the UV view is (x / 100, y / 100) in texture coordinates.
comms::cVec2 ScreenToUV(float x, float y) { return comms::cVec2(x / 100, y / 100); }

class RegionPicks : public ::testing::Test {
protected:
    void SetUp() override {
        PMS.Clear(true);
        PMS.LastPick = MeshPick{};
        // World (x, y) lands at screen (200 + 100 x, 450 - 75 y): the patch spans 200..600 by 150..450.
        InitVP = Rct{0, 0, 800, 600};
        IRS->SetWorldViewProjTM(comms::cMat4(0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.1f, 0, -0.5f, -0.5f, 0, 1));
        SM::M = &PMS;
        GeneralPen::SelectionMode = 0;
        PaintMeshHooks::CurViewRT = &viewRT;
        ModificatorHooks::SToUV = ScreenToUV;
        GlobalUVRef = comms::cVec2(0, 0);
        meshtest::BuildGrid(PMS, 4, 4, 2);
        for (int k = 0; k < 2; ++k) {
            MRenderTarget* rt = new MRenderTarget;
            rt->rtSizeX = rt->rtSizeY = 256;
            PMS.RenderTargets.Add(rt);
        }
        for (int f = 0; f < PMS.Faces.NValues; ++f) PMS.Faces[f].Visible = PMS.Faces[f].Editable = true;
    }
    void TearDown() override {
        PaintMeshHooks::CurViewRT = nullptr;
        ModificatorHooks::SToUV = nullptr;
        SM::M = nullptr;
        PMS.Scale = 1;
        PMS.FreeUndoHistory();
        PMS.Clear(true);
    }
    void ExpectNoFaceMarksLeft() {
        for (int f = 0; f < PMS.Faces.NValues; ++f) EXPECT_EQ(PMS.Faces[f].TempFlags & 0x80, 0) << "face " << f;
    }
    void ExpectNoVertexMarksLeft() {
        for (int v = 0; v < PMS.Verts.NValues; ++v) EXPECT_FALSE(PMS.Verts[v].Touched) << "vertex " << v;
    }
    int viewRT = 0;
};

} // namespace

TEST_F(RegionPicks, TheRectanglePickListsTheOverlappedFacesAndKeepsTheirRimOutOfInside) {
    PMS.PutFacesInCells();
    struct Case {
        const char* What;
        Rct R;
        std::vector<int> Faces, Verts, Inside;
    };
    const Case cases[] = {
        // World x and y 0.5 .. 1.5: the four faces around vertex 6, only it inside.
        {"part of the patch", Rct{250, 337.5f, 100, 75}, {0, 1, 5, 4}, {0, 1, 2, 5, 6, 7, 10, 11, 12}, {6}},
        // A rectangle inside face 0 that holds none of its corners.
        {"inside one face", Rct{240, 400, 10, 10}, {0}, {0, 1, 5, 6}, {}},
        {"beside the patch", Rct{650, 100, 50, 50}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SM::CreateRectPick(c.R);
        std::vector<int> faces = c.Faces;
        std::sort(faces.begin(), faces.end());
        EXPECT_EQ(Sorted(SM::NearFaces), faces);
        EXPECT_EQ(NearVertices(), c.Verts);
        EXPECT_EQ(Sorted(SM::InsideVerts), c.Inside);
        for (int k = 0; k < SM::NearVerts.NValues; ++k) {
            const NearVertInfo& v = SM::NearVerts[k];
            EXPECT_EQ(v.Pos, cVec3(float(v.Vertex % 5), float(v.Vertex / 5), 0)) << "world position of " << v.Vertex;
        }
    }
}

TEST_F(RegionPicks, HiddenFacesAreSkippedWhileLockedVisibleFacesAreListed) {
    PMS.Faces[5].Visible = false;
    PMS.Faces[4].Editable = false;
    PMS.PutFacesInCells();
    SM::CreateRectPick(Rct{250, 337.5f, 100, 75});
    EXPECT_EQ(Sorted(SM::NearFaces), (std::vector<int>{0, 1, 4}));
    // Without face 5 the edges around vertex 6 are no longer all shared: nothing is inside.
    EXPECT_TRUE(SM::InsideVerts.NValues == 0);
}

TEST_F(RegionPicks, OverTheUVViewTheRectanglePickIsTheUVPick) {
    PMS.PutFacesInCells();
    const Rct r{20, 30, 40, 20};
    SM::CreateRectPickUV(r);
    const std::vector<int> uvFaces = Sorted(SM::NearFaces), uvVerts = NearVertices(), uvInside = Sorted(SM::InsideVerts);
    ASSERT_FALSE(uvFaces.empty());
    PMS.LastPick.InUV = true;
    SM::CreateRectPick(r);
    EXPECT_EQ(Sorted(SM::NearFaces), uvFaces);
    EXPECT_EQ(NearVertices(), uvVerts);
    EXPECT_EQ(Sorted(SM::InsideVerts), uvInside);
}

TEST_F(RegionPicks, TheUVPickWrapsAcrossTheBorderAndKeepsToTheShownTarget) {
    PMS.Faces[4].RTIdx = 1;
    PMS.PutFacesInCells();
    // u 0.9 .. 1.1 and v 0.1 .. 0.3: columns 3 and 0 (through the wrap) of rows 0 and 1.
    SM::CreateRectPickUV(Rct{90, 10, 20, 20});
    EXPECT_EQ(Sorted(SM::NearFaces), (std::vector<int>{0, 3, 7})) << "face 4 lies on another render target";
    ExpectNoFaceMarksLeft();
    // Each face spans many UV cells and is still listed once; the hole of face 4 puts its
    // corners on the rim.
    SM::CreateRectPickUV(Rct{0, 0, 100, 100});
    std::vector<int> all = Sorted(SM::NearFaces);
    EXPECT_EQ(all.size(), 15u);
    EXPECT_EQ(std::unique(all.begin(), all.end()) - all.begin(), 15);
    EXPECT_EQ(Sorted(SM::InsideVerts), (std::vector<int>{7, 8, 12, 13, 16, 17, 18}));
    ExpectNoFaceMarksLeft();
    viewRT = 1;
    SM::CreateRectPickUV(Rct{0, 0, 100, 100});
    EXPECT_EQ(Sorted(SM::NearFaces), std::vector<int>{4});
    EXPECT_EQ(NearVertices(), (std::vector<int>{5, 6, 10, 11}));
}

TEST_F(RegionPicks, TheBoxPickTakesEveryEditableVisibleFaceOfEachCellItTouches) {
    PMS.PutFacesInCells();
    PMS.Faces[1].Visible = false;
    // The cell holding face 0, touched only at the far corner of its box.
    const tri_DWORD cell{PMS.Faces[0].CellX, PMS.Faces[0].CellY, PMS.Faces[0].CellZ};
    const ValidAABB* bounds = PMS.CellBounds.get(cell, 0, false);
    ASSERT_NE(bounds, nullptr);
    std::vector<int> expected;
    for (unsigned f : meshtest::EntriesOf(PMS.CellFaces, cell))
        if (PMS.Faces[int(f)].Visible) expected.push_back(int(f));
    std::sort(expected.begin(), expected.end());
    ASSERT_FALSE(expected.empty());
    const cVec3 corner = bounds->Box.Max;
    SM::CreateVolumePick(AABoundBox{corner, corner + cVec3(1, 1, 1) * 0.001f});
    std::vector<int> found = Sorted(SM::NearFaces);
    // Other cells may share the corner; every face of this one must be there.
    for (int f : expected) EXPECT_TRUE(std::binary_search(found.begin(), found.end(), f)) << "face " << f;
    EXPECT_FALSE(std::binary_search(found.begin(), found.end(), 1)) << "a hidden face";

    SM::CreateVolumePick(AABoundBox{cVec3(50, 50, 50), cVec3(51, 51, 51)});
    EXPECT_EQ(SM::NearFaces.NValues + SM::NearVerts.NValues + SM::InsideVerts.NValues, 0);
}

TEST_F(RegionPicks, TheObjectPickListsEachVertexOnceInStoredUnitsAllInside) {
    PMS.Scale = 2;
    PMS.PutFacesInCells();
    SM::CreateObjPick(-1, -1);
    EXPECT_EQ(SM::NearFaces.NValues, 16);
    ASSERT_EQ(SM::NearVerts.NValues, 25);
    EXPECT_EQ(NearVertices().size(), 25u);
    std::vector<int> inside = Sorted(SM::InsideVerts);
    EXPECT_EQ(inside, NearVertices());
    for (int k = 0; k < SM::NearVerts.NValues; ++k) {
        const NearVertInfo& v = SM::NearVerts[k];
        EXPECT_EQ(v.Dist, 0);
        EXPECT_EQ(v.Pos, cVec3(float(v.Vertex % 5), float(v.Vertex / 5), 0)) << "stored, not scaled";
        EXPECT_EQ(SM::InsideVerts[k], v.Vertex) << "the same order";
    }
    ExpectNoVertexMarksLeft();

    struct Case {
        int Material, Object;
        std::vector<int> Faces;
    };
    PMS.Faces[2].MtlIdx = 1;
    PMS.Faces[3].MtlIdx = 1;
    PMS.Faces[3].ObjIdx = 1;
    PMS.Faces[7].MtlIdx = 1;
    PMS.Faces[7].Editable = false;
    const Case cases[] = {{1, -1, {2, 3}}, {1, 1, {3}}, {-1, 1, {3}}, {2, -1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Material << ", " << c.Object);
        SM::CreateObjPick(c.Material, c.Object);
        EXPECT_EQ(Sorted(SM::NearFaces), c.Faces);
        EXPECT_EQ(SM::NearVerts.NValues, int(c.Faces.size() == 2 ? 6 : c.Faces.size() * 4));
        ExpectNoVertexMarksLeft();
    }
}

TEST_F(RegionPicks, TheRectanglePicksRebuildTheOutlineBufferOnlyForOutlineSelections) {
    PMS.PutFacesInCells();
    GeneralPen::SelPoints.Clear();
    for (const comms::cVec2& p : {comms::cVec2(250, 340), comms::cVec2(350, 340), comms::cVec2(300, 410)}) {
        OneSelPoint s;
        s.x = p.x;
        s.y = p.y;
        GeneralPen::SelPoints.Add(s);
    }
    struct Case {
        int Mode;
        bool Outline;
    };
    const Case cases[] = {{2, true}, {3, true}, {5, true}, {1, false}, {4, false}, {0, false}};
    for (bool uv : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << c.Mode << (uv ? " in the UV view" : ""));
            GeneralPen::SelectionMode = c.Mode;
            GeneralPen::CurvBuff.W = 0;
            if (uv)
                SM::CreateRectPickUV(Rct{250, 340, 100, 70});
            else
                SM::CreateRectPick(Rct{250, 340, 100, 70});
            EXPECT_EQ(GeneralPen::CurvBuff.W > 0, c.Outline);
        }
    }
    GeneralPen::SelectionMode = 0;
    GeneralPen::SelPoints.Clear();
}
