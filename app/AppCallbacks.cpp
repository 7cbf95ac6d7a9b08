#include "app/AppCallbacks.h"

#include "ui/interface/DropHandlers.h"
#include "framework/core/FrameHooks.h"
#include "framework/core/KeyCodes.h"
#include "framework/core/cMath.h"
#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cMaterialImport.h"
#include "framework/classes/cMaterialsReports.h"
#include "framework/images/cImage.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/Main.h"
#include "framework/platform/WorkPath.h"
#include "framework/platform/cSettings.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cTimer.h"
#include "framework/render/InitShaders.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "framework/render/cWidget.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cClassExplorer.h"
#include "framework/widgets/cFpsDisplay.h"
#include "framework/widgets/cTheme.h"
#include "MC/tool/VoxelSculptTool.h"
#include "paint/brush/ItemsFolder.h"
#include "tools/io/CrashBackup.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/CommandLine.h"
#include "ui/tools/FrameStep.h"
#include "ui/widgets/IntfWidget.h"
#include "ui/widgets/Widgets.h"

#include <cstdio>

bool IgnoreCrash = false;

namespace comms {

cImage cMain_OnDropImage;

namespace {

void AddFreeViewer() {
    cFreeViewer::CtorArgs args;
    args.zNear *= 10;
    args.Distance = 1000;
    args.OrthoZoom = 1;
    cFreeViewer* viewer = new cFreeViewer(args);
    cWidgets::AddWidget(viewer, 2);
    viewer->InfiniteFar = true;
    viewer->Update();
    viewer->Home();
    viewer->FovDeg = 50;
    viewer->Update();
    viewer->DollySpeed = 2.4f;
    cRender::SetViewer(viewer);
}

// The settings act every frame from widget layer 4.
class SettingsWidget : public cWidget {
public:
    void OnRender() override { g_Settings->OnRender(); }
    bool OnButtonDown(int key) override { return g_Settings->OnButtonDown(key); }
};

void FreeWidget(int id) { cWidgets::FreeWidget(id, true); }

int AddFpsDisplay() { return cWidgets::AddWidget(new cFpsDisplay(0, 10, -10), 4); }

// Registers the settings class, makes the one settings object and reads its saved members.
void CreateSettings() {
    cSettings* prototype = new cSettings;
    cClass_RegClass(prototype, "");
    delete prototype;
    // A second start-up replaces the settings; the explorer's list was emptied before, and the
    // hooks are pointed at the new object below.
    delete g_Settings;
    g_Settings = new cSettings;
    cMainHooks::FullScreen = &g_Settings->FullScreen;
    cClassExplorer::AddObject("Settings", g_Settings, "Xmls/Settings.xml");
    cWidgets::AddWidget(new SettingsWidget, 4);
}

} // namespace

void cMain_InstallSettingsHooks() {
    cSettingsHooks::AddFpsDisplay = AddFpsDisplay;
    cSettingsHooks::FreeWidget = FreeWidget;
    cSettingsHooks::ToggleClassExplorer = cClassExplorer::ToggleClassExplorer;
    cSettingsHooks::ReloadShaders = cRender::ReloadShaders;
    cSettingsHooks::PrecompileShaders = cRender::PrecompileShaders;
    cSettingsHooks::ImportParticle = [] {
        cMaterial_ImportArgs particle;
        particle.Type = cMaterial::ImportType::Particle;
        cMaterial_Import(&particle);
    };
    cSettingsHooks::ListUnusedMaterials = cMaterials_ListUnusedMaterials<cIO, cLog>;
    cSettingsHooks::ListUnusedTextures = cMaterials_ListUnusedTextures<cIO, cLog>;
    cFreeViewer::GamepadEnabled = [] {
        return g_Settings != nullptr && g_Settings->ControlViewerWithGamepad && !cClassExplorer::GetVisible();
    };
}

void cMain_OnPreInit() {
    cLog::EnableAutoSaveToFile(true, "Log.txt");
    cClassExplorer::Init();
    // The settings file is saved into the user data folder, so that folder must be known
    // before the file is read back.
    cMain_ResolveWorkPath();
    CreateSettings();
    InitWinCodes();
}

void cMain_RegisterVertexFormats() { RegisterAppVertexFormats(); }

void cMain_OnInit() {
    cTimer::Acquire();
    cMath::Randomize(0xFFFFFFFFu);
    BasicTool::InitAllTools();
    cMain_ResolveWorkPath();
    cIO::RemoveFile("Log.txt");
    AddFreeViewer();
    cTheme::Init();
    RegisterInterfaceWidget();
    cMain_RegisterVertexFormats();
    InitMutexSet();
    InitShaders();
}

bool cMain_OnClose() { return onexit() == 0; }

void cMain_OnFree() {
    SaveSettingsOnExit();
    // The widget layers own their widgets; they go while the renderer they draw with still runs.
    cWidgets::FreeAll();
    Widgets::ForgetPointer();
    // The pen's library items hold previews of this renderer and the material and mask chosen
    // in this run: a later start reads its libraries afresh and begins with none chosen.
    FreePenItems();
    // The scene widget and the backgrounds went with the layers: a later start's first frame
    // makes them, and the interface, anew.
    RestartFirstFrame();
    // Everything is written: a later start reads its own options, from the values this run began with.
    AppOpt.ForgetRun();
    VoxelSculptTool::ForgetRun();
}

void cMain_OnPostFree() {}

void cMain_OnCrash() {
    if (IgnoreCrash) return;
    cLog::Message("Crash occured. Trying to save object...");
    OnCrash();
    AutoBackup();
}

void cMain_OnDrop(const char* path) {
    char name[256];
    if (path == nullptr) {
        std::snprintf(name, sizeof name, "Temp/tmpimage%d.tga", static_cast<int>(cTimer::GetTimeMs()));
        cIO::SaveImage(name, cMain_OnDropImage);
        cMain_OnDropImage.Free();
        path = name;
    }
    Widgets_OnDropFile(path);
}

void cMain_OnDropURL(const char* url) { Interface_OnUrl(url); }

bool cMain_OnDownloadProgress(int bytes) { return Interface_OnDownload(bytes); }

bool cMain_OnSetInitialWindowSize(int* x0, int* y0, int* x1, int* y1) {
    FILE* file = std::fopen(GetSafeUserFolder("window.txt"), "r");
    if (file == nullptr) return false;
    int negate = 0;
    const int read = std::fscanf(file, "%d%d%d%d%d", x0, y0, x1, y1, &negate);
    std::fclose(file);
    if (negate != 0) *y1 = -*y1;
    return read >= 4 && *x0 < *x1 && *y0 < *y1;
}

} // namespace comms
