#include "ui/interface/InterfaceInstall.h"

#include "MC/render/RenderRoomHooks.h"
#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/tool/VoxTreePanelHooks.h"
#include "paint/brush/surface/PlaneTool.h"
#include "framework/platform/Mouse3D.h"
#include "framework/render/IRenderSystem.h"
#include "ui/interface/Mouse3DNavigation.h"
#include "ui/interface/NavigationState.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/ToolParamWindows.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/WidgetHooks.h"

void InstallMainInterfaceHooks() {
    FrameStepHooks::CreatePenInterface = [] { PenInterface::instance()->CreatePenInterface(); };
    FrameStepHooks::Root = [] { return PenInterface::Root; };
    FrameStepHooks::CreateEmptyDockHeader = [] { PenInterface::instance()->CreateEmptyDockHeader(); };
    ToolRegistryHooks::Root = [] { return PenInterface::Root; };
    ToolRegistryHooks::ToolPanel = [] { return PenInterface::ToolPanel; };
    ToolRegistryHooks::Toolset = [] { return PenInterface::Toolset; };
    ToolRegistryHooks::ChooseGlobalPage = [](int page) { PenInterface::instance()->ChooseGlobalPage(page); };
    ToolRegistryHooks::RebuildDockHeader = [] {
        EDockHash = -1;
        PenInterface::instance()->CreateEmptyDockHeader();
    };
    ToolRegistryHooks::AddStandardToolsetControls = [] {
        PenInterface* ui = PenInterface::instance();
        ui->AddToolsetPenControls(true, true);
        for (int pos = 0; pos < 3; ++pos) ui->AddToolsetChannelControl(pos);
        ui->AddToolsetDeepControls(true);
        ui->AddToolsetColorControls();
        ui->AddToolsetSpecularControls();
    };
    auto toolPanel = [](BaseWidget*, const char* caption, BaseClass* object) {
        PenInterface::instance()->AddToolClassPanel(caption, object);
    };
    PlaneToolHooks::AddToolClassPanel = toolPanel;
    RenderRoomHooks::AddToolClassPanel = toolPanel;
    PlaneToolHooks::AddSlider = [](const char* id, const char* hint, int width, float* value, float min, float max) {
        PenInterface::instance()->AddToolsetSlider(id, hint, width, value, min, max);
    };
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
    WidgetInterfaceHooks::CurNavyMode = [] { return CurNavyMode; };
    ToolRegistryHooks::DestroyToolParam = DestroyToolParam;
    ToolRegistryHooks::AddToolsetCameraParams = [] { PenInterface::instance()->AddToolsetCameraParams(); };
    Mouse3DHooks::ResetCameras = ResetCameras;
    Mouse3DHooks::EnterVariation = Mouse3DEnterVariation;
    Mouse3DHooks::Navigate = Mouse3DNavigate;
    VoxelInterfaceHooks::EnableTMHL = [](TextWidget* title) { PenInterface::instance()->EnableTMHL(title); };
}
