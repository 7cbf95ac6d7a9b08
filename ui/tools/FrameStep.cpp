#include "ui/tools/FrameStep.h"

#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/platform/Mouse3D.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "framework/render/cWidgets.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FramePenSteps.h"
#include "ui/tools/FrameRules.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/SceneWidget.h"
#include "ui/tools/ToolHooks.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

BaseWidget* Bkgr = nullptr;
BaseWidget* Bkgr1 = nullptr;
bool& HideInterface = WidgetInterfaceHooks::HideInterface;
bool gmNeedRestore = false;
float WorldCenter[3] = {0, 0, 0};
bool DrawToolDone = false;
char LastMeshName[512] = "";
float PrevPR = 0, PrevPD = 0;
bool EraserPressed = false;
int StartRandom = 0;

namespace {

using H = FrameStepHooks;
using Pen = PenFrameState;
using Opt = AppOptionsFrameState;
using UI = PenInterfaceFrameState;

bool FirstFrame = true;
// The framework widget that hands the scene's mouse and keys to the tools.
SceneWidget* Scene = nullptr;

struct ViewRect {
    float x = 0, y = 0, width = 1.0f, height = 1.0f;
};

// The device viewport in window pixels; the frame restores it to the whole window at its end.
ViewRect Viewport() {
    const Rct r = IRS->GetViewPort();
    return ViewRect{r.x, r.y, r.width, r.height};
}

BaseWidget* InterfaceRoot() { return H::Root ? H::Root() : nullptr; }

void SetViewportRect(BaseWidget* widget, const ViewRect& v) {
    widget->X = v.x;
    widget->Y = v.y;
    widget->Width = v.width;
    widget->Height = v.height;
}

void Call(void (*f)()) {
    if (f) f();
}

void SetTitle() {
    const char* model = H::ModelFileName ? H::ModelFileName() : nullptr;
    char title[4200];
    BuildWindowTitle(LastMeshName, model, UndoMaster::SomeChanged(), H::BuildTitle, title,
                     int(sizeof(title)));
    if (H::SetWindowTitle) H::SetWindowTitle(title);
}

void FirstFrameSetup() {
    Init3DMouse();
    Call(H::InitClassList);
    if (H::LoadPalette) H::LoadPalette("default.aco");
    UndoMaster::Init();
    Call(H::ClearScene);
    FirstFrame = false;  // before anything below can open a modal box that re-enters the frame
    Call(H::PrepareScene);
    const ViewRect v = Viewport();
    Bkgr = new BaseWidget;
    Bkgr1 = new BaseWidget;
    for (BaseWidget* w : {Bkgr, Bkgr1}) {
        SetViewportRect(w, v);
        w->Width = w->Height = 1e8f;
    }
    // The hint background lies under every root. A later start in the same process keeps the
    // interface roots of the earlier one listed, so it goes in front of them, as on a first start.
    Widgets::ActiveWidgets.Insert(0, Bkgr1);
    Scene = new SceneWidget;
    comms::cWidgets::AddWidget(Scene, 0);
    Call(H::CreatePenInterface);
    Widgets::AddActiveWidget(Bkgr);
    Call(H::TestAutoBackup);
}

// A change into or out of the colour-driven depth invalidates the cached tangent frames.
void DepthDependenceStamp() {
    static bool pcav = false;
    const bool d = Pen::DepthOnColorDependence == 14 || Pen::DepthOnColorDependence == 15;
    if (d == pcav) return;
    pcav = d;
    if (H::WorldNormalsSessionID) *H::WorldNormalsSessionID += RandomStep();
}

void RebuildToolset(BasicTool* tool) {
    if (BaseWidget* toolset = ToolRegistryHooks::Toolset ? ToolRegistryHooks::Toolset() : nullptr)
        toolset->DestroySubWidgets();
    Call(ToolRegistryHooks::AddToolsetCameraParams);
    tool->CreateToolset();
    ResizeToolset();
}

void RecreateRenderResources() {
    Call(H::ClearCellMeshFlags);
    Call(H::SetGeoChanged);
    if (H::CreateMultiRenderTargets) H::CreateMultiRenderTargets(0);
    Call(H::SetAllDirty);
    Call(H::CreateMeshes);
    Call(H::CreatePenPreviews);
    Call(H::RefreshAll);
}

// Rebuilds the interface when the device was reset, the viewport changed size or the interface
// asks for it; render resources only on a size change or reset.
void RebuildTest(ViewRect& built, bool& prevSmall) {
    const ViewRect v = Viewport();
    if (built.width == 1.0f) built = v;
    if (comms::cRender::GetInstance() && comms::cRender::GetDeviceRecentReset()) gmNeedRestore = true;
    const bool resized = v.width != built.width || v.height != built.height;
    if (!gmNeedRestore && !resized && !UI::NeedRecreate && Opt::SmallInterface == prevSmall) return;
    HideInterface = false;
    UI::NeedRecreate = false;
    prevSmall = Opt::SmallInterface;
    if (H::WriteOptions) H::WriteOptions(false);
    _str active;
    active.Assign(BasicTool::ActiveTool()->ToolName.GetText());
    Call(H::CreatePenInterface);
    BasicTool::ActivateTool(active.GetText());
    Call(H::InvalidateVolumeRender);
    if (resized || gmNeedRestore) {
        gmNeedRestore = false;
        RecreateRenderResources();
    }
    built = v;
}

void PaintMeshPick() {
    Call(H::PolyMeshPick);
    if (Bkgr) SetViewportRect(Bkgr, Viewport());
    if (H::UpdateDirtyFaces) H::UpdateDirtyFaces(false, -1);
    Call(H::RefineMeshes);
}

void DrawSceneMesh() {
    if (Pen::CurrentShapePtr) Pen::CurrentShapePtr->Activate();
    if (!BasicTool::IgnoreRender) BasicTool::ActiveTool()->DrawMesh();
    ActiveBasicTool::StDraw();
}

// The toolset shows controls that depend on the colour-driven depth.
void ToolsetRefresh() {
    static int PP = Pen::DepthOnColorDependence;
    if (Pen::DepthOnColorDependence == PP || !BasicTool::SomeToolIsActive()) return;
    PP = Pen::DepthOnColorDependence;
    RebuildToolset(BasicTool::ActiveTool());
}

void PatternMouse() {
    Call(H::SetModificatorMesh);
    if (H::PatternProcessMouse) H::PatternProcessMouse(UI::MtlNavyType != 0);
}

// The pick record and the cursor that tells whether the pen can paint under the mouse.
void PickAndCursor(FramePick& pick) {
    BasicPickInfo& record = BasicTool::Pick;
    record.X = Widgets::MouseX;
    record.Y = Widgets::MouseY;
    pick.Point = comms::cVec3::Zero;
    pick.Hit = ToolSelectionHooks::PickPoint && ToolSelectionHooks::PickPoint(pick.Point);
    pick.Face = H::PickedFaceIndex ? H::PickedFaceIndex() : -1;
    record.Hit = pick.Hit;
    if (UI::WholeScreen == nullptr) return;
    const bool blocked = (H::CurrentLayerHidden && H::CurrentLayerHidden()) ||
                         (pick.Face >= 0 && H::FaceState2 && H::FaceState2(pick.Face) == 0);
    UI::WholeScreen->Cursor = PenCursor(pick.Hit, _KEY(20), blocked);
}

void TextureFiltering() {
    static int sst[2] = {-1, -1};
    if (comms::cRender::GetInstance() == nullptr || H::SetRenderTargetSamplers == nullptr) return;
    if (sst[0] < 0) {
        using A = comms::cAddressMode;
        sst[0] = comms::cRender::GetSamplerStateID(comms::cFilter::Nearest, A::Wrap, A::Wrap, A::Wrap);
        sst[1] = comms::cRender::GetSamplerStateID(comms::cFilter::Linear, A::Wrap, A::Wrap, A::Wrap);
    }
    H::SetRenderTargetSamplers(sst[UI::TextureFiltering ? 1 : 0]);
}

// The tool that the current tool-panel choice stands for takes over from the active tool.
void IconicToolSwitch() {
    BasicTool* next = BasicTool::GetIconicTool(0, PenSelectionState::PenOpType);
    BasicTool* active = BasicTool::ActiveTool();
    if (next == nullptr || next == active) return;
    Call(ToolRegistryHooks::DestroyToolParam);
    if (ToolRegistryHooks::StoreToolPreset) ToolRegistryHooks::StoreToolPreset(active->ToolName.GetText());
    active->DeActivate();
    if (ToolRegistryHooks::ActivateToolPreset) ToolRegistryHooks::ActivateToolPreset(next->ToolName.GetText());
    next->Activate();
    const ToolBox box = next->GetActiveAABB();
    if (H::SetActiveAABB) H::SetActiveAABB(box);
    if (BaseWidget* panel = ToolRegistryHooks::ToolPanel ? ToolRegistryHooks::ToolPanel() : nullptr) {
        panel->DestroySubWidgets();
        next->CreateInterface(panel);
    }
    RebuildToolset(next);
}

void ProcessActiveTool(bool accumulated) {
    static bool seen = false;
    static int h1 = 0, h2 = 0, h3 = 0;
    BasicTool* tool = BasicTool::ActiveTool();
    if (!seen) {
        h1 = tool->GetToolsetHash();
        h2 = tool->GetToolsListHash();
        h3 = tool->GetToolParamHash();
        seen = true;
    }
    if (accumulated) {
        Widgets::lPressed = true;
        ActiveBasicTool::StProcess();
        tool->Process();
        Widgets::lPressed = false;
        return;
    }
    ActiveBasicTool::StProcess();
    const int t1 = tool->GetToolsetHash(), t2 = tool->GetToolsListHash(), t3 = tool->GetToolParamHash();
    if (t1 != h1) {
        h1 = t1;
        if (H::WriteOptions) H::WriteOptions(true);
        BasicTool::RecreateToolset();
    }
    if (t2 != h2) {
        h2 = t2;
        BasicTool::RecreatePage();
    }
    if (t3 != h3) {
        h3 = t3;
        BasicTool::RecreateInterface();
    }
    tool = BasicTool::ActiveTool();
    tool->Process();
    for (int i = 0; i < BasicTool::Tools.NValues; i++)
        if (BasicTool::Tools[i]->IsActive()) BasicTool::Tools[i]->DrawThumbnails();
}

void DrawActiveTool() {
    for (int i = 0; i < BasicTool::ExtraPreRender.Count(); i++) BasicTool::ExtraPreRender[i]();
    if (!BasicTool::IgnoreRender && !DrawToolDone) BasicTool::ActiveTool()->Draw();
    for (int i = 0; i < BasicTool::ExtraPostRender.Count(); i++) BasicTool::ExtraPostRender[i]();
    DrawToolDone = false;
    // A tool may have drawn with its own shader: later drawing gets the batch shaders again, and
    // what the tool queued is drawn before the guides and overlays.
    rsRestoreShader();
    rsFlush(true, true, true, true);
}

// The navigation cross at the rotation centre, each axis shaded from its negative to its
// positive end, and the 2D grid.
void NavigationOverlays(bool navigating) {
    if (UI::GridNavy) UI::GridNavy->Visible = false;
    if (navigating) {
        const comms::cVec3 c(WorldCenter[0], WorldCenter[1], WorldCenter[2]);
        const struct {
            comms::cVec3 axis;
            unsigned negative, positive;
        } axes[] = {{comms::cVec3(2, 0, 0), 0xff00ffffu, 0xffff0000u},
                    {comms::cVec3(0, 2, 0), 0xffffff00u, 0xff0000ffu},
                    {comms::cVec3(0, 0, 2), 0xffff00ffu, 0xff00ff00u}};
        for (const auto& a : axes) comms::rsLine(c - a.axis, c + a.axis, a.negative, a.positive);
    }
    if (Opt::ShowGrid2D && Opt::Grid2DSize != 0 && Opt::Grid2DSub >= 0) {
        Call(H::DrawGrid);
        if (UI::GridNavy) UI::GridNavy->Visible = true;
    }
}

void CameraProjection() {
    auto* viewer = dynamic_cast<comms::cFreeViewer*>(comms::cRender::s_Viewer);
    if (viewer == nullptr) return;
    if (UI::isOrthoCamera)
        viewer->SetOrthoProj(comms::cFreeViewer::OrthoView::None);
    else
        viewer->SetPerspProj();
}

void Autosave() {
    const bool content = (H::SceneHasVertices && H::SceneHasVertices()) || UndoMaster::SomeChanged();
    if (!content || H::AutosaveDue == nullptr || !H::AutosaveDue() || H::SaveScene == nullptr) return;
    if (Opt::NumAutosaves < 1) Opt::NumAutosaves = 1;
    RotateAutosaves(Opt::NumAutosaves, H::SaveScene);
}

void DeliverDroppedFiles() {
    if (!Widgets::SomethingDropped) return;
    Widgets::SomethingDropped = false;
    DynArray<BaseWidget*, 15> list;
    Widgets::CreateWidgetsListUnderPoint(nullptr, Widgets::MouseX, Widgets::MouseY, list);
    for (int i = list.NValues - 1; i >= 0; i--)
        if (list[i]->CallCallbacks(EV_DROP_FILE)) break;
}

// A modal message box takes all input while it is shown: the nested frames that run beneath it
// must not let its clicks reach the tools, nor the release of the press that answered it. A
// press that no widget of the box took is the box's too, so the tools do not see it as held.
// The button is read from the display ahead of its release event, which a later frame delivers:
// the scene stays closed for one frame after the button is seen up.
void GuardSceneInput() {
    static bool heldBefore = false;
    if (Scene == nullptr) return;
    const bool held = _KEY(1);
    Scene->Disabled = SceneInputBlocked(ModalBoxShown(), Scene->Disabled, held || heldBefore);
    heldBefore = held;
    if (Scene->Disabled) Widgets::lPressed = Widgets::rPressed = false;
}

std::string AutosavePath(int index) {
    char name[64];
    if (index == 0)
        std::snprintf(name, sizeof(name), "UserData\\autosave.hrb");
    else
        std::snprintf(name, sizeof(name), "UserData\\autosave%d.hrb", index);
    return comms::cIO::EnsureAbsolutePath(GetSafeUserFolder(name)).m_Str;
}

} // namespace

void BuildWindowTitle(const char* lastMeshName, const char* modelFile, bool changed, const char* build, char* out,
                      int size) {
    const char* file = lastMeshName && lastMeshName[0] ? lastMeshName : (modelFile && modelFile[0] ? modelFile : "");
    _str title;
    if (file[0]) {
        title.Assign(file);
        if (changed) title.Add("*");
        ConvToFileName(title);
        title.Add(" - ");
    }
    title.Add(build ? build : "");
    std::snprintf(out, size_t(size), "%s", title.GetText());
}

bool RotateAutosaves(int numAutosaves, bool (*save)(const char* path)) {
    const int n = numAutosaves < 1 ? 1 : numAutosaves;
    const std::string newest = AutosavePath(0);
    const std::string fresh = newest + ".new";
    std::remove(fresh.c_str());
    if (!save(fresh.c_str())) {
        std::remove(fresh.c_str());
        comms::cLog::Message("Autosave failed: \"%s\" could not be written; the earlier autosaves are kept.",
                             newest.c_str());
        return false;
    }
    for (int i = n - 1; i >= 1; i--) {
        const std::string source = AutosavePath(i - 1), target = AutosavePath(i);
        FILE* probe = std::fopen(source.c_str(), "rb");
        if (probe == nullptr) continue;  // a missing source never removes an older autosave
        std::fclose(probe);
        comms::cIO::SetFilePermissions(source.c_str());
        std::remove(target.c_str());
        std::rename(source.c_str(), target.c_str());
        comms::cIO::SetFilePermissions(target.c_str());
    }
    std::remove(newest.c_str());
    if (std::rename(fresh.c_str(), newest.c_str()) != 0) {
        comms::cLog::Message("Autosave failed: \"%s\" could not be renamed.", fresh.c_str());
        return false;
    }
    comms::cIO::SetFilePermissions(newest.c_str());
    return true;
}

void RestartFirstFrame() {
    // The next first frame makes its own backgrounds; the old ones leave the widget roots.
    Widgets::RemoveActiveWidget(Bkgr);
    Widgets::RemoveActiveWidget(Bkgr1);
    FirstFrame = true;
    Scene = nullptr;
    Bkgr = Bkgr1 = nullptr;
}

void TestObj() {
    static ViewRect builtRect;
    static bool prevSmall = Opt::SmallInterface;

    if (Widgets::lastKey == 54 && _CTRL() && _ALT() && _SHIFT()) Widgets::lastKey = 0;
    Call(H::ProcessExternalFiles);
    if (Opt::PenPressureLevels < 0) Opt::PenPressureLevels = -Opt::PenPressureLevels;
    Call(H::TestLayoutStoring);
    SetTitle();
    ProcessWriteText();
    if (FirstFrame) FirstFrameSetup();
    GuardSceneInput();
    if (InterfaceRoot() == nullptr) return;

    DepthDependenceStamp();
    Call(H::BaseConnectorProcess);
    RebuildTest(builtRect, prevSmall);
    PaintMeshPick();
    DrawSceneMesh();
    ToolsetRefresh();
    PatternMouse();
    FramePick pick;
    PickAndCursor(pick);
    Call(H::ProcessParamVariation);
    TextureFiltering();
    const bool shift = Pen::ShiftConstraintMode < 1 && _SHIFT();
    ApplyDepthLock(PrevPR, PrevPD);
    IconicToolSwitch();
    bool leftPressed = false;
    const bool accumulated = RunPenSteps(pick, shift, leftPressed);
    ProcessActiveTool(accumulated);
    Call(H::ProcessMCAutomate);
    if (!leftPressed) Call(H::ClearStrokeColor);
    DrawActiveTool();
    if (BasicTool::ActiveTool()->NeedToRenderVisualGuides()) Call(H::RenderVisualGuides);
    NavigationOverlays(BasicTool::Locked);
    StartRandom = StrokeSeed(Widgets::MouseX, Widgets::MouseY);
    Autosave();
    Process3DMouse();
    Call(H::DrawLayersInterface);
    CameraProjection();
    BasicTool::ProcessTools();
    Call(H::OnMousewheel);
    Call(H::DrawDbgPoints);
    Call(H::ParseCommandLine);
    DeliverDroppedFiles();
    IRS->SetViewPort(InitVP);
}
