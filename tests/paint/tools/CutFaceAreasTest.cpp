// The cut face tool's face rules: the face centre, the texture-space adjacency, the closed-area
// fill, grow and shrink, invert, whole objects, and the undo step every command records first.
#include "CutFaceFixture.h"

#include "tests/paint/texels/TexelFixture.h"

#include <gtest/gtest.h>

using namespace cutfacetest;
using comms::cVec3;

namespace {

using CutFaceAreas = CutFaceScene;

TEST_F(CutFaceAreas, AQuadsCentreCountsItsFirstCornerTwice) {
    Strip(1);
    const cVec3 p[4] = {{0, 0, 0}, {4, 0, 0}, {4, 2, 1}, {0, 3, 0}};
    for (int k = 0; k < 4; ++k) {
        // The p corners run around the quad, but the strip stores its vertices row by row, so the
        // third corner is UV vertex 3 and the fourth is UV vertex 2. Going through PosIndex moves
        // the position that the UV corner refers to.
        const int v = PMS.UVVerts[k < 2 ? k : (k == 2 ? 3 : 2)].PosIndex;
        PMS.Verts[v].x = p[k].x, PMS.Verts[v].y = p[k].y, PMS.Verts[v].z = p[k].z;
    }
    PMS.Scale = 2;
    // The weights are 2, 1, 1, 1, hence the division by 5, and the 2 above it is the mesh Scale.
    // The sum is (8, 5, 1), giving (3.2, 2, 0.4). As the first corner is the origin, its double
    // weight shows only in the divisor: a plain average would give (4, 2.5, 0.5).
    const cVec3 expected = (p[0] * 2 + p[1] + p[2] + p[3]) * (2.0f / 5);
    const cVec3 c = CutFace::GetFaceCenter(0);
    EXPECT_NEAR(c.x, expected.x, 1e-5);
    EXPECT_NEAR(c.y, expected.y, 1e-5);
    EXPECT_NEAR(c.z, expected.z, 1e-5);
}

TEST_F(CutFaceAreas, FacesAreJoinedInTextureSpaceOnlyByASharedCornerEdge) {
    // Faces 0 and 1 form the first row along x and faces 2 and 3 the second, so 0 and 3 touch only
    // at the middle vertex.
    meshtest::BuildGrid(PMS, 2, 2, 0);
    // A fifth face over the same positions as face 0 but with corners of its own: a UV seam.
    const int seam = texeltest::Rect(PMS, 0, 0, 1, 1, 2, 2);
    struct Case {
        int a, b;
        bool joined;
    } cases[] = {
        {0, 1, true},      // side by side along x
        {1, 0, true},      // either order
        {0, 2, true},      // along y: the edge from the last corner back to the first
        {0, 3, false},     // only one corner shared
        {0, seam, false},  // the same positions across a seam
        {0, 0, false},     // a face does not meet itself the other way round
    };
    for (const Case& c : cases) EXPECT_EQ(CutFace::CheckFacesUVConn(c.a, c.b), c.joined) << c.a << " " << c.b;
}

TEST_F(CutFaceAreas, TheClosedAreaFillSpreadsUpToFacesOfTheTargetStateAndLockedFaces) {
    struct Case {
        const char* what;
        std::vector<int> shown;
        // Index of the one face made non-editable, or -1 for none.
        int locked;
        bool ctrl;
        int from;
        std::vector<int> after;
        // The return value leaves out the face the fill starts from: hiding a whole strip of five
        // gives 4, and hiding faces 0 and 1 from face 0 gives 1.
        int changed;
    } cases[] = {
        {"no hidden face: the whole strip", {1, 1, 1, 1, 1}, -1, false, 0, {0, 0, 0, 0, 0}, 4},
        {"a hidden face bounds the area", {1, 1, 0, 1, 1}, -1, false, 0, {0, 0, 0, 1, 1}, 1},
        {"a locked face bounds it", {1, 1, 1, 1, 1}, 2, false, 0, {0, 0, 1, 1, 1}, 1},
        {"from the middle both ways", {1, 0, 1, 1, 0}, -1, false, 2, {1, 0, 0, 0, 0}, 1},
        {"Ctrl shows a hidden area", {0, 0, 0, 1, 0}, -1, true, 1, {1, 1, 1, 1, 0}, 2},
        {"inside a hidden area nothing changes", {0, 0, 0, 1, 1}, -1, false, 1, {0, 0, 0, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the mesh, so that a face locked by one case does not stay locked in
        // the next.
        Reset();
        Strip(5);
        SetShown(c.shown);
        if (c.locked >= 0) PMS.Faces[c.locked].Editable = false;
        // Ctrl turns the target state round: the fill then shows hidden faces and is bounded by
        // shown ones. The key hook installed in SetUp reads this flag.
        CtrlHeld() = c.ctrl;
        // The fill takes its starting face from the near-face list, not from an argument.
        Near({c.from});
        EXPECT_EQ(CutFace::HideClosedArea(), c.changed);
        EXPECT_EQ(Shown(), c.after);
    }
}

TEST_F(CutFaceAreas, OnTheTextureViewTheFillStopsAtUVSeams) {
    Strip(2);
    // A third face right of face 1 with corners of its own, linked as its neighbour.
    const int seam = texeltest::Rect(PMS, 2, 0, 3, 1, 3, 1);
    // The seam face shares no corners with face 1, so the neighbour link is set by hand, in both
    // directions. With it the fill can cross in the 3D view, and only the missing shared UV edge
    // can stop it in the texture view.
    PMS.Faces[1].Neib[3] = unsigned(seam);
    PMS.Faces[seam].Neib[2] = 1;
    Near({0});
    PMS.LastPick.InUV = true;
    CutFace::HideClosedArea();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 1}));
    // The first fill hid faces 0 and 1, and a fill that starts on a hidden face changes nothing
    // without Ctrl, so all three are shown again. The near list still holds face 0.
    SetShown({1, 1, 1});
    PMS.LastPick.InUV = false;
    CutFace::HideClosedArea();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0}));
}

TEST_F(CutFaceAreas, GrowingAndShrinkingMoveTheEdgeOfTheHiddenRegionByOneRing) {
    struct Case {
        const char* what;
        std::vector<int> shown;
        int locked;
        bool expand;
        std::vector<int> after;
    } cases[] = {
        {"expand", {1, 1, 0, 1, 1, 1}, -1, true, {1, 0, 0, 0, 1, 1}},
        {"shrink", {1, 0, 0, 0, 1, 1}, -1, false, {1, 1, 0, 1, 1, 1}},
        {"shrink a lone face away", {1, 1, 0, 1, 1, 1}, -1, false, {1, 1, 1, 1, 1, 1}},
        {"a locked face keeps its state but still borders", {1, 1, 0, 1, 1, 1}, 3, true, {1, 0, 0, 1, 1, 1}},
        {"nothing hidden: nothing to grow", {1, 1, 1, 1, 1, 1}, -1, true, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Strip(6);
        SetShown(c.shown);
        if (c.locked >= 0) PMS.Faces[c.locked].Editable = false;
        // One call moves the border by exactly one face. Growing from face 2 hides 1 and 3 but not
        // 0 and 4, so faces hidden in this pass must not spread it further. Shrinking 1 to 3 shows
        // the two outer ones and keeps 2 hidden.
        CutFace::GrowCutFaces(c.expand);
        EXPECT_EQ(Shown(), c.after);
    }
}

TEST_F(CutFaceAreas, InvertFlipsEveryFaceButTheLockedOnes) {
    Strip(4);
    SetShown({1, 0, 1, 0});
    PMS.Faces[2].Editable = false;
    CutFace::Invert();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 1, 1}));
}

// The chooser's answer and the titles it was asked with live outside the test, because the hook
// lambda captures nothing. An answer of -1 stands for a cancelled choice.
int Chosen = -1;
std::vector<std::string> Titles;

TEST_F(CutFaceAreas, WholeObjectsAndMaterialsChangeLockedFacesTooAndACancelledChoiceNothing) {
    Strip(4);
    PMS.Faces[1].ObjIdx = PMS.Faces[2].ObjIdx = 1;
    PMS.Faces[3].MtlIdx = 1;
    // Face 2 is locked and belongs to object 1, yet the object commands below both hide and show
    // it: unlike the fill, grow and invert, they pass over the lock.
    PMS.Faces[2].Editable = false;
    Titles.clear();
    CutFaceHooks::SelectSomeObject = [](const char* title) {
        Titles.push_back(title);
        return Chosen;
    };
    // One chooser serves both hooks, so Titles holds the object and material questions in the
    // order they were asked, including the cancelled one.
    CutFaceHooks::SelectSomeMaterial = CutFaceHooks::SelectSomeObject;
    Chosen = 1;
    CutFace::HideObject(true);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0, 1}));
    CutFace::HideMaterial(true);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0, 0}));
    CutFace::HideObject(false);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1, 0}));
    Chosen = -1;
    CutFace::HideMaterial(false);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(Titles, (std::vector<std::string>{"MENU_HIDE_OBJECT", "MENU_HIDE_MTL", "MENU_UNHIDE_OBJECT",
                                                "MENU_UNHIDE_MTL"}));
    CutFaceHooks::SelectSomeObject = CutFaceHooks::SelectSomeMaterial = nullptr;
    CutFace::HideObject(true);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1, 0})) << "without a chooser nothing is chosen";
}

TEST_F(CutFaceAreas, EveryCommandRecordsTheHiddenStateFirstSoThatOneUndoTakesItBack) {
    Strip(5);
    SetShown({1, 1, 0, 1, 1});
    struct Case {
        int command;
        std::vector<int> after;
    } cases[] = {
        {10, {1, 0, 0, 0, 1}},  // grow
        {7, {0, 0, 1, 0, 0}},   // invert
        {11, {1, 1, 1, 1, 1}},  // shrink
        {2, {1, 1, 0, 1, 1}},   // a separator: a step that changes nothing
        {5, {1, 1, 1, 1, 1}},   // show all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SetShown({1, 1, 0, 1, 1});
        // The level is read anew for each case and compared relatively. For the separator this is
        // the real check, since its faces look the same before and after the undo.
        const int level = UndoMaster::UndoLevel;
        m_CutFace.PerformCommand(c.command);
        EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
        EXPECT_EQ(Shown(), c.after);
        UndoMaster::Undo();
        EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 0, 1, 1}));
    }
}

// A tool that counts the hide notifications it is given.
struct Listener : BasicTool {
    std::vector<std::string> Heard;
    void OnUnhideAll() override { Heard.push_back("unhide"); }
    void OnInvertHidden() override { Heard.push_back("invert"); }
    void OnExpandHidden() override { Heard.push_back("expand"); }
    void OnContractHidden() override { Heard.push_back("contract"); }
    void OnDeleteHidden() override { Heard.push_back("delete"); }
};

TEST_F(CutFaceAreas, TheCommandsTellEveryInstalledToolWhatChanged) {
    Strip(3);
    Listener listener;
    // The registry keeps a pointer to this local object, so it has to be taken out again before
    // the test returns; the loop over Tools below does that.
    BasicTool::InstallTool(&listener, "HideListener");
    CutFaceHooks::SelectSomeObject = [](const char*) { return 0; };
    // Escape declines the delete question of command 8, yet "delete" is still among the expected
    // notifications. Commands 3 and 4 run as well but add no entry to the list.
    ModalAnswers::Script({{ModalAnswers::kEscape}});
    for (int command : {3, 4, 5, 7, 8, 10, 11}) m_CutFace.PerformCommand(command);
    CutFaceHooks::SelectSomeObject = nullptr;
    for (int i = 0; i < BasicTool::Tools.NValues; ++i) {
        if (BasicTool::Tools[i] == &listener) BasicTool::Tools.Del(i, 1);
    }
    EXPECT_EQ(listener.Heard, (std::vector<std::string>{"unhide", "invert", "delete", "expand", "contract"}));
}

TEST_F(CutFaceAreas, TheCommandTableNamesItsLinesHintsAndKeys) {
    EXPECT_EQ(m_CutFace.GetNumCommands(), 15);
    EXPECT_STREQ(m_CutFace.GetCommandMessage(8), "MENU_DEL_PERMANENTLY");
    EXPECT_STREQ(m_CutFace.GetCommandHint(14), "RESTORE_HIDE_DATA_HINT");
    for (int separator : {2, 6, 9, 12}) EXPECT_STREQ(m_CutFace.GetCommandHint(separator), "") << separator;
    struct Key {
        int command, key;
        bool ctrl;
    } keys[] = {{5, 88, true}, {10, 107, false}, {11, 109, false}};
    for (const Key& k : keys) {
        int key = 0;
        bool shift = false, ctrl = false, alt = false;
        // ASSERT ends the test when a command has no hotkey, so the untouched output variables are
        // not compared.
        ASSERT_TRUE(m_CutFace.GetHotkey(k.command, key, shift, ctrl, alt)) << k.command;
        EXPECT_EQ(key, k.key);
        EXPECT_EQ(ctrl, k.ctrl);
        EXPECT_FALSE(shift || alt);
    }
    int key = 0;
    bool shift = false, ctrl = false, alt = false;
    EXPECT_FALSE(m_CutFace.GetHotkey(0, key, shift, ctrl, alt));
    // With 15 commands the last index is 14, so 15 must be refused as out of range, while command
    // 0 exists but has no key.
    EXPECT_FALSE(m_CutFace.GetHotkey(15, key, shift, ctrl, alt));
    EXPECT_EQ(m_CutFace.GetMenuItemCategoty(3), 5);
}

} // namespace
