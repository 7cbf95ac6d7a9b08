// The small modal boxes of the interface: the scene's units, the displacement options and the
// UV set manager (which undoes every edit on Cancel), and the displacement log, to which each
// export adds one line.
#include "ui/interface/UnitsDialog.h"
#include "ui/interface/SceneUnits.h"

#include "ui/interface/PenInterface.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/MeasureTool.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

// A modal box with OK and Cancel around the object's property panel; the button pressed.
int AskWithPanel(const char* text, const char* caption, BaseClass* object) {
    ClassArray<_str> buttons;
    buttons.Add(new _str("OK"));
    buttons.Add(new _str("Cancel"));
    return ShowModalMessageBox(text, caption, buttons, 0, object, nullptr, nullptr);
}

// The units box: the measure tool's unit and scale go in, and come back only on OK. A length
// that is not above zero gives no scale (it would be infinite or negative), so OK then keeps
// the tool as it was, as Cancel does.
void DefineUnits(const char* textId, BaseClass* object) {
    SceneUnits.UnitIndex = m_MeasureTool.DstValues;
    SceneUnits.UnitLength = 1 / GeneralPen::MeasureScale;
    if (AskWithPanel(TextManager::GetText(textId), " ", object) != kOk) return;
    if (!(SceneUnits.UnitLength > 0) || !std::isfinite(1 / SceneUnits.UnitLength)) return;
    m_MeasureTool.DstValues = SceneUnits.UnitIndex;
    GeneralPen::MeasureScale = 1 / SceneUnits.UnitLength;
    PenInterface::NeedRecreate = true;
}

bool AskDispOptions(bool showSpace, bool import, const char* captionId) {
    VDispParams::ShowSpace = showSpace;
    VDispParams::OnImport = import;
    return AskWithPanel("", TextManager::GetText(captionId), &VDPM) == kOk;
}

// Which material each set's entries use. The backup names the materials, and two materials may
// share a name, so the indices are kept beside it.
using MaterialIndices = std::vector<std::vector<int>>;
MaterialIndices MaterialsOf(const ClassArray<RTUVSet>& sets) {
    MaterialIndices out(size_t(sets.NValues));
    for (int s = 0; s < sets.NValues; ++s)
        for (int m = 0; m < sets[s]->MtlsList.NValues; ++m) out[size_t(s)].push_back(sets[s]->MtlsList[m]->MtlIndex);
    return out;
}
void PutMaterials(ClassArray<RTUVSet>& sets, const MaterialIndices& indices) {
    for (int s = 0; s < sets.NValues && size_t(s) < indices.size(); ++s)
        for (int m = 0; m < sets[s]->MtlsList.NValues && size_t(m) < indices[size_t(s)].size(); ++m)
            sets[s]->MtlsList[m]->MtlIndex = indices[size_t(s)][size_t(m)];
}

} // namespace

void ScaleCorrespondenceClass::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", SceneUnits.UnitIndex, "UnitIndex", "METRICS", 0xFFFFFFFF);
    RegisterValueMember<_float>(this, "_float", SceneUnits.UnitLength, "UnitLength", nullptr, 0xFFFFFFFF);
}

void VDispParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    BaseClass::StaticMode = true;
    RegisterValueMember<_int>(this, "_int", SpaceType, "SpaceType", nullptr, 0xFFFFFFFF);
    RegisterValueMember<_float>(this, "_float", ScaleCoef, "ScaleCoef", nullptr, 0xFFFFFFFF);
    RegisterValueMember<_int>(this, "_int", VMapType, "VMapType", nullptr, 0xFFFFFFFF);
}

void DefineSceneUnits() { DefineUnits("SceneUnitDesc", &SceneUnits); }

void DefineScaleCorrespondence() { DefineUnits("DefineScaleCorrespondenceDesc", &ScaleCorrespondence); }

bool GetVDispExportOptions(bool showSpace) { return AskDispOptions(showSpace, false, "VDispExportHdr"); }

bool GetVDispImportOptions(bool showSpace) { return AskDispOptions(showSpace, true, "VDispImportHdr"); }

void SaveDispHistory(float coefficient) {
    FILE* log = std::fopen("ExportDispHistory.txt", "a");
    if (log == nullptr) return;
    std::fprintf(log, "%s  : %.04f\n", PMS.MeshName.GetText() != nullptr ? PMS.MeshName.GetText() : "", coefficient);
    std::fclose(log);
}

void ShowUVSetsManager() {
    CreateMTLEnum(&PMS);
    // The scene mesh's reflected part is its UV set list; the dialog edits it in place.
    ClassArray<RTUVSet>& sets = PMS.UVSets;
    xmlQuote backup;
    sets.Save(backup, &sets);
    const MaterialIndices materials = MaterialsOf(sets);
    if (AskWithPanel("", TextManager::GetText("UVSET_MANAGER"), &sets) != kCancel) return;
    sets.reset_class(&sets);
    sets.Load(backup, &sets, nullptr);
    PutMaterials(sets, materials);
}
