// The per-face resolution tool on a scene mesh in per-face mode: level steps, resolution commands
// (sizes, levels, clamps, uniform paint kept), resetting to the current sizes, selection commands
// kept whole per imported face, selection by pen strokes (with Ctrl, mirrored) and by rectangle
// with the outlines drawn, and selection undo and redo.
#include "../texels/PtexFixture.h"

#include "framework/core/cMat4.h"
#include "framework/platform/KeyState.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/brush/Trajectory.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/widgets/Widgets.h"
#include "paint/aux/AuxToolInstall.h"
#include "paint/aux/LocalResTool.h"
#include "paint/aux/PtexResolutionReset.h"
#include "ui/tools/FaceUndoRecords.h"
#include "ui/tools/UndoMaster.h"

#include "tests/support/Restored.h"
#include "UndoFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using Sel = std::vector<int>;
constexpr unsigned kPaint = 0xFF336699u;

class LocalRes : public ::testing::Test {
protected:
    void SetUp() override {
        PaintMeshHooks::CalcFaceAttributesWithLayers = nullptr;
        undo = std::make_unique<UndoFolder>(std::initializer_list<BasicUndoMaker*>{new SelFaceUndo});
        InstallPaintAuxHooks();
        InstallTexelStorageHooks();
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        PMS.Clear(true);
        // Two imported quads cut into 2 x 2 faces each, all on one page in per-face mode.
        ptextest::BuildRow(PMS, 2, 1);
        PMS.CreateSubFaceList(PMS.SubFaceLists);
        auto* page = new MRenderTarget;
        page->rtSizeX = page->rtSizeY = 2048;
        page->PatchSpace = new PtexPatchSpace;
        PMS.RenderTargets.Add(page);
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            PMS.Faces[f].RTIdx = 0;
            Grid(f, 16, 16, 0);
        }
        LocalResTool::SelFaces.clear();
    }
    void TearDown() override {
        LocalResTool::SelFaces.clear();
        PMS.Clear(true);
        comms::cRender::Free(true);
        undo.reset();
    }
    static void Grid(int f, int w, int h, int level) {
        OneFace& face = PMS.Faces[f];
        delete[] face.Points;
        face.TexW = short(w);
        face.TexH = short(h);
        face.Level = (unsigned char)(signed char)level;
        face.Points = new SurfPoint3D[size_t(w * h)]();
        for (int i = 0; i < w * h; ++i) {
            face.Points[i].Color = kPaint;
            face.Points[i].Opacity = 1;
            face.Points[i].N = face.Points[i].BaseN = comms::cVec3(0, 0, 1);
        }
    }
    static int Level(int f) { return int((signed char)PMS.Faces[f].Level); }
    static std::vector<int> Size(int f) { return {PMS.Faces[f].TexW, PMS.Faces[f].TexH, Level(f)}; }

    LocalResTool& tool = m_LocalResTool;
    std::unique_ptr<UndoFolder> undo;
    // The faces hold their paint in their own points and no layer records, so the sum of the layers
    // (installed by the layer tests of this program) would blank them: it stays off here.
    Restored<void (*)(PolyMesh&, int)> layerSums{PaintMeshHooks::CalcFaceAttributesWithLayers};
};

TEST(LocalResLevels, StepCountsHalvingsOrDoublings) {
    const std::pair<float, int> cases[] = {{2, 1}, {4, 2}, {0.5f, -1}, {1, 0}, {0.125f, -3}, {256, 8}};
    for (const auto& [factor, step] : cases) EXPECT_EQ(LevelStep(factor), step) << factor;
}

TEST_F(LocalRes, RelativeStepsScaleClampAndCountLevels) {
    struct Case {
        int w, h, level;
        bool up;
        std::vector<int> want;
    };
    const Case cases[] = {
        {64, 32, 0, false, {32, 16, -1}},
        {64, 32, 2, true, {128, 64, 3}},
        {256, 256, 0, true, {256, 256, 1}},  // the clamp keeps the size, the level still moves
        {2, 2, 0, false, {2, 2, -1}},
        // At the ends of its signed byte the level stays, never turning to the other sign.
        {256, 256, 127, true, {256, 256, 127}},
        {2, 2, -128, false, {2, 2, -128}},
    };
    for (const Case& c : cases) {
        Grid(0, c.w, c.h, c.level);
        LocalResTool::SelFaces = {0};
        if (c.up)
            tool.IncResl();
        else
            tool.DecRes();
        EXPECT_EQ(Size(0), c.want) << c.w << " x " << c.h;
        const OneFace& f = PMS.Faces[0];
        for (int i = 0; i < f.TexW * f.TexH; ++i) ASSERT_EQ(f.Points[i].Color & 0xFFFFFFu, kPaint & 0xFFFFFFu) << i;
        EXPECT_EQ(Size(1), (std::vector<int>{16, 16, 0})) << "an unselected face keeps its grid";
    }
}

TEST_F(LocalRes, LevelCommandsBringTheSelectionToItsFinestOrCoarsestLevel) {
    Grid(0, 64, 32, 0);
    Grid(1, 64, 32, 0);
    LocalResTool::SelFaces = {0};
    tool.SetRes(0.5f, false);
    ASSERT_EQ(Size(0), (std::vector<int>{32, 16, -1}));
    LocalResTool::SelFaces = {0, 1};
    tool.ToMaxLevel();
    EXPECT_EQ(Size(0), (std::vector<int>{64, 32, 0}));
    EXPECT_EQ(Size(1), (std::vector<int>{64, 32, 0}));

    Grid(2, 64, 64, 1);
    Grid(3, 16, 16, -2);
    LocalResTool::SelFaces = {2, 3};
    tool.ToMinLevel();
    EXPECT_EQ(Size(2), (std::vector<int>{8, 8, -2}));
    EXPECT_EQ(Size(3), (std::vector<int>{16, 16, -2}));
    EXPECT_EQ(tool.SelectedTextels, 8 * 8 + 16 * 16);
}

TEST_F(LocalRes, FacesOutsidePerFaceModeKeepTheirGrid) {
    PMS.Faces[0].RTIdx = -1;
    LocalResTool::SelFaces = {0, 1};
    tool.IncResl();
    EXPECT_EQ(Size(0), (std::vector<int>{16, 16, 0}));
    EXPECT_EQ(Size(1), (std::vector<int>{32, 32, 1}));
}

TEST_F(LocalRes, ResettingToTheCurrentSizesWritesNoUndoAndChangesNothing) {
    DynArray<int, 15> faces;
    DynArray<comms::cVec<int, 3>, 15> sizes;
    for (int f : {0, 1}) {
        faces.Add(f);
        sizes.Add(comms::cVec<int, 3>(16, 16, 0));
    }
    const int level = UndoMaster::UndoLevel;
    const SurfPoint3D* points = PMS.Faces[0].Points;
    ReSetPtexResolution(faces, sizes, false);
    EXPECT_EQ(UndoMaster::UndoLevel, level);
    EXPECT_EQ(PMS.Faces[0].Points, points);
    sizes[1] = comms::cVec<int, 3>(4, 300, 0);
    ReSetPtexResolution(faces, sizes, true);
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
    EXPECT_EQ(Size(1), (std::vector<int>{4, 256, 0}));
}

TEST_F(LocalRes, SelectionCommandsKeepWholeImportedFaces) {
    // Faces 0 and 2..4 are cut from base 0, 1 and 5..7 from base 1 (ids by the division order).
    const std::vector<int> base0 = ptextest::CellIds(0, 2, 1), base1 = ptextest::CellIds(1, 2, 1);
    LocalResTool::SelFaces = {base0[1]};
    LocalResTool::NormSel();
    Sel want = {base0[1]};
    for (int f = 0; f < PMS.Faces.NValues; ++f)
        if (f != base0[1] && PMS.GetParent(f) == 0) want.push_back(f);
    EXPECT_EQ(LocalResTool::SelFaces, want) << "the siblings are added after the first";

    LocalResTool::SelFaces = {base0[0], base0[1], base0[2], base0[3], base1[0]};
    LocalResTool::NormSelInv();
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{0, 2, 3, 4}));

    tool.InvSel();
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{1, 5, 6, 7}));
    // All faces selected on a mesh with borders: contracting keeps them.
    LocalResTool::SelFaces = {7, 6, 5, 4, 3, 2, 1, 0};
    tool.ContractSel();
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{0, 1, 2, 3, 4, 5, 6, 7}));
    // Face 0 meets face 1 across the seam of the two imported quads; no other neighbours.
    for (int f = 0; f < PMS.Faces.NValues; ++f)
        for (unsigned& n : PMS.Faces[f].Neib) n = 0xFFFFFFFFu;
    PMS.Faces[0].Neib[3] = 1;
    LocalResTool::SelFaces = {0, 2, 3, 4};
    tool.ContractSel();
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{2, 3, 4}));
    LocalResTool::SelFaces = {0, 2, 3, 4};
    tool.ExpandSel();
    EXPECT_EQ(LocalResTool::SelFaces.size(), 8u) << "the neighbours across the seam bring their base along";

    Grid(5, 16, 16, -1);
    LocalResTool::SelFaces = {};
    tool.SelectLevelValue("-1", false);
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{5}));
    tool.SelectLevelValue("-1", true);
    EXPECT_TRUE(LocalResTool::SelFaces.empty());
}

TEST_F(LocalRes, UndoAfterClearingRestoresTheSelectionInOrderAndRedoClearsIt) {
    LocalResTool::SelFaces = {6, 1, 5, 7};
    tool.ClearSel();
    EXPECT_TRUE(LocalResTool::SelFaces.empty());
    UndoMaster::Undo();
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{6, 1, 5, 7}));
    UndoMaster::Redo();
    EXPECT_TRUE(LocalResTool::SelFaces.empty());
}

TEST_F(LocalRes, ToolOnlyShowsInPerFaceMode) {
    EXPECT_TRUE(tool.CheckIfInToolPanel());
    delete PMS.RenderTargets[0]->PatchSpace;
    PMS.RenderTargets[0]->PatchSpace = nullptr;
    EXPECT_FALSE(tool.CheckIfInToolPanel());
    EXPECT_EQ(tool.GetPriory(), 30.0f);
}

using SM = SurfaceModificator;

bool g_Ctrl = false;

// The pen over the mesh as the frame step leaves it: the viewer looks down the z axis, world
// (x, y) shows at screen (200 + 100 x, 450 - 75 y), and the pick lies on a face.
class LocalResPen : public LocalRes {
protected:
    void SetUp() override {
        LocalRes::SetUp();
        if (HasFatalFailure()) return;
        for (int f = 0; f < PMS.Faces.NValues; ++f) PMS.Faces[f].Visible = PMS.Faces[f].Editable = true;
        PMS.PutFacesInCells();
        viewer.Forward = comms::cVec3(0, 0, -1);
        comms::cRender::s_Viewer = &viewer;
        InitVP = Rct{0, 0, 800, 600};
        IRS->SetWorldViewProjTM(comms::cMat4(0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.1f, 0, -0.5f, -0.5f, 0, 1));
        SM::M = &PMS;
        SM::Pick = &PMS.LastPick;
        SM::Backup.reset();
        SM::SetPoints = false;
        TMaster.Clear();
        SM::ViewDir = comms::cVec3(0, 0, -1);
        SM::LastNormal = comms::cVec3(0, 0, 1);
        GeneralPen::SelectionMode = 0;
        GeneralPen::SymmetryMask = 0;
        PenHooks::PickFace = [] { return &PMS.LastPick.Face; };
        KeyStateHooks::IsDown = [](int) { return g_Ctrl; };
        device = static_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance());
        m_LocalResTool.Activate();
    }
    void TearDown() override {
        m_LocalResTool.DeActivate();
        Widgets::lPressed = false;
        m_LocalResTool.Process();  // the button's release is seen
        g_Ctrl = false;
        KeyStateHooks::IsDown = nullptr;
        PenHooks::PickFace = nullptr;
        GeneralPen::SymmetryMask = 0;
        SM::M = nullptr;
        SM::Pick = nullptr;
        comms::cRender::s_Viewer = nullptr;
        LocalRes::TearDown();
    }
    // One frame of the tool with the pen at p, the button as given. A pen near a mesh corner meets only
// the face of that corner.
    void Frame(const comms::cVec3& p, int face, bool pressed) {
        SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = p;
        SM::PrevR = SM::Radius = GeneralPen::PenRadius = 0.05f;
        PMS.LastPick = MeshPick{};
        PMS.LastPick.Pos = p;
        PMS.LastPick.Face = face;
        PMS.LastPick.Hit = true;
        Widgets::lPressed = pressed;
        m_LocalResTool.Process();
    }
    // The corner points of the outlines the last frame drew.
    std::vector<comms::cVec3> OutlinePoints() const {
        std::vector<comms::cVec3> out;
        for (const auto* call : device->CallsNamed("DrawArraysFromMemory")) {
            if (call->Vertices.empty()) continue;
            const size_t stride = 16;  // position and colour word
            for (size_t at = 0; at + stride <= call->Vertices.size(); at += stride) {
                float xyz[3];
                std::memcpy(xyz, call->Vertices.data() + at, sizeof xyz);
                out.emplace_back(xyz[0], xyz[1], xyz[2]);
            }
        }
        return out;
    }
    comms::cViewer viewer;
    comms::cRecordingDevice* device = nullptr;
};

// Face ids of the fixture: base 0 (x 0 to 1) holds faces 0, 2, 3, 4 row by row, base 1 (x 1 to 2)
// faces 1, 5, 6, 7.
TEST_F(LocalResPen, AStrokeSelectsWholeImportedFacesAndWritesOneUndoStep) {
    const int level = UndoMaster::UndoLevel;
    Frame(comms::cVec3(0.02f, 0.02f, 0), 0, true);
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{0, 2, 3, 4})) << "the face under the pen brings its siblings";
    EXPECT_EQ(m_LocalResTool.SelectedTextels, 4 * 16 * 16);
    Frame(comms::cVec3(1.98f, 0.02f, 0), 5, true);
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{0, 2, 3, 4, 5, 1, 6, 7}));
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << "one undo step for the stroke";
    Frame(comms::cVec3(1.98f, 0.02f, 0), 5, false);

    // A Ctrl stroke over one child of base 1 takes away the whole of base 1.
    g_Ctrl = true;
    Frame(comms::cVec3(1.98f, 0.98f, 0), 7, true);
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{0, 2, 3, 4}));
    EXPECT_EQ(UndoMaster::UndoLevel, level + 2);
    Frame(comms::cVec3(1.98f, 0.98f, 0), 7, false);
    g_Ctrl = false;
    UndoMaster::Undo();
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{0, 2, 3, 4, 5, 1, 6, 7}));

    // A pen that is up selects nothing; the frame outlines the selection, four edges per face.
    LocalResTool::SelFaces = {0, 2, 3, 4};
    device->ClearCalls();
    Frame(comms::cVec3(1.25f, 0.25f, 0), 1, false);
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{0, 2, 3, 4}));
    const std::vector<comms::cVec3> points = OutlinePoints();
    ASSERT_EQ(points.size(), 4u * 2 * 4);
    for (const comms::cVec3& p : points) EXPECT_LE(p.x, 1.0f) << "only base 0 is outlined";
}

TEST_F(LocalResPen, AMirroredPenSelectsUnderEveryCopy) {
    GeneralPen::SymmetryMask = 1;
    SM::CurrPosS[1] = SM::PrevPosS[1] = SM::PrevPrevPosS[1] = comms::cVec3(1.98f, 0.98f, 0);
    SM::PickFaceID[1] = 7;
    Frame(comms::cVec3(0.02f, 0.02f, 0), 0, true);
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{0, 2, 3, 4, 7, 1, 5, 6}));
    EXPECT_EQ(PMS.LastPick.Face, 0) << "the pick is put back after the copy";
}

TEST_F(LocalResPen, ARectangleSelectsTheFacesItMeetsWithoutAnUndoStep) {
    const int level = UndoMaster::UndoLevel;
    // World x 1.6 to 1.9, y 0.1 to 0.4: inside face 5 only.
    m_LocalResTool.OnRectSelectionEnd(Rct{360, 420, 30, 22});
    EXPECT_EQ(LocalResTool::SelFaces, (Sel{5, 1, 6, 7}));
    EXPECT_EQ(m_LocalResTool.SelectedTextels, 4 * 16 * 16);
    EXPECT_EQ(UndoMaster::UndoLevel, level);
    g_Ctrl = true;
    m_LocalResTool.OnRectSelectionEnd(Rct{360, 420, 30, 22});
    EXPECT_TRUE(LocalResTool::SelFaces.empty());
}

} // namespace
