// The modal dialog of the paint mesh's UV sets and the displacement log: the UV set manager
// undoes every edit on Cancel, and each displacement export adds one line to the log.
#include "ui/interface/UnitsDialog.h"

#include "ui/interface/PenInterface.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>

namespace {

constexpr int kCancel = 2;

} // namespace

void SaveDispHistory(float coefficient) {
    FILE* log = std::fopen("ExportDispHistory.txt", "a");
    if (log == nullptr) return;
    std::fprintf(log, "%s  : %.04f\n", PMS.MeshName.GetText() != nullptr ? PMS.MeshName.GetText() : "", coefficient);
    std::fclose(log);
}

void ShowUVSetsManager() {
    CreateMTLEnum(&PMS);
    // The scene mesh's reflected part is its UV set list; the dialog edits it in place.
    BaseClass& sets = PMS.UVSets;
    xmlQuote backup;
    sets.Save(backup, &sets);
    ClassArray<_str> buttons;
    buttons.Add(new _str("OK"));
    buttons.Add(new _str("Cancel"));
    const int result = ShowModalMessageBox("", TextManager::GetText("UVSET_MANAGER"), buttons, 0, &sets, nullptr, nullptr);
    if (result != kCancel) return;
    sets.reset_class(&sets);
    sets.Load(backup, &sets, nullptr);
}
