/*
 * Turns a request file left by another application into one operation on the scene. A background
 * thread only looks for the file and raises a flag; the frame step on the main thread sees the
 * flag, reads and parses the text, deletes the file and carries the request out. That applies the
 * option lines, checks the paths, chooses between the scene mesh and a separate one, runs the
 * branch for the mode text and, when merging, combines the separate mesh with the scene. Lowering
 * the flag lets the thread look again.
 */
#include "ui/files/ExchangeFolder.h"

#include "MC/picking/models/AutoretopoMesh.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/CurveProfileImport.h"
#include "MC/tool/ClothHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cThread.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/ExportOpt.h"
#include "tools/io/ModelImports.h"
#include "tools/io/SceneLoader.h"
#include "tools/io/SceneWriter.h"
#include "ui/files/DropMenu.h"
#include "ui/files/ExchangeRequest.h"
#include "ui/files/SaveQuestion.h"
#include "ui/files/SceneMerge.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/PenShapeImport.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstdio>
#include <memory>

bool ThreadIsRun = false;
std::atomic<bool> FileFound{false};
// Set once before the poller starts and not changed here afterwards, so the thread reads it
// without a lock.
comms::cStr ImpCheckPath;

namespace {

const char* const kRequestFile = "Exchange/import.txt";

bool InList(const std::string& mode, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* item) { return mode == item; });
}

// Modes whose model could land in a scene that already holds work. For others, such as "[vox]" or
// "[SaveHRB]", no question is asked and the scene mesh is the target.
bool MayAskMergeOrNew(const std::string& mode) {
    return InList(mode, {"[ppp]", "[mv]", "[ptex]", "[uv]", "[ref]", "[HRB]"});
}

// Modes that replace the stored return path. "[ref]" and "[HRB]" may ask about merging, yet leave
// the path of an earlier request in place.
bool KeepsReturnPath(const std::string& mode) {
    return InList(mode, {"[ppp]", "[mv]", "[ptex]", "[uv]", "[retopo]", "[vox]", "[autopo]"});
}

bool SceneIsEmpty() {
    // One step of the scan is enough, since a single entry already means the mesh is not empty. A
    // set `CurVObj` alone also makes the scene count as filled.
    hash_context scan;
    PMS.FaceVerts.start_scan(scan);
    return PMS.FaceVerts.next(scan) == nullptr && CurVObj == nullptr;
}

// The whole request file when its size is within the limit; empty otherwise (or unreadable).
std::string ReadRequestFile(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return {};
    std::string text;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        // The limit is exclusive: a file of 8191 bytes is read, one of 8192 is not.
        if (size > 0 && size < kExchangeRequestLimit && std::fseek(file, 0, SEEK_SET) == 0) {
            text.resize(size_t(size));
            // fread may deliver fewer bytes than were measured, so the text is cut to what
            // arrived.
            text.resize(std::fread(&text[0], 1, text.size(), file));
        }
    }
    std::fclose(file);
    // The text ends at its first zero byte, as a text file does.
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

// Every path a request names is checked before anything is read or written through it.
bool PathsAllowed(const ExchangeRequest& request, const std::string& texOutput) {
    for (const std::string* path : {&request.Path, &request.ReturnPath, &texOutput}) {
        // An empty path passes, because a request may leave out its return path and texture
        // output.
        if (path->empty() || ExchangePathAllowed(*path)) continue;
        comms::cLog::Message("Exchange request refused: \"%s\" lies outside the user folder", path->c_str());
        return false;
    }
    return true;
}

enum class Target { Scene, Merge, Drop };

int AskWithModalBox() {
    ClassArray<_str> buttons;
    // The order of the buttons fixes the answers: ChooseTarget takes 1 as "Merge" and 2 as
    // "NewScane".
    for (const char* id : {"Merge", "NewScane", "Cancel"}) buttons.Add(new _str(TextManager::GetText(id)));
    return ShowModalMessageBox(TextManager::GetText("MERGE_OR_NEW"), " ", buttons, 2, nullptr, nullptr, nullptr);
}

// Where the request's model goes: the scene mesh, a separate mesh merged afterwards, or nowhere
// (the user cancelled).
Target ChooseTarget(const std::string& mode) {
    if (!MayAskMergeOrNew(mode) || SceneIsEmpty()) return Target::Scene;
    const int answer = AskMergeOrNewFn();
    if (answer == 1) return Target::Merge;
    if (answer != 2) return Target::Drop;
    // A new scene puts the present work at stake: 1 saves it first, 2 goes on without saving, and
    // any other answer drops the request.
    const int save = AskSaveBeforeClearFn();
    if (save != 1 && save != 2) return Target::Drop;
    // The undo steps are the only copy of the work until the save has succeeded.
    if (save == 1) {
        if (!PenInterface::SaveMesh()) return Target::Drop;
        UndoMaster::RemoveAllFromDisk();
    }
    return Target::Scene;
}

void PlaceVoxelMergeObject(const char* path) {
    BasicTool::ActivateTool("VOX_SCULPT_TOOL");
    // The root's matrices return to identity before Add, so a transform left by earlier work is
    // not in force when Add runs. The mesh is opened last, once tool and mode are set.
    RootVTree.SetMatrix(comms::cMat4::Identity);
    RootVTree.InvM = comms::cMat4::Identity;
    RootVTree.Tr2 = comms::cMat4::Identity;
    RootVTree.Add();
    VoxelSculptTool::SetCurrentMode(30, true);
    VoxelSculptToolState::TransformMode = 1;
    m_VoxelSculptTool.OpenRawMesh(path);
}

void LoadForRetopology(const char* path) {
    BasicTool::ActivateTool("RetopoTool");
    // The import records the undo step and shows the placing hint.
    if (DropMenuHooks::ImportRetopoMesh != nullptr) DropMenuHooks::ImportRetopoMesh(path);
}

// When merging, `target` is the separate mesh and `merge` the scene; otherwise `target` is the
// scene itself and `merge` is null. The save modes never lead to the merge question, so they
// always get the scene. An unknown mode matches no branch and does nothing.
void RunMode(const std::string& mode, const char* path, PolyMesh& target, PolyMesh* merge) {
    VoxTreeBranch* layer = VoxTreeBranch::Current();
    if (mode == "[HRB]") {
        if (merge != nullptr) LoadSceneKeepingVoxels(target, path);
        else LoadMesh(target, path);
    } else if (mode == "[SaveHRB]") {
        SaveMesh(target, path);
    } else if (mode == "[SaveCurHRB]") {
        if (layer != nullptr) layer->SaveHRB(false, path);
    } else if (mode == "[MergeHRB]") {
        // Works on the current layer alone; the request's path is not passed on.
        if (layer != nullptr) layer->MergeHRB();
    } else if (mode == "[ppp]" || mode == "[uv]") {
        ImportDPMesh(target, merge, path);
    } else if (mode == "[mv]" || mode == "[ptex]") {
        ReadObj(target, path, false, merge, mode == "[ptex]");
    } else if (mode == "[ref]") {
        ImportRefMesh(target, nullptr, path);
    } else if (mode == "[retopo]") {
        LoadForRetopology(path);
    } else if (mode == "[vox]") {
        PlaceVoxelMergeObject(path);
    } else if (mode == "[alpha]") {
        AddNewPenShape(path, true);
    } else if (mode == "[prim]") {
        ImportMergeProfile(path);
    } else if (mode == "[curv]") {
        ImportCurveProfile(path);
    } else if (mode == "[autopo]") {
        AutoretopoMesh(path);
    }
}

void RebuildUVSets() {
    BasicTool::ActivateTool("uv_mapper_tool");
    // OnClear goes to whichever tool is active, so the UV tool has to be activated first. The
    // detour through "StdPen" makes the second activation a real change of tool.
    BasicTool::ActiveTool()->OnClear();
    BasicTool::ActivateTool("StdPen");
    BasicTool::ActivateTool("uv_mapper_tool");
    PenInterface::NeedRecreate = true;
}

} // namespace

int (*AskMergeOrNewFn)() = AskWithModalBox;

void CheckFileThread(void*) {
    for (;;) {
        // The poller opens the file only while the flag is down, and closes it before raising the
        // flag, so it does not hold the file while the main thread reads and deletes it.
        if (!FileFound.load()) {
            if (std::FILE* file = std::fopen(ImpCheckPath.ToCharPtr(), "rb")) {
                std::fclose(file);
                FileFound.store(true);
            }
        }
        comms::cThread::Sleep(1000);
    }
}

void ProcessExternalFiles() {
    if (!ThreadIsRun) {
        ThreadIsRun = true;
        // The path must be complete before the thread exists, because the thread reads it at once.
        ImpCheckPath = comms::cIO::EnsureAbsolutePath(GetSafeUserFolder2(kRequestFile));
        comms::cThread::DeleteThread(comms::cThread::CreateThread(CheckFileThread, nullptr, false, 0));
    }
    if (!FileFound.load()) return;
    const std::string requestFile = GetSafeUserFolder2(kRequestFile);
    const std::string text = ReadRequestFile(requestFile.c_str());
    // Lowering the flag lets the poller raise it again about a second later, so a file still at 0
    // bytes gets another try. A frame run by a question of the current request also ends here, its
    // file being gone already.
    if (text.empty()) {
        FileFound.store(false);
        return;
    }
    const ExchangeRequest request = ParseExchangeRequest(text);
    // Deleted before anything runs: a request is carried out at most once, even when its
    // operation asks questions (whose frames come back here) or fails.
    comms::cIO::RemoveFile(requestFile.c_str());
    RunExchangeRequest(request);
    FileFound.store(false);
}

// The options are applied and saved before the paths are checked, because the texture output path
// is itself an option. Export settings therefore stay changed even when the request is then
// refused or cancelled.
void RunExchangeRequest(const ExchangeRequest& request) {
    PMS.SkipImport = PMS.SkipExport = false;
    PMS.ExchangeTexOutput = "";
    ReadExpportSettings();
    std::string texOutput;
    for (const std::string& line : request.OptionLines) {
        if (line.find("[SkipImport]") != std::string::npos) PMS.SkipImport = true;
        if (line.find("[SkipExport]") != std::string::npos) PMS.SkipExport = true;
        TexOutputValue(line, texOutput);
        ApplyExportOptions(line);
    }
    SaveExportSettings();
    const std::string& mode = request.Mode;
    if (!PathsAllowed(request, texOutput)) {
        PMS.SkipImport = false;
        return;
    }
    PMS.ExchangeTexOutput = texOutput.c_str();
    // A request without a file path ends here, having changed only settings.
    if (request.Path.empty()) return;

    const std::unique_ptr<PolyMesh> separate = std::make_unique<PolyMesh>();
    const Target target = ChooseTarget(mode);
    if (target == Target::Drop) {
        PMS.SkipImport = false;
        return;
    }
    PolyMesh& into = target == Target::Merge ? *separate : PMS;
    PolyMesh* merge = target == Target::Merge ? &PMS : nullptr;
    PMS.InExchangeImport = true;
    if (KeepsReturnPath(mode)) PMS.ExchangePath = request.ReturnPath.c_str();
    RunMode(mode, request.Path.c_str(), into, merge);
    PMS.InExchangeImport = false;
    // The importers have filled the separate mesh by now; it is combined with the scene before it
    // is destroyed at the end of this function.
    if (merge != nullptr) PMS.CombineWith(&into);
    PMS.SkipImport = false;
    // Comes after the combining, so the UV tool starts again on the final mesh.
    if (mode == "[uv]") RebuildUVSets();
}
