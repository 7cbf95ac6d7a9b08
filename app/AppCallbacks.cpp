#include "app/AppCallbacks.h"

#include "app/StandIns.h"
#include "framework/core/CoreHooks.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cTimer.h"
#include "framework/platform/Main.h"

bool IgnoreCrash = false;

namespace comms {

void cMain_OnPreInit() {
    cLog::EnableAutoSaveToFile(true, "Log.txt");
    InitWinCodes();
}

void cMain_OnInit() {
    cTimer::Acquire();
    // The user data folder: the environment, else the first bytes of "morv_data_path.txt",
    // else a folder in the home folder.
    cStr folder = cIO::GetEnvironmentVariable("MORV_FILES_PATH");
    if (folder.Length() == 0) {
        cFile file;
        if (cIO::LoadFile("morv_data_path.txt", &file, false)) {
            char text[512] = {};
            file.ReadBytes(text, 511);
            folder = text;
        }
    }
    if (folder.Length() == 0) {
        folder = cIO::GetUserFolder();
        folder.Append("/MorvaneV3", 0, 10);
        cMain_WorkPath = folder;
    }
    cIO::SetDefaultSourceWriteFolder(folder.ToCharPtr());
    cIO::RemoveFile("Log.txt");
}

bool cMain_OnClose() { return onexit() == 0; }

void cMain_OnFree() { SaveSettingsOnExit(); }

void cMain_OnPostFree() {}

void cMain_OnCrash() {
    if (IgnoreCrash) return;
    cLog::Message("Crash occured. Trying to save object...");
    if (cCoreHooks::CrashSave) cCoreHooks::CrashSave();
}

} // namespace comms
