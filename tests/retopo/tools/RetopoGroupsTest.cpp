// The groups of the retopology mesh: rows dropped on rows reorder or merge them with the faces
// following, Alt+clicks show one group alone and restore, and the group commands of the tool.
#include "tests/ui/tools/PaintUndoSupport.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "ui/widgets/MemberPanelButtons.h"
#include "ui/widgets/Widgets.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Reorders, merges, hides, deletes and creates groups on a grid of nine faces shared evenly by
// three groups. Faces refer to their group by index, so a moved or removed group means renumbering
// them; the tests therefore compare group names, looked up face by face, before and after. The
// handlers are called as the panel would call them, with modifier keys supplied by g_Held through
// the key hook. Build restores the starting mesh, keys and undo history, and tests that loop over
// cases call it again for each.
std::set<int> g_Held;  // virtual key codes held
constexpr int kShift = 16, kCtrl = 17, kAlt = 18;

// A 3 x 3 grid whose faces k lie in group k % 3 of the groups A, B, C.
class RetopoGroups : public putest::PaintUndo {
protected:
    // Bound as UV_map_Tool, so the group commands are called through that interface on the same
    // object whose mesh is m.
    UV_map_Tool& t = m_RetopoTool;
    ClusteredMesh& m = m_RetopoTool.Mesh;
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        InstallUVToolHooks();
        KeyStateHooks::IsDown = [](int code) {
            for (int vk : g_Held)
                if (code == GetCodeByVK(vk)) return true;
            return false;
        };
        ForgetLastFamilyTool();
        // Precondition for the tests: the remembered tool is dropped first, and uvtool() must then
        // answer with the retopology tool.
        ASSERT_EQ(uvtool(), &m_RetopoTool);
        // SelectRetopoLayer changes the work mode and the tweak flags of the shared tool, so they
        // are saved here and put back in TearDown.
        mode = t.UV_WorkMode;
        tweak[0] = t.TweakVerts;
        tweak[1] = t.TweakFaces;
        tweak[2] = t.TweakEdges;
        Build();
    }
    int mode = 0;
    bool tweak[3] = {};
    void Build() {
        g_Held.clear();
        m.Clear();
        // Starts the undo history afresh, so that the levels expected later count only the steps
        // of the current case.
        UndoMaster::RemoveAllFromDisk();
        retopotest::Grid(m, 3);
        for (const char* name : {"A", "B", "C"}) {
            auto* g = new RetopoGroup;
            g->Name.Assign(name);
            g->SetParent(&m.Groups);
            m.Groups.Add(g);
        }
        // Faces 0, 3 and 6 go to A, 1, 4 and 7 to B, 2, 5 and 8 to C.
        for (int k = 0; k < m.Faces.NValues; ++k) m.Faces[k].Group = k % 3;
        // The list is static, so entries left by one test would reach the next.
        RetopoGroup::TempList.Free();
    }
    void TearDown() override {
        g_Held.clear();
        KeyStateHooks::IsDown = nullptr;
        RetopoGroup::TempList.Free();
        m.Clear();
        t.UV_WorkMode = mode;
        t.TweakVerts = tweak[0];
        t.TweakFaces = tweak[1];
        t.TweakEdges = tweak[2];
        PaintUndo::TearDown();
    }
    // Joins the names in list order, so one string such as "BCA" shows both which groups exist and
    // how they are ordered.
    std::string Names() {
        std::string out;
        for (int i = 0; i < m.Groups.NValues; ++i) out += m.Groups[i]->Name.GetText();
        return out;
    }
    // The name of each live face's group, by face.
    std::vector<std::string> FaceGroups() {
        std::vector<std::string> out;
        for (int k = 0; k < m.Faces.NValues; ++k) {
            // A deleted face can keep its slot in Faces but has no corner list, so it is skipped.
            if (m.FaceVerts.get(unsigned(k), 0, false) == nullptr) continue;
            const int g = m.Faces[k].Group;
            // An index outside the list yields "?", which turns a face that was not renumbered
            // into a failed comparison instead of a read out of bounds.
            out.push_back(g >= 0 && g < m.Groups.NValues ? m.Groups[g]->Name.GetText() : "?");
        }
        return out;
    }
    // Drops group `from` on the row of group `to` (rows 20 high at y = 100), the pointer in the
    // lower or upper half.
    void Drop(int from, int to, bool lower) {
        // The row spans y 100 to 120 with its middle at 110, so 115 falls in the lower half and
        // 105 in the upper.
        Widgets::MouseY = lower ? 115 : 105;
        m.Groups[to]->OnAcceptDrag(m.Groups[from], "ActivateGroup", "ActivateGroup", iRct{0, 100, 80, 20});
    }
    // Cycles through the names by face index: {"B", "C"} over 6 faces gives B C B C B C.
    static std::vector<std::string> Repeat(std::initializer_list<const char*> names, int faces) {
        std::vector<std::string> out;
        for (int k = 0; k < faces; ++k) out.push_back(*(names.begin() + k % names.size()));
        return out;
    }
};

// Group A is dropped on C: the lower half places it after C, giving BCA, the upper half before it,
// giving BAC. In the first case the faces of A must change their index from 0 to 2 and those of B
// from 1 to 0 for the names to stay the same.
TEST_F(RetopoGroups, DroppingARowMovesTheGroupAndItsFacesFollow) {
    struct Case {
        bool lower;
        int key;  // 0, or the key held (Alt moves as a plain drop does)
        const char* names;
    };
    const Case cases[] = {{true, 0, "BCA"}, {false, 0, "BAC"}, {true, kAlt, "BCA"}};
    for (const Case& c : cases) {
        Build();
        if (c.key != 0) g_Held.insert(c.key);
        const std::vector<std::string> before = FaceGroups();
        Drop(0, 2, c.lower);
        EXPECT_EQ(Names(), c.names) << c.lower << " " << c.key;
        EXPECT_EQ(FaceGroups(), before) << "every face keeps its group";
        EXPECT_EQ(UndoMaster::UndoLevel, 1);
    }
}

TEST_F(RetopoGroups, ShiftOrCtrlMergesTheDraggedGroupIntoTheTarget) {
    for (int key : {kShift, kCtrl}) {
        Build();
        g_Held.insert(key);
        Drop(0, 1, true);  // the half does not matter when merging
        EXPECT_EQ(Names(), "BC") << key;
        EXPECT_EQ(FaceGroups(), Repeat({"B", "B", "C"}, 9)) << key;
        // With A gone, B has index 0 and C index 1. The former A faces join those of B at 0, and
        // every third face, from C, drops from 2 to 1.
        for (int k = 0; k < 9; ++k) EXPECT_EQ(m.Faces[k].Group, k % 3 == 2 ? 1 : 0) << k;
    }
}

TEST_F(RetopoGroups, AltClickShowsOneGroupAloneAndASecondRestores) {
    g_Held.insert(kAlt);
    // Keeps the order of a real click: ChVis(1) comes before the flag changes, OnChangeMember
    // after it, and ChVis(0) closes the click.
    const auto click = [&](int g) {
        RetopoGroup* group = m.Groups[g];
        group->ChVis(1);
        group->Visible = !group->Visible;  // what the check box does
        group->OnChangeMember(nullptr, nullptr, nullptr, "Visible");
        group->ChVis(0);
    };
    // The check box has just switched B off, yet with Alt held B must end up as the only visible
    // group.
    click(1);
    EXPECT_FALSE(m.Groups[0]->Visible);
    EXPECT_TRUE(m.Groups[1]->Visible);
    EXPECT_FALSE(m.Groups[2]->Visible);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(m.Faces[k].Visible, k % 3 == 1 ? 1 : 0) << k;
    click(2);  // any box restores
    for (int g = 0; g < 3; ++g) EXPECT_TRUE(m.Groups[g]->Visible) << g;
    for (int k = 0; k < 9; ++k) EXPECT_EQ(m.Faces[k].Visible, 1) << k;
    EXPECT_EQ(UndoMaster::UndoLevel, 2);

    // Nothing visible: the clicked group is saved with the state and stays alone afterwards.
    for (int g = 0; g < 3; ++g) m.Groups[g]->Visible = false;
    // The box turns A on before the handler runs, so the saved state already has A visible. That
    // is why the next click, on B, restores A alone and not an empty view.
    click(0);
    EXPECT_TRUE(m.Groups[0]->Visible);
    click(1);
    EXPECT_TRUE(m.Groups[0]->Visible);
    EXPECT_FALSE(m.Groups[1]->Visible);
    EXPECT_FALSE(m.Groups[2]->Visible);
}

// Removing A leaves six faces, and index 0 now means B. Removing C, the last in the list, has no
// next group, so the current index steps back to 0. The refused third call adds no undo step.
TEST_F(RetopoGroups, DeletingTheCurrentGroupTakesItsFacesAndTheNextBecomesCurrent) {
    m.CurGroup = 0;
    t.DeleteRetopoLayer();
    EXPECT_EQ(Names(), "BC");
    EXPECT_EQ(m.CurGroup, 0);
    EXPECT_EQ(FaceGroups(), Repeat({"B", "C"}, 6));
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    m.CurGroup = 1;
    t.DeleteRetopoLayer();
    EXPECT_EQ(Names(), "B");
    EXPECT_EQ(m.CurGroup, 0) << "the previous group";
    t.DeleteRetopoLayer();  // the last group stays
    EXPECT_EQ(Names(), "B");
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
}

TEST_F(RetopoGroups, ANewGroupTakesTheSmallestFreeNumberAndBecomesCurrent) {
    // Numbers 1 and 3 are taken, so the gap at 2 is filled instead of continuing with 4.
    m.Groups[0]->Name.Assign("RetopoGroup1");
    m.Groups[1]->Name.Assign("RetopoGroup3");
    t.AddRetopoLayer();
    ASSERT_EQ(m.Groups.NValues, 4);
    EXPECT_STREQ(m.Groups[3]->Name.GetText(), "RetopoGroup2");
    EXPECT_TRUE(m.Groups[3]->Visible);
    EXPECT_EQ(m.CurGroup, 3);
    // Two activations in a row show that the later one wins and that only its row reports itself
    // as current.
    m.Groups[3]->ActivateGroup();
    m.Groups[1]->ActivateGroup();
    EXPECT_EQ(m.CurGroup, 1);
    EXPECT_TRUE(m.Groups[1]->CheckIfCurItem());
    EXPECT_FALSE(m.Groups[3]->CheckIfCurItem());
}

// Face 1, selected beforehand, must vanish when group C is selected without Shift. With Shift the
// faces of A are added, making six.
TEST_F(RetopoGroups, SelectingReplacesOrWithShiftAddsAndTheSelectionCanJoinAGroup) {
    m.SelFaces.Add(1);
    m.CurGroup = 2;
    t.SelectRetopoLayer();
    EXPECT_EQ(std::vector<unsigned>(m.SelFaces.GetValues(), m.SelFaces.GetValues() + m.SelFaces.NValues),
              (std::vector<unsigned>{2, 5, 8}));
    EXPECT_EQ(t.UV_WorkMode, 13);
    EXPECT_TRUE(t.TweakFaces);
    EXPECT_FALSE(t.TweakVerts);
    m.CurGroup = 0;
    g_Held.insert(kShift);
    t.SelectRetopoLayer();
    EXPECT_EQ(m.SelFaces.NValues, 6);
    m.CurGroup = 1;
    // The six selected faces join the three already in B, so all nine carry index 1, and clearing
    // B then leaves no live face. Two selections, this move and the clearing make the four undo
    // steps.
    t.SelToRetopoLayer();
    for (int k = 0; k < 9; ++k) EXPECT_EQ(m.Faces[k].Group, 1) << k;
    t.ClearRetopoLayer();
    EXPECT_TRUE(FaceGroups().empty());
    EXPECT_EQ(m.Groups.NValues, 3) << "the group stays";
    EXPECT_EQ(UndoMaster::UndoLevel, 4);
}

// Groups after the current one are searched first, then those before it, nearest first: from 2
// with 0 and 1 visible the answer is 1, not 0. If none is visible the index stays.
TEST_F(RetopoGroups, AHiddenCurrentGroupGivesWayToTheNearestVisibleOne) {
    struct Case {
        int current;
        bool visible[3];
        bool held;
        int want;
    };
    const Case cases[] = {
        {0, {false, true, true}, false, 1},   // the next one after it
        {2, {true, true, false}, false, 1},   // only before it: the nearest before
        {1, {true, false, true}, false, 2},   // after first
        {1, {true, false, true}, true, 1},    // the left button held: no change
        {1, {false, false, false}, false, 1}, // nothing visible
    };
    for (const Case& c : cases) {
        for (int g = 0; g < 3; ++g) m.Groups[g]->Visible = c.visible[g];
        m.CurGroup = c.current;
        Widgets::lPressed = c.held;
        t.KeepCurrentGroupVisible();
        EXPECT_EQ(m.CurGroup, c.want) << c.current << " " << c.held;
    }
    // The button flag is static and would otherwise stay set for other tests.
    Widgets::lPressed = false;
}

TEST_F(RetopoGroups, AMeshWithoutGroupsGetsTheFirstGroupBack) {
    m.CurGroup = 0;
    // The command refuses to delete the last group, so after two deletions the remaining one is
    // taken out of the array directly.
    t.DeleteRetopoLayer();
    t.DeleteRetopoLayer();
    while (m.Groups.NValues > 0) m.Groups.DelElement(0);
    t.EnsureGroup();
    ASSERT_EQ(m.Groups.NValues, 1);
    EXPECT_STREQ(m.Groups[0]->Name.GetText(), "RetopoGroup1");
    EXPECT_TRUE(m.Groups[0]->Visible);
    // A second call must find the group and add nothing.
    t.EnsureGroup();
    EXPECT_EQ(m.Groups.NValues, 1);
}

} // namespace
