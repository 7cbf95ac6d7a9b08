/*
 * Applies the user's switches once a frame and runs the work behind the settings' buttons.
 * CustomCtor fills the two named enums that RegisterMemberList attaches to the Resources and
 * Platform indices; ListUnused and PrecompileShaders later act on those indices. OnRender drives
 * the frame-rate display and the time scale, and does its start-up work while Started is still
 * false. Each hook pointer is tested before it is called. The report on models, anims, cameras and
 * BSP is built here: files found on disk, less the names in the scene lines, become one log
 * section.
 */
#include "framework/platform/cSettings.h"

#include "framework/classes/_cButton.h"
#include "framework/classes/_cIndex.h"
#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cEnums.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cMessageBox.h"
#include "framework/platform/cTimer.h"

#include <cstring>

namespace comms {

cSettings* g_Settings = nullptr;
cStr cMain_LoadSceneXmlFilePn;
bool cMain_LoadSceneEnableIntro = false;

namespace {

constexpr int kTildeKey = 51;
constexpr int kControlKey = 48;

// Clears the enum before filling it, so constructing the settings again does not append the
// entries twice. An entry's position is its value: the first is 0.
cEnum* FilledEnum(const char* name, std::initializer_list<const char*> entries) {
    cEnum* values = cEnums::Get(name);
    values->Clear();
    for (const char* entry : entries) values->Add(entry);
    return values;
}

cStr Rule() {
    cStr rule;
    rule.Append('-', 60);
    return rule;
}

// The text between the nearest ">" before the first occurrence of the extension and the
// nearest "<" after it; empty when either is missing.
cStr NamedInLine(const cStr& line, const char* extension) {
    const int length = static_cast<int>(std::strlen(extension));
    for (int at = 0; at + length <= line.Length(); ++at) {
        if (cStr::CompareNoCase(line.ToCharPtr() + at, extension, length) != 0) continue;
        // Scans outwards from the match. In ">Models/Box.cModel<" with "cModel" the match is at
        // 12, the ">" at 0 and the "<" at 18, so 18 - 0 - 1 = 17 characters are copied from index
        // 1.
        int open = at - 1;
        while (open >= 0 && line[open] != '>') --open;
        const char* close = std::strchr(line.ToCharPtr() + at, '<');
        // The first occurrence decides: when it lacks a bracket the line names nothing, and later
        // occurrences are not tried.
        if (open < 0 || close == nullptr) return cStr();
        cStr name;
        name.Copy(line.ToCharPtr(), open + 1, static_cast<int>(close - line.ToCharPtr()) - open - 1);
        return name;
    }
    return cStr();
}

} // namespace

void cSettings_ClearColor::CustomCtor() {
    cColorEdit::CustomCtor();
    // Set after the base's CustomCtor, so this grey is the value that stands.
    Color = cColor(0.63f, 0.63f, 0.63f, 1.0f);
}

void cSettings::CustomCtor() {
    TimeScale[0] = 1;
    TimeScale[1] = 0;
    TimeScale[2] = 2;
    ShowClassExplorerOnStartup = false;
    Multithreading = true;
    FpsWidget = -1;
    Started = false;
    // The order is a contract with ListUnused, whose cases 0 to 5 follow these entries. Moving an
    // entry without its case would list the wrong kind.
    FilledEnum("cSettings_Resources", {"Materials", "Textures", "Models", "Anims", "Cameras", "BSP"});
    FilledEnum("cSettings_Platform", {"PC", "Xbox 360"});
}

void cSettings::CustomDtor() {
    // The display is freed with the settings that added it, because its id is kept nowhere else
    // here.
    if (FpsWidget != -1 && cSettingsHooks::FreeWidget) cSettingsHooks::FreeWidget(FpsWidget);
    FpsWidget = -1;
}

void cSettings::RegisterMemberList() {
    // A button is a member whose type comes from the method pointer and whose address is the
    // settings object itself, not a field.
    auto button = [this](void (cSettings::*method)(), const char* name) {
        RegisterOneMember(cClass_GetMethod(this, method), this, name, nullptr, GetClassName(), false, 0xFFFFFFFFu);
    };
    auto separator = [this] {
        RegisterOneMember(cClass_NewMemberType("_cSeparator"), nullptr, "", nullptr, GetClassName(), false, 0xFFFFFFFFu);
    };
    // Registers a plain int as an _cIndex with its enum. The null _cIndex pointer serves only to
    // select the member type; the storage is the int passed in.
    auto index = [this](int* member, const char* name, const char* enumName) {
        RegisterOneMember(cClass_GetClassMember(static_cast<_cIndex*>(nullptr), "_cIndex"), member, name,
                          cEnums::Get(enumName), GetClassName(), false, 0xFFFFFFFFu);
    };
    COMMS_REG_MEMBER(_cBool, FullScreen);
    COMMS_REG_MEMBER(_cBool, ShowGrid);
    COMMS_REG_MEMBER(_cBool, Wireframe);
    COMMS_REG_MEMBER(_cBool, ShowFps);
    COMMS_REG_MEMBER(_cBool, ShowClassExplorerOnStartup);
    COMMS_REG_MEMBER(_cBool, ControlViewerWithGamepad);
    COMMS_REG_MEMBER(_cBool, Multithreading);
    cClass_RegAuto(this, &ClearColor, "ClearColor", nullptr, 0xFFFFFFFFu);
    COMMS_REG_MEMBER(_cSliderRangedF, TimeScale);
    button(&cSettings::GenFont, "&cSettings::GenFont");
    button(&cSettings::SaveLogToFile, "&cSettings::SaveLogToFile");
    button(&cSettings::ReloadShaders, "&cSettings::ReloadShaders");
    COMMS_REG_MEMBER(_cXmlFile, MenuSceneXmlFile);
    button(&cSettings::ImportParticle, "&cSettings::ImportParticle");
    separator();
    index(&Resources, "Resources", "cSettings_Resources");
    button(&cSettings::ListUnused, "&cSettings::ListUnused");
    separator();
    index(&Platform, "Platform", "cSettings_Platform");
    button(&cSettings::PrecompileShaders, "&cSettings::PrecompileShaders");
    COMMS_REG_MEMBER(_cStr, ScreenshotUploadEndpoint);
}

void cSettings::OnRender() {
    // The first frame of these settings, not of the process: a start-up made again in the same
    // process makes new settings and asks its own saved switch.
    if (!Started && ShowClassExplorerOnStartup && cSettingsHooks::ToggleClassExplorer) {
        cSettingsHooks::ToggleClassExplorer();
    }
    // FpsWidget tells whether a display exists, so it is added or freed only when the switch and
    // the id disagree. If AddFpsDisplay returns -1, the next frame tries again.
    if (!ShowFps && FpsWidget != -1) {
        if (cSettingsHooks::FreeWidget) cSettingsHooks::FreeWidget(FpsWidget);
        FpsWidget = -1;
    } else if (ShowFps && FpsWidget == -1 && cSettingsHooks::AddFpsDisplay) {
        FpsWidget = cSettingsHooks::AddFpsDisplay();
    }
    // Written every frame, so a scale set directly on cTimer lasts only until the next OnRender.
    cTimer::SetTimeScale(TimeScale[0]);
    if (!Started) {
        if (!MenuSceneXmlFile.IsEmpty()) {
            // Runs once per settings object and asks for the intro, unlike ReturnToMenuScene,
            // which copies the same path with the intro off. An empty path leaves both globals
            // alone.
            cMain_LoadSceneXmlFilePn = MenuSceneXmlFile;
            cMain_LoadSceneEnableIntro = true;
        }
        Started = true;
    }
}

bool cSettings::OnButtonDown(int key) {
    if (key != kTildeKey || !cInput::IsDown(kControlKey)) return false;
    cLog::Show();
    return true;
}

void cSettings::GenFont() {}

void cSettings::SaveLogToFile() { cLog::SaveToFile("Log.txt"); }

void cSettings::ReloadShaders() {
    if (cSettingsHooks::ReloadShaders) cSettingsHooks::ReloadShaders();
}

void cSettings::ImportParticle() {
    if (cSettingsHooks::ImportParticle) cSettingsHooks::ImportParticle();
}

void cSettings::ListUnused() {
    switch (Resources) {
        case 0: ListUnusedMaterials(); break;
        case 1: ListUnusedTextures(); break;
        case 2: ListUnusedResources("Models", "cModel"); break;
        case 3: ListUnusedResources("Anims", "cAnim"); break;
        case 4: ListUnusedResources("Cameras", "cCamera"); break;
        case 5: ListUnusedResources("BSP", "cBSP"); break;
        // An index outside 0 to 5 lists nothing.
        default: break;
    }
}

void cSettings::ListUnusedMaterials() {
    if (cSettingsHooks::ListUnusedMaterials) cSettingsHooks::ListUnusedMaterials();
}

void cSettings::ListUnusedTextures() {
    if (cSettingsHooks::ListUnusedTextures) cSettingsHooks::ListUnusedTextures();
}

// The candidates are taken by value, so striking names out leaves the caller's list whole. Each
// scene line can strike out one name, together with all duplicates of it.
cStr cSettings_UnusedReport(const char* title, const char* extension, cList<cStr> candidates,
                            const cList<cStr>& sceneLines) {
    for (int l = 0; l < sceneLines.Count(); ++l) {
        const cStr named = NamedInLine(sceneLines[l], extension);
        if (named.IsEmpty()) continue;
        // Runs backwards because RemoveAt shifts the later entries down; a forward loop would skip
        // the one after each removal.
        for (int c = candidates.Count() - 1; c >= 0; --c) {
            if (cStr::EqualsPath(&candidates[c], &named)) candidates.RemoveAt(c);
        }
    }
    cStr report = Rule();
    report.Append(cLog::EndLn, 0, cLog::EndLn.Length());
    // The count is taken after the removals. With three files and one of them named in a scene,
    // the title "Models" gives "Unused Models (2):" and then two names, each on its own line.
    report.AppendFormat("Unused %s (%d):", title, candidates.Count());
    for (int c = 0; c < candidates.Count(); ++c) {
        report.Append(cLog::EndLn, 0, cLog::EndLn.Length());
        report.Append(candidates[c], 0, candidates[c].Length());
    }
    return report;
}

void cSettings::ListUnusedResources(const char* title, const char* extension) {
    cList<cStr> candidates, scenes, lines;
    // The four kinds share this folder and differ only in the extension searched for.
    cIO::SearchFilesRecursive("Models", &candidates, extension);
    cIO::SearchFilesRecursive("Xmls/Scene", &scenes, "xml");
    for (int s = 0; s < scenes.Count(); ++s) {
        cFile file;
        // A scene that cannot be loaded adds no lines, so a resource named only there is reported
        // as unused.
        if (!cIO::LoadFile(scenes[s].ToCharPtr(), &file, true)) continue;
        cStr line;
        while (file.ReadString(&line, "\r\n")) lines.Add(line);
    }
    // The report is passed as an argument and not as the format, since a percent sign in a file
    // name would otherwise be read as a conversion.
    cLog::Message("%s", cSettings_UnusedReport(title, extension, candidates, lines).ToCharPtr());
    cLog::Show();
}

void cSettings::PrecompileShaders() {
    cEnum* platforms = cEnums::Get("cSettings_Platform");
    const char* name = platforms->GetNameOfValue(Platform);
    // The name may be null, and a null for "%s" would be undefined, so an empty name is shown
    // instead.
    const cStr text = cStr::Format("Are you sure you want to precompile shaders for \"%s\" platform ?", name ? name : "");
    // The question is asked before the hook is tested, so it appears even when no hook is
    // installed; Yes then does nothing.
    if (cMessageBox::YesNo("Confirm Precompile Shaders", text.ToCharPtr()) && cSettingsHooks::PrecompileShaders) {
        cSettingsHooks::PrecompileShaders(Platform);
    }
}

void cSettings::ReturnToMenuScene() {
    if (MenuSceneXmlFile.IsEmpty()) return;
    cMain_LoadSceneXmlFilePn = MenuSceneXmlFile;
    cMain_LoadSceneEnableIntro = false;
}

} // namespace comms
