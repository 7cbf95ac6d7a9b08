// The File menu: clearing, opening, recent files, bringing models back to the application that
// sent them, packages, folders, saving, merging, imports and exports, and the exit command.
#include "ui/interface/ExchangeReturn.h"
#include "ui/interface/FileCommands.h"
#include "ui/interface/MenuBuilders.h"
#include "ui/interface/PenInterface.h"

#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/render/TextHelpers.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/CommandLine.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using UI = PenInterface;
using FC = FileCommands;

// The room a command of the active tool belongs to, as the bring-back and export lines tell
// them apart.
enum class Room { Voxels, Retopo, Other };

// Decides by the page id of the active tool, which must exist. A null id, or one that is neither
// "Voxels" nor "Retopo", counts as Other.
Room ActiveRoom() {
    const char* page = BasicTool::ActiveTool()->GetPageID();
    if (page != nullptr && std::strcmp(page, "Voxels") == 0) return Room::Voxels;
    if (page != nullptr && std::strcmp(page, "Retopo") == 0) return Room::Retopo;
    return Room::Other;
}

// Tests the tool's name, not its page. Another tool on the "Voxels" page therefore gets the voxel
// exchange lines from ActiveRoom, but not the voxel import, merge and export lines that depend on
// this test.
bool VoxelToolActive() { return std::strcmp(BasicTool::ActiveTool()->ToolName.GetText(), "VOX_SCULPT_TOOL") == 0; }

// One id names both the line and the submenu that hangs on it.
TextMenu* AddSubmenuLine(TextMenu* menu, const char* id, const char* hint) {
    return menu->AddSubmenu(menu->AddLine(id, hint), id);
}

// The newest file first; the line shows the name, its hint the whole path.
void AddRecentFiles(TextMenu* menu) {
    const ClassArray<_str>& recent = AppOptions::RecentFiles;
    if (recent.NValues == 0) return;
    TextMenu* sub = AddSubmenuLine(menu, "RecentFiles", "");
    // The list keeps its newest entry last, so it is walked backwards.
    for (int i = recent.NValues - 1; i >= 0; --i) {
        const std::string path = recent[i]->GetText();
        // Either kind of slash ends the folder part: "work\a/head.obj" gives "head.obj". A path
        // with no slash is shown whole.
        const size_t slash = path.find_last_of("/\\");
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // OpenElement takes the file from the hint of the clicked line, so the hint must carry the
        // full path; the shortened name would not be enough to open it.
        AddFileCommandLine(sub, ("#" + name).c_str(), ("#" + path).c_str(), &FC::OpenElement);
    }
}

void AddExchangeLines(TextMenu* menu, Room room) {
    // A bring-back line appears only when the scene has a return path, and then just the one for
    // the active room.
    if (PMS.ExchangePath.Length() > 0) {
        switch (room) {
        case Room::Voxels:
            AddMenuLine(menu, "BringVoxelsBackToApp", "BringVoxelsBackToApp_HINT", FreeCall(&SaveChangedVoxelFiles));
            break;
        case Room::Retopo:
            AddMenuLine(menu, "BringRetopoMeshBackToApp", "BringRetopoMeshBackToApp_HINT", FreeCall(&SaveRetopoFiles));
            break;
        case Room::Other:
            AddMenuLine(menu, "BringBackToApp", "BringBackToApp_HINT", FreeCall(&SaveChangedFiles));
            break;
        }
    }
    // Runs before AppLinks is looked at, so that the submenu reflects the applications present
    // now. When the slot is empty, the list is used as it stands.
    if (FC::ListAppLinks != nullptr) FC::ListAppLinks();
    if (AppLinks.empty()) return;
    const char* id = room == Room::Voxels ? "ExportVoxelsTo" : room == Room::Retopo ? "ExportRetopoTo" : "ExportTo";
    // This is the address of a slot, not the handler inside it. The three slots share one
    // signature, so a single loop can serve all rooms.
    bool (**slot)(long long) = room == Room::Voxels   ? &FC::SaveChangedVoxelFilesEx
                               : room == Room::Retopo ? &FC::SaveRetopoFilesEx
                                                      : &FC::SaveChangedFilesEx;
    TextMenu* sub = AddSubmenuLine(menu, id, HintOf(id).c_str());
    for (size_t k = 0; k < AppLinks.size(); ++k) {
        // The handler receives only the position k, so AppLinks must keep its order for as long as
        // these lines are in use.
        AddFileCommandLine(sub, ("#" + AppLinks[k].Name).c_str(), "", slot, static_cast<long long>(k));
    }
}

void AddBrowseLines(TextMenu* menu) {
    // The position in this table is the argument given to Browse: "UserDataFolder" passes 5.
    // Moving or inserting a name changes what the lines after it ask for, and the loop's 12 must
    // match the length.
    static const char* const kFolders[] = {"InstFolder",      "PensFolder",         "StripsFolder",
                                           "MasksFolder",     "MaterialsFolder",    "UserDataFolder",
                                           "ObjSamplesFolder", "ObjPensSamplesFolder", "StoredStatesFolder",
                                           "PaletteFolder",   "ShadersFolder",      "TempFolder"};
    TextMenu* sub = AddSubmenuLine(menu, "Browse", "");
    for (int n = 0; n < 12; ++n) AddMenuLine(sub, kFolders[n], "", UiCall(&PenInterface::Browse, n));
}

// The label is the same in all four cases and only the handler differs. The first true flag wins,
// so a per-pixel scene with the voxel tool active merges through OpenObj in mode 1. With no flag
// set, the mesh is merged through OpenRefObj.
void AddMergeLine(TextMenu* menu, bool voxels, bool perPixel, bool ptex) {
    const char* hint = "MERGEOBJ_HINT";
    if (voxels) AddFileCommandLine(menu, "MERGEOBJ", hint, &FC::OpenObj, 1);
    else if (perPixel) AddFileCommandLine(menu, "MERGEOBJ", hint, &FC::OpenDPObj, 1);
    else if (ptex) AddFileCommandLine(menu, "MERGEOBJ", hint, &FC::OpenObj, 3);
    else AddFileCommandLine(menu, "MERGEOBJ", hint, &FC::OpenRefObj, 1);
}

void AddImportLines(TextMenu* menu, bool voxels, bool perPixel) {
    TextMenu* sub = AddSubmenuLine(menu, "Import", "");
    AddFileCommandLine(sub, "ImportDPMesh", "ImportDPMesh_HINT", &FC::OpenDPObj, 0);
    AddFileCommandLine(sub, "OPENOBJ", "OPENOBJ_HINT", &FC::OpenObj, 0, CtrlShiftKey('O'));
    // Depends on whether Ptex is allowed, not on whether the current scene uses it, because this
    // line starts a new Ptex import.
    if (UI::AllowPtex) AddFileCommandLine(sub, "OPENOBJ_PTEX", "OPENOBJ_PTEX_HINT", &FC::OpenObj, 2);
    AddFileCommandLine(sub, "IMPORT_FOR_RETOPO", "IMPORT_FOR_RETOPO_HINT", &FC::Autoretopo);
    AddFileCommandLine(sub, "ImportRefMesh", "ImportRefMesh_HINT", &FC::OpenRefObj, 0);
    AddFileCommandLine(sub, "IMPORT_HUGE_MESH", "IMPORT_HUGE_MESH_HINT", &FC::ApplyHPMesh);
    AddFileCommandLine(sub, "IMPORT_PLANE", "IMPORTPLANE_HINT", &FC::ImportImagePlane, CtrlShiftKey('M'));
    AddFileCommandLine(sub, "IMPORT_SL_OBJECT", "IMPORTSLOBJ_HINT", &FC::ImportSLMap);
    if (voxels) {
        AddMenuLine(sub, "ImportRawVoxelObject", "ImportRawVoxelObject_HINT",
                    FreeCall(&VolumeObject::ImportRawVoxelsWithDialog));
    }
    if (perPixel) AddFileCommandLine(sub, "ImportPositions", "ImportPositions_HINT", &FC::ImportPositions);
}

// The callback is bound to the global m_VoxelSculptTool, so the command runs on that object
// whichever tool is active at the click. The temporary string from HintOf lives until the end of
// the statement, which covers the call that reads it.
void AddVoxelTool(TextMenu* menu, const char* id, void (VoxelSculptTool::*command)()) {
    AddMenuLine(menu, id, HintOf(id).c_str(), new wpcallback<VoxelSculptTool>(&m_VoxelSculptTool, command));
}

void AddVoxelExports(TextMenu* menu) {
    TextMenu* sub = AddSubmenuLine(menu, "Export", "");
    AddVoxelTool(sub, "ExportScene", &VoxelSculptTool::ExportScene);
    AddVoxelTool(sub, "ExportObject", &VoxelSculptTool::ExportObject);
    AddVoxelTool(sub, "ExportDenseQuads", &VoxelSculptTool::ExportDenseQuads);
    AddVoxelTool(sub, "ExportPatternForMerge", &VoxelSculptTool::ExportPatternForMerge);
    AddMenuLine(sub, "ExportRawVoxelObject", "ExportRawVoxelObject_HINT",
                FreeCall(&VolumeObject::ExportRawVoxelsWithDialog));
}

// The export argument runs opposite to the subdivision: 2 for x4, 1 for x16, 0 for x64.
void AddModelExports(TextMenu* menu) {
    TextMenu* sub = AddSubmenuLine(menu, "Export", "");
    AddFileCommandLine(sub, "EXPORTOBJECT", "EXPORTOBJECT_HINT", &FC::SaveLoPolyObj, 0);
    static const char* const kLevels[] = {"SAVEHIPOLYX4", "SAVEHIPOLYX16", "SAVEHIPOLYX64"};
    for (int n = 0; n < 3; ++n) {
        TextWidget* line = AddFileCommandLine(sub, kLevels[n], HintOf(kLevels[n]).c_str(), &FC::SaveHiPolyMesh, 2 - n);
        // SetHPText gets n itself, not the reversed 2 - n of the export call. The label is worked
        // out at drawing time, so it follows the face count after the menu is built.
        line->AddCallback(EV_DRAW, UiCall(&PenInterface::SetHPText, n), true);
    }
}

} // namespace

void PenInterface::CreateFileMenu() {
    // New means that PMS has no faces and HasCubesInfo() is false. It is set before the null check
    // below, so the member is current even when no menu is made.
    isNew = PMS.Faces.NValues == 0 && !HasCubesInfo();
    TextMenu* menu = AddTopMenu("FILE", "", "FILEMENU");
    if (menu == nullptr) return;
    // The three flags are read once, so the merge, import and export lines agree with each other.
    // They may be true together; the order of the tests then decides.
    const bool voxels = VoxelToolActive();
    const bool perPixel = DetectDP();
    const bool ptex = DetectPtex();

    AddFileCommandLine(menu, "CLEARSCENE", "CLEARSCENE_HINT", &FC::ClearScene);
    AddFileCommandLine(menu, "OPEN_FILE", "OPEN_FILE_HINT", &FC::OpenMesh, CtrlKey('O'));
    AddRecentFiles(menu);
    AddExchangeLines(menu, ActiveRoom());
    AddFileCommandLine(menu, "InstallExtension", "InstallExtension_HINT", &FC::InstallExtPackage);
    AddFileCommandLine(menu, "CreateExtension", "CreateExtension_HINT", &FC::CreateExtPackage);
    AddBrowseLines(menu);
    menu->AddSeparator();
    // Saving and merging need a scene to work on, while the imports after this block are offered
    // for an empty one too.
    if (!isNew) {
        AddFileCommandLine(menu, "SAVE_FILEFAST", "SAVE_FILEFAST_HINT", &FC::FastSaveMesh, CtrlKey('S'));
        // The three save lines share the S key and differ in their modifiers.
        AddFileCommandLine(menu, "SAVE_FILE", "SAVE_FILE_HINT", &FC::SaveMesh, {'S', false, true, true});
        AddFileCommandLine(menu, "SAVE_INC", "SAVE_INC_HINT", &FC::SaveMeshIncrementally, CtrlShiftKey('S'));
        menu->AddSeparator();
        AddMergeLine(menu, voxels, perPixel, ptex);
    }
    AddImportLines(menu, voxels, perPixel);
    if (!isNew) {
        // A per-pixel scene gets the plain export directly in the menu, without the submenu of
        // subdivided levels.
        if (voxels) AddVoxelExports(menu);
        else if (perPixel) AddFileCommandLine(menu, "EXPORTOBJECT", "EXPORTOBJECT_HINT", &FC::SaveLoPolyObj, 0);
        else AddModelExports(menu);
        menu->AddSeparator();
    }
    AddMenuLine(menu, "EXIT", "EXIT_HINT", UiCall(&PenInterface::ExitProgram));
}

// Draw callback of the subdivided export lines: it puts the expected polygon count into the label
// of the widget being drawn.
bool PenInterface::SetHPText(long long level) {
    static const char* const kLevels[] = {"SAVEHIPOLYX4", "SAVEHIPOLYX16", "SAVEHIPOLYX64"};
    auto* line = dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget);
    // The cast gives null for a widget that is not a text line, and a level outside 0 to 2 would
    // read past kLevels.
    if (line == nullptr || level < 0 || level > 2) return false;
    long long polygons = PMS.Faces.NValues;
    // Each subdivision turns a face into four, and level 0 already means one pass. 5000 faces at
    // level 1 become 20000, then 80000, shown as "80k poly". The sum is 64-bit because 100 million
    // faces at level 2 give 6.4 billion. The division by 1000 rounds down, so 800 polygons show as
    // 0k.
    for (long long i = 0; i <= level; ++i) polygons *= 4;
    char text[512];
    std::snprintf(text, sizeof text, "%s(%lldk poly)", TextManager::GetText(kLevels[level]), polygons / 1000);
    // This runs on each draw, so the text is assigned and its width measured again only when the
    // count or the wording has changed.
    if (std::strcmp(line->Text.GetText(), text) != 0) {
        line->Text.Assign(text);
        line->Width = static_cast<float>(GetTextWidth(text));
    }
    return false;
}

bool PenInterface::ExitProgram() {
    // A nonzero answer from onexit() keeps the program running; the click still counts as handled.
    if (onexit() != 0) return true;
    // Widgets that died under the exit question (its box among them) are freed now, once; the
    // end of the main loop would otherwise find them again.
    GlobalProcessWidgets();
    comms::cMain_Quit();
    return true;
}
