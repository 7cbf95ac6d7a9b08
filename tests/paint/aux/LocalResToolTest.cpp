// The per-face resolution tool on a scene mesh in per-face mode: level steps, resolution commands
// (sizes, levels, clamps, uniform paint kept), resetting to the current sizes, selection commands
// kept whole per imported face, and selection undo and redo.
#include "../texels/PtexFixture.h"

#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/aux/AuxToolInstall.h"
#include "paint/aux/LocalResTool.h"
#include "paint/aux/PtexResolutionReset.h"
#include "ui/tools/FaceUndoRecords.h"
#include "ui/tools/UndoMaster.h"

#include "UndoFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Sel = std::vector<int>;
constexpr unsigned kPaint = 0xFF336699u;

class LocalRes : public ::testing::Test {
protected:
    void SetUp() override {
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

} // namespace
