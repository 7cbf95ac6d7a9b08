// The stroke of Enter on a small plane of painted faces: one application per symmetric copy with
// its sign, the curve put back bit for bit, and the spaced stamps where the curve's length puts
// them, with the same jitter on every application and none where the surface is missing.
#include "tests/tools/curves/CurveStrokeFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/ModificatorInstall.h"
#include "paint/modificator/SurfaceModificator.h"
#include "tools/curves/CurveToolHooks.h"

#include <cmath>
#include <vector>

namespace {

using comms::cVec3;
using curvetest::Lay;

// A curve tool that notes the sign of each copy (told apart by its first point) that it is
// asked to weigh stroke points for.
struct SignRecorder : CurveTool {
    float Modify(ModPointInfo&, float, float) override {
        if (Copies.empty() || !(Copies.back() == Points[0]) || Signs.back() != SymmMul) {
            Copies.push_back(Points[0]);
            Signs.push_back(SymmMul);
        }
        return 0;
    }
    std::vector<cVec3> Copies;
    std::vector<float> Signs;
};

// The places of the stamps the erase callback is called for, in order.
std::vector<cVec3> Stamps;

float NoteStamp(float, ModPointInfo&, float, float) {
    const cVec3 p = PMS.LastPick.Pos;
    if (Stamps.empty() || !(Stamps.back() == p)) Stamps.push_back(p);
    return 0;
}

// The stroke ground with the erase callback noting the stamps.
class CurveStroke : public curvetest::StrokePlane {
protected:
    void SetUp() override {
        StrokePlane::SetUp();
        CurveToolHooks::EraserModifyPoint = NoteStamp;
        Stamps.clear();
    }
    void TearDown() override {
        CurveToolHooks::EraserModifyPoint = nullptr;
        StrokePlane::TearDown();
    }
    static std::vector<unsigned char> Record(CurveTool& c) {
        MemoryBinStream s;
        c.StoreData(s);
        return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
    }
    CurveTool tool;
};

TEST_F(CurveStroke, EnterAppliesOncePerSymmetricCopyAndPutsTheCurveBack) {
    SignRecorder c;
    Lay(c, {{0.5f, 1, 0, 0.3f}, {1.0f, 1.3f, 0, 0.35f}, {1.5f, 1, 0, 0.3f}});
    GeneralPen::SymmetryMask = 1 | 4;
    const auto before = Record(c);
    EXPECT_TRUE(c.OnKeyNV(13));
    EXPECT_EQ(c.Signs, (std::vector<float>{1, -1, -1, 1}));
    EXPECT_EQ(Record(c), before) << "the curve is the one before Enter, bit for bit";
    EXPECT_EQ(SymmMul, 1);
}

TEST_F(CurveStroke, ACurveWithoutASplineAppliesNothing) {
    SignRecorder c;
    Lay(c, {{1, 1, 0, 0.3f}});
    c.OnKeyNV(13);
    Lay(c, {{1, 1, 0, 0.3f}, {1, 1, 0, 0.3f}});
    c.OnKeyNV(13);
    EXPECT_TRUE(c.Signs.empty());
}

TEST_F(CurveStroke, AShortSpacedCurveIsStampedAtBothEndsWithTheSameJitterEveryTime) {
    CurveTool::WhatToDo = 1;
    CurveTool::UseSpacing = true;
    CurveTool::Spacing = 0.25f;
    Lay(tool, {{1, 1.5f, 0, 1}, {2, 1.5f, 0, 1}});
    tool.OnKeyNV(13);
    ASSERT_EQ(Stamps.size(), 2u) << "a length of one radius at 0.25 stamps per radius";
    EXPECT_NEAR(Stamps[0].x, 1.01f, 1e-3);
    EXPECT_NEAR(Stamps[1].x, 2.01f, 1e-3);

    CurveTool::PosJitter = 1;
    CurveTool::RadiusJitter = 0.5f;
    Stamps.clear();
    tool.OnKeyNV(13);
    const std::vector<cVec3> first = Stamps;
    Stamps.clear();
    tool.OnKeyNV(13);
    EXPECT_EQ(Stamps, first);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_GT(std::fabs(first[0].y - 1.5f), 1e-4) << "the position jitter moves the stamp across";
}

TEST_F(CurveStroke, AStampThatMeetsNoSurfaceIsSkipped) {
    CurveTool::WhatToDo = 1;
    CurveTool::UseSpacing = true;
    CurveTool::Spacing = 0.25f;
    Lay(tool, {{-3, 1.5f, 0, 4}, {1, 1.5f, 0, 4}});
    tool.OnKeyNV(13);
    ASSERT_EQ(Stamps.size(), 1u);
    EXPECT_NEAR(Stamps[0].x, 1.01f, 1e-3);
}

} // namespace

namespace {

// A strip of unit quads folded up and down (z = 0 and 1 on alternate columns): halving the
// curve's segments never brings it onto such a surface within a fifth of a tiny radius.
class FoldedSurface : public FaceUndoManager {
protected:
    void SetUp() override {
        FaceUndoManager::SetUp();
        curvetest::ResetSettings();
        meshtest::BuildGrid(PMS, 8, 1, 0);
        for (int v = 0; v < PMS.Verts.NValues; ++v) PMS.Verts[v].z = float(int(PMS.Verts[v].x) % 2);
        PMS.PutFacesInCells();
        viewer.Forward = cVec3(0, 0, -1);
        comms::cRender::s_Viewer = &viewer;
        InstallSurfaceModificatorHooks();
        stroketest::ResetStrokeState();
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        SurfaceModificator::M = nullptr;
        SurfaceModificator::Pick = nullptr;
        curvetest::ResetSettings();
        FaceUndoManager::TearDown();
    }
    CurveTool tool;
    comms::cViewer viewer;
};

TEST_F(FoldedSurface, SelectiveSubdivThatNeverSettlesStopsAfterFivePasses) {
    Lay(tool, {{0.5f, 0.5f, 0.5f, 0.001f}, {3.5f, 0.5f, 0.5f, 0.001f}, {6.5f, 0.5f, 0.5f, 0.001f}});
    tool.SelectiveSubdiv();
    EXPECT_EQ(tool.Points.Count(), 32 * 2 + 1);
    EXPECT_EQ(tool.Radii.Count(), 65);
}

} // namespace
