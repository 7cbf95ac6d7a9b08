// The class explorer window: the controls built from an object's members, the first placement
// and caption, the session history, display names, undo and redo of member edits, the clip
// board between member types, and loading and saving that keep everything on a failure.
#include "framework/classes/cClassGlue.h"
#include "framework/classes/cMemberTypes.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cLog.h"
#include "framework/widgets/cCheckBox.h"
#include "framework/widgets/cComboBox.h"
#include "framework/widgets/cClassExplorerStub.h"
#include "framework/widgets/cEdit.h"
#include "framework/widgets/cPanel.h"
#include "tests/framework/widgets/ControlFixture.h"
#include "tests/framework/widgets/ExpectRect.h"

#include <filesystem>
#include <fstream>

using namespace comms;

namespace {

class tThing : public cClass {
public:
    int Count = 3;
    float Gain = 0.5f;
    bool On = false;
    int Secret = 0;
    float Level = 0.25f;

    COMMS_CLASS(tThing) {
        COMMS_REG_MEMBER(_cInt, Count);
        COMMS_REG_MEMBER(_cFloat, Gain);
        COMMS_REG_MEMBER(_cBool, On);
        // Covers just the next registration: Secret gets no control, while Level after it is shown
        // again.
        InvisibleMode = true;
        COMMS_REG_MEMBER(_cInt, Secret);
        COMMS_REG_MEMBER(_cFloat, Level);
    }
};

using CE = cClassExplorer;

class Explorer : public ControlFixture {
protected:
    // The explorer keeps its objects, history and placements in statics that outlive a test, so
    // they are reset here before the objects are added. Without that, the history counts and the
    // first placement would depend on which tests ran earlier.
    void SetUp() override {
        ControlFixture::SetUp();
        skin.m_LabelColumnWidth = 100;
        skin.m_ValueColumnWidth = 200;
        skin.m_ToolBarHeight = 24;
        skin.m_PanelHeaderHeight = 20;
        standard = cTheme::WindowsStandard;
        // ToggleClassExplorer takes no skin, so the test's skin is put in place of the standard
        // one, and TearDown puts the old one back.
        cTheme::WindowsStandard = &skin;
        CE::Init();
        CE::s_Objects.SetCount(0);
        CE::s_SessionHistory_ObjIndex.SetCount(0);
        CE::s_SessionHistoryIndex = -1;
        CE::s_MainMenuObjIndex = -1;
        CE::s_ClassExplorerNormalStateAlignTl = -1;
        CE::s_MainMenuNormalStateAlignTl = -1;
        // AddObject inserts at the front, so counting down from D to A makes s_Objects[i] stand
        // for things[i] and leaves A as the first object.
        for (int i = 3; i >= 0; i--) {
            // Construction gives the registered defaults; these are the test's values.
            things[i].Count = 3;
            things[i].Gain = 0.5f;
            things[i].Level = 0.25f;
            // A path that does not end in .xml becomes the dialog folder and no file is read, so
            // the values set above stay.
            CE::AddObject(names[i], &things[i], "Xmls/");
        }
    }
    void TearDown() override {
        // Drops answers a test left unused, so that they cannot reach a dialog of the next test.
        cDialogScript::ClearScript();
        ControlFixture::TearDown();
        cTheme::WindowsStandard = standard;
        // The list holds addresses of the fixture's own objects, which die with the fixture.
        CE::s_Objects.SetCount(0);
    }
    // Call it with the window closed, since the toggle would otherwise close it. The result is
    // null if no explorer window came up.
    CE::Stub* Open() {
        CE::ToggleClassExplorer();
        Frame();
        Frame();
        return dynamic_cast<CE::Stub*>(cWidgets::GetWidget(CE::s_ClassExplorerID));
    }
    bool Logged(const char* text) const {
        return std::string(cLog::GetLog()->ToCharPtr()).find(text) != std::string::npos;
    }
    // The id must belong to a living window, because the result of the cast is used unchecked.
    static bool Enabled(int id) { return dynamic_cast<cWnd*>(cWidgets::GetWidget(id))->m_Enabled; }
    // Index 0 is the panel and Count is the first registered member, so this holds while a tThing
    // is shown. Fetch it again after each step instead of keeping the pointer, as a rebuild
    // replaces the controls.
    static cEdit* CountEdit(CE::Stub* s) { return static_cast<cEdit*>(s->m_Ctrls[1]); }
    // Hands the message straight to the window, without the mouse and without looking at the
    // button's enabled state. It hides the fixture's key press of the same name, which EditCount
    // therefore calls with its class name.
    void Press(CE::Stub* s, int id) {
        s->MsgProc(id, cWnd::Msg::ButtonPressed, nullptr, nullptr);
        Frame();
    }
    // Types a new value into the Count member's edit.
    void EditCount(CE::Stub* s, const char* text) {
        // The click focuses the edit, the typed text replaces the old value ("7" over 3 gives 7,
        // not 37), and Enter, code 39, commits it. The pointer is not used after the commit.
        cEdit* e = CountEdit(s);
        Click(e->m_BoxRect.left + 4, (e->m_BoxRect.top + e->m_BoxRect.bottom) / 2);
        Frame();
        Type(text);
        ControlFixture::Press(39);
        Frame();
        Frame();
    }
    const cTheme* standard = nullptr;
    tThing things[4];
    const char* names[4] = {"A", "B", "C", "D"};
};

TEST_F(Explorer, AnObjectsMembersBecomeOneSimplePanelOfControls) {
    CE::Stub* s = Open();
    ASSERT_NE(s, nullptr);
    // Panel, three controls (the invisible member gets none, the one after it does), the box.
    ASSERT_EQ(s->m_Ctrls.Count(), 6);
    // The type numbers match the casts used in these tests: 8 is a panel, 5 an edit, 4 a combo box
    // and 3 a check box.
    EXPECT_EQ(s->m_Ctrls[0]->GetType(), 8);
    EXPECT_TRUE(static_cast<cPanel*>(s->m_Ctrls[0])->m_Simple);
    EXPECT_EQ(s->m_Ctrls[1]->GetType(), 5);
    EXPECT_EQ(s->m_Ctrls[2]->GetType(), 5);
    EXPECT_EQ(s->m_Ctrls[3]->GetType(), 3);
    EXPECT_EQ(s->m_Ctrls[4]->GetType(), 5);
    EXPECT_EQ(s->m_Ctrls[5]->GetType(), 4);  // the object box, for the object as a whole
    // The m_Ctrl lists run in parallel: one index gives a control, its data address, its name, its
    // host object and its widget id.
    EXPECT_EQ(s->m_CtrlData[1], &things[0].Count);
    EXPECT_EQ(s->m_CtrlData[4], &things[0].Level);
    EXPECT_EQ(s->m_CtrlNames[2], cStr("Gain"));
    EXPECT_EQ(s->m_CtrlHosts[1], &things[0]);
    EXPECT_EQ(s->m_CtrlIds[3], cWidgets::GetWidgetID(s->m_Ctrls[3]));
    EXPECT_EQ(static_cast<cCheckBox*>(s->m_Ctrls[3])->m_Value, &things[0].On);
}

TEST_F(Explorer, FirstPlacementCaptionAndTheSessionHistory) {
    CE::Stub* s = Open();
    // In the 800 x 600 viewport this is 256..784 x 16..584: 528 px wide, with a margin of 16 px at
    // the right, top and bottom.
    ExpectRect(s->m_Bounds, 800 - 544, 16, 800 - 16, 600 - 16);
    EXPECT_STREQ(s->m_Title.ToCharPtr(), "A - Class Explorer");
    EXPECT_FALSE(Enabled(s->m_BackID));
    s->GoToObject(1);
    s->GoToObject(2);
    // The history is now 0, 1, 2 with the last one current; two steps back reach entry 0 and leave
    // two entries ahead for Forward.
    Press(s, s->m_BackID);
    Press(s, s->m_BackID);
    EXPECT_EQ(s->m_ObjIndex, 0);
    EXPECT_STREQ(s->m_Title.ToCharPtr(), "A - Class Explorer");
    EXPECT_FALSE(Enabled(s->m_BackID));
    EXPECT_TRUE(Enabled(s->m_ForwardID));
    s->GoToObject(3);  // drops B and C
    // Going to an object from the middle of the history cuts off what lay ahead, so 0, 1, 2
    // becomes 0, 3.
    EXPECT_EQ(CE::s_SessionHistory_ObjIndex.Count(), 2);
    EXPECT_EQ(CE::s_SessionHistory_ObjIndex[1], 3);
    EXPECT_FALSE(Enabled(s->m_ForwardID));
    // Closing and reopening shows the current object without a new history entry.
    CE::ToggleClassExplorer();
    Frame();
    EXPECT_EQ(CE::s_ClassExplorerID, -1);
    EXPECT_FALSE(CE::GetVisible());
    s = Open();
    EXPECT_EQ(s->m_ObjIndex, 3);
    EXPECT_EQ(CE::s_SessionHistory_ObjIndex.Count(), 2);
    EXPECT_TRUE(CE::GetVisible());
}

// Words are split at capitals and digits, and a leading "&Class::" is dropped. Names that begin
// with a lower-case class prefix stay whole, as does "XScale", and a null name gives an empty
// text.
TEST_F(Explorer, DisplayNames) {
    struct Case {
        const char* name;
        const char* shown;
    } cases[] = {{"ShowClassExplorerOnStartup", "Show Class Explorer On Startup"},
                 {"&cSettings::GenFont", "Gen Font"},
                 {"XScale", "XScale"},
                 {"cSettings_ClearColor", "cSettings_ClearColor"},
                 {"cFont", "cFont"},
                 {"Layer2Depth", "Layer 2 Depth"},
                 {nullptr, ""}};
    for (const Case& c : cases) EXPECT_STREQ(CE::Stub::GetDisplayName(c.name).ToCharPtr(), c.shown) << c.shown;
}

TEST_F(Explorer, EditsAreUndoneAndRedoneWithTheFocusKept) {
    CE::Stub* s = Open();
    EditCount(s, "7");
    EXPECT_EQ(things[0].Count, 7);
    EXPECT_TRUE(Enabled(s->m_UndoID));
    EXPECT_FALSE(Enabled(s->m_RedoID));
    Press(s, s->m_UndoID);
    EXPECT_EQ(things[0].Count, 3);
    // The edit is fetched anew after the undo, so this checks that whichever control now stands
    // for Count shows the restored value and has the focus.
    EXPECT_STREQ(CountEdit(s)->m_Buffer.ToCharPtr(), "3");
    EXPECT_TRUE(s->HasFocus(CountEdit(s)));
    EXPECT_TRUE(Enabled(s->m_RedoID));
    Press(s, s->m_RedoID);
    EXPECT_EQ(things[0].Count, 7);
    EXPECT_FALSE(Enabled(s->m_RedoID));
    // Edit twice, undo once, edit again: the undone step is gone.
    EditCount(s, "8");
    Press(s, s->m_UndoID);
    EditCount(s, "9");
    EXPECT_FALSE(Enabled(s->m_RedoID));
    // The steps are 3 to 7 and 7 to 8. Undoing the second and typing 9 replaces it with 7 to 9, so
    // two remain; keeping the undone step would give three.
    EXPECT_EQ(CE::s_Objects[0].m_UndoRedo.Count(), 2);
}

TEST_F(Explorer, AFloatCopiedPastesIntoAnotherFloatMember) {
    CE::Stub* s = Open();
    // Written straight to the member, so the copied value does not depend on an edit being
    // committed.
    things[0].Gain = 0.75f;
    s->SetFocus(s->m_Ctrls[2]);  // Gain
    Press(s, s->m_CopyID);
    s->SetFocus(s->m_Ctrls[4]);  // Level
    // No frame runs between the focus change and this check, so the button has to follow the focus
    // at once.
    EXPECT_TRUE(Enabled(s->m_PasteID));
    Press(s, s->m_PasteID);
    EXPECT_FLOAT_EQ(things[0].Level, 0.75f);
    s->SetFocus(s->m_Ctrls[1]);  // an int member takes no float
    EXPECT_FALSE(Enabled(s->m_PasteID));
}

TEST_F(Explorer, AFailedLoadOrSaveKeepsTheObjectItsControlsAndItsUndoList) {
    CE::Stub* s = Open();
    EditCount(s, "5");
    ASSERT_EQ(CE::s_Objects[0].m_UndoRedo.Count(), 1);
    const std::string dir = root + "/Xmls";
    std::filesystem::create_directories(dir);
    things[0].Gain = 2.0f;
    // The file holds Count 5 and Gain 2.0. Gain then goes back to 0.5, so even a partly applied
    // load would show in the checks below.
    ASSERT_TRUE(things[0].WriteToFile((dir + "/whole.xml").c_str()));
    std::ifstream in(dir + "/whole.xml");
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The temporary stream closes at the end of this statement, so the half file is completely on
    // disk before it is loaded.
    std::ofstream(dir + "/half.xml") << whole.substr(0, whole.size() / 2);
    things[0].Gain = 0.5f;
    const cWnd* control = s->m_Ctrls[1];
    for (const std::string& answer : {std::string(""), dir + "/missing.xml", dir + "/half.xml"}) {
        SCOPED_TRACE(answer);
        cDialogScript::ScriptAnswers({answer.c_str()});
        Press(s, s->m_LoadID);
        EXPECT_EQ(things[0].Count, 5);
        EXPECT_FLOAT_EQ(things[0].Gain, 0.5f);
        // Comparing the address shows that the failed load left the controls alone, which equal
        // values could not prove.
        EXPECT_EQ(s->m_Ctrls[1], control);  // not rebuilt
        EXPECT_EQ(CE::s_Objects[0].m_UndoRedo.Count(), 1);
    }
    // A whole file replaces the values and empties the undo list.
    cDialogScript::ScriptAnswers({(dir + "/whole.xml").c_str()});
    Press(s, s->m_LoadID);
    EXPECT_FLOAT_EQ(things[0].Gain, 2.0f);
    // The recorded step belonged to the values that the file has just replaced, so there is
    // nothing left to undo.
    EXPECT_EQ(CE::s_Objects[0].m_UndoRedo.Count(), 0);
    // Saving where no file can be written reports and keeps the old file.
    const cStr before = CE::s_Objects[0].m_DialogFile;
    // The folder does not exist, so the file cannot be created. The object must then keep the file
    // name from the last good load.
    const std::string unwritable = root + "/no such folder/out.xml";
    cDialogScript::ScriptAnswers({unwritable.c_str()});
    Press(s, s->m_SaveID);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
    EXPECT_STREQ(CE::s_Objects[0].m_DialogFile.ToCharPtr(), before.ToCharPtr());
    EXPECT_TRUE(Logged("Can't save"));
}

} // namespace

#include "tests/framework/classes/TestClasses.h"

namespace {

using testing_classes::tPoint;
using testing_classes::tScene;

class SceneExplorer : public Explorer {
protected:
    // The base set-up comes first because it empties the object list. The scene is added last,
    // which puts it at index 0 and makes it the object shown on opening.
    void SetUp() override {
        Explorer::SetUp();
        tPoint* prototype = new tPoint;
        // ExpandWith creates elements by class name, so tPoint has to be registered before the
        // list can grow. The prototype is not needed once that is done.
        cClass_RegClass(prototype, nullptr);
        delete prototype;
        scene.Points.ExpandWith("tPoint", &scene.Points);
        scene.Points.ExpandWith("tPoint", &scene.Points);
        ASSERT_EQ(scene.Points.Count(), 2);
        CE::AddObject("Scene", &scene, "Xmls/");
    }
    // Compares the type as well as the address, since a panel and a control inside it may stand
    // for data at the same address. Gives the first match, or -1, which must not be used as an
    // index.
    int Find(CE::Stub* s, const void* data, int type) {
        for (int k = 0; k < s->m_Ctrls.Count(); k++)
            if (s->m_CtrlData[k] == data && s->m_Ctrls[k]->GetType() == type) return k;
        return -1;
    }
    tScene scene;
};

TEST_F(SceneExplorer, ClosedPanelsStayEmptyUntilOpenedAndAnIndexGetsItsValues) {
    CE::Stub* s = Open();
    ASSERT_STREQ(s->m_Title.ToCharPtr(), "Scene - Class Explorer");
    const int tint = Find(s, &scene.Tint, 8), points = Find(s, &scene.Points, 8);
    ASSERT_GE(tint, 0);
    ASSERT_GE(points, 0);
    EXPECT_FALSE(static_cast<cPanel*>(s->m_Ctrls[tint])->m_Expanded);
    const int before = s->m_Ctrls.Count();
    const int filter = Find(s, &scene.Filter, 4);
    ASSERT_GE(filter, 0);
    const cComboBox* box = static_cast<cComboBox*>(s->m_Ctrls[filter]);
    ASSERT_EQ(box->m_Items.Count(), 3);
    EXPECT_STREQ(box->m_Items[2].ToCharPtr(), "Bilinear");
    // Opening the colour's panel rebuilds at the next frame: a swatch, four edit sliders and a
    // ranged slider, each composite followed by one record per part.
    auto* panel = static_cast<cPanel*>(s->m_Ctrls[tint]);
    // Does by hand what a click on the header would: changes the state, then tells the window. The
    // rebuild makes the indices found above and this pointer stale.
    panel->m_Expanded = true;
    s->MsgProc(s->m_CtrlIds[tint], cWnd::Msg::PanelToggled, nullptr, nullptr);
    Frame();
    // The swatch adds 1 record, the four edit sliders 3 each (itself and two parts) and the ranged
    // slider 5 (itself and four parts), 18 in all.
    EXPECT_EQ(s->m_Ctrls.Count(), before + 1 + 4 * 3 + 5);
    // The open state is kept in bit 0 of the object's own flags, not just in the panel, so it
    // survives the rebuild.
    EXPECT_TRUE(scene.Tint.Flags & 1);
    // The clip board names that let values move between member types.
    struct Case {
        const char* type;
        const char* name;
    } cases[] = {{"_cSliderF", "_cFloat"}, {"_cEditSliderF", "_cFloat"}, {"_cSliderI", "_cInt"},
                 {"_cModelFile", "_cStr"}, {"_cInt", "_cInt"}};
    for (const Case& c : cases) {
        cClass* type = cClass_GetClassFromPalette(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_STREQ(CE::Stub::GetClipBoardName(type, nullptr).ToCharPtr(), c.name) << c.type;
    }
}

TEST_F(SceneExplorer, TheMainMenuShowsItsObjectWithClosedPanelsFilledAndRecordsNoUndo) {
    const cTheme* fragile = cTheme::Fragile;
    cTheme::Fragile = &skin;
    // The scene was added last, so it sits at index 0.
    CE::s_MainMenuObjIndex = 0;
    CE::ToggleMainMenu();
    Frame();
    auto* s = dynamic_cast<CE::Stub*>(cWidgets::GetWidget(CE::s_MainMenuID));
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->m_IsClassExplorer);
    EXPECT_STREQ(s->m_Title.ToCharPtr(), "Scene");
    EXPECT_EQ(s->m_ToolBar, nullptr);
    // That is 200..782 x 80..532 in the 800 x 600 viewport, a placement of its own and not the
    // explorer's.
    ExpectRect(s->m_Bounds, 800 - 600, 80, 800 - 18, 600 - 68);
    // The colour's panel is closed, yet holds its swatch, sliders and ranged slider.
    const int tint = Find(s, &scene.Tint, 8);
    ASSERT_GE(tint, 0);
    EXPECT_FALSE(static_cast<cPanel*>(s->m_Ctrls[tint])->m_Expanded);
    // One swatch, four edit sliders and one ranged slider make 6 children. The explorer would
    // leave the same closed panel empty.
    EXPECT_EQ(s->m_Ctrls[tint]->m_Children.Count(), 6);
    cEdit* count = static_cast<cEdit*>(s->m_Ctrls[Find(s, &scene.Count, 5)]);
    int old = 0;
    // The same message adds an undo step in the class explorer, as the deletion test below shows;
    // here the list must stay empty.
    s->MsgProc(cWidgets::GetWidgetID(count), cWnd::Msg::EditIntChanged, &old, &scene.Count);
    EXPECT_EQ(CE::s_Objects[0].m_UndoRedo.Count(), 0);
    EXPECT_TRUE(CE::GetVisible());
    CE::ToggleMainMenu();
    Frame();
    EXPECT_EQ(CE::s_MainMenuID, -1);
    cTheme::Fragile = fragile;
}

TEST_F(SceneExplorer, DeletingAListElementEmptiesTheUndoListAndMovesAreBounded) {
    // Bit 0 marks the list as open. Set before the window is built, it gives the elements their
    // own panels, which the search for the first point needs.
    scene.Points.Flags |= 1;
    CE::Stub* s = Open();
    ASSERT_NE(s, nullptr);
    const int k = Find(s, &scene.Count, 5);
    ASSERT_GE(k, 0);
    cEdit* count = static_cast<cEdit*>(s->m_Ctrls[k]);
    s->SetFocus(count);
    // The member already holds the new value when the message arrives, and the old one travels
    // with it, as after a real edit.
    scene.Count = 4;
    int old = 0;
    s->MsgProc(cWidgets::GetWidgetID(count), cWnd::Msg::EditIntChanged, &old, &scene.Count);
    ASSERT_EQ(CE::s_Objects[0].m_UndoRedo.Count(), 1);
    const int first = Find(s, scene.Points[0], 8);
    ASSERT_GE(first, 0);
    s->SetFocus(s->m_Ctrls[first]);
    // The first of two elements can move down but not up.
    EXPECT_FALSE(Enabled(s->m_MoveUpID));
    EXPECT_TRUE(Enabled(s->m_MoveDownID));
    EXPECT_TRUE(Enabled(s->m_DeleteID));
    Press(s, s->m_DeleteID);
    EXPECT_EQ(scene.Points.GetAmountOfElements(), 1);
    // The recorded step changed Count and not the deleted point, yet it goes too: a deletion
    // empties the whole list.
    EXPECT_EQ(CE::s_Objects[0].m_UndoRedo.Count(), 0);
    EXPECT_FALSE(Enabled(s->m_UndoID));
}

} // namespace
