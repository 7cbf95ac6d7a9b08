// The voxel tool's library panels: the models and splines panels refresh their list every frame
// from a forced first state; the shaders panel lays itself out again on every resize.
#include "InterfaceFixture.h"

#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/tool/VoxelToolModeHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/interface/PenLibraryScheme.h"
#include "ui/widgets/FrameWidget.h"

namespace {

using UI = PenInterface;

// Base of both panel tests and of ModelsLibrary further down, which calls this SetUp before it
// fills the folders.
class LibraryPanels : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        RightEdgeRoot();
    }
};

TEST_F(LibraryPanels, ModelsAndSplinesPanels) {
    // The creator is a hook held as a pointer, so it is checked before the call; ASSERT ends the
    // test here instead of calling through null.
    ASSERT_NE(VoxelToolModeHooks::CreateDockableModelsPanel, nullptr);
    const char* names[2] = {"Models", "Splines"};
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(names[kind]);
        // Seeds the panel's hash slot with an arbitrary value. The equality check below can then
        // hold only because creating the panel wrote the slot.
        UI::PrevModHash[kind] = 1234;
        // The same index selects everything for a panel: 0 is the title "Models", ObjFolder and
        // PrevModHash[0]; 1 is "Splines", SplFolder and PrevModHash[1].
        BaseWidget* w = VoxelToolModeHooks::CreateDockableModelsPanel(kind, false);
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->Name.GetText(), names[kind]);
        // The forced first build ran and stored the hash of what it shows.
        const int items = kind == 0 ? GeneralPen::ObjFolder.Items.NValues : GeneralPen::SplFolder.Items.NValues;
        // The expected hash is computed afresh from the folder's item count, the 200 by 300 size
        // checked below and the current icon size. A new input to the panel's hash has to be added
        // here too.
        EXPECT_EQ(UI::PrevModHash[kind], LibraryPanelHash(0, items, 200, 300, AppOptions::ModelsIconSize));
        EXPECT_GT(w->SubWidgets.NValues, 0);
        EXPECT_TRUE(w->Visible);
        EXPECT_FALSE(w->Floating);
        EXPECT_EQ(w->Width, 200);
        EXPECT_EQ(w->Height, 300);
        EXPECT_EQ(w->Color, UI::Color);
        // A failed cast gives null, so the ASSERT must come before FrameStyle is read.
        auto* frame = dynamic_cast<FrameWidget*>(w);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->FrameStyle, -3);
        // The list refresh runs first in every frame.
        ASSERT_GT(w->Callbacks.NValues, 0);
        // -1 stands for "none found". The loop stops at the first EV_DRAW entry whatever its
        // index, so the check asks for at least one draw callback.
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
    // Exactly one resize callback is expected, so the single event fired below runs the layout
    // once.
    EXPECT_EQ(CountCallbacks(w, EV_RESIZED), 1);
    // Assigning the size lays nothing out by itself here: the fields are written directly and the
    // event is then fired by hand, which is what runs the layout.
    w->Width = 260;
    w->Height = 180;
    w->CallCallbacks(EV_RESIZED);
    // One child, inset by 2 pixels on each side, holds the previews.
    BaseWidget* inner = nullptr;
    // Children marked Dead are passed over, so a leftover of an earlier layout cannot match. The
    // loop has no break: if several live children sit at (2, 2), the last one is taken.
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (!w->SubWidgets[i]->Dead && w->SubWidgets[i]->X == 2 && w->SubWidgets[i]->Y == 2) inner = w->SubWidgets[i];
    ASSERT_NE(inner, nullptr);
    // 260 - 2 * 2 = 256 here and 180 - 2 * 2 = 176 below, so the inset is taken off both sides and
    // the new size was used.
    EXPECT_EQ(inner->Width, 256);
    EXPECT_EQ(inner->Height, 176);
}

} // namespace

namespace {

// Draws the two library lists into plain 200 by 300 widgets instead of docked panels, so a test
// decides exactly when a list is drawn and with which size, items and icon size.
class ModelsLibrary : public LibraryPanels {
protected:
    void SetUp() override {
        LibraryPanels::SetUp();
        // The folders are static and shared by all tests, so they are reset before filling and
        // again in TearDown. The tests count on chair.obj at index 0 and table.obj at index 1.
        for (ModelsFolder* f : {&GeneralPen::ObjFolder, &GeneralPen::SplFolder}) f->InitItems();
        AddItem(GeneralPen::ObjFolder, "chair.obj", -1);
        AddItem(GeneralPen::ObjFolder, "table.obj", -1);
        AddItem(GeneralPen::SplFolder, "profile.obj", -1);
        for (int p = 0; p < 2; ++p) {
            windows[p] = new BaseWidget;
            windows[p]->Width = 200;
            windows[p]->Height = 300;
            Widgets::AddActiveWidget(windows[p]);
            // Overwrites whatever hash an earlier test left, so that the first Draw of each panel
            // builds its list.
            UI::PrevModHash[p] = -1;
        }
        AppOptions::ModelsIconSize = 2;
    }
    // CurVObj may point at a VolumeObject local to a test body, which is already destroyed when
    // this runs, so the pointer is cleared before the base fixture tears down.
    void TearDown() override {
        for (ModelsFolder* f : {&GeneralPen::ObjFolder, &GeneralPen::SplFolder}) f->InitItems();
        CurVObj = nullptr;
        VoxelSculptToolState::CurrentMode = 0;
        LibraryPanels::TearDown();
    }
    // A preview of -1 means the item has no preview image, and the icon test relies on that for
    // its fallback texture.
    static void AddItem(ModelsFolder& folder, const char* name, int preview) {
        auto* item = new ModelItem;
        item->FileName.Assign(name);
        item->PreviewTexture = preview;
        folder.Items.Add(item);
    }
    // DrawModelsSubmenu works on the current widget, so the window is pushed first and popped
    // afterwards. An unbalanced pair would leave later drawing on the wrong widget.
    void Draw(int p) {
        windows[p]->PushCurrentWidget();
        UI::instance()->DrawModelsSubmenu(p);
        BaseWidget::PopCurrentWidget();
    }
    // The first live child: the clipping item container of the last build.
    BaseWidget* Container(int p) const {
        // A rebuild can leave old children in the list marked Dead, hence the test. The result is
        // only good until the next rebuild, so callers fetch it again after a Draw that may
        // rebuild; it is null if nothing was built.
        for (int i = 0; i < windows[p]->SubWidgets.NValues; ++i)
            if (!windows[p]->SubWidgets[i]->Dead && windows[p]->SubWidgets[i]->ClipChildren) return windows[p]->SubWidgets[i];
        return nullptr;
    }
    BaseWidget* windows[2] = {};
};

TEST_F(ModelsLibrary, ModelCellsAreTwiceAsLargeAndFilledFromTheRight) {
    Draw(0);
    BaseWidget* c = Container(0);
    ASSERT_NE(c, nullptr);
    // Large icons: cells of at least 96 pixels, so one column of 184.
    ASSERT_GE(c->SubWidgets.NValues, 3);
    EXPECT_EQ(c->SubWidgets[0]->X, 0);
    // A cell is one pixel narrower than its step of 184. With a single column the second cell lies
    // straight below the first, at Y 184.
    EXPECT_EQ(c->SubWidgets[0]->Width, 183);
    EXPECT_EQ(c->SubWidgets[1]->Y, 184);
    // The icon size is part of the hash, so changing it alone makes the next Draw rebuild. The
    // container must then be fetched again.
    AppOptions::ModelsIconSize = 0;
    Draw(0);
    c = Container(0);
    // Tiny icons: 32-pixel minimum, five columns of 36.
    EXPECT_EQ(c->SubWidgets[0]->X, 144);
    // Five columns of 36 start at 0, 36, 72, 108 and 144. The first item takes the rightmost, 4 *
    // 36 = 144, and the second the one to its left, 3 * 36 = 108.
    EXPECT_EQ(c->SubWidgets[1]->X, 108);
    // A model without a preview image: its name only, and the snow texture.
    auto* icon = dynamic_cast<DrawTexRect*>(c->SubWidgets[0]->SubWidgets[0]);
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(icon->Hint.GetText(), "chair.obj\n");
    // DrawModelPreview sets the texture of the current widget, so the icon is made current just
    // for this call.
    icon->PushCurrentWidget();
    UI::instance()->DrawModelPreview(0, 0);
    BaseWidget::PopCurrentWidget();
    EXPECT_EQ(icon->Textures[0], IRS->GetTextureID("Textures\\snow.dds", false));
}

TEST_F(ModelsLibrary, EachPanelKeepsItsHashAndTheIconSizeRebuildsBoth) {
    Draw(0);
    Draw(1);
    BaseWidget* models = Container(0);
    BaseWidget* curves = Container(1);
    // Only the second window changes, from 300 to 320 high. Height enters the hash, so panel 1
    // must get a new container while panel 0 keeps its old one; comparing the pointers shows which
    // list was rebuilt.
    windows[1]->Height = 320;
    Draw(0);
    Draw(1);
    EXPECT_EQ(Container(0), models) << "resizing the curves panel leaves the models panel";
    EXPECT_NE(Container(1), curves);
    curves = Container(1);
    // This option enters the hashes of both panels, so both containers must be replaced although
    // neither window changed its size.
    AppOptions::ModelsIconSize = 3;
    Draw(0);
    Draw(1);
    EXPECT_NE(Container(0), models);
    EXPECT_NE(Container(1), curves);
}

TEST_F(ModelsLibrary, ChoosingAnItemEntersThePanelsModeAndRecordsIt) {
    VolumeObject volume;
    CurVObj = &volume;
    VoxelSculptToolState::CurrentMode = 33;
    // The arguments are the item index and then the panel: item 0 of the splines panel. Mode 33
    // already suits curves and is kept, whereas the models panel below changes it to 30.
    EXPECT_TRUE(UI::instance()->SelectModel(0, 1));
    EXPECT_EQ(VoxelSculptToolState::CurrentMode, 33) << "already a curve mode";
    EXPECT_STREQ(GeneralPen::SplFolder.PendingItem.GetText(), "profile.obj");
    EXPECT_TRUE(UI::instance()->SelectModel(1, 0));
    EXPECT_EQ(VoxelSculptToolState::CurrentMode, 30);
    EXPECT_STREQ(GeneralPen::ObjFolder.PendingItem.GetText(), "table.obj");
    // Cleared first so that the check after the failed call shows that this call set it.
    VolumeObject::WholeDirty = false;
    // Index 5 lies beyond the two models. The call returns false and leaves the earlier choice,
    // table.obj, pending.
    EXPECT_FALSE(UI::instance()->SelectModel(5, 0)) << "the list changed since the last build";
    EXPECT_TRUE(VolumeObject::WholeDirty);
    EXPECT_STREQ(GeneralPen::ObjFolder.PendingItem.GetText(), "table.obj");
}

} // namespace
