// The voxel tool's library panels: the models and splines panels refresh their list every frame
// from a forced first state; the shaders panel lays itself out again on every resize.
#include "InterfaceFixture.h"

#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/tool/VoxelToolModeHooks.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/PenLibraryScheme.h"
#include "ui/widgets/FrameWidget.h"

namespace {

using UI = PenInterface;

class LibraryPanels : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        UI::Root = new BaseWidget;
        UI::Root->X = UI::Root->ScreenX = 1208;
        Widgets::AddActiveWidget(UI::Root);
    }
};

TEST_F(LibraryPanels, ModelsAndSplinesPanels) {
    ASSERT_NE(VoxelToolModeHooks::CreateDockableModelsPanel, nullptr);
    const char* names[2] = {"Models", "Splines"};
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(names[kind]);
        UI::PrevModHash[kind] = 1234;
        BaseWidget* w = VoxelToolModeHooks::CreateDockableModelsPanel(kind, false);
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->Name.GetText(), names[kind]);
        // The forced first build ran and stored the hash of what it shows.
        const int items = kind == 0 ? GeneralPen::ObjFolder.Items.NValues : GeneralPen::SplFolder.Items.NValues;
        EXPECT_EQ(UI::PrevModHash[kind], LibraryPanelHash(0, items, 200, 300, AppOptions::ModelsIconSize));
        EXPECT_GT(w->SubWidgets.NValues, 0);
        EXPECT_TRUE(w->Visible);
        EXPECT_FALSE(w->Floating);
        EXPECT_EQ(w->Width, 200);
        EXPECT_EQ(w->Height, 300);
        EXPECT_EQ(w->Color, UI::Color);
        auto* frame = dynamic_cast<FrameWidget*>(w);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->FrameStyle, -3);
        // The list refresh runs first in every frame.
        ASSERT_GT(w->Callbacks.NValues, 0);
        int firstDraw = -1;
        for (int i = 0; i < w->Callbacks.NValues && firstDraw < 0; ++i)
            if (w->Callbacks[i]->EventID == EV_DRAW) firstDraw = i;
        ASSERT_GE(firstDraw, 0);
    }
}

TEST_F(LibraryPanels, ShadersPanelIsLaidOutAgainOnResize) {
    ASSERT_NE(VoxelInterfaceHooks::CreateDockableShadersPanel, nullptr);
    BaseWidget* w = VoxelInterfaceHooks::CreateDockableShadersPanel();
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->Name.GetText(), "Shaders");
    EXPECT_EQ(CountCallbacks(w, EV_RESIZED), 1);
    w->Width = 260;
    w->Height = 180;
    w->CallCallbacks(EV_RESIZED);
    // One child, inset by 2 pixels on each side, holds the previews.
    BaseWidget* inner = nullptr;
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (!w->SubWidgets[i]->Dead && w->SubWidgets[i]->X == 2 && w->SubWidgets[i]->Y == 2) inner = w->SubWidgets[i];
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Width, 256);
    EXPECT_EQ(inner->Height, 176);
}

} // namespace
