// The small modal boxes of the interface: the scene's units, the displacement options and the
// UV set manager (which undoes every edit on Cancel), and the displacement log, to which each
// export adds one line.
#include "ui/interface/UnitsDialog.h"
#include "ui/interface/SceneUnits.h"

#include "ui/interface/PenInterface.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/MeasureTool.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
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

constexpr unsigned kShowScale = 1, kShowSpace = 2, kHideSpace = 4;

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
    float* fields[] = {&PMS.Shift.x, &PMS.Shift.y, &PMS.Shift.z, &PMS.Scale};
    const char* names[] = {"Shift_X", "Shift_Y", "Shift_Z", "SceneScale"};
    for (int i = 0; i < 4; ++i) {
        BaseClass::StaticMode = true;
        RegisterValueMember<_float>(this, "_float", *fields[i], names[i], nullptr, 0xFFFFFFFF);
    }
}

void VDispParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    const auto fill = [](const char* name, std::initializer_list<const char*> values) {
        Enumerator* e = ENUM.Get(name);
        if (e->GetAmount() != 0) return;
        unsigned value = 0;
        for (const char* v : values) e->Add(v, value++);
    };
    fill("SPACETYPE", {"WORLDSPACE", "TANGENTSPACE", "ABSOLUTEPOS"});
    fill("VMAPTYPE", {"GREYBASED", "ZEROBASED", "ZEROBASED_NORM", "ZEROBASED_ABS"});
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", SpaceType, "SpaceType", "SPACETYPE", kShowSpace);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", VMapType, "VMapType", "VMAPTYPE", 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    RegisterValueMember<_float>(this, "_float", ScaleCoef, "ScaleCoef", nullptr, kShowScale);
}

unsigned VDispParams::GetClassMask() {
    unsigned mask = ShowSpace ? kShowSpace : kHideSpace;
    if (OnImport && VMapType != 1) mask |= kShowScale;
    return mask;
}

void DefineSceneUnits() {
    SceneUnits.Units = m_MeasureTool.DstValues;
    SceneUnits.VoxelsPerUnit = 1 / GeneralPen::MeasureScale;
    if (AskWithPanel(TextManager::GetText("SceneUnitDesc"), " ", &SceneUnits) != kOk) return;
    // A count not above zero would make the measure scale infinite or negative.
    if (!(SceneUnits.VoxelsPerUnit > 0) || !std::isfinite(1 / SceneUnits.VoxelsPerUnit)) {
        ClassArray<_str> ok;
        ok.Add(new _str("Ok"));
        ShowModalMessageBox(TextManager::GetText("WRONG_VOXELS_PER_UNIT"), " ", ok, 0, nullptr, nullptr, nullptr);
        return;
    }
    m_MeasureTool.DstValues = SceneUnits.Units;
    GeneralPen::MeasureScale = 1 / SceneUnits.VoxelsPerUnit;
    PenInterface::NeedRecreate = true;
}

void DefineScaleCorrespondence() {
    const float scale = PMS.Scale;
    const bool ok = AskWithPanel(TextManager::GetText("DefineScaleCorrespondenceDesc"), " ", &ScaleCorrespondence) == kOk;
    // Model-file points are scene points divided by the scale: it stays above zero.
    if (!(PMS.Scale > 0) || !std::isfinite(PMS.Scale)) PMS.Scale = scale;
    if (ok) PenInterface::NeedRecreate = true;
}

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
