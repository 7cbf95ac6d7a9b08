// Strokes in the texture plane on a 64 x 64 render target: where the surface-point worker puts
// the points of a triangle and of a face in another tile, the pen-space coordinates and the
// weights of the pen modes, the texel worker's group culling and source-polygon mode, and a
// UV-view pick reaching these workers through the ordinary stroke entry.
#include "paint/modificator/RegionPass.h"
#include "paint/modificator/StrokePass.h"

#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/texels/TexelFixture.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/modificator/UVReference.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using comms::cVec2;
using comms::cVec3;
using SM = SurfaceModificator;

namespace {

struct Call {
    int X, Y;
    cVec2 Tex;
    float PenX, PenY, Radius, Degree;
};
std::vector<Call> Calls;

float Record(float, ModPointInfo& p, float radius, float degree) {
    Calls.push_back(Call{p.Column, p.Row, cVec2(p.TexU, p.TexV), p.X, p.Y, radius, degree});
    return 1;
}
float RecordPL(float, ModPointInfoPL& p, float radius, float degree) {
    Calls.push_back(Call{p.TexX, p.TexY, cVec2(p.Position.x, p.Position.y), p.X, p.Y, radius, degree});
    return 1;
}

class UVApplication : public ::testing::Test {
protected:
    void SetUp() override {
        PMS.Clear(true);
        PMS.LastPick = MeshPick{};
        InstallTexelStorageHooks();
        auto* rt = new MRenderTarget;
        rt->rtSizeX = rt->rtSizeY = 64;
        PMS.RenderTargets.Add(rt);
        PMS.AddLayer(false, -1, 0);
        PMS.CurrLayer = 0;
        SM::M = &PMS;
        SM::Pick = nullptr;
        SM::SimplifiedMaker = false;
        SM::Backup.reset();
        GeneralPen::PenPressureType = 0;
        GeneralPen::CurrentStrip = 0;
        GeneralPen::PenRadius = 10;
        mp_fn = Record;
        mp_fnPL = RecordPL;
        mp_T = cVec3(1, 0, 0);
        mp_B = cVec3(0, 1, 0);
        mp_N0 = cVec3(0, 0, 1);
        novar = false;
        // The reference tile is the texture itself: texels 0 .. 63.
        GlobalUVRef = cVec2(0.5f, 0.5f);
        GlobalRTX = GlobalRTY = 64;
        iGlobalRTX = iGlobalRTY = 64;
        iGlobalUVRefX = iGlobalUVRefY = 0;
        PaintMeshHooks::CurViewRT = &viewRT;
        Calls.clear();
    }
    void TearDown() override {
        PaintMeshHooks::CurViewRT = nullptr;
        PaintMeshHooks::NearFaces = nullptr;
        GeneralPen::PenPressureType = 0;
        SM::M = nullptr;
        SM::Pick = nullptr;
        SM::NearFaces.Clear();
        SM::NearVerts.Clear();
        SM::InsideVerts.Clear();
        iGlobalRTX = iGlobalRTY = 0;
        PMS.FreeUndoHistory();
        PMS.Clear(true);
    }
    /// A face with corners at the given texture coordinates (a triangle with three) and a
    /// g x g point grid with a current layer.
    int Face(const std::vector<cVec2>& uv, int g) {
        std::vector<int> p;
        for (const cVec2& c : uv) p.push_back(texeltest::Pos(PMS, c.x, c.y));
        const unsigned face = unsigned(PMS.Faces.NValues);
        std::vector<unsigned> corners;
        for (size_t k = 0; k < uv.size(); ++k) {
            VertexUV c{};
            c.PosIndex = c.NormalIndex = p[k];
            c.u = c.U0 = uv[k].x;
            c.v = c.V0 = uv[k].y;
            corners.push_back(PMS.AddVertexUV(&c));
        }
        corners.push_back(corners[0]);
        for (unsigned c : corners) PMS.AddFaceVertex(face, c);
        PMS.FinalizeFace(face);
        OneFace& f = PMS.Faces[int(face)];
        f.RTIdx = 0;
        f.Visible = f.Editable = true;
        meshtest::GiveGrid(PMS, int(face), g, g);
        PMS.GetCurrentLayer(int(face), true);
        return int(face);
    }
    /// A still pen of radius r at texel (x, y).
    void PenAt(float x, float y, float r) {
        SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = cVec3(x, y, 0);
        SM::PrevR = SM::Radius = r;
        SM::PrevPrevR = -1;
        SM::PrepareCubic();
    }
    int viewRT = 0;
};

} // namespace

TEST_F(UVApplication, PointsSitAtTheirUVInTexelsWithTheWholeFaceMovedIntoTheReferenceTile) {
    struct Case {
        const char* What;
        std::vector<cVec2> UV;
        // Texel positions of points (0, 0) and (1, 1) of a 2 x 2 grid.
        cVec2 P00, P11;
    };
    const Case cases[] = {
        // c0 (0, 0), c1 (32, 0), c2 (32, 32), and c0 again as the fourth corner.
        {"triangle", {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}}, cVec2(8, 2), cVec2(24, 18)},
        {"quad", {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}}, cVec2(8, 8), cVec2(24, 24)},
        // The same quad one texture to the right: its texels are measured in the reference tile.
        {"quad in the next tile", {{1, 0}, {1.5f, 0}, {1.5f, 0.5f}, {1, 0.5f}}, cVec2(8, 8), cVec2(24, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SetUp();
        const int face = Face(c.UV, 2);
        PenAt(8, 8, 100);
        ApplyMFNUV(face);
        ASSERT_EQ(Calls.size(), 4u);
        EXPECT_NEAR((Calls[0].Tex - c.P00).Length(), 0, 1e-4f);
        EXPECT_NEAR((Calls[3].Tex - c.P11).Length(), 0, 1e-4f);
        EXPECT_FLOAT_EQ(PMS.Faces[face].Stored, 4);
        EXPECT_EQ(PMS.Faces[face].FreezeState, 0);
        TearDown();
    }
}

TEST_F(UVApplication, PenSpaceCoordinatesAndWeightsFollowThePenMode) {
    const int face = Face({{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}}, 2);
    struct Case {
        int Mode;
        bool Novar;
        float Radius, Degree;
    };
    // The rod's radius is 20; without variation the pen radius (10) sets the scale.
    const Case cases[] = {{0, false, 10, 20}, {0, true, 20, 20}, {7, false, 10, 20}, {8, false, 10, 0}, {8, true, 20, 20 * 2 * (10 - 20) / 20.0001f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << (c.Novar ? " with" : " without") << " variation");
        Calls.clear();
        GeneralPen::PenPressureType = c.Mode;
        novar = c.Novar;
        // The pen on point (0, 0), at texel (8, 8).
        PenAt(8, 8, 20);
        ApplyMFNUV(face);
        ASSERT_EQ(Calls.size(), 4u);
        EXPECT_EQ(Calls[0].PenX, 0);
        EXPECT_EQ(Calls[0].PenY, 0);
        EXPECT_NEAR(Calls[1].PenX, 16 / c.Radius, 1e-5f) << "point (1, 0) lies 16 texels along the tangent";
        EXPECT_NEAR(Calls[0].Radius, c.Radius, 1e-4f);
        EXPECT_NEAR(Calls[0].Degree, c.Degree, 1e-3f);
    }
}

TEST_F(UVApplication, TheTexelWorkerCullsFarBlocksAndKeepsToTheSourcePolygonInModeNine) {
    ModelPointsScope* store = PMS.RenderTargets[0]->Store = new ModelPointsScope;
    store->Width = store->Height = 64;
    store->Mesh = &PMS;
    const int face = texeltest::Rect(PMS, 0, 0, 32, 16, 64, 64);
    PMS.Faces[face].Visible = PMS.Faces[face].Editable = true;
    store->CreateFromMesh(&PMS, 0, true);
    store->SetCurrentLayer(0);
    ASSERT_NE(PMS.Faces[face].PtArray, nullptr);
    ASSERT_NE(PMS.Faces[face].PtArray->Index, nullptr);
    const int texels = PMS.Faces[face].PtArray->Count;

    // Block (1, 0) has its centre 3.2 beyond the reach margin, block (0, 0) far outside.
    PenAt(40, 8, 4);
    ApplyMFNUVPL(face);
    std::set<int> columns;
    for (const Call& c : Calls) columns.insert(c.X);
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(*columns.begin(), 16);
    EXPECT_FLOAT_EQ(PMS.Faces[face].Stored, float(Calls.size()));

    // Mode 9 ignores the groups but needs the picked face's source polygon.
    Calls.clear();
    GeneralPen::PenPressureType = 9;
    PMS.LastPick.Face = -1;
    ApplyMFNUVPL(face);
    EXPECT_TRUE(Calls.empty());
    PMS.LastPick.Face = face;
    ApplyMFNUVPL(face);
    EXPECT_EQ(int(Calls.size()), texels);
    for (const Call& c : Calls) EXPECT_EQ(c.PenX, 0);
}

TEST_F(UVApplication, APickInTheUVViewPaintsInTheTexturePlane) {
    const int face = Face({{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}}, 4);
    PMS.PutFacesInCells();
    PMS.LastPick = MeshPick{};
    PMS.LastPick.Pos = cVec3(12, 12, 0);
    PMS.LastPick.Face = face;
    PMS.LastPick.Hit = PMS.LastPick.InUV = true;
    SM::Pick = &PMS.LastPick;
    PaintMeshHooks::NearFaces = [] { return &SM::NearFaces; };
    SM::FullUVPaintMode = true;
    SM::UseViewDir = true;
    PenAt(12, 12, 6);
    SM::ApplyModFunfcion(Record, false, false);
    EXPECT_FALSE(SM::UseViewDir);
    ASSERT_EQ(Calls.size(), 16u);
    // Point (1, 1) of the 4 x 4 grid sits at texel (12, 12): the pen centre.
    for (const Call& c : Calls)
        if (c.X == 1 && c.Y == 1) {
            EXPECT_NEAR(c.Tex.x, 12, 1e-4f);
            EXPECT_NEAR(c.PenX, 0, 1e-5f);
        }
}
