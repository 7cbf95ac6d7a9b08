// The hooks the options install answer from the options themselves.
#include "OptionsFixture.h"

#include "paint/brush/PenHooks.h"
#include "paint/mesh/PickHooks.h"
#include "ui/options/OptionsInstall.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/WidgetHooks.h"

namespace {

using A = AppOptions;

// Checks that the hooks through which the widget, pen, scene-file, frame-step and pick code reach
// the options give the values AppOptions holds. Each test begins with the hooks installed and the
// options read from an otherwise empty user folder. It then changes one side, the hook or the
// option, and looks at the other.
class OptionsInstall : public OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        InstallOptionsHooks();
        MarkThemeApplied();
        AppOpt.Read();
    }
};

TEST_F(OptionsInstall, WindowRecordsGoBothWaysThroughTheWidgetHooks) {
    WindowPlacement placement;
    EXPECT_FALSE(WidgetOptionsHooks::GetPos("Layers", placement));
    BaseWidget window;
    window.Name.Assign("Layers");
    window.X = 30;
    window.Height = 200;
    WidgetOptionsHooks::AddWidget(&window);
    ASSERT_TRUE(WidgetOptionsHooks::GetPos("Layers", placement));
    EXPECT_EQ(placement.X, 30);
    // The record keeps whole numbers, and the fraction is cut off rather than rounded: 44.9 comes
    // back as 44, not 45.
    placement.Y = 44.9f;
    placement.Pinned = true;
    WidgetOptionsHooks::SetPos("Layers", placement);
    EXPECT_EQ(AppOpt.getPos("Layers")->y, 44);
    EXPECT_TRUE(AppOpt.getPos("Layers")->EnableTopmost);
    WidgetOptionsHooks::SetPos("Unknown", placement);  // only existing records change
    EXPECT_EQ(A::WPos.NValues, 1);
}

TEST_F(OptionsInstall, TheLowerLayersReadTheOptions) {
    EXPECT_EQ(SceneFileHooks::NewestRecentFile(), nullptr);
    AppOpt.AddFileToRecent("old.3b");
    AppOpt.AddFileToRecent("new.3b");
    EXPECT_STREQ(SceneFileHooks::NewestRecentFile(), "new.3b");

    EXPECT_EQ(PenHooks::NaviPresetAction(), -1);
    A::Navi.AddEvent();
    A::Navi.Events[0]->ActionType = 11;
    A::Navi.ActiveEvent = 0;
    EXPECT_EQ(PenHooks::NaviPresetAction(), 11);
    // An active index equal to the count is one past the last event. It answers -1, the same as
    // when there are no events.
    A::Navi.ActiveEvent = A::Navi.Events.NValues;
    EXPECT_EQ(PenHooks::NaviPresetAction(), -1);

    EXPECT_EQ(FileDialogHooks::RememFolderState("LOADTEX", "Textures/"), "Textures/");
    // Until a folder is stored under the key, the caller's default comes back; afterwards the
    // stored folder wins over the same default.
    FileDialogHooks::MemFolderState("LOADTEX", "/pictures/");
    EXPECT_EQ(FileDialogHooks::RememFolderState("LOADTEX", "Textures/"), "/pictures/");

    FrameStepHooks::WriteOptions(false);
    EXPECT_TRUE(Exists("Options.xml"));
}

TEST_F(OptionsInstall, ThePaintPickSnapsOnlyWhileTheOptionIsOn) {
    // The hook holds the address of the option, not a copy, so later changes show through it
    // without another install.
    ASSERT_EQ(PaintPickHooks::Snap3DGrid, &A::Snap3DGrid);
    const bool saved = A::Snap3DGrid;
    A::Snap3DGrid = true;
    EXPECT_TRUE(*PaintPickHooks::Snap3DGrid);
    A::Snap3DGrid = false;
    EXPECT_FALSE(*PaintPickHooks::Snap3DGrid);
    A::Snap3DGrid = saved;
}

} // namespace
