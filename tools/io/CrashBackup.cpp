/*
 * Writes the scene to one fixed file when the program crashes and offers that file again at the
 * next start. `AutoBackup` and `TestAutoBackup` meet through the file that `AutoBackupPath` names:
 * its presence is the whole record that there is something to restore. The question goes through a
 * replaceable function pointer, and its answer alone decides whether the file is loaded, deleted
 * or kept.
 */
#include "tools/io/CrashBackup.h"

#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/SceneLoader.h"
#include "tools/io/SceneWriter.h"
#include "ui/tools/StoredToolData.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>
#include <string>

namespace {

int AskWithModalBox() {
    ClassArray<_str> buttons;
    // The order matters: `TestAutoBackup` takes result 1 for the first label and 2 for the second.
    for (const char* id : {"Load", "Delete", "Skip"}) {
        _str* label = new _str;
        label->Assign(TextManager::GetText(id));
        buttons.Add(label);
    }
    return ShowModalMessageBox(TextManager::GetText("PrevBackupFound"), TextManager::GetText("AutoBackup"), buttons, 0,
                               nullptr, nullptr, nullptr);
}

} // namespace

int (*AskAboutBackupFn)() = AskWithModalBox;

const char* AutoBackupPath() {
    // Static, so that the returned pointer outlives the call; the next call rewrites it, which is
    // why both callers here copy the text first.
    static std::string path;
    path = comms::cIO::EnsureAbsolutePath(GetSafeUserFolder("UserData\\AutoBackupOnCrash.hrb")).ToCharPtr();
    return path.c_str();
}

void AutoBackup() {
    if (!UndoMaster::SomeChanged()) return;
    const std::string path = AutoBackupPath();
    // The crashing thread may neither draw nor wait for an answer: progress is not drawn and a
    // failed write only reaches the log.
    const bool poor = InPoorState;
    const comms::cCoreHooks::MessageBoxFn box = comms::cCoreHooks::MessageBox;
    InPoorState = true;
    comms::cCoreHooks::MessageBox = nullptr;
    MT_ChunksWriter::EndAll();
    MT_ChunksWriter::SkipMode = true;
    // A backup is no save: the scene keeps its name, its recent entry and its unsaved mark.
    WriteSceneFile(PMS, path.c_str());
    MT_ChunksWriter::EndAll();
    comms::cCoreHooks::MessageBox = box;
    InPoorState = poor;
}

void TestAutoBackup() {
    static bool inside = false;
    if (inside) return;
    inside = true;
    const std::string path = AutoBackupPath();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return;
    std::fclose(file);
    switch (AskAboutBackupFn()) {
    case 1: {
        bool unused = false;
        // Without an installed hook the flag lands in a local, so the load below needs no second
        // path.
        bool& ignore = CrashBackupHooks::IgnoreCrash != nullptr ? *CrashBackupHooks::IgnoreCrash : unused;
        ignore = true;
        const bool loaded = LoadMesh(PMS, path.c_str());
        ignore = false;
        if (loaded) comms::cIO::RemoveFile(path.c_str());
        break;
    }
    case 2:
        comms::cIO::RemoveFile(path.c_str());
        break;
    default:
        break;
    }
}
