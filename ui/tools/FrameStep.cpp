#include "ui/tools/FrameStep.h"

#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/cRender.h"
#include "framework/render/cWidgets.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/SceneWidget.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetPaint.h"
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
char LastMeshName[4096] = "";
float PrevPR = 0, PrevPD = 0;

namespace {

using H = FrameStepHooks;

bool FirstFrame = true;

struct ViewRect {
    float x = 0, y = 0, width = 1.0f, height = 1.0f;
};

ViewRect Viewport() {
    const WidgetPaint::Rect r = WidgetPaint::GetViewPort();
    return ViewRect{r.x, r.y, r.width, r.height};
}

BaseWidget* InterfaceRoot() { return H::Root ? H::Root() : nullptr; }

void SetViewportRect(BaseWidget* widget, const ViewRect& v) {
    widget->X = v.x;
    widget->Y = v.y;
    widget->Width = v.width;
    widget->Height = v.height;
}

void SetTitle() {
    const char* model = H::ModelFileName ? H::ModelFileName() : nullptr;
    char title[4200];
    BuildWindowTitle(LastMeshName, model, H::SomeChanged && H::SomeChanged(), H::BuildTitle, title,
                     int(sizeof(title)));
    if (H::SetWindowTitle) H::SetWindowTitle(title);
}

void FirstFrameSetup() {
    if (H::Init3DMouse) H::Init3DMouse();
    if (H::InitClassList) H::InitClassList();
    if (H::LoadPalette) H::LoadPalette("default.aco");
    if (H::UndoInit) H::UndoInit();
    if (H::ClearScene) H::ClearScene();
    FirstFrame = false;  // before anything below can open a modal box that re-enters the frame
    if (H::PrepareScene) H::PrepareScene();
    const ViewRect v = Viewport();
    Bkgr = new BaseWidget;
    Bkgr1 = new BaseWidget;
    for (BaseWidget* w : {Bkgr, Bkgr1}) {
        SetViewportRect(w, v);
        w->Width = w->Height = 1e8f;
    }
    Widgets::AddActiveWidget(Bkgr1);
    comms::cWidgets::AddWidget(new SceneWidget, 0);
    if (H::CreatePenInterface) H::CreatePenInterface();
    Widgets::AddActiveWidget(Bkgr);
    if (H::TestAutoBackup) H::TestAutoBackup();
}

void RebuildToolset(BasicTool* tool) {
    if (BaseWidget* toolset = ToolRegistryHooks::Toolset ? ToolRegistryHooks::Toolset() : nullptr)
        toolset->DestroySubWidgets();
    if (ToolRegistryHooks::AddToolsetCameraParams) ToolRegistryHooks::AddToolsetCameraParams();
    tool->CreateToolset();
    ResizeToolset();
}

// Rebuilds the interface when the device was reset, the viewport changed size or the interface
// asks for it; render resources only on a size change or reset.
void RebuildTest(ViewRect& built, bool& prevSmall) {
    const ViewRect v = Viewport();
    if (built.width == 1.0f) built = v;
    const bool reset = H::DeviceRecentReset && H::DeviceRecentReset();
    if (reset) gmNeedRestore = true;
    const bool resized = v.width != built.width || v.height != built.height;
    const bool small = H::SmallInterface && *H::SmallInterface;
    const bool need = H::NeedRecreate && *H::NeedRecreate;
    if (!gmNeedRestore && !resized && !need && small == prevSmall) return;
    HideInterface = false;
    if (H::NeedRecreate) *H::NeedRecreate = false;
    prevSmall = small;
    if (H::WriteOptions) H::WriteOptions(false);
    _str active;
    active.Assign(BasicTool::ActiveTool()->ToolName.GetText());
    if (H::CreatePenInterface) H::CreatePenInterface();
    BasicTool::ActivateTool(active.GetText());
    if (H::InvalidateVolumeRender) H::InvalidateVolumeRender();
    if (resized || gmNeedRestore) {
        gmNeedRestore = false;
        if (H::RecreateRenderResources) H::RecreateRenderResources();
    }
    built = v;
}

// The tool that the current tool-panel choice stands for takes over from the active tool.
void IconicToolSwitch() {
    BasicTool* next = BasicTool::GetIconicTool(0, PenSelectionState::PenOpType);
    BasicTool* active = BasicTool::ActiveTool();
    if (next == nullptr || next == active) return;
    if (ToolRegistryHooks::DestroyToolParam) ToolRegistryHooks::DestroyToolParam();
    if (ToolRegistryHooks::StoreToolPreset) ToolRegistryHooks::StoreToolPreset(active->ToolName.GetText());
    active->DeActivate();
    if (ToolRegistryHooks::ActivateToolPreset) ToolRegistryHooks::ActivateToolPreset(next->ToolName.GetText());
    next->Activate();
    next->GetActiveAABB();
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
}

void Autosave() {
    const bool content = (H::SceneHasVertices && H::SceneHasVertices()) || (H::SomeChanged && H::SomeChanged());
    if (!content || H::AutosaveDue == nullptr || !H::AutosaveDue() || H::SaveScene == nullptr) return;
    if (H::NumAutosaves && *H::NumAutosaves < 1) *H::NumAutosaves = 1;
    RotateAutosaves(H::NumAutosaves ? *H::NumAutosaves : 1, H::SaveScene);
}

void DeliverDroppedFiles() {
    if (!Widgets::SomethingDropped) return;
    Widgets::SomethingDropped = false;
    DynArray<BaseWidget*, 15> list;
    Widgets::CreateWidgetsListUnderPoint(nullptr, Widgets::MouseX, Widgets::MouseY, list);
    for (int i = list.NValues - 1; i >= 0; i--)
        if (list[i]->CallCallbacks(EV_DROP_FILE)) break;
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

void TestObj() {
    static ViewRect builtRect;
    static bool prevSmall = H::SmallInterface && *H::SmallInterface;

    if (Widgets::lastKey == 54 && _CTRL() && _ALT() && _SHIFT()) Widgets::lastKey = 0;
    if (H::ProcessExternalFiles) H::ProcessExternalFiles();
    if (H::PenPressureLevels && *H::PenPressureLevels < 0) *H::PenPressureLevels = -*H::PenPressureLevels;
    if (H::TestLayoutStoring) H::TestLayoutStoring();
    SetTitle();
    ProcessWriteText();
    if (FirstFrame) FirstFrameSetup();
    if (InterfaceRoot() == nullptr) return;

    if (H::FrameStart) H::FrameStart();
    RebuildTest(builtRect, prevSmall);
    if (Bkgr) SetViewportRect(Bkgr, Viewport());
    if (H::BeforeMesh) H::BeforeMesh();
    if (!BasicTool::IgnoreRender) BasicTool::ActiveTool()->DrawMesh();
    ActiveBasicTool::StDraw();
    IconicToolSwitch();
    BasicPickInfo& pick = BasicTool::Pick;
    pick.X = Widgets::MouseX;
    pick.Y = Widgets::MouseY;
    comms::cVec3 point(0, 0, 0);
    pick.Hit = ToolSelectionHooks::PickPoint && ToolSelectionHooks::PickPoint(point);
    BasicTool::Locked = _NAVY();
    const bool accumulated = H::PenSteps && H::PenSteps();
    ProcessActiveTool(accumulated);
    DrawActiveTool();
    if (BasicTool::ActiveTool()->NeedToRenderVisualGuides() && H::RenderVisualGuides) H::RenderVisualGuides();
    if (H::AfterDraw) H::AfterDraw();
    Autosave();
    BasicTool::ProcessTools();
    if (H::ParseCommandLine) H::ParseCommandLine();
    DeliverDroppedFiles();
    WidgetPaint::SetViewPort(WidgetPaint::InitVP);
}
