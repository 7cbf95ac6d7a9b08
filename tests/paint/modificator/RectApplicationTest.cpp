// The rectangle operations and the whole-object fill on small patches seen straight on: the
// order of the mirror copies, the hidden-layer refusal, the selection and facing weights, the
// freeze states, the per-texel dispatch and texel passes, and the fill's full strength.
#include "paint/modificator/SurfaceModificator.h"

#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/texels/TexelFixture.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/modificator/ModificatorHooks.h"
#include "paint/modificator/StrokeCoreHooks.h"
#include "paint/texels/PaintCallbackPairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

struct Call {
    int Stamp;
    cVec3 Mirror;
    int Face, X, Y;
    float PenX, Radius, Degree;
};
std::vector<Call> Calls;

float Record(float, ModPointInfo& p, float radius, float degree) {
    Calls.push_back(Call{PolyMesh::LastStamp, SM::SymmMul, p.Face, p.Column, p.Row, p.X, radius, degree});
    return 1;
}
float RecordPL(float, ModPointInfoPL& p, float radius, float degree) {
    Calls.push_back(Call{PolyMesh::LastStamp, SM::SymmMul, p.Face, p.TexX, p.TexY, p.X, radius, degree});
    return p.TexX % 2 == 0 ? 1.0f : 0.0f;
}
// Never paired with a texel twin.
float Untwinned(float, ModPointInfo& p, float radius, float degree) { return Record(0, p, radius, degree); }

int Warnings = 0;

class RectApplication : public ::testing::Test {
protected:
    void SetUp() override {
        PMS.Clear(true);
        PMS.LastPick = MeshPick{};
        // World (x, y) lands at screen (400 + 100 x, 300 - 75 y).
        InitVP = Rct{0, 0, 800, 600};
        IRS->SetWorldViewProjTM(comms::cMat4(0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.1f, 0, 0, 0, 0, 1));
        SM::M = &PMS;
        SM::Backup.reset();
        SM::Radius = 2;
        SM::ViewDir = cVec3(0, 0, -1);
        SM::IgnoreBackFaces = false;
        SM::UseViewDir = true;
        GeneralPen::SelectionMode = 0;
        GeneralPen::SymmetryMask = 0;
        GeneralPen::CurrentStrip = 0;
        GeneralPen::SymmCenter = cVec3::Zero;
        StrokeCoreHooks::WarnPaintiongOnInvisibleLayer = [] { ++Warnings; };
        Warnings = 0;
        Calls.clear();
        RegisterPLFN(Record, RecordPL);
    }
    void TearDown() override {
        StrokeCoreHooks::WarnPaintiongOnInvisibleLayer = nullptr;
        PaintMeshHooks::CurViewRT = nullptr;
        ModificatorHooks::SToUV = nullptr;
        GeneralPen::SymmetryMask = 0;
        GeneralPen::SelectionMode = 0;
        SM::IgnoreBackFaces = true;
        SM::M = nullptr;
        SM::NearFaces.Clear();
        SM::NearVerts.Clear();
        SM::InsideVerts.Clear();
        SM::Backup.reset();
        GeneralPen::BorderWidth = 3;
        PMS.Scale = 1;
        PMS.FreeUndoHistory();
        PMS.Clear(true);
    }
    /// A w x h patch of unit quads centred on the origin with g x g points per face, each point
    /// at its place on its quad, and a render target without texel store.
    void Patch(int w, int h, int g) {
        meshtest::BuildGrid(PMS, w, h, g);
        for (int v = 0; v < PMS.Verts.NValues; ++v) {
            PMS.Verts[v].x -= float(w) / 2;
            PMS.Verts[v].y -= float(h) / 2;
        }
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            OneFace& face = PMS.Faces[f];
            face.Visible = face.Editable = true;
            const float x0 = float(f % w) - float(w) / 2, y0 = float(f / w) - float(h) / 2;
            for (int y = 0; y < g; ++y)
                for (int x = 0; x < g; ++x) face.Points[x + y * g].Pos = cVec3(x0 + (x + 0.5f) / g, y0 + (y + 0.5f) / g, 0);
            PMS.GetCurrentLayer(f, true);
        }
        PMS.RenderTargets.Add(new MRenderTarget);
        PMS.PutFacesInCells();
        for (int v = 0; v < PMS.Verts.NValues; ++v) PMS.Verts[v].Touched = false;
    }
    /// The distinct passes in call order, with the mirror factors of each.
    static std::vector<cVec3> Passes() {
        std::vector<cVec3> out;
        int last = -1;
        for (const Call& c : Calls) {
            if (c.Stamp == last) continue;
            last = c.Stamp;
            out.push_back(c.Mirror);
        }
        return out;
    }
};

cVec3 MirrorOf(int copy) { return cVec3(copy & 1 ? -1.f : 1.f, copy & 2 ? -1.f : 1.f, copy & 4 ? -1.f : 1.f); }

} // namespace

TEST_F(RectApplication, TheSymmetricRectangleRunsTheUnmirroredPassThenEachCopyInLoopOrder) {
    Patch(4, 4, 2);
    const Rct whole{0, 0, 800, 600};
    struct Case {
        int Mask;
        std::vector<int> Copies;
    };
    const Case cases[] = {{0, {0}}, {7, {0, 4, 2, 6, 1, 5, 3, 7}}, {5, {0, 4, 1, 5}}, {2, {0, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.Mask);
        Calls.clear();
        GeneralPen::SymmetryMask = c.Mask;
        SM::CreateRectPick(whole);
        SM::ApplyModFunfcionInRectSymm(Record, whole, 0, false);
        std::vector<cVec3> expected;
        for (int copy : c.Copies) expected.push_back(MirrorOf(copy));
        EXPECT_EQ(Passes(), expected);
        // Each pass reaches every point of the patch once.
        EXPECT_EQ(Calls.size(), c.Copies.size() * 64);
        EXPECT_EQ(SM::SymmMul, cVec3(1, 1, 1));
    }
}

TEST_F(RectApplication, AHiddenCurrentLayerIsRefusedWithAWarningAndNothingPainted) {
    Patch(2, 2, 2);
    PMS.GetLayer(PMS.CurrLayer)->Visible = false;
    GeneralPen::SymmetryMask = 7;
    const Rct whole{0, 0, 800, 600};
    SM::CreateRectPick(whole);
    const int stamp = PolyMesh::LastStamp;
    SM::ApplyModFunfcionInRectSymm(Record, whole, 0, true);
    EXPECT_EQ(Warnings, 1);
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(PolyMesh::LastStamp, stamp);
    SM::ApplyModFunfcionInRect(Record, whole, 0, true);
    EXPECT_EQ(Warnings, 2);
    EXPECT_TRUE(Calls.empty());
    for (int f = 0; f < PMS.Faces.NValues; ++f) EXPECT_EQ(PMS.Faces[f].Stored, 0) << "face " << f;
}

TEST_F(RectApplication, PointsAreWeightedByTheSelectionAndByHowTheyFaceTheViewer) {
    Patch(1, 1, 4);
    OneFace& f = PMS.Faces[0];
    // Column 0 faces away, column 1 is grazed (n . view = -0.1), columns 2 and 3 face the viewer.
    const auto tilt = [&f] {
        for (int y = 0; y < 4; ++y) {
            f.Points[0 + y * 4].N = cVec3(0, 0, -1);
            f.Points[1 + y * 4].N = cVec3(0, std::sqrt(0.99f), 0.1f);
            f.Points[2 + y * 4].N = f.Points[3 + y * 4].N = cVec3(0, 0, 1);
        }
    };
    tilt();
    // The rectangle selection holds the right half of the face (x > 0) with a wide margin.
    GeneralPen::SelectionMode = 1;
    GeneralPen::BorderWidth = 1;
    GeneralPen::RectSelection = Rct{400, 0, 400, 600};
    SM::IgnoreBackFaces = true;
    SM::CreateRectPick(Rct{0, 0, 800, 600});
    // Nothing draws the visible surface into the depth check here: it is left out.
    GeneralPen::ZCheck.Clear();
    SM::ApplyModFunfcionInRect(Record, GeneralPen::RectSelection, 1, false);
    std::set<int> columns;
    for (const Call& c : Calls) {
        columns.insert(c.X);
        EXPECT_NEAR(c.Radius, 2, 1e-6f);
        if (c.X >= 2) {
            EXPECT_EQ(c.PenX, 0) << "deep inside the selection is the pen centre";
            EXPECT_NEAR(c.Degree, 2, 1e-6f);
        }
    }
    // Columns 0 and 1 lie left of the selection, so neither facing nor weight lets them through.
    EXPECT_EQ(columns, (std::set<int>{2, 3}));
    EXPECT_EQ(f.FreezeState, 0);
    EXPECT_TRUE(SM::UseViewDir);

    // Now the whole face is selected: the grazing column paints at 0.4 of the strength.
    Calls.clear();
    GeneralPen::RectSelection = Rct{0, 0, 800, 600};
    SM::CreateRectPick(Rct{0, 0, 800, 600});
    GeneralPen::ZCheck.Clear();
    // The pass may have rebuilt the points' normals from the face.
    tilt();
    SM::ApplyModFunfcionInRect(Record, GeneralPen::RectSelection, 1, false);
    std::map<int, float> degree;
    for (const Call& c : Calls) degree[c.X] = c.Degree;
    EXPECT_EQ(degree.count(0), 0u) << "facing away";
    EXPECT_NEAR(degree[1], 2 * 0.4f, 1e-5f);
    EXPECT_NEAR(degree[2], 2, 1e-6f);
}

TEST_F(RectApplication, TheFreezeStateCountsEveryPointAndLockedFacesKeepTheirs) {
    Patch(3, 1, 2);
    // Face 0 all frozen, face 1 half frozen, face 2 locked with a state of its own.
    for (int k = 0; k < 4; ++k) {
        PMS.Faces[0].Points[k].Freeze = 1;
        PMS.Faces[1].Points[k].Freeze = k < 2 ? 1.0f : 0.0f;
    }
    PMS.Faces[2].Editable = false;
    PMS.Faces[2].FreezeState = 2;
    // Only face 1's points face away: they are not painted, but they are counted.
    for (int k = 0; k < 4; ++k) PMS.Faces[1].Points[k].N = cVec3(0, 0, -1);
    SM::CreateRectPick(Rct{0, 0, 800, 600});
    SM::IgnoreBackFaces = true;
    SM::ApplyModFunfcionInRect(Record, Rct{0, 0, 800, 600}, 0, false);
    EXPECT_EQ(PMS.Faces[0].FreezeState, 2);
    EXPECT_EQ(PMS.Faces[1].FreezeState, 1);
    EXPECT_EQ(PMS.Faces[2].FreezeState, 2);
    std::set<int> faces;
    for (const Call& c : Calls) faces.insert(c.Face);
    EXPECT_EQ(faces, std::set<int>{0});
    EXPECT_FLOAT_EQ(PMS.Faces[0].Stored, 4);
    EXPECT_EQ(PMS.Faces[1].Stored, 0);
    // The touched marks of the pass are gone and the weights are back at 1.
    for (int v = 0; v < PMS.Verts.NValues; ++v) {
        EXPECT_FALSE(PMS.Verts[v].Touched);
        EXPECT_EQ(PMS.Verts[v].W, 1);
    }
}

TEST_F(RectApplication, TheFillAppliesFullStrengthToEveryPointOfTheListedFaces) {
    Patch(2, 2, 3);
    PMS.Faces[3].MtlIdx = 1;
    SM::Radius = 4;
    PMS.Scale = 2;
    SM::EnableCubEq = true;
    SM::CreateObjPick(0, -1);
    SM::ApplyToAll(Record, false);
    EXPECT_FALSE(SM::EnableCubEq);
    std::multiset<std::pair<int, int>> seen;
    for (const Call& c : Calls) {
        EXPECT_NE(c.Face, 3);
        EXPECT_EQ(c.PenX, 0);
        EXPECT_FLOAT_EQ(c.Radius, 2);
        EXPECT_FLOAT_EQ(c.Degree, 2);
        seen.insert({c.Face, c.X + 3 * c.Y});
    }
    EXPECT_EQ(seen.size(), 27u);
    const std::set<std::pair<int, int>> distinct(seen.begin(), seen.end());
    EXPECT_EQ(distinct.size(), 27u) << "each point once";
    for (int f = 0; f < 3; ++f) {
        EXPECT_FLOAT_EQ(PMS.Faces[f].Stored, 9) << "face " << f;
        EXPECT_EQ(PMS.Faces[f].History, nullptr);
    }
}

namespace {

/// The scene mesh as two quads side by side, each over two 16 x 16 texel blocks of a 64 x 32
/// store (so that their texels are grouped by block), in the plane z = 0.
class RectTexels : public RectApplication {
protected:
    void SetUp() override {
        RectApplication::SetUp();
        InstallTexelStorageHooks();
        store = texeltest::StoreMesh::AddTarget(PMS, 64, 32);
        PMS.RenderTargets[0]->rtSizeX = 64;
        PMS.RenderTargets[0]->rtSizeY = 32;
        for (int k = 0; k < 2; ++k) {
            const float x0 = float(32 * k);
            const int p[4] = {texeltest::Pos(PMS, float(k) - 1, -1), texeltest::Pos(PMS, float(k), -1),
                              texeltest::Pos(PMS, float(k), 0), texeltest::Pos(PMS, float(k) - 1, 0)};
            const comms::cVec2 uv[4] = {{x0, 0}, {x0 + 32, 0}, {x0 + 32, 16}, {x0, 16}};
            texeltest::Quad(PMS, p, uv, 64, 32);
            PMS.Faces[k].Visible = PMS.Faces[k].Editable = true;
        }
        PMS.AddLayer(false, -1, 0);
        PMS.CurrLayer = 0;
        store->CreateFromMesh(&PMS, 0, true);
        store->SetCurrentLayer(0);
        PMS.PutFacesInCells();
        for (int v = 0; v < PMS.Verts.NValues; ++v) PMS.Verts[v].Touched = false;
        PaintMeshHooks::CurViewRT = &viewRT;
    }
    int TexelCount(int face) { return PMS.Faces[face].PtArray != nullptr ? PMS.Faces[face].PtArray->Count : 0; }
    ModelPointsScope* store = nullptr;
    int viewRT = 0;
};

comms::cVec2 ScreenToUV(float x, float y) { return comms::cVec2(x / 800, y / 800); }

} // namespace

TEST_F(RectTexels, ACallbackWithoutTexelTwinPaintsNothingOnTexelFaces) {
    ASSERT_GT(TexelCount(0), 0);
    SM::CreateRectPick(Rct{0, 0, 800, 600});
    ASSERT_EQ(SM::NearFaces.NValues, 2);
    const int stamp = PolyMesh::LastStamp;
    SM::ApplyModFunfcionInRect(Untwinned, Rct{0, 0, 800, 600}, 0, false);
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(PolyMesh::LastStamp, stamp);
}

TEST_F(RectTexels, TheRectanglePassPaintsEachSelectedTexelOnceThroughTheTwin) {
    SM::CreateRectPick(Rct{0, 0, 800, 600});
    SM::ApplyModFunfcionInRect(Record, Rct{0, 0, 800, 600}, 0, true);
    std::set<std::pair<int, int>> texels;
    for (const Call& c : Calls) texels.insert({c.X, c.Y});
    EXPECT_EQ(Calls.size(), texels.size());
    EXPECT_EQ(int(Calls.size()), TexelCount(0) + TexelCount(1));
    for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(PMS.Faces[f].FreezeState, 0);
        EXPECT_FLOAT_EQ(PMS.Faces[f].Stored, float(TexelCount(f) / 2)) << "the twin paints every other column";
    }
}

TEST_F(RectTexels, TheUVTexelPassCallsEveryTexelOfTheTakenBlocksAndMarksOnlyChangedOnes) {
    ModificatorHooks::SToUV = ScreenToUV;
    // Texels 4 .. 10 across and 0 .. 4 down: only the first block of face 0 is taken (the
    // last block of face 1, wrapped to -16 .. 0, ends just short of it).
    const Rct r{50, 0, 75, 100};
    SM::ApplyModFunfcionInRectUVPL(RecordPL, r, 0, false);
    EXPECT_TRUE(Calls.empty()) << "no faces listed yet";
    SM::NearFaces.Add(0);
    SM::NearFaces.Add(1);
    SM::ApplyModFunfcionInRectUVPL(RecordPL, r, 0, false);
    std::set<int> faces;
    for (const Call& c : Calls) {
        faces.insert(c.Face);
        // Without a UV view window the selection weight is 0: the pen edge.
        EXPECT_EQ(c.PenX, 1);
        EXPECT_EQ(c.Degree, 0);
    }
    EXPECT_EQ(faces, std::set<int>{0});
    ASSERT_NE(PMS.Faces[0].PtArray->Index, nullptr);
    EXPECT_EQ(Calls.size(), 256u);
    EXPECT_FLOAT_EQ(PMS.Faces[0].Stored, 128);
    EXPECT_TRUE(SM::UseViewDir);
}

TEST_F(RectTexels, TheFillVisitsEveryTexelOfTheFacesAndMarksTheirBlocks) {
    SM::CreateObjPick(-1, -1);
    for (int qx = 0; qx < 4; ++qx)
        if (MapQuad* q = store->FindQuad(qx, 0)) q->Dirty = 0;
    store->DirtySet.reset();
    SM::ApplyToAll(Record, false);
    EXPECT_EQ(int(Calls.size()), TexelCount(0) + TexelCount(1));
    for (const Call& c : Calls) EXPECT_EQ(c.PenX, 0);
    // The twin's results are not summed.
    EXPECT_EQ(PMS.Faces[0].Stored, 0);
    for (int qx = 0; qx < 4; ++qx) {
        ASSERT_NE(store->FindQuad(qx, 0), nullptr);
        EXPECT_EQ(store->FindQuad(qx, 0)->Dirty, 1);
        EXPECT_NE(store->DirtySet.get(bi_DWORD{unsigned(qx), 0u}, 0, false), nullptr);
    }
}
