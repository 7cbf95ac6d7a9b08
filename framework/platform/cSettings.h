/// `comms::cSettings`, the framework's own settings (full screen, grid, wireframe, frame-rate
/// display, time scale, developer buttons), a reflected class saved as "Xmls/Settings.xml".
/// One instance, `comms::g_Settings`. Each frame it acts through `OnRender` and takes the log
/// window key in `OnButtonDown`; the program wraps it into a widget of layer 4. What it does in
/// higher layers (widgets, class explorer, shaders, materials) goes through `cSettingsHooks`.
#pragma once

#include "framework/classes/cClassGlue.h"
#include "framework/classes/cColorEdit.h"
#include "framework/core/cStr.h"

namespace comms {

/// The clear colour member: a colour editor starting at (0.63, 0.63, 0.63, 1), modulator 1 in 0 .. 2.
class cSettings_ClearColor : public cColorEdit {
public:
    void CustomCtor() override;
    COMMS_CLASS(cSettings_ClearColor) { cColorEdit::RegisterMemberList(); }
};

class cSettings : public cClass {
public:
    bool FullScreen = false;
    bool ShowGrid = false;
    bool Wireframe = false;
    bool ShowFps = false;
    bool ShowClassExplorerOnStartup = false;
    bool ControlViewerWithGamepad = false;
    /// Kept in the file; nothing reads it.
    bool Multithreading = true;
    /// Kept in the file; nothing reads it.
    cSettings_ClearColor ClearColor;
    /// Value, minimum and maximum; written to the clock every frame.
    float TimeScale[3] = {1, 0, 2};
    cStr MenuSceneXmlFile;
    /// The address the screenshot upload page posts to; empty until the user sets one, and then
    /// no page is written.
    cStr ScreenshotUploadEndpoint;
    /// Index into "cSettings_Resources": which kind `ListUnused` lists.
    int Resources = 0;
    /// Index into "cSettings_Platform": the target of `PrecompileShaders`.
    int Platform = 0;

    /// The frames-per-second widget's id, -1 when there is none.
    int FpsWidget = -1;
    /// False until the first `OnRender`.
    bool Started = false;

    void CustomCtor() override;
    void CustomDtor() override;

    /// The frame call: opens the class explorer on the first frame of the process when asked,
    /// keeps at most one frame-rate display as "ShowFps" says, and feeds the time scale.
    void OnRender();
    /// Control with "~" (code 51) shows the log window and is consumed.
    bool OnButtonDown(int key);

    void GenFont();
    void SaveLogToFile();
    void ReloadShaders();
    void ImportParticle();
    void ListUnused();
    void PrecompileShaders();
    void ListUnusedMaterials();
    void ListUnusedTextures();
    void ListUnusedResources(const char* title, const char* extension);
    /// Not a button: copies "MenuSceneXmlFile" into the scene to load and turns the intro off.
    void ReturnToMenuScene();

    COMMS_CLASS(cSettings);
};

/// The settings object, created at pre-initialisation and never freed.
extern cSettings* g_Settings;
/// The scene file the menu loads (read by nothing) and whether it plays its intro.
extern cStr cMain_LoadSceneXmlFilePn;
extern bool cMain_LoadSceneEnableIntro;

/// What the settings do above this layer; the program installs them. Null hooks do nothing.
struct cSettingsHooks {
    /// Adds a frames-per-second display to widget layer 4; its id, or -1.
    static inline int (*AddFpsDisplay)() = nullptr;
    static inline void (*FreeWidget)(int id) = nullptr;
    static inline void (*ToggleClassExplorer)() = nullptr;
    static inline void (*ReloadShaders)() = nullptr;
    static inline void (*PrecompileShaders)(int platform) = nullptr;
    static inline void (*ImportParticle)() = nullptr;
    /// The unused-material and unused-texture reports need the material library.
    static inline void (*ListUnusedMaterials)() = nullptr;
    static inline void (*ListUnusedTextures)() = nullptr;
};

/// The report of unused resources: `candidates` less those named between ">" and "<" around
/// the extension in the scene lines, as its log section.
cStr cSettings_UnusedReport(const char* title, const char* extension, cList<cStr> candidates,
                            const cList<cStr>& sceneLines);

} // namespace comms
