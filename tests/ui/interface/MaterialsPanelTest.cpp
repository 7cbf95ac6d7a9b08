// The materials and sub-objects windows after a list change: rebuilt in place when floating, in
// the same dock page when docked, and only the options saved when there is no window.
#include "InterfaceFixture.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/widgets/DockableHeader.h"

namespace {

using UI = PenInterface;

// Runs the callbacks that follow a change of the material or sub-object list and checks what
// becomes of the window showing that list. A test builds a window, stores it in the static UI
// pointer and registers that pointer's address, so that the window's death clears it. The callback
// then replaces the window and updates the pointer, or creates nothing when the pointer is null.
class ListWindows : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        RightEdgeRoot();
        AppOpt.Read();
    }
    // The pointers are static and are cleared before the base fixture goes down, so neither keeps
    // naming a window of this test.
    void TearDown() override {
        UI::Materials = UI::SubObjects = nullptr;
        InterfaceFixture::TearDown();
    }
    // Only builds the window, with the name passed twice; storing and registering the pointer is
    // left to the caller.
    static BaseWidget* Editor(BaseClass* list, const char* name, Rct rect) {
        BaseWidget* w = UI::instance()->CreateClassEditorWindow(list, name, name, rect, true, 80, 640, 80, 2500, false,
                                                                false, 0, 0);
        return w;
    }
    std::filesystem::path Options() const { return std::filesystem::path(root / "user"); }
};

TEST_F(ListWindows, WithoutAWindowOnlyTheOptionsAreSaved) {
    ASSERT_NE(PaintMeshHooks::OnChangeMtlList, nullptr);
    ASSERT_NE(PaintMeshHooks::OnChangeObjList, nullptr);
    // Comparing the child count also catches a window that was created without being stored in
    // either pointer.
    const int before = UI::Root->SubWidgets.NValues;
    PaintMeshHooks::OnChangeMtlList();
    PaintMeshHooks::OnChangeObjList();
    EXPECT_EQ(UI::Materials, nullptr);
    EXPECT_EQ(UI::SubObjects, nullptr);
    EXPECT_EQ(UI::Root->SubWidgets.NValues, before);
    bool saved = false;
    // One regular file at any depth is enough. The iterator throws if the folder does not exist.
    for (const auto& e : std::filesystem::recursive_directory_iterator(Options())) saved = saved || e.is_regular_file();
    EXPECT_TRUE(saved);
}

TEST_F(ListWindows, FloatingWindowIsReplacedAtItsPlaceAndItsPointerFollows) {
    struct Case {
        // The address of the static pointer is kept, not its value, because the rebuild replaces
        // the value.
        BaseWidget** pointer;
        BaseClass* list;
        const char* name;
        void (UI::*rebuild)();
    };
    const Case cases[] = {{&UI::Materials, &PMS.Materials, "MATERIALS", &UI::OnChangeMtlList},
                          {&UI::SubObjects, &PMS.SubObjects, "SUBOBJECTS", &UI::OnChangeObjList}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseWidget* old = Editor(c.list, c.name, Rct{-300, 100, 220, 310});
        *c.pointer = old;
        BaseWidget::AddImportantWidget(c.pointer);
        // The place is taken from the built window, not from the requested rectangle, and before
        // the rebuild, which leaves the old window dead.
        const float x = old->ScreenX, y = old->ScreenY, w = old->Width, h = old->Height;
        (UI::instance()->*c.rebuild)();
        BaseWidget* now = *c.pointer;
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, old);
        EXPECT_TRUE(old->Dead);
        EXPECT_STREQ(now->Name.GetText(), c.name);
        EXPECT_EQ(now->ScreenX, x);
        EXPECT_EQ(now->ScreenY, y);
        EXPECT_EQ(now->Width, w);
        EXPECT_EQ(now->Height, h);
        // The new window is registered again: its death clears the pointer.
        now->Destroy();
        EXPECT_EQ(*c.pointer, nullptr);
    }
}

TEST_F(ListWindows, DockedWindowStaysInItsDockGroup) {
    BaseWidget* old = UI::instance()->CreatePopUpWindow("MATERIALS", "MATERIALS", Rct{-300, 100, 220, 310}, true, 80,
                                                        640, 80, 2500, false, false, true);
    // A null header would mean the window is floating, and the rest would then not test docking at
    // all.
    BaseWidget* header = old->CheckIfInDockableHeader();
    ASSERT_NE(header, nullptr);
    // The group is compared by address, so it has to survive the moment when its page is replaced.
    BaseWidget* group = old->GetParentWidget();
    ASSERT_NE(group, nullptr);
    UI::Materials = old;
    BaseWidget::AddImportantWidget(&UI::Materials);
    UI::instance()->OnChangeMtlList();
    ASSERT_NE(UI::Materials, nullptr);
    EXPECT_FALSE(UI::Materials->Dead);
    EXPECT_EQ(UI::Materials->GetParentWidget(), group);
    EXPECT_NE(UI::Materials->CheckIfInDockableHeader(), nullptr);
}

} // namespace
