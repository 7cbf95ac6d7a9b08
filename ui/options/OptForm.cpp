// The options dialog: the form's buttons, applying a preset file and the modal dialog loop with
// its snapshot for Cancel.
#include "ui/options/OptForm.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "MC/volume/VolumeObject.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cIO.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionsFiles.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cstring>

namespace {

/// Stands for "no header font colour in the file".
constexpr unsigned kHeaderFontMarker = 0x017326EF;
constexpr const char* kPresetsFolder = "OptionsPresets\\";

enum Choice { kOk = 1, kApply, kSave, kLoad, kCancel };

void RebuildInterface() {
    PenInterfaceFrameState::NeedRecreate = true;
    if (FrameStepHooks::CreatePenInterface != nullptr) FrameStepHooks::CreatePenInterface();
}

// Shows the save or open dialog for preset files from `path`, which then holds the choice.
bool ChoosePresetFile(BasicFileDialog& dialog, char* path, int size) {
    comms::cIO::CreatePath(kPresetsFolder);
    dialog.AddFilter("*.xml", "*.xml");
    dialog.SetDefaultExtension("*.xml");
    if (!ShowOptionsFileDialog(dialog, path)) return false;
    std::strncpy(path, dialog.GetFilePath(), size - 1);
    path[size - 1] = 0;
    return true;
}

// The interface and the workers follow the options the dialog changed.
void ApplyAfterDialog(bool smallInterface, bool meshViewQuality) {
    PenInterfaceFrameState::NeedRecreate = true;
    AppOptions::SmallInterface = smallInterface;
    if (meshViewQuality != (AppOptions::MeshViewQuality != 0)) {
        PMS.DropCellMeshes([](const MeshInCell&) { return true; });
        PolyMesh::GeoChanged = true;
        PMS.CreateMeshes();
    }
    AppOptions::NumProcessors = AppOptions::UseMultiCore ? AppOptions::ComputeNumProcessors() : 1;
    VolumeObject::WholeDirty = true;
    VolumeObject::RenderStamp++;
}

}  // namespace

void OptForm::RestoreHotKeys() {
    AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
    AppOpt.Write(true);
}

void OptForm::RestoreOptions() {
    AppOpt.RestoreOptions();
    AppOpt.Write(true);
}

void OptForm::RestoreWindow() {
    AppOptions::WPos.reset_class(&AppOptions::WPos);
    AppOpt.Write(true);
    RebuildInterface();
}

bool LoadOptionsPreset(const char* file) {
    AppOptions::HeadersFontColor = kHeaderFontMarker;
    OptForm form;
    const bool read = ReadOptionsFile(form, file);
    if (AppOptions::HeadersFontColor == kHeaderFontMarker) AppOptions::HeadersFontColor = AppOptions::FontColor;
    return read;
}

void ShowOptions() {
    static char path[512] = "OptionsPresets\\";
    OptForm form;
    const bool smallInterface = AppOptions::SmallInterface;
    const bool meshViewQuality = AppOptions::MeshViewQuality != 0;
    xmlQuote snapshot;
    form.Save(snapshot, &form, nullptr);
    for (bool open = true; open;) {
        switch (ShowModalMessageBox("", TextManager::GetText("OPTIONS"), OkApplySaveLoadCancel, 0, &form, nullptr,
                                    nullptr)) {
            case kOk:
                open = false;
                break;
            case kSave: {
                SaveFileDialog dialog;
                if (ChoosePresetFile(dialog, path, sizeof(path))) form.WriteToFile(path);
                break;
            }
            case kLoad: {
                OpenFileDialog dialog;
                if (ChoosePresetFile(dialog, path, sizeof(path))) LoadOptionsPreset(path);
                PenInterfaceFrameState::NeedRecreate = true;
                break;
            }
            case kCancel:
                form.Load(snapshot, &form, nullptr);
                open = false;
                break;
            default:  // Apply and anything else: the edits are already in the options.
                break;
        }
    }
    ApplyAfterDialog(smallInterface, meshViewQuality);
}
