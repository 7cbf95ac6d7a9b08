// The cut face tool under the pen and in a selection: which faces a pass hides or shows, the
// mirror copies of a stroke, the one undo step of a stroke, the selection rectangle (hiding and,
// with Ctrl, showing) and the double click.
#include "CutFaceFixture.h"

#include "tests/paint/texels/TexelFixture.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

using namespace cutfacetest;
using comms::cVec3;

namespace {

class CutFaceStroke : public CutFaceScene {
protected:
    void SetUp() override {
        CutFaceScene::SetUp();
        if (IsSkipped()) return;
        SM::IgnoreBackFaces = false;
        GeneralPen::BorderWidth = 3;
        GeneralPen::SymmCenter = cVec3::Zero;
        BasicTool::Locked = false;
    }
    void TearDown() override {
        Release();
        GeneralPen::SymmetryMask = GeneralPen::SelectionMode = GeneralPen::PenPressureType = 0;
        SM::IgnoreBackFaces = true;
        CutFaceScene::TearDown();
    }
    static void PenAt(const cVec3& p, float r) {
        SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = p;
        SM::PrevR = SM::Radius = r;
        SM::PrevPrevR = -1;
        SM::PrepareCubic();
    }
    // A frame of the tool with the button down over the mesh.
    static void Frame() {
        BasicTool::Pick.Hit = true;
        Widgets::lPressed = true;
        m_CutFace.Process();
    }
    // A frame with the button up, which ends the stroke.
    static void Release() {
        Widgets::lPressed = false;
        m_CutFace.Process();
        BasicTool::Pick.Hit = false;
    }
};

TEST_F(CutFaceStroke, APassHidesTheFacesUnderThePenAndShowsThemWithCtrl) {
    struct Case {
        const char* what;
        std::vector<int> shown;
        std::vector<int> near;
        bool ctrl, uv, single, objectHidden, locked;
        std::vector<int> after;
    } cases[] = {
        {"the face whose centre is under the pen", {1, 1, 1, 1}, {0, 1, 2, 3}, false, false, false, false, false, {0, 1, 1, 1}},
        {"single-face mode: the first near face only", {1, 1, 1, 1}, {2, 0}, false, false, true, false, false, {1, 1, 0, 1}},
        {"the texture view: every near face", {1, 1, 1, 1}, {0, 1, 2}, false, true, false, false, false, {0, 0, 0, 1}},
        {"Ctrl shows under the pen", {0, 0, 0, 0}, {0, 1, 2, 3}, true, false, false, false, false, {1, 0, 0, 0}},
        {"Ctrl leaves faces of a hidden object", {0, 0, 0, 0}, {0, 1}, true, false, false, true, false, {0, 0, 0, 0}},
        {"hiding ignores the object's visibility", {1, 1, 1, 1}, {0, 1}, false, false, false, true, false, {0, 1, 1, 1}},
        {"a locked face is left alone", {1, 1, 1, 1}, {0, 1}, false, true, false, false, true, {1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Strip(4);
        SetShown(c.shown);
        // Face 0's centre is (0.4, 0.4): its first corner counts twice.
        PenAt(cVec3(0.4f, 0.4f, 0), 0.5f);
        CtrlHeld() = c.ctrl;
        PMS.LastPick.InUV = c.uv;
        GeneralPen::PenPressureType = c.single ? 9 : 0;
        PMS.SubObjects[1]->Visible = !c.objectHidden;
        PMS.Faces[0].ObjIdx = 1;
        PMS.Faces[0].Editable = !c.locked;
        SM::NearFaces.Clear();
        for (int f : c.near) SM::NearFaces.Add(f);
        CutFace::Hide();
        EXPECT_EQ(Shown(), c.after);
    }
}

// Four small quads at (+-2, 0, +-2) and one far away, picked through the mesh's cells.
void MirroredQuads() {
    for (float z : {2.f, -2.f})
        for (float x : {2.f, -2.f}) {
            const int p[4] = {texeltest::Pos(PMS, x - 0.25f, -0.25f, z), texeltest::Pos(PMS, x + 0.25f, -0.25f, z),
                              texeltest::Pos(PMS, x + 0.25f, 0.25f, z), texeltest::Pos(PMS, x - 0.25f, 0.25f, z)};
            const comms::cVec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            texeltest::Quad(PMS, p, uv, 8, 8);
        }
    texeltest::Rect(PMS, -0.25f, 5, 0.25f, 5.5f, 8, 8);
    PMS.PutFacesInCells();
}

TEST_F(CutFaceStroke, AStrokeRunsOnePassForThePenAndOneForEachMirrorCopy) {
    struct Case {
        int mask;
        std::vector<int> after;
    } cases[] = {
        {5, {0, 0, 0, 0, 1}},  // x and z: plain, z, x, x and z
        {1, {0, 0, 1, 1, 1}},  // x only
        {4, {0, 1, 0, 1, 1}},  // z only
        {0, {0, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        Reset();
        MirroredQuads();
        SM::M = &PMS;
        PMS.LastPick.Hit = true;
        PMS.LastPick.Face = 0;
        SM::Pick = &PMS.LastPick;
        const cVec3 pen(2, 0, 2);
        PenAt(pen, 0.5f);
        for (int code = 0; code < 8; ++code) {
            const cVec3 m(code & 1 ? -pen.x : pen.x, code & 2 ? -pen.y : pen.y, code & 4 ? -pen.z : pen.z);
            SM::CurrPosS[code] = SM::PrevPosS[code] = SM::PrevPrevPosS[code] = m;
        }
        GeneralPen::SymmetryMask = c.mask;
        Near({0});
        Frame();
        Release();
        EXPECT_EQ(Shown(), c.after);
    }
}

TEST_F(CutFaceStroke, AStrokeRecordsOneUndoStepOnItsFirstFrame) {
    Strip(3);
    PenAt(cVec3(0.4f, 0.4f, 0), 0.5f);
    Near({0});
    Frame();
    Near({1});
    PenAt(cVec3(1.4f, 0.4f, 0), 0.5f);
    Frame();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 1}));
    Release();
    Near({2});
    PenAt(cVec3(2.4f, 0.4f, 0), 0.5f);
    Frame();
    Release();
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
    UndoMaster::Undo();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 1}));
    UndoMaster::Undo();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
    // Nothing happens while the tools are locked by a navigation or the pick misses.
    BasicTool::Locked = true;
    Frame();
    Release();
    BasicTool::Locked = false;
    BasicTool::Pick.Hit = false;
    Widgets::lPressed = true;
    m_CutFace.Process();
    Release();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    // A stroke that starts beside the mesh records its step when it reaches the mesh.
    Widgets::lPressed = true;
    m_CutFace.Process();
    Near({0});
    PenAt(cVec3(0.4f, 0.4f, 0), 0.5f);
    Frame();
    Release();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    UndoMaster::Undo();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
}

TEST_F(CutFaceStroke, WhileASelectionShapeIsChosenTheButtonDrawsItsOutlineAndHidesNothing) {
    Strip(2);
    PenAt(cVec3(0.4f, 0.4f, 0), 0.5f);
    Near({0});
    GeneralPen::SelectionMode = 1;
    Frame();
    Release();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1}));
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

// The tool active in the registry for the test's time, so that the selection also lists hidden
// faces for it.
struct ActiveCutFace {
    ActiveCutFace() {
        BasicTool::InstallTool(&m_CutFace, "CutFace");
        m_CutFace.Activate();
    }
    ~ActiveCutFace() {
        m_CutFace.DeActivate();
        for (int i = 0; i < BasicTool::Tools.NValues; ++i) {
            if (BasicTool::Tools[i] == &m_CutFace) BasicTool::Tools.Del(i, 1);
        }
    }
};

TEST_F(CutFaceStroke, ASelectionRectangleHidesTheFacesInsideItAndCtrlShowsThemAgain) {
    const ActiveCutFace active;
    // World (x, y) lands at screen (400 + 100 x, 300 - 75 y).
    InitVP = Rct{0, 0, 800, 600};
    IRS->SetWorldViewProjTM(comms::cMat4(0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.1f, 0, 0, 0, 0, 1));
    Strip(4);
    PMS.PutFacesInCells();
    SM::M = &PMS;
    GeneralPen::SelectionMode = 1;
    // Centres at x = 0.4, 1.4, 2.4, 3.4: screen x 440, 540, 640, 740 on the row y 270.
    const Rct right{500, 200, 300, 150};
    GeneralPen::RectSelection = right;
    m_CutFace.OnRectSelectionEnd(right);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0, 0}));
    const Rct middle{500, 200, 200, 150};
    GeneralPen::RectSelection = middle;
    CtrlHeld() = true;
    m_CutFace.OnRectSelectionEnd(middle);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1, 0}));
    // Each selection is one undo step.
    ASSERT_EQ(UndoMaster::UndoLevel, 2);
    UndoMaster::Undo();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0, 0}));
    UndoMaster::Undo();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(CutFaceStroke, ADoubleClickHidesTheClosedAreaAndNeedsAPick) {
    Strip(4);
    SetShown({1, 1, 0, 1});
    Near({0});
    PMS.LastPick.Hit = false;
    EXPECT_FALSE(m_CutFace.OnDBL());
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    PMS.LastPick.Hit = true;
    GeneralPen::SelectionMode = 5;
    EXPECT_FALSE(m_CutFace.OnDBL()) << "the spline outline takes its own double clicks";
    GeneralPen::SelectionMode = 0;
    EXPECT_TRUE(m_CutFace.OnDBL());
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_TRUE(CutFace::PickInvis);
    UndoMaster::Undo();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 0, 1}));
}

TEST_F(CutFaceStroke, DeletingTheHiddenFacesAsksFirstAndTakesTheUndoHistoryWithThem) {
    Strip(4);
    SetShown({1, 0, 1, 0});
    m_CutFace.PerformCommand(7);  // an undo step that names the faces of the old list
    SetShown({1, 0, 1, 0});
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    ModalAnswers::Script({{ModalAnswers::kEscape}});
    m_CutFace.PerformCommand(8);
    EXPECT_EQ(PMS.Faces.NValues, 4) << "No keeps every face";
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u);
    EXPECT_NE(ModalAnswers::Texts()[0].find(TextManager::GetText("NOT_UNDOABLE")), std::string::npos);
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    m_CutFace.PerformCommand(8);
    EXPECT_EQ(PMS.Faces.NValues, 2);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1}));
    EXPECT_EQ(UndoMaster::UndoLevel, 0) << "the steps of the old face list are gone";
    UndoMaster::Undo();
    EXPECT_EQ(PMS.Faces.NValues, 2);
}

} // namespace
