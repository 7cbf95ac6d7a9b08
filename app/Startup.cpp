/*
 * Connects the layers by storing function pointers and small lambdas in static hook tables, so
 * that lower layers can call upward without including the code above them. `InstallStartupHooks`
 * is the one entry point; the helpers before it are either stored as callbacks themselves or fill
 * one group of tables. Much of what is stored runs later, when the platform, the widgets or the
 * tools call it, which is why many lambdas read globals at the call instead of capturing values
 * now. The tables are shared state: a later assignment to the same pointer replaces the earlier
 * one, so the order of the installs matters wherever two of them touch the same hook.
 */
#include "app/Startup.h"

#include "ABF/unwrap/UnwrapInstall.h"
#include "app/AppCallbacks.h"
#include "app/AppFrame.h"
#include "app/ImageServiceHooks.h"
#include "app/PenShapeHooks.h"
#include "app/SplineBoxInstall.h"
#include "app/ToolInstalls.h"
#include "MC/curves/MainMenuExtension.h"
#include "MC/picking/PickingInstall.h"
#include "MC/picking/models/ModelMerge.h"
#include "MC/primitives/VoxPrimUndo.h"
#include "MC/tool/VoxelToolOptionsInstall.h"
#include "MC/sculpt/SculptInstall.h"
#include "MC/tool/VoxSculptToolInstall.h"
#include "MC/render/RenderRoomInstall.h"
#include "MC/render/CollapseViewInstall.h"
#include "MC/render/OverlayInstall.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/surface/SurfaceInstall.h"
#include "framework/classes/cClassServices.h"
#include "framework/core/cMat4.h"
#include "framework/core/cMath.h"
#include "framework/images/DesktopImageHooks.h"
#include "framework/images/cFormatInfo.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/BinFilePaths.h"
#include "framework/platform/cMessageBox.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cTimer.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cMoveTool.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRotateTool.h"
#include "framework/render/cScaleTool.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cClassExplorer.h"
#include "framework/widgets/cTheme.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeUndo.h"
#include "paint/mesh/PaintMeshInstall.h"
#include "paint/aux/AuxToolInstall.h"
#include "paint/aux/StillImgUndo.h"
#include "paint/aux/WrapTool.h"
#include "tools/curves/CurveToolInstall.h"
#include "paint/aux/ConnectorInstall.h"
#include "paint/aux/LayerConnectors.h"
#include "ui/interface/PenInterface.h"
#include "paint/tools/PenToolsInstall.h"
#include "paint/mesh/PaintPickInstall.h"
#include "paint/layers/PaintLayersInstall.h"
#include "paint/modificator/ModificatorInstall.h"
#include "paint/modificator/StrokeCoreInstall.h"
#include "paint/texels/TexelStorageInstall.h"
#include "paint/texels/FaceUndoInstall.h"
#include "retopo/mesh/RetopoMeshInstall.h"
#include "retopo/polysculpt/SculptToolInstall.h"
#include "retopo/quad/CrossFieldCommandsInstall.h"
#include "retopo/quad/QuadInstall.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "tools/io/ModelIOInstall.h"
#include "tools/io/SceneFileInstall.h"
#include "ui/files/FileCommandsInstall.h"
#include "ui/options/OptionsInstall.h"
#include "ui/interface/InterfaceInstall.h"
#include "ui/interface/LightsBackground.h"
#include "ui/interface/WelcomeWindowInstall.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/CommandLine.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/ShowStats.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/ToolHooks.h"
#include "ui/tools/ToolKeys.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"
#include "ui/tools/CurvesUndo.h"
#include "ui/tools/FaceUndoRecords.h"
#include "ui/interface/TexPreview.h"
#include "ui/tools/LayersUndo.h"
#include "ui/tools/SelectionSpline.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/tools/VertexUndoRecords.h"
#include "ui/widgets/ScreenshotUpload.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"
#include "ClassEngine/reflection/_int.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/MessageBoxes.h"
#include "framework/render/RenderSystemHooks.h"
#include "paint/brush/BrushInstall.h"
#include "paint/brush/points/PaintPointInstall.h"
#include "paint/brush/surface/BrushSurfaceInstall.h"
#include "paint/brush/TexturePattern.h"
#include "framework/scene/cSceneCodecs.h"
#include "framework/meshes/MeshCodecsInstall.h"

#include <cstdio>

namespace {

// Registers the device before `Init`, which takes no device argument and so has to find it through
// the instance. When `Init` fails, the instance is cleared before the delete, so `HasRenderer`
// answers false and nothing reaches a freed device through `GetInstance`.
bool StartRenderer() {
    comms::cRenderGL* device = new comms::cRenderGL;
    if (device == nullptr) return false;
    comms::cRender::SetInstance(device);
    if (comms::cRender::Init(nullptr, 0)) return true;
    comms::cRender::SetInstance(nullptr);
    delete device;
    return false;
}

void FreeRenderer() { comms::cRender::Free(true); }

// Judges by the registered instance alone, so the answer is also true while `cRender::Init` is
// still running inside `StartRenderer`.
bool HasRenderer() { return comms::cRender::GetInstance() != nullptr; }

// Turns the platform's size in whole pixels into the frame's rectangle, anchored at the origin:
// 1920 by 1080 becomes (0, 0, 1920, 1080).
void Render(int width, int height) {
    comms::cMain_OnRender(comms::cRect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void ClientSize(int* width, int* height) {
    *width = cLinuxMain_GetClientWidth();
    *height = cLinuxMain_GetClientHeight();
}

// Returns a copy of the position with y still counted from the bottom. `cWidgets` receives it in
// this form; `CursorHooks` gets a flipped one, so the two hooks must not be swapped.
comms::cVec2 MousePosition() { return *comms::cInput::GetMousePosition(); }

// The tools of the subsystems above the tool framework, run by `InitAllTools` in its order.
void InstallToolHooks() {
    InstallToolInstallHooks();
    // The title is joined from two literals at compile time, so `MORV_VERSION` has to be a string
    // literal and not a number or a variable.
    FrameStepHooks::BuildTitle = "Morvane " MORV_VERSION;
    FrameStepHooks::SetWindowTitle = comms::cMain_SetWindowTitle;
    WidgetInterfaceHooks::ShowStats = ShowStats;
    WidgetInterfaceHooks::UploadScreenshotProcess = UploadScreenshotProcess;
    // The dialog hooks get addresses, so they refer to the same `Ok` that `ShowOkMessage` passes
    // to the message box, and not to a copy of it.
    WidgetDialogHooks::Ok = &Ok;
    WidgetDialogHooks::OkCancel = &OkCancel;
    WidgetDialogHooks::YesNo = &YesNo;
    WidgetDialogHooks::CancelNext = &CancelNext;
    WidgetToolHooks::OnKeyDown = DispatchToolKey;
    WidgetToolHooks::SelectionMode = ToolSelectionMode;
    WidgetToolHooks::ClearRectSelection = ClearRectSelection;
}

// The undo manager starts with the first frame; the makers of the landed subsystems register
// in their fixed order.
void InstallUndoHooks() {
    FrameStepHooks::ParseCommandLine = ParseCommandLine;
    FrameStepHooks::DropSurfaceUndoWithoutReset = SurfaceUndo::DropSurfaceUndoWithoutReset;
    UndoHooks::WaitForMesher = EnsureFinishedPVB;
    // Only the lambda is stored here; no maker exists until the hook is called. Each call
    // allocates and registers another full set, so it is meant to run once. The order of the lines
    // is the registration order and should stay as it is when a maker is added.
    UndoHooks::RegisterMakers = [] {
        UndoMaster::RegisterUndoMaker(new Volume_Undo);
        UndoMaster::RegisterUndoMaker(new VoxFlipUndo);
        UndoMaster::RegisterUndoMaker(new SurfaceUndo);
        UndoMaster::RegisterUndoMaker(new PlanePicUndo);
        UndoMaster::RegisterUndoMaker(new FullFaceUndo);
        UndoMaster::RegisterUndoMaker(new StillImgUndo);
        UndoMaster::RegisterUndoMaker(new Offset_Undo);
        UndoMaster::RegisterUndoMaker(new FreezeUndo);
        UndoMaster::RegisterUndoMaker(new LayersUndo);
        UndoMaster::RegisterUndoMaker(new CurvesUndo);
        UndoMaster::RegisterUndoMaker(new VertUndo);
        UndoMaster::RegisterUndoMaker(new VertSelUndo);
        UndoMaster::RegisterUndoMaker(new UVTweak_Undo);
        UndoMaster::RegisterUndoMaker(new PolyHideUndo);
        UndoMaster::RegisterUndoMaker(new SelFaceUndo);
        UndoMaster::RegisterUndoMaker(new SelCurveUndo);
        UndoMaster::RegisterUndoMaker(new DistortUndo);
        UndoMaster::RegisterUndoMaker(new VoxPrimUndo);
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        UndoMaster::RegisterUndoMaker(new RetopoTransformerUndo);
    };
    // Runs at once, unlike the registration above, which waits for its hook to be called.
    InstallSplineHooks();
}

// The facade's modal box with its own button labels, shown by the widget layer's message box.
int ShowButtonsBox(const char* text, const char* caption, int iconKind, const char* const* labels, int count) {
    // Rebuilds the plain C labels as the string array that the widget layer's box takes, in the
    // caller's order: labels {"Save", "Cancel"} with a count of 2 give two entries, "Save" first.
    // `labels` must hold at least `count` valid strings; a count of 0 passes on an empty array.
    // The result of the modal box is returned unchanged.
    ClassArray<_str> buttons;
    for (int i = 0; i < count; ++i) {
        _str* label = new _str(labels[i]);
        label->SetParent(&buttons);
        buttons.Add(label);
    }
    return ShowModalMessageBox(text, caption, buttons, static_cast<unsigned>(iconKind), nullptr, nullptr, nullptr);
}

// The drawing facade's questions that the widget layer and the tool framework can answer now.
void InstallRenderSystemHooks() {
    // A reference to the shared table, so the assignments below take effect directly; a copy would
    // be lost on return.
    RenderSystemHooks& h = RenderSystemHooks::s_Hooks;
    // Answers from the position the widget layer holds, not from the input service, so the drawing
    // facade and the widgets agree on where the mouse is.
    h.MousePosition = [](int* x, int* y) {
        *x = Widgets::MouseX;
        *y = Widgets::MouseY;
    };
    h.IsDark = IsDark;
    // Wrapped in a lambda so that the colour is read at each call and a later change of the option
    // shows without installing the hook again.
    h.EditAreaBorderColor = [] { return WidgetOptionsHooks::EditAreaBorderColor; };
    h.CurrentWidgetRect = [](Rct* rect) {
        const BaseWidget* w = BaseWidget::CurrentWidget;
        // Outside a widget there is no rectangle to give: the result is false and `*rect` keeps
        // its old content, so callers have to test the result before using it.
        if (w == nullptr) return false;
        *rect = Rct{w->ScreenX, w->ScreenY, w->Width, w->Height};
        return true;
    };
    // Overwrites the counter instead of adding to it: asking for 3 frames while 10 are pending
    // leaves 3.
    h.SetFramesToRun = [](int count) { nccl = count; };
    h.FramesDone = onetime;
    h.ShowModalMessageBox = ShowButtonsBox;
    h.FreeWorkArea = [](Rct* area) {
        const DockSpace* dock = DockSpace::EmptyDock;
        // The same contract as `CurrentWidgetRect`: with no empty dock the result is false and
        // `*area` is left untouched.
        if (dock == nullptr) return false;
        *area = Rct{dock->ScreenX, dock->ScreenY, dock->Width, dock->Height};
        return true;
    };
    comms::cRenderGL::s_LogNewShader = LogNewShader;
}

// What the widget layer, the class engine and the core library ask of the interface, the
// viewer and the renderer.
void InstallInterfaceHooks() {
    // Both the pointer and its cast are evaluated at the call, so the hook follows a dock that
    // changes later, and a null dock comes out as a null widget.
    WidgetInterfaceHooks::EmptyDock = [] { return static_cast<BaseWidget*>(DockSpace::EmptyDock); };
    WidgetInterfaceHooks::InDock = HasParentDockSpace;
    // With a single answer to give, the result of the box is dropped and the hook returns nothing.
    WidgetInterfaceHooks::ShowOkMessage = [](const char* text) {
        ShowModalMessageBox(text, " ", Ok, 0, nullptr, nullptr, nullptr);
    };
    KeyStateHooks::ViewerNavigating = [] {
        // The cast gives null both when no viewer is set and when the viewer is of another type,
        // and either case counts as not navigating. For a `cFreeViewer`, any `Mode` other than 0
        // counts as navigating.
        const auto* viewer = dynamic_cast<const comms::cFreeViewer*>(comms::cRender::s_Viewer);
        return viewer != nullptr && viewer->Mode != 0;
    };
    LayerTreeHooks::InputText = [](int x, int y, char* buffer, int size) {
        // The entry takes a buffer of 512 bytes.
        char entry[512];
        // `InputText` is not told a size, so it works on the local entry and not on the caller's
        // buffer, which may be smaller. A text longer than 511 characters is cut here, and the
        // terminator always fits.
        std::snprintf(entry, sizeof entry, "%s", buffer);
        // On false the function leaves before the copy back, so the caller's text stays as it was.
        if (!InputText(x, y, entry)) return false;
        // Cut to the caller's size this time: a `size` of 64 keeps at most 63 characters and the
        // terminator. `size` must not be negative, since the cast would turn it into a huge limit.
        std::snprintf(buffer, static_cast<size_t>(size), "%s", entry);
        return true;
    };
    // `IRS` is used only when the lambda runs, so these two hooks can be installed before the
    // renderer has been started.
    _TextureID::GetTextureName = [](int id) { return IRS->GetTextureName(id); };
    _TextureID::GetTextureID = [](const char* path, bool clamp) { return IRS->GetTextureID(path, clamp); };
    InstallImageServiceHooks();
}

// Adapts the hook's plain integer to the input's enum. The cast checks nothing, so the caller must
// pass a value that the enum defines.
void SetCursor(int shape) { comms::cInput::SetCursor(static_cast<comms::cInput::Cursor::Enum>(shape)); }

} // namespace

void InstallStartupHooks() {
    using comms::cMainHooks;
    comms::cClassExplorer::InstallHooks();
    comms::InstallBinFilePaths();
    InstallWidgetHooks();
    comms::cMain_InstallSettingsHooks();
    // The platform drives the renderer's life through these three: start, free, and the test
    // whether there is one. No device is created during the install itself.
    cMainHooks::StartRenderer = StartRenderer;
    cMainHooks::FreeRenderer = FreeRenderer;
    cMainHooks::HasRenderer = HasRenderer;
    cMainHooks::OnPreInit = comms::cMain_OnPreInit;
    // The CUDA program saves this pointer and puts its own function in its place, so this
    // assignment has to come before `InstallCudaHooks`. Running it again afterwards would drop the
    // device step from the initialisation.
    cMainHooks::OnInit = comms::cMain_OnInit;
    cMainHooks::OnRender = Render;
    cMainHooks::OnClose = comms::cMain_OnClose;
    cMainHooks::OnFree = comms::cMain_OnFree;
    cMainHooks::OnPostFree = comms::cMain_OnPostFree;
    cMainHooks::OnCrash = comms::cMain_OnCrash;
    cMainHooks::OnDrop = comms::cMain_OnDrop;
    cMainHooks::OnDropURL = comms::cMain_OnDropURL;
    cMainHooks::DropImage = &comms::cMain_OnDropImage;
    comms::InstallDesktopImageHooks();
    comms::cRenderGL::s_GetClientSize = ClientSize;
    comms::cWidgets::Hooks::GetEvent = comms::cWidgets::Hooks::TakeInputEvent;
    comms::cWidgets::Hooks::GetMousePosition = MousePosition;
    comms::cWidgets::Hooks::SetCursor = SetCursor;
    comms::cTheme::InstallHooks();
    // The input keeps y from the bottom; widgets and the 2D tools take window pixels from the top.
    CursorHooks::GetMousePosition = [] {
        // The height is read at every call, so the flip stays right after a resize. In a window
        // 1080 pixels high, a y of 1000 from the bottom becomes 80 from the top; x is unchanged.
        const comms::cVec2 p = MousePosition();
        return comms::cVec2(p.x, float(cLinuxMain_GetClientHeight()) - p.y);
    };
    KeyStateHooks::IsDown = comms::cInput::IsDown;
    comms::cMath::AcquireClockSeconds = comms::cTimer::AcquireClockSeconds;
    comms::cMat4::RenderTypeHook = comms::cRender::GetType;
    comms::cImages::InstallCodecs();
    comms::InstallMeshCodecs();
    comms::cSceneCodecs::InstallCodecs();
    comms::cImages::InstallImageService();
    InstallToolHooks();
    InstallRenderSystemHooks();
    InstallInterfaceHooks();
    InstallUndoHooks();
    InstallCurveToolUndoHooks();
    InstallCurveToolServices();
    InstallConnectorHooks();
    InstallSurfaceHooks();
    InstallPickingHooks();
    InstallVoxelToolOptions();
    InstallSculptHooks();
    InstallVoxSculptToolHooks();
    InstallModelMergeHooks();
    InstallSplineBoxHooks();
    InstallRenderRoomHooks();
    InstallCollapseViewHooks();
    InstallOverlayHooks();
    InstallBrushHooks();
    InstallPenShapeHooks();
    InstallVoxelMenuExts();
    InstallPaintMeshHooks();
    InstallPenToolServices();
    InstallPaintPickHooks();
    InstallPaintPointHooks();
    InstallBrushSurfaceHooks();
    InstallTexelStorageHooks();
    InstallFaceUndoHooks();
    InstallPaintAuxHooks();
    // A single pointer set directly here: it links the layer connectors to the pen interface, two
    // parts that otherwise meet only through hooks.
    LayerConnectorHooks::SelectCurrentUVSet = PenInterface::SelectCurrentUVSet;
    InstallPaintLayersHooks();
    InstallSurfaceModificatorHooks();
    InstallStrokeCoreHooks();
    InstallOptionsHooks();
    InstallMainInterfaceHooks();
    InstallWelcomeWindowHooks();
    InstallModelIOHooks();
    InstallSceneFileHooks(&IgnoreCrash);
    InstallFileCommandHooks();
    InstallRetopoMeshHooks();
    InstallUVToolHooks();
    InstallSculptToolHooks();
    InstallCrossFieldHooks();
    InstallUnwrapHooks();
    InstallQuadHooks();
    comms::cClassServices<comms::cRender, comms::cIO, comms::cImage, comms::cTimer, comms::cFormatInfo>::Install();
    // Static because only its address goes into the hook: an automatic object would be gone when
    // this function returns and leave `Gizmos` dangling.
    static comms::cTransformGizmos<comms::cWidgets, comms::cMoveTool, comms::cRotateTool, comms::cScaleTool> gizmos;
    comms::cClassHooks::Gizmos = &gizmos;
    SurfaceHooks::TimeMs = [] { return double(comms::cTimer::GetTimeMs()); };
    SurfaceHooks::DrawBackground = RenderBackground;
}
