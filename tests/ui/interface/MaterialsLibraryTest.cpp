// The materials library window and the material panel: the grid filled from the right, its
// rebuild signature, the cell previews, choosing materials, the opacity steps and the panel's
// texture placement commands.
#include "InterfaceFixture.h"

#include "framework/images/cImage.h"
#include "framework/render/IRenderSystem.h"
#include "framework/images/cImages.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/LibraryHooks.h"
#include "paint/brush/MaterialOverlay.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "ui/interface/MaterialsLibrary.h"
#include "ui/interface/PenChannelTextures.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

namespace {

using UI = PenInterface;

// Builds the materials grid and the material panel inside bare widgets and reads the resulting
// child widgets back. AddMaterial appends to the global pen list, Draw runs one build with the
// window as the current widget, and Container finds the grid that build left. The pens, icon
// sizes, navigation type and rebuild signature are all static, so SetUp puts them in a known state
// before the first Draw. MaterialPanel extends the fixture with a root widget for the opacity
// panel and the texture commands.
class MaterialsLibrary : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        // Leaves one item in the list, the empty material at index 0, so the first material a test
        // adds has index 1.
        GeneralPen::MFolder.InitItems();
        AppOptions::MtlIconSize = AppOptions::MaskIconSize = 1;
        // The signature outlives a test. Setting it to -1 drops the one left behind, so the first
        // Draw builds a grid in the new window.
        MTL_HASH = -1;
        window = new BaseWidget;
        window->Width = 200;
        window->Height = 300;
        Widgets::AddActiveWidget(window);
    }
    // These statics outlive the test. MtlOpacity in particular must not keep pointing at a panel
    // that belonged to the finished test.
    void TearDown() override {
        GeneralPen::MFolder.InitItems();
        PenInterfaceFrameState::MtlNavyType = 0;
        UI::MtlOpacity = nullptr;
        InterfaceFixture::TearDown();
    }
    // Fills texture slot 1 only; the returned pointer lets a test set more. It is static so that
    // the captureless lambdas of the rebuild test can call it.
    static OnePenStyle* AddMaterial(const char* colour) {
        auto* pen = new OnePenStyle;
        pen->TextureNames[1].Assign(colour);
        GeneralPen::Pens.Add(pen);
        return pen;
    }
    // CreateMtlList takes no parent and builds into the current widget, so the push and the pop
    // must stay paired around it.
    void Draw() {
        window->PushCurrentWidget();
        UI::instance()->CreateMtlList();
        BaseWidget::PopCurrentWidget();
    }
    // The item container the grid lives in: the clipping child.
    BaseWidget* Container() const {
        // A rebuild leaves the old container among the children, marked dead, so taking the first
        // clipping child without the Dead check could return the previous grid.
        for (int i = 0; i < window->SubWidgets.NValues; ++i)
            if (!window->SubWidgets[i]->Dead && window->SubWidgets[i]->ClipChildren) return window->SubWidgets[i];
        return nullptr;
    }
    BaseWidget* window = nullptr;
};

TEST_F(MaterialsLibrary, TwoHundredPixelsGiveFiveColumnsFilledFromTheRight) {
    for (int i = 0; i < 5; ++i) AddMaterial("rock_color.png");
    Draw();
    BaseWidget* c = Container();
    ASSERT_NE(c, nullptr);
    // Six cells (the empty material and five) and the add button, then the scroller.
    ASSERT_GE(c->SubWidgets.NValues, 7);
    struct Cell {
        int Index;
        float X, Y;
    };
    // Cells are 35 wide with a step of 36, so x = 144 - 36 * (i % 5) and y = 36 * (i / 5). Cell 4
    // ends the first row at 0, cell 5 wraps to (144, 36), and index 6, the add button, follows at
    // (108, 36).
    for (const Cell& cell : {Cell{0, 144, 0}, Cell{1, 108, 0}, Cell{4, 0, 0}, Cell{5, 144, 36}, Cell{6, 108, 36}}) {
        SCOPED_TRACE(cell.Index);
        BaseWidget* w = c->SubWidgets[cell.Index];
        EXPECT_EQ(w->X, cell.X);
        EXPECT_EQ(w->Y, cell.Y);
        EXPECT_EQ(w->Width, 35);
        EXPECT_EQ(w->Height, 35);
    }
    // The empty material's cell has no background and asks for a new material.
    EXPECT_EQ(c->SubWidgets[0]->Color, 0u);
    EXPECT_EQ(c->SubWidgets[1]->Color, 0xE0000000u);
    // The hint sits on the cell's first child, not on the cell itself, and it may hold more text
    // than the file name, hence the search.
    EXPECT_NE(std::string(c->SubWidgets[1]->SubWidgets[0]->Hint.GetText()).find("rock_color.png"), std::string::npos);
}

TEST_F(MaterialsLibrary, TheGridIsRebuiltOnlyWhenItsSignatureChanges) {
    AddMaterial("a.png");
    AddMaterial("b.png");
    Draw();
    BaseWidget* first = Container();
    Draw();
    EXPECT_EQ(Container(), first) << "nothing changed";
    struct Change {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing; the window is
        // passed in for the width change, the one entry that needs it.
        void (*Apply)(BaseWidget*);
    };
    const Change changes[] = {
        {"active material", [](BaseWidget*) { GeneralPen::CurrentPen = 1; }},
        {"material count", [](BaseWidget*) { AddMaterial("c.png"); }},
        {"icon size", [](BaseWidget*) { AppOptions::MtlIconSize = 2; }},
        {"mask icon size", [](BaseWidget*) { AppOptions::MaskIconSize = 2; }},
        {"width", [](BaseWidget* w) { w->Width = 260; }},
    };
    // The changes add up: pen 1 stays active while the material is added, and so on. Each entry
    // therefore has to differ from the state the earlier ones left, not just from the start.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        // The old container is still read after Draw. That works because a rebuild marks it dead
        // and does not free it at once.
        BaseWidget* before = Container();
        change.Apply(window);
        Draw();
        EXPECT_NE(Container(), before);
        EXPECT_TRUE(before->Dead);
    }
    // TearDown does not reset the active material, so the test does it here.
    GeneralPen::CurrentPen = 0;
}

TEST_F(MaterialsLibrary, CellPreviewsFollowTheirMaterials) {
    // The list becomes 0 the empty material, 1 with a preview, 2 without one and 3 a null slot,
    // one index for each kind of cell checked below.
    OnePenStyle* full = AddMaterial("c.png");
    full->TextureNames[0].Assign("d.png");
    full->TextureNames[3].Assign("s.png");
    // The id is only compared, never drawn, so any recognisable number will do.
    full->PreviewTexture = 17;
    AddMaterial("c.png");
    GeneralPen::Pens.Add(nullptr);  // an empty slot
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    for (const char* name : {"app/first.tga", "app/icons.tga"})
        ASSERT_TRUE(comms::cIO::SaveImage((root / name).c_str(), comms::cImage(comms::cFormat::Rgb8, 64, 256, 1, 1)));
    // Texture id 0 stands for the base atlas: the sheet must not be the first texture.
    IRS->GetTextureID("first.tga", false);
    // The name is static and is put back once the icon cell has been checked.
    const char* const icons = UI::IconsName;
    UI::IconsName = "icons.tga";
    auto* cell = new DrawTexRect;
    window->AddSubWidget(cell);
    // The target widget is passed as an integer, so the address is converted once and reused for
    // each call.
    const long long word = reinterpret_cast<long long>(cell);
    UI* ui = UI::instance();
    ui->AssignMtlTexture(1, word);
    EXPECT_EQ(cell->Textures[0], 17);
    EXPECT_EQ(cell->Color, 0xFFFFFFFFu);
    ui->AssignMtlTexture(2, word);
    EXPECT_EQ(cell->Color, 0u) << "no preview: a transparent cell";
    ui->AssignMtlTexture(3, word);
    // The empty slot shows the generic icon: cell 4 of the 4 x 16 sheet.
    EXPECT_NE(cell->Textures[0], 17);
    // Four columns put cell 4 in column 0 of row 1: x = 0 / 4, y = 1 / 16, and a cell is 1 / 4 of
    // the sheet wide.
    EXPECT_FLOAT_EQ(cell->uv.x, 0);
    EXPECT_FLOAT_EQ(cell->uv.y, 1.f / 16);
    EXPECT_FLOAT_EQ(cell->uv.w, 0.25f);
    UI::IconsName = icons;
    ui->AssignMtlTexture(0, word);
    EXPECT_EQ(cell->Color, 0x60FFFFFFu);
    // A marker colour shows whether a call wrote to the cell. With four entries, 4 is the first
    // index past the end, and -2 lies just below the special -1.
    cell->Color = 0x12345678;
    ui->AssignMtlTexture(4, word);
    ui->AssignMtlTexture(-2, word);
    EXPECT_EQ(cell->Color, 0x12345678u) << "indices outside the list do nothing";
    GeneralPen::CurrentPen = 1;
    ui->AssignMtlTexture(-1, word);
    EXPECT_EQ(cell->Textures[0], 17) << "-1 is the active material";
    GeneralPen::CurrentPen = 0;
}

TEST_F(MaterialsLibrary, ChoosingMaterialsAndSwitchingThemOff) {
    AddMaterial("c.png");
    UI* ui = UI::instance();
    PenInterfaceFrameState::MtlNavyType = 1;
    // The result is false for a valid choice as well as for a bad index, so success has to be read
    // from CurrentPen.
    EXPECT_FALSE(ui->SelectCurrentMtl(1));
    EXPECT_EQ(GeneralPen::CurrentPen, 1);
    EXPECT_EQ(GeneralPen::CurrentPenPtr, GeneralPen::Pens[1]);
    EXPECT_EQ(PenInterfaceFrameState::MtlNavyType, 0) << "a chosen material is what the navigation moves";
    EXPECT_FALSE(ui->SelectCurrentMtl(0));
    const OnePenStyle* none = GeneralPen::Pens[0];
    // Choosing the empty material also switches off its channels 0, 1 and 3, the same indices the
    // preview test uses as texture slots.
    EXPECT_FALSE(none->ChannelEnabled[0] || none->ChannelEnabled[1] || none->ChannelEnabled[3]);
    EXPECT_FALSE(ui->SelectCurrentMtl(7)) << "an index beyond the list";
    EXPECT_EQ(GeneralPen::CurrentPen, 0);
    // Material 1 is chosen again so that DisableMtl has something to switch off.
    ui->SelectCurrentMtl(1);
    EXPECT_TRUE(ui->DisableMtl());
    EXPECT_EQ(GeneralPen::CurrentPen, 0);
    EXPECT_EQ(GeneralPen::CurrentPenPtr, GeneralPen::Pens[0]);
}

TEST(MaterialOpacity, TheFirstNearestStepIsPreselected) {
    // 0.35 lies midway between 30 and 40 and the earlier step wins, while 0.36 already goes to 40.
    // Values beyond the ends, such as 0.01 and 2, take the end steps 5 and 100.
    const struct {
        float Opacity;
        int Percent;
    } cases[] = {{0.33f, 30}, {0.35f, 30}, {0.3f, 30}, {0.36f, 40}, {0.01f, 5}, {0.125f, 10}, {1.f, 100}, {2.f, 100}};
    for (const auto& c : cases) EXPECT_EQ(CbOpValues[NearestOpacityEntry(c.Opacity)], c.Percent) << c.Opacity;
}

class MaterialPanel : public MaterialsLibrary {
protected:
    void SetUp() override {
        MaterialsLibrary::SetUp();
        UI::Root = new BaseWidget;
        Widgets::AddActiveWidget(UI::Root);
    }
    // Walks the panel depth first and recognises the box by its 12 entries, so adding or removing
    // an opacity step makes it return null. The panel must already exist, since the walk reads the
    // first widget without a null check.
    static ComboBox* OpacityBox() {
        std::vector<BaseWidget*> stack{UI::MtlOpacity};
        while (!stack.empty()) {
            BaseWidget* w = stack.back();
            stack.pop_back();
            if (auto* box = dynamic_cast<ComboBox*>(w); box != nullptr && box->GetElmCount() == 12) return box;
            for (int i = 0; i < w->SubWidgets.NValues; ++i) stack.push_back(w->SubWidgets[i]);
        }
        return nullptr;
    }
};

TEST_F(MaterialPanel, ThePanelPreselectsTheOpacityAndAChoiceSetsIt) {
    UI::PenOpacity = 0.35f;
    UI::ExtendedMtlOp = false;
    UI::instance()->CreateMtlOpacityControl();
    ASSERT_NE(UI::MtlOpacity, nullptr);
    EXPECT_FALSE(UI::MtlOpacity->Visible) << "built hidden";
    EXPECT_EQ(UI::MtlOpacity->Width, 604);
    EXPECT_EQ(UI::MtlOpacity->Height, UI::HdrHeight + 41);
    ComboBox* box = OpacityBox();
    ASSERT_NE(box, nullptr);
    // 0.35 is preselected as 30 percent, which is entry 4. Entry 9, clicked next, is 80 percent
    // and is stored as the fraction 0.8.
    EXPECT_EQ(box->Current, 4);
    box->OnClick(9);
    EXPECT_FLOAT_EQ(UI::PenOpacity, 0.8f);
    // Extended, the six colour sliders make it taller.
    UI::ExtendedMtlOp = true;
    UI::instance()->CreateMtlOpacityControl();
    EXPECT_EQ(UI::MtlOpacity->Height, UI::HdrHeight + 95);
    // Both settings are static and would change the panel other tests build.
    UI::ExtendedMtlOp = false;
    UI::PenOpacity = 0.3f;
}

TEST_F(MaterialPanel, ThePreviewRendererShowsAndRebuildsThePanel) {
    ASSERT_NE(MaterialOverlayHooks::ShowMtlOpacity, nullptr);
    ASSERT_NE(MaterialOverlayHooks::CreateMtlOpacityControl, nullptr);
    MaterialOverlayHooks::CreateMtlOpacityControl();
    // The return value is the visibility before the call: false here, and true below when the
    // shown panel is hidden again.
    EXPECT_FALSE(MaterialOverlayHooks::ShowMtlOpacity(true)) << "it was hidden";
    // The rebuild the renderer asks right after showing keeps the panel shown.
    MaterialOverlayHooks::CreateMtlOpacityControl();
    EXPECT_TRUE(UI::MtlOpacity->Visible);
    EXPECT_TRUE(MaterialOverlayHooks::ShowMtlOpacity(false));
    EXPECT_FALSE(UI::MtlOpacity->Visible);
}

TEST_F(MaterialPanel, MirroringTwiceRestoresAndResetGoesBackToTheStart) {
    UI* ui = UI::instance();
    // Both placements get the same pattern size, so the start matrix taken from TransMtl can also
    // serve as the reset placement when the mask is checked.
    TransMtl.PatternWidth = TransMtl.PatternHeight = TransMask.PatternWidth = TransMask.PatternHeight = 64;
    TransMtl.tex_reset();
    const comms::cMat4 start = TransMtl.M;
    // Moving off the start first keeps the placement to be restored by mirroring distinct from the
    // one restored by a reset.
    TransMtl.tex_translate(12, -7);
    const comms::cMat4 moved = TransMtl.M;
    for (bool (UI::*flip)() : {&UI::FlipTexX, &UI::FlipTexY}) {
        (ui->*flip)();
        EXPECT_FALSE(TransMtl.M == moved);
        (ui->*flip)();
        // Two mirrorings go through float arithmetic, so the matrix is compared with a tolerance
        // and not for equality.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(TransMtl.M(r, c), moved(r, c), 1e-5f);
    }
    // The placement is now both moved and mirrored, and the reset has to undo the two together.
    ui->FlipTexX();
    EXPECT_TRUE(ui->ResetTex());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(TransMtl.M(r, c), start(r, c));
    // While the mask is navigated the commands move the mask's placement only.
    PenInterfaceFrameState::MtlNavyType = 1;
    TransMask.tex_reset();
    ui->FlipTexY();
    EXPECT_FALSE(TransMask.M == start);
    EXPECT_TRUE(TransMtl.M == start);
    TransMask.tex_reset();
}

TEST_F(MaterialPanel, LockAndPreviewButtonsShowTheirState) {
    auto* text = new TextWidget;
    UI::Root->AddSubWidget(text);
    // ShowLockTex and ShowHideTex write their label into the current widget, so the text stays
    // pushed until the end of the test.
    text->PushCurrentWidget();
    GeneralPen::LockTexScale = 1;
    UI::instance()->ToggleLockScale();
    EXPECT_EQ(GeneralPen::LockTexScale, 0);
    // The label names what a press would do, not the present state: 0 reads "Lock" and 1 reads
    // "Unlock".
    UI::instance()->ShowLockTex();
    EXPECT_STREQ(text->Text.GetText(), TextManager::GetText("Lock"));
    UI::instance()->ToggleLockScale();
    UI::instance()->ShowLockTex();
    EXPECT_STREQ(text->Text.GetText(), TextManager::GetText("Unlock"));
    // The position of a word is the HideTexPreview value it stands for. Expected labels go through
    // GetText too, so a translation does not break the comparison.
    const char* words[3] = {"Show", "Hide", "Auto"};
    for (int mode = 0; mode < 3; ++mode) {
        GeneralPen::HideTexPreview = mode;
        UI::instance()->ShowHideTex();
        EXPECT_STREQ(text->Text.GetText(), TextManager::GetText(words[mode]));
    }
    GeneralPen::HideTexPreview = 0;
    BaseWidget::PopCurrentWidget();
}

TEST_F(MaterialPanel, AShownPatternBringsItsAdjustmentAndASliderChangeGoesBack) {
    TexturePattern a, b;
    a.FileName.Assign("a.png");
    b.FileName.Assign("b.png");
    a.Hue = 40;
    a.Gamma = 2;
    b.Saturation = 0.5f;
    // The first call with a pattern copies its adjustment into the Delta globals. A repeated call
    // with the same pattern copies the other way, from the globals into the pattern.
    ProcessDeltas(&a);
    EXPECT_FLOAT_EQ(DeltaH, 40);
    EXPECT_FLOAT_EQ(DeltaG, 2);
    DeltaS = 1.5f;
    ProcessDeltas(&a);
    EXPECT_FLOAT_EQ(a.Saturation, 1.5f) << "the slider's change reaches the pattern";
    ProcessDeltas(&b);
    EXPECT_FLOAT_EQ(DeltaS, 0.5f) << "another pattern brings its own";
    EXPECT_FLOAT_EQ(DeltaH, 0);
    // A distortion file's restore asks the sliders to reload from the pattern.
    b.Hue = 90;
    // Without the bump this would count as a repeated call for b, and the slider's hue of 0 would
    // overwrite the 90 just set.
    LibraryHooks::BumpDeltaHash();
    ProcessDeltas(&b);
    EXPECT_FLOAT_EQ(DeltaH, 90);
    // A null pattern is accepted. The Delta globals are then set to neutral values, 0 for H, B and
    // C and 1 for S, V and G.
    ProcessDeltas(nullptr);
    DeltaH = DeltaB = DeltaC = 0;
    DeltaS = DeltaV = DeltaG = 1;
}

} // namespace
