// The construction of the main interface, run on the first frame and again after the options
// changed: every step reuses the three top-level widgets and replaces what it built before.
#include "ui/interface/DefaultHotkeys.h"
#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/QuickPanel.h"

#include "framework/platform/ResFile.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"
#include "ui/options/DockLayout.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>

namespace {

using UI = PenInterface;

// With no HasCubesInfo hook installed there counts as no volume, so the answer then rests on the
// faces of PMS alone.
bool SceneIsEmpty() {
    const bool faces = PMS.Faces.NValues > 0;
    const bool volume = FrameStepHooks::HasCubesInfo != nullptr && FrameStepHooks::HasCubesInfo();
    return !faces && !volume;
}

// Called right after Root's children are destroyed, so none of the pointers cleared here keeps
// naming a widget of the previous build. It must also precede the panel steps, because
// CreateMaterialWindows and the tool panel copy UI::Color into their widgets.
void ResetCaches() {
    PrevShapeHash = PrevPenHash = PrevStripHash = PrevMaskHash = MTL_HASH = h_prs = PALH = -1;
    prevHASH = 0;
    prevLOHASH = 0;
    UI::TmbWidget = UI::LayersMenu = UI::LayersOptionsMenu = UI::Palette = nullptr;
    // The channel switches went with the old widgets; a closed tools panel makes none anew.
    for (DynArray<BaseWidget*, 15>& list : UI::ChWidgets) list.Clear();
    PenSelectionState::PenOpType = 0;
    UI::Color = AppOptions::InterfaceColor;
    UI::WhiteTexture = IRS->GetTextureID("Textures/white.dds", false);
    UI::StdShader = IRS->GetScreenShader("hud_smooth");
    UI::IconsName = GetBaseIconsName();
    UI::IconsTexture = GetBaseIcons();
}

// Each widget is created and registered only while its pointer is null, but its geometry is
// written on every run, so a rebuild follows a changed window size. UI::width and UI::height must
// be set beforehand.
void CreateTopLevelWidgets(float W, float H) {
    if (UI::WholeScreen == nullptr) {
        UI::WholeScreen = new BaseWidget;
        Widgets::AddActiveWidget(UI::WholeScreen);
    }
    UI::WholeScreen->AddCallback(EV_DROP_FILE, UiCall(&UI::OnDropRef), true);
    UI::WholeScreen->X = UI::WholeScreen->Y = 0;
    UI::WholeScreen->Width = W;
    UI::WholeScreen->Height = H;
    WidgetInterfaceHooks::MenuHeight = UI::MenuHeight;
    UI::texborder = 4;
    UI::texborder2 = 8;
    if (UI::RootDock == nullptr) {
        UI::RootDock = new DockSpace;
        Widgets::AddActiveWidget(UI::RootDock);
    }
    if (UI::Root == nullptr) {
        UI::Root = new BaseWidget;
        Widgets::AddActiveWidget(UI::Root);
    }
    UI::instance()->CalcLeftToolsetWidth();
    BaseWidget* root = UI::Root;
    // Root hugs the right edge, which is why children further left have negative X. With W 1920
    // and width 72, Root stands at 1848, and a child at 72 - 1920 = -1848 starts at the screen's
    // left edge.
    root->X = root->ScreenX = static_cast<float>(static_cast<int>(W - static_cast<float>(UI::width)));
    root->Y = root->ScreenY = 0;
    root->Width = static_cast<float>(UI::width);
    root->Height = static_cast<float>(9 * UI::height);
    // Root survives a rebuild while CreatePenInterface adds its key handlers each time; without
    // this they would pile up and handle one key press repeatedly.
    DropCallbacks(root);
    UI::RootDock->X = 0;
    UI::RootDock->Y = static_cast<float>(UI::MenuHeight);
    UI::RootDock->Width = W;
    UI::RootDock->Height = H - static_cast<float>(UI::MenuHeight) - 15;
}

void CreateTexturePreview() {
    UI::instance()->CreateTexPreview(0, "DIFFUSE_PREVIEW", IRS->GetScreenShader("tex_preview"),
                                     &UI::ColorTexturePreview);
    if (UI::ColorTexturePreview == nullptr) return;
    BaseWidget::AddImportantWidget(&UI::ColorTexturePreview);
    // A stored position means the window options already know this window, so its remembered state
    // is left as it is.
    if (AppOpt.getPos("DIFFUSE_PREVIEW") != nullptr) return;
    UI::ColorTexturePreview->Visible = false;
    UI::ColorTexturePreview->Pinned = false;
    UI::ColorTexturePreview->KeepOpen = false;
    // Stored only after the three flags are set, so that the hidden state is what gets remembered.
    UI::ColorTexturePreview->StoreParams();
}

void CreateInvWarning(float W, float H) {
    // The last warning is dated 2,000,000 ms back, a little over 33 minutes before this build.
    LastWarnTime = Widgets::ClockMs() - 2000000;
    auto* warn = new FrameWidget;
    warn->Color = AppOptions::InterfaceColor;
    warn->TextSize = 12;
    warn->TextColor = AppOptions::FontColor;
    warn->Align = 1;
    const float tw = warn->GetRealWidth(), th = warn->GetRealHeight();
    warn->Width = tw + 60;
    warn->Height = th + 20;
    // One eighth of the height, but at least 100: a height of 1080 gives 135, while 720 would give
    // 90 and is raised to 100.
    warn->Y = static_cast<float>(std::max(static_cast<int>(H * 0.125f), 100));
    // Centres the padded box: the 30 is half of the 60 added to the width, and subtracting Root->X
    // turns a screen position into one relative to Root. With W 1920, tw 200 and Root at 1848, X
    // is -1018, which is 830 on screen for a box 260 wide. Root must already be placed.
    warn->X = (W - tw) * 0.5f - 30 - UI::Root->X;
    UI::Root->AddSubWidget(warn);
    warn->AddCallback(EV_DRAW, UiCall(&UI::ControlInvLayerWarning), true);
    UI::InvWarn = warn;
    BaseWidget::AddImportantWidget(&UI::InvWarn);
}

// A hidden editor window starts hidden, unpinned and not closed when left, with those
// parameters stored, unless the window options remember it.
void HideUnlessStored(BaseWidget* window, const char* name) {
    if (window == nullptr || AppOpt.getPos(name) != nullptr) return;
    window->Visible = false;
    window->Pinned = false;
    window->KeepOpen = false;
    window->StoreParams();
}

void CreateMaterialWindows(int panelY) {
    UI* ui = UI::instance();
    const int menu = UI::MenuHeight;
    UI::MtlsPalette = ui->CreatePopUpWindow("Materials", "Materials", Rct{-200, static_cast<float>(panelY), 200, 200},
                                            true, 40, 3000, 50, 3000, false, false, true);
    if (auto* frame = dynamic_cast<FrameWidget*>(UI::MtlsPalette)) frame->FrameStyle = -3;
    UI::MtlsPalette->Color = UI::Color;
    // The list is made by the window's first draw, so a start with the window hidden skips it.
    UI::MtlsPalette->AddCallback(EV_DRAW, UiCall(&UI::CreateMtlList), true);
    BaseWidget::AddImportantWidget(&UI::MtlsPalette);

    UI::SubObjects = ui->CreateClassEditorWindow(&PMS.SubObjects, "SUBOBJECTS", "SUBOBJECTS",
                                                 Rct{-134, static_cast<float>(menu + 201), 134, 164}, true, 80, 640,
                                                 80, 2500, false, false, 0, 0);
    BaseWidget::AddImportantWidget(&UI::SubObjects);
    // Read back from the window, so the materials list starts 16 below wherever the subobjects
    // window really ended. If that is Y 261 with height 164, y0 is 441; a panelY of 600 then
    // leaves a height of 159, and a panelY of 480 would leave 39, which is raised to 64.
    const int y0 = static_cast<int>(UI::SubObjects->Y + UI::SubObjects->Height + 16);
    const int h = std::max(panelY - y0, 64);
    UI::Materials = ui->CreateClassEditorWindow(&PMS.Materials, "MATERIALS", "MATERIALS",
                                                Rct{-134, static_cast<float>(y0), 134, static_cast<float>(h)}, true,
                                                80, 640, 80, 2500, false, false, 0, 0);
    BaseWidget::AddImportantWidget(&UI::Materials);
    HideUnlessStored(UI::SubObjects, "SUBOBJECTS");
    HideUnlessStored(UI::Materials, "MATERIALS");
}

// Builds two full-width rows that together fill MenuHeight, the menu above and the toolset below.
// With MenuHeight 60 and ToolsetHeight 36, the menu covers 0 to 24 and the toolset 24 to 60.
void CreateTopBar(float W, float H) {
    const float left = static_cast<float>(UI::width) - W;
    Widgets::MoveLimitations = {0, static_cast<float>(UI::MenuHeight), W, H - static_cast<float>(UI::MenuHeight) - 16};
    FrameWidget* toolset = AddFrame(nullptr, left, static_cast<float>(UI::MenuHeight - UI::ToolsetHeight), W,
                                    static_cast<float>(UI::ToolsetHeight), 0);
    FrameWidget* menu = AddFrame(nullptr, left, 0, W, static_cast<float>(UI::MenuHeight - UI::ToolsetHeight),
                                 AppOptions::InterfaceColor);
    menu->FrameStyle = -5;
    for (FrameWidget* row : {toolset, menu}) {
        // Each row gets a callback object of its own, placed ahead of the row's other draw
        // callbacks.
        WBaseCallback* prevent = UiCall(&UI::PreventInterfacePaining);
        prevent->StopWhenHandled = 1;
        row->AddFirstCallback(EV_DRAW, prevent, true);
        UI::Root->AddSubWidget(row);
    }
    // Both pointers are set before RecreateToolset and CreateTopMenu run, as neither call is told
    // which row to use.
    UI::Toolset = toolset;
    UI::TopMenuPanel = menu;
    BasicTool::RecreateToolset();
    UI::instance()->CreateTopMenu();
}

} // namespace

// The object is built on the first call and lives until the program ends; callers share it and
// must not delete it.
PenInterface* PenInterface::instance() {
    static PenInterface one;
    return &one;
}

void PenInterface::CreatePenInterface() {
    Widgets::DestroyDeadWidgets();
    // Only the presence of the file matters: its content is not read, and an all-ones handle means
    // it could not be opened.
    const unsigned long long noPtex = RReset("ToolsPresets/noptex.txt");
    if (noPtex != static_cast<unsigned long long>(-1)) {
        AllowPtex = false;
        RClose(noPtex);
    }
    GeneralPen::Init();
    AppOpt.Read();
    // Has to follow AppOpt.Read, since a default is added only for a command that has no stored
    // key.
    InstallDefaultHotkeys();

    // An empty scene skips CreateTexturePreview, so the pointer is cleared here and not left to
    // that step.
    ColorTexturePreview = nullptr;
    InitStdButtons();
    TestFileAccess();
    isNew = SceneIsEmpty();
    if (Root != nullptr) Root->DestroySubWidgets();
    ResetCaches();

    const WidgetPaint::Rect vp = WidgetPaint::GetViewPort();
    const float W = vp.width, H = vp.height;
    sliderheight = 18;
    // Root's size comes from these: 72 by 504 normally, 40 by 360 with the small interface.
    width = AppOptions::SmallInterface ? 40 : 72;
    height = AppOptions::SmallInterface ? 40 : 56;
    CreateTopLevelWidgets(W, H);
    if (!isNew) CreateTexturePreview();
    CreateQuickPanel();
    CreateInvWarning(W, H);
    CreateQuickPanelControls();

    // Passed to the strip and mask menus before CreateMaterialWindows uses it as the top of the
    // palette and the lower limit of the materials list.
    int panelY = MenuHeight;
    CreatePresets();
    CreateNavyBar();
    CreatePalette();
    CreateMtlOpacityControl();
    CreateStripMenu(Root, panelY);
    CreateMasksMenu(Root, panelY);
    CreateMaterialWindows(panelY);
    CreateConditionsPreview();
    CreatePicker();
    CreateGridNavigator();

    // The screen's left edge in Root's coordinates. LeftToolsetWidth was calculated in
    // CreateTopLevelWidgets.
    const int left = static_cast<int>(static_cast<float>(width) - W);
    ToolPanel = AddPlain(Root, static_cast<float>(left + LeftToolsetWidth), static_cast<float>(MenuHeight),
                         static_cast<float>(width), 1000);
    ToolPanel->Color = Color;
    CreateToolsBackground(left);
    if (MenuHeight != 0) CreateTopBar(W, H);
    if (isNew) CreateThumbnails();
    RefreshHotkeysAssignment(Root);
    Root->AddCallback(EV_KEYDOWN, UiCall(&UI::OnHotkey), true);
    // Added second but placed first, so a hotkey being defined sees the key before OnHotkey does.
    Root->AddFirstCallback(EV_KEYDOWN, UiCall(&UI::OnHotkeyDefinition, 0), true);
    EDockHash--;
    // Restoring waits until the windows exist, and positions are set last, from the restored
    // layout.
    RestoreLayout();
    Root->SetPositions();
}
