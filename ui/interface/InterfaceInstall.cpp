/*
 * Connects the painting, voxel, tool and widget layers to the main interface by storing functions
 * and addresses in their static hook slots. A layer calls its slot, and a lambda without captures
 * fetches the one PenInterface instance and passes the arguments on to a method; free functions
 * are stored directly, and shared flags are given by address. InstallMainInterfaceHooks is the
 * single entry: it fills some slots itself, runs the grouped helpers above it and then calls the
 * install functions of neighbouring units. The code here builds no widgets while installing; that
 * work happens when a layer later calls through a slot.
 */
#include "ui/interface/InterfaceInstall.h"

#include "MC/render/RenderGlobals.h"
#include "MC/render/RenderRoomHooks.h"
#include "tools/curves/CurveToolHooks.h"
#include "MC/render/VoxelRoomHooks.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/tool/VoxelInputHooks.h"
#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/tool/VoxelToolModeHooks.h"
#include "MC/tool/VoxTreePanelHooks.h"
#include "MC/volume/LayerCommandHooks.h"
#include "MC/volume/LayerPanelState.h"
#include "paint/brush/ColorShader.h"
#include "paint/brush/LibraryHooks.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/TexturePattern.h"
#include "paint/brush/surface/PlaneTool.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PickHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ModificatorHooks.h"
#include "paint/modificator/StrokeCoreHooks.h"
#include "paint/tools/FreezeTool.h"
#include "paint/tools/FillPreviewHooks.h"
#include "paint/tools/PenToolHooks.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/Mouse3D.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RenderSystemHooks.h"
#include "ui/interface/ColorPicker.h"
#include "ui/interface/MaterialsLibrary.h"
#include "ui/interface/Mouse3DNavigation.h"
#include "ui/interface/NavigationState.h"
#include "ui/interface/ParamVariation.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/ScreenGrid.h"
#include "ui/interface/SpecialHints.h"
#include "ui/interface/TexPreview.h"
#include "ui/interface/ToolParamWindows.h"
#include "ui/interface/ViewsInstall.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetHooks.h"

namespace {

// The toolset builders and the small handlers the voxel tool and the frame step reach.
void InstallToolsetHooks() {
    using V = VoxelInterfaceHooks;
    // The instance is asked for when the hook is called, not when it is installed, so the slot
    // holds no pointer to the interface. The other forwarding lambdas work the same way.
    V::AddToolsetChecker = [](bool* value, const char* name, const char* hint) {
        PenInterface::instance()->AddToolsetChecker(value, name, hint);
    };
    // The button, text and combo box hooks hand on what the method returns, while the checker and
    // slider hooks return nothing to their caller.
    V::AddToolsetButton = [](const char* text, const char* hint) {
        return PenInterface::instance()->AddToolsetButton(text, hint);
    };
    V::AddToolsetText = [](const char* name, const char* hint) {
        return PenInterface::instance()->AddToolsetText(name, hint);
    };
    V::AddToolsetComboBox = [](const char* hint, int width) {
        return PenInterface::instance()->AddToolsetComboBox(hint, width);
    };
    // The value goes through as an address, so the control works on the caller's own float, while
    // the bounds are copied.
    V::AddToolsetSlider = [](const char* name, const char* hint, int width, float* value, float min, float max) {
        PenInterface::instance()->AddToolsetSlider(name, hint, width, value, min, max);
    };
    V::AddToolsetSlider11 = [](const char* name, const char* hint, int width, float* value, float min, float max) {
        PenInterface::instance()->AddToolsetSlider11(name, hint, width, value, min, max);
    };
    V::AddToolsetPenIcon = [](bool* value, const char* hint) { PenInterface::instance()->AddToolsetPenIcon(value, hint); };
    V::AddToolsetDelimiter = [] { PenInterface::instance()->AddToolsetDelimiter(); };
    V::AddToolsetPenControls = [](bool radius, bool depth) {
        PenInterface::instance()->AddToolsetPenControls(radius, depth);
    };
    V::AddToolsetDeepControls = [](bool depth) { PenInterface::instance()->AddToolsetDeepControls(depth); };
    // The height is read at each call, so the caller gets the present value and not the one at
    // installation.
    V::ToolsetHeight = [] { return PenInterface::ToolsetHeight; };
    VoxelInputHooks::ShowFloatingWarning = ShowFloatingWarning;
    VoxTreePanelHooks::AutoShift = AutoShift;
    FrameStepHooks::EnableChannelInterface = [](int channel, bool enable) {
        PenInterface::instance()->EnableChannelInterface(channel, enable);
    };
}

// What the voxel room asks of the interface: its layer buttons' highlight, the property panel of
// its tool page, bringing its windows forward, the dock's panels, and a rebuild of the interface
// once the room is first used (and after the first layer of a new interface).
void InstallVoxelRoomHooks() {
    // The colour is used under the pointer and 0 elsewhere. The method works on
    // BaseWidget::CurrentWidget, so the hook has an effect only while a widget is current. An
    // unsigned colour such as 0xFF102030 widens to a positive long long and narrows back to the
    // same bits.
    VoxTreePanelHooks::ShowMouseOver = [](unsigned colour) { return PenInterface::instance()->ShowMouseOver(colour, 0); };
    VoxelInterfaceHooks::AddToolClassPanel = [](const char* page, BaseClass* object) {
        return PenInterface::instance()->AddToolClassPanel(page, object);
    };
    // Both voxel slots share AutoShift2, whereas the layer tree's slot above takes AutoShift; the
    // two functions are not interchangeable here.
    VoxelRoomHooks::BringForward = AutoShift2;
    VoxelToolModeHooks::BringForward = AutoShift2;
    VoxelToolModeHooks::DockHasPanel = [](const char* id) {
        // The cast gives null both when there is no root dock and when the root is another kind of
        // widget, so the answer is then false without a search.
        auto* dock = dynamic_cast<DockSpace*>(PenInterface::RootDock);
        return dock != nullptr && dock->FindInDockByID(id) != nullptr;
    };
    // Only a flag is raised, so the widgets are not torn down inside the voxel code that makes
    // this call.
    VoxelFrameHooks::FirstUse = [] { PenInterface::NeedRecreate = true; };
    VoxelFrameHooks::FirstLayerAdded = [] {
        // With isNew clear the hook does nothing, so adding a first layer to an interface that is
        // not new asks for no rebuild.
        if (PenInterface::isNew) PenInterface::NeedRecreate = true;
    };
}

// The interface's root, icon atlas and list caches, and the flags and options the layers below
// read through pointers.
void InstallSharedStateHooks() {
    // These are getters and not stored copies, because a rebuild may replace the root: a caller
    // sees whatever the static holds at that moment and should not keep the result across a
    // rebuild.
    LayerPanelHooks::InterfaceRoot = [] { return PenInterface::Root; };
    RenderRoomHooks::InterfaceRoot = [] { return PenInterface::Root; };
    ColorShaderHooks::IconsTexture = [] { return PenInterface::IconsTexture; };
    LibraryHooks::KillHashes = KillHashes;
    // The addresses of the flags are stored, so a later change of an option reaches its reader
    // without installing again.
    LayerCommandHooks::AllowPtex = &PenInterface::AllowPtex;
    LayerCommandHooks::EdgeLoopFriendlyQuadrangulation = &AppOptions::EdgeLoopFriendlyQuadrangulation;
    ModificatorHooks::PickVertMode = &AppOptions::PickVertMode;
    // The plane tool's toolset: the pen's radius and falloff group, then the flipper of the
    // degree slider that follows it.
    PlaneToolHooks::AddPenControls = [] { PenInterface::instance()->AddToolsetPenControls(true, true); };
    PlaneToolHooks::AddFlipper = [] { PenInterface::instance()->AddToolsetFlipper("PLANE_DEGREE_SL"); };
    // A member panel's navigation control: rotate, move and scale, no reset.
    WidgetMemberHooks::CreateExtraNavy = [](BaseWidget* parent, int x, int y, int height, void* acceptor) {
        // The cast from void* does no conversion or check, so the caller must pass a pointer that
        // was a NavyAcceptor* when it became void*. The address of a derived object passed
        // directly could be wrong if its base does not lie at the start.
        PenInterface::instance()->CreateExtraNavy(parent, x, y, height, static_cast<NavyAcceptor*>(acceptor), "", "",
                                                  "", nullptr);
    };
}

// The layer commands of the freeze tool's menu are the layers panel's; -1 names the current layer.
void InstallFreezeLayerCommands() {
    // The layer number is passed on unchanged, -1 included, so it is left to the panel's methods
    // to resolve it.
    FreezeToolHooks::FreezeTr = [](long long layer, long long inverse) { PenInterface::instance()->FreezeTr(layer, inverse); };
    FreezeToolHooks::FillByColor = [](long long layer) { PenInterface::instance()->FillByColor(layer); };
    FreezeToolHooks::DeleteLayerContence = [](long long layer) { PenInterface::instance()->DeleteLayerContence(layer); };
}

// The layer choice that loading and undo make, and the warning of painting a hidden layer.
void InstallLayerCommandHooks() {
    PaintPickHooks::SelectCurrentLayer = [](int id) { PenInterface::instance()->SelectCurrentLayer(id); };
    StrokeCoreHooks::WarnPaintiongOnInvisibleLayer = [] { PenInterface::instance()->WarnPaintiongOnInvisibleLayer(); };
}

// The painting tools' panel, toolset controls and floating messages.
void InstallPenToolHooks() {
    using H = PenToolHooks;
    // The slot's parent widget is dropped, since AddToolClassPanel takes just the title and the
    // object; a caller cannot choose the parent through this hook.
    H::AddToolClassPanel = [](BaseWidget*, const char* title, BaseClass* object) {
        return PenInterface::instance()->AddToolClassPanel(title, object);
    };
    H::AddPenControls = [](bool smooth, bool falloff) { PenInterface::instance()->AddToolsetPenControls(smooth, falloff); };
    H::AddChannelControl = [](int position) { PenInterface::instance()->AddToolsetChannelControl(position); };
    H::AddFlipper = [](const char* id) { PenInterface::instance()->AddToolsetFlipper(id); };
    H::AddSlider = [](const char* id, const char* hint, int width, float* value, float min, float max) {
        PenInterface::instance()->AddToolsetSlider(id, hint, width, value, min, max);
    };
    H::ShowFloatingWarning = ShowFloatingWarning;
    // All eleven arguments are passed on in the same order. Numbers and flags convert into each
    // other silently, so two swapped ones would still compile; keep both lists in step when the
    // signature changes.
    FillPreviewHooks::CreatePopUpWindow = [](const char* name, const char* caption, Rct rect, bool resizable, int minWidth,
                                             int maxWidth, int minHeight, int maxHeight, bool relativeToRoot,
                                             bool collapsible, bool dockable) {
        return PenInterface::instance()->CreatePopUpWindow(name, caption, rect, resizable, minWidth, maxWidth, minHeight,
                                                           maxHeight, relativeToRoot, collapsible, dockable);
    };
}

// The further toolset rows of the change-height and pick tools.
void InstallPenToolRowHooks() {
    using H = PenToolHooks;
    // Unlike the voxel slot for the same method, this one does not hand the text's result back.
    H::AddText = [](const char* text, const char* hint) { PenInterface::instance()->AddToolsetText(text, hint); };
    H::AddBlank = [](int width) { PenInterface::instance()->AddToolsetBlank(width); };
    H::AddDeepControls = [](bool depth) { PenInterface::instance()->AddToolsetDeepControls(depth); };
    H::AddColorControls = [] { PenInterface::instance()->AddToolsetColorControls(); };
    H::AddSpecularControls = [] { PenInterface::instance()->AddToolsetSpecularControls(); };
}

// The navigation controls, the screen grid and snapping, and the lights the layers below read.
void InstallNavigationHooks() {
    // The wheel handler is a method and needs the lambda to supply its object; the free functions
    // below fit their slots as they are.
    FrameStepHooks::OnMousewheel = [] { PenInterface::instance()->OnMousewheel(); };
    FrameStepHooks::DrawGrid = DrawGrid;
    WidgetMemberHooks::GetLocks = GetLocks;
    CursorHooks::SnapToGrid = SnapToGrid;
    PaintPickHooks::SnapToGrid3D = SnapToGrid3D;
    PaintPickHooks::ProcessRChange = ProcessRChange;
    // All three conditions must hold: TP_Global points at TransMtl itself, a navigation mode is
    // active and key 1 is down. The tests run from left to right, so the key is asked about only
    // after the first two hold.
    PenHooks::MaterialNavigated = [] { return TP_Global == &TransMtl && CurNavyMode != 0 && _KEY(1); };
    // Entry 0 of the light list is copied into the caller's vector at each call, so a moved light
    // is picked up at once. The pointer must not be null, and the answer is true every time.
    RenderSystemHooks::s_Hooks.FirstLightDirection = [](comms::cVec3* direction) {
        *direction = GlobalLightList[0];
        return true;
    };
}

} // namespace

// Call this before the layers use their slots, since they reach the interface only through what is
// assigned here. The assignments in this body store targets and call none of them, so their order
// among themselves does not matter.
void InstallMainInterfaceHooks() {
    FrameStepHooks::CreatePenInterface = [] { PenInterface::instance()->CreatePenInterface(); };
    FrameStepHooks::Root = [] { return PenInterface::Root; };
    FrameStepHooks::CreateEmptyDockHeader = [] { PenInterface::instance()->CreateEmptyDockHeader(); };
    FrameStepHooks::DrawLayersInterface = [] { PenInterface::instance()->DrawLayersInterface(); };
    ToolRegistryHooks::Root = [] { return PenInterface::Root; };
    ToolRegistryHooks::ToolPanel = [] { return PenInterface::ToolPanel; };
    ToolRegistryHooks::Toolset = [] { return PenInterface::Toolset; };
    // The int page widens to the method's long long and is narrowed again there. The switch stores
    // and restores the layout but, unlike ChooseRoomTab, does not choose the hint anew.
    ToolRegistryHooks::ChooseGlobalPage = [](int page) { PenInterface::instance()->ChooseGlobalPage(page); };
    ToolRegistryHooks::RebuildDockHeader = [] {
        // The hash is set to -1 first, as KillHashes does for the library lists, so that the
        // header does not count as up to date. The plain CreateEmptyDockHeader hook above leaves
        // the hash alone.
        EDockHash = -1;
        PenInterface::instance()->CreateEmptyDockHeader();
    };
    ToolRegistryHooks::AddStandardToolsetControls = [] {
        PenInterface* ui = PenInterface::instance();
        ui->AddToolsetPenControls(true, true);
        // Positions 0, 1 and 2 each get a channel control, placed between the pen controls and the
        // depth, colour and specular ones.
        for (int pos = 0; pos < 3; ++pos) ui->AddToolsetChannelControl(pos);
        ui->AddToolsetDeepControls(true);
        ui->AddToolsetColorControls();
        ui->AddToolsetSpecularControls();
    };
    // One lambda serves the plane, render room and freeze slots, which pass a parent widget and
    // take no result; both the parent and the method's result are dropped.
    auto toolPanel = [](BaseWidget*, const char* caption, BaseClass* object) {
        PenInterface::instance()->AddToolClassPanel(caption, object);
    };
    PlaneToolHooks::AddToolClassPanel = toolPanel;
    RenderRoomHooks::AddToolClassPanel = toolPanel;
    auto slider = [](const char* id, const char* hint, int width, float* value, float min, float max) {
        PenInterface::instance()->AddToolsetSlider(id, hint, width, value, min, max);
    };
    PlaneToolHooks::AddSlider = slider;
    FreezeToolHooks::AddToolClassPanel = toolPanel;
    // This slot has no parent argument and its caller receives the method's result, so the shared
    // lambda above does not fit.
    CurveToolHooks::AddToolClassPanel = [](const char* caption, BaseClass* object) {
        return PenInterface::instance()->AddToolClassPanel(caption, object);
    };
    FreezeToolHooks::AddSlider = slider;
    FreezeToolHooks::AddPenControls = [](bool smooth, bool falloff) {
        PenInterface::instance()->AddToolsetPenControls(smooth, falloff);
    };
    // A group header is an ordinary toolset text, so it is built by the same method as the other
    // text rows.
    FreezeToolHooks::AddGroupHeader = [](const char* id) { PenInterface::instance()->AddToolsetText(id, ""); };
    InstallFreezeLayerCommands();
    InstallPenToolHooks();
    InstallPenToolRowHooks();
    InstallLayerCommandHooks();
    InstallColorPickerHooks();
    VoxelToolModeHooks::CreateDockableModelsPanel = [](int kind, bool activate) {
        return PenInterface::instance()->CreateDockableModelsPanel(kind, activate);
    };
    VoxelInterfaceHooks::CreateDockableShadersPanel = [] { return PenInterface::instance()->CreateDockableShadersPanel(); };
    PaintMeshHooks::OnChangeMtlList = [] { PenInterface::instance()->OnChangeMtlList(); };
    PaintMeshHooks::OnChangeObjList = [] { PenInterface::instance()->OnChangeObjList(); };
    // The arguments resemble those of the pop-up window hook, but the edited object comes first
    // and the top and bottom spaces stand where that one has its dockable flag. The thirteen
    // values must keep this order in both lists.
    VoxTreePanelHooks::CreateClassEditorWindow = [](BaseClass* object, const char* id, const char* caption, Rct rect,
                                                    bool resizable, int minWidth, int maxWidth, int minHeight,
                                                    int maxHeight, bool relativeToRoot, bool collapsible, int topSpace,
                                                    int bottomSpace) {
        return PenInterface::instance()->CreateClassEditorWindow(object, id, caption, rect, resizable, minWidth,
                                                                 maxWidth, minHeight, maxHeight, relativeToRoot,
                                                                 collapsible, topSpace, bottomSpace);
    };
    WidgetInterfaceHooks::Root = [] { return PenInterface::Root; };
    WidgetInterfaceHooks::RootDock = [] { return PenInterface::RootDock; };
    // The mode is returned by value at each call, so a caller that needs to follow a change has to
    // ask again.
    WidgetInterfaceHooks::CurNavyMode = [] { return CurNavyMode; };
    ToolRegistryHooks::DestroyToolParam = DestroyToolParam;
    ToolRegistryHooks::AddToolsetCameraParams = [] { PenInterface::instance()->AddToolsetCameraParams(); };
    InstallToolsetHooks();
    InstallVoxelRoomHooks();
    InstallSharedStateHooks();
    InstallNavigationHooks();
    // The 3D mouse handlers are free functions of the interface layer and are stored directly; any
    // state they need they must find for themselves.
    Mouse3DHooks::ResetCameras = ResetCameras;
    Mouse3DHooks::EnterVariation = Mouse3DEnterVariation;
    Mouse3DHooks::Navigate = Mouse3DNavigate;
    Mouse3DHooks::VaryParameters = Mouse3DVaryParameters;
    FrameStepHooks::ProcessParamVariation = ProcessParamVariation;
    VoxelInterfaceHooks::EnableTMHL = [](TextWidget* title) { PenInterface::instance()->EnableTMHL(title); };
    // The address of the variable is stored, not its present value, so the mesh code sees each
    // later change of CurViewRT.
    PaintMeshHooks::CurViewRT = &CurViewRT;
    // These units fill their own slots. They are called from here, like the colour picker's above,
    // so that a single call to this function installs them too.
    InstallViewsHooks();
    InstallSpecialHintHooks();
    InstallMaterialsLibraryHooks();
}
