// The registry of external editor links: adding a link (the marker, the editor started on the
// file, the editor asked for when it can't be started) and the poll that reports saves.
#include "paint/aux/BaseConnector.h"

#include "ClassEngine/reflection/ClassArray.h"
#include "framework/core/cMath.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cLog.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int kCheckEveryMs = 300;

std::string Marker(const char* path) { return std::string(path) + ".temp"; }

void RecreateMarker(const std::string& marker) {
    std::remove(marker.c_str());
    if (FILE* f = std::fopen(marker.c_str(), "w")) std::fclose(f);
}

// Starts the chosen editor with the file as its one argument (no shell); false when no editor
// is chosen yet or it could not be started.
bool StartEditor(const char* file) {
    const char* editor = AppOptions::EditorPath.GetText();
    return editor[0] != 0 && comms::cIO::Exec(editor, file, false);
}

// The editor can't be started: the user may pick the program, which is then remembered.
// Without the main window there is nobody to ask; the file stays watched.
void AskForEditor(const char* file) {
    if (cLinuxMain_GetWindow() == nullptr) {
        comms::cLog::Warning("No image editor could be started on \"%s\"; it is watched for changes", file);
        return;
    }
    if (OkCancel.NValues == 0) InitStdButtons();
    if (ShowModalMessageBox(TextManager::GetText("FIND_PSD_EDITOR"), TextManager::GetText("FIND_PSD_HEADER"), OkCancel, 0,
                            nullptr, nullptr, nullptr) != 1)
        return;
    if (FileDialogHooks::ShowFileDialog == nullptr) return;
    static char folder[512] = "";
    FileDialogRequest dialog;
    dialog.Filters = {{"*", "*"}};
    std::string chosen;
    if (!FileDialogHooks::ShowFileDialog(dialog, folder, sizeof(folder), false, chosen) || chosen.empty()) return;
    AppOptions::EditorPath.Assign(chosen.c_str());
    StartEditor(file);
}

} // namespace

std::string ConnectorPath(const char* path) {
    std::string p = path != nullptr ? path : "";
    std::replace(p.begin(), p.end(), '\\', '/');
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(p, ignored);
    return absolute.lexically_normal().string();
}

void BaseConnector::AddConnector(unsigned id, BaseConnector* connector, const char* path) {
    std::unique_ptr<BaseConnector> owned(connector);
    const std::string file = ConnectorPath(path);
    RemoveConnector(id);
    // One link per file: a file watched twice would be read back twice for every save.
    EConns.erase(std::remove_if(EConns.begin(), EConns.end(),
                                [&](const auto& c) { return file == c->FilePath.GetText(); }),
                 EConns.end());
    if (!owned) return;
    owned->ID = id;
    RecreateMarker(Marker(file.c_str()));
    owned->FilePath.Assign(file.c_str());
    EConns.push_back(std::move(owned));
    if (!StartEditor(file.c_str())) AskForEditor(file.c_str());
}

void BaseConnector::RemoveConnector(unsigned id) {
    EConns.erase(std::remove_if(EConns.begin(), EConns.end(), [id](const auto& c) { return c->ID == id; }),
                 EConns.end());
}

void BaseConnector::RemoveAll() { EConns.clear(); }

void BaseConnector::Process() {
    const int now = comms::cMath::AcquireClockSeconds != nullptr ? int(comms::cMath::AcquireClockSeconds() * 1000) : 0;
    if (!Started) {
        Started = true;
        LastTime = now;
    }
    if (now - LastTime <= kCheckEveryMs) return;
    for (size_t i = 0; i < EConns.size(); ++i) {
        BaseConnector* c = EConns[i].get();
        const std::string marker = Marker(c->FilePath.GetText());
        // Changed when the file is not older than the marker, or either can't be read.
        if (comms::cIO::CompareFileChangeTimes(marker.c_str(), c->FilePath.GetText())) {
            RecreateMarker(marker);
            c->OnChange();
        }
    }
    LastTime = now;
}
