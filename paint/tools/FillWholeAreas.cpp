// The fills that go through the surface modificator's area passes: the selection rectangle,
// the whole layer, one material and one object, with their dialogs.
#include "paint/tools/FillTool.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/FillModificator.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <string>

namespace {

using SM = SurfaceModificator;

// The dialog objects of the material and object choices.
class SelMtl2 : public BaseClass {
public:
    // Holds -1 until the first material dialog, where SelectMaterial2 replaces it with the last
    // index.
    int MATERIAL = -1;
    bool UsePreview = false;
    REFLECTED_CLASS(SelMtl2) {
        REG_ENUM(_index, MATERIAL, "MTLLIST");
        REG_MEMBER(_bool, UsePreview);
    }
};

class SelObj2 : public BaseClass {
public:
    int OBJECT = 0;
    bool UsePreview = false;
    REFLECTED_CLASS(SelObj2) {
        REG_ENUM(_index, OBJECT, "OBJSLIST");
        REG_MEMBER(_bool, UsePreview);
    }
};

// Both objects outlive their dialogs, so the last choice and the preview switch are still set when
// a dialog opens again.
SelMtl2 SM2;
SelObj2 SO2;

// What an area fill changes of the pen and puts back afterwards.
struct AreaPen {
    // These initialisers run before the constructor body, so they capture the pen's values before
    // anything below changes them.
    float Deep = GeneralPen::DeepDegree;
    float Radius = GeneralPen::PenRadius;
    int Pressure = GeneralPen::PenPressureType;

    AreaPen() {
        // Ctrl is read once, at construction, and flips the sign of the depth for this one fill;
        // the destructor puts the saved sign back.
        if (_CTRL()) GeneralPen::DeepDegree = -GeneralPen::DeepDegree;
        GeneralPen::PenPressureType = 2;
        GeneralPen::PenRadius = GeneralPen::CurrentPen != 0 ? 20.f : 7.f;
        // Copies the radius just chosen, so it has to follow the assignment to PenRadius.
        SurfaceModificatorState::Radius = GeneralPen::PenRadius;
        SurfaceModificatorState::UseViewDir = !FillTool::IgnoreBackFaces;
        FillTool::StartModificator();
        FillTool::StorePen();
    }
    // Runs when the filling function returns. The three saved values are written last, so they
    // stand whatever the calls before them leave in those fields.
    ~AreaPen() {
        FillTool::RestorePen();
        SurfaceModificatorState::UseViewDir = true;
        FillTool::EndModificator();
        GeneralPen::DeepDegree = Deep;
        GeneralPen::PenRadius = Radius;
        GeneralPen::PenPressureType = Pressure;
    }
};

// "#" and the name of each entry, valued by its index.
template <class List>
void FillNames(const char* name, List& list) {
    // The entries are rebuilt each time a dialog opens, so indices follow the current list; an
    // unknown enumerator name is ignored.
    Enumerator* e = ENUM.Get(name);
    if (e == nullptr) return;
    e->Clear();
    for (int i = 0; i < list.GetAmountOfElements(); ++i) {
        std::string text = "#";
        text += list[i]->Name.GetText();
        e->Add(text.c_str(), unsigned(i));
    }
}

// Runs after the choice whether it was accepted or cancelled. Filters of -1 stop limiting the
// preview, and the zero hash with NeedRemakeFP forces a new capture and simulation.
void LeaveDialogPreview() {
    FillTool::Preview.MtlFilter = FillTool::Preview.ObjFilter = -1;
    FillTool::FullScreenPreview = false;
    FillTool::prevPrvHash = 0;
    FillTool::NeedRemakeFP = true;
}

} // namespace

void FillTool::OnRectSelectionEnd(Rct rect) {
    // The spherical gradient reaches 0 at this distance, so it is refreshed from the points first;
    // the default points give 200.
    Dist12 = comms::cVec3::Distance(Pos2, Pos1);
    BuildPatternFrame(false);
    AreaPen pen;
    SM::CreateRectPick(rect);
    SM::ApplyModFunfcionInRectSymm(FillWithFreeze ? ModifyFreeze : ModifyPointFill, rect, BorderWidth, true);
}

// The pattern frame is built before AreaPen starts the modificator, and the pen stays changed
// until the pass has finished.
void FillTool::ApplyTo(int material, int object) {
    BuildPatternFrame(false);
    AreaPen pen;
    SM::CreateObjPick(material, object);
    if (FillWithFreeze)
        SM::ApplyToAll(ModifyFreeze, false);
    else
        SM::ApplyToAll(ModifyPointFill, GeneralPen::EnableChannel[0]);
}

void FillTool::ApplyToAll() {
    if (ShowModalMessageBox(TextManager::GetText("FILL_THE_WHOLE_LAYER"), TextManager::GetText("FILL_QUEST"), YesNo, 0,
                            nullptr, nullptr, nullptr) == 1)
        ApplyTo(-1, -1);
}

void FillTool::ApplyToMaterial() {
    // Forgetting the last previewed material makes the first callback centre the preview even when
    // the dialog opens on the same material.
    PrevSelMtl = -1;
    int material = -1;
    if (SelectMaterial2(material)) ApplyTo(material, -1);
    LeaveDialogPreview();
}

void FillTool::ApplyToObject() {
    PrevSelObject = -1;
    // With fewer than two objects there is nothing to choose, so the whole-layer question is asked
    // instead.
    if (PMS.SubObjects.GetAmountOfElements() < 2) {
        ApplyToAll();
    } else {
        int object = -1;
        if (SelectObject2(object)) ApplyTo(-1, object);
    }
    LeaveDialogPreview();
}

bool FillTool::SelectMaterial2(int& material) {
    FillNames("MTLLIST", PMS.Materials);
    const int count = PMS.Materials.GetAmountOfElements();
    // An index left over from a longer list falls back to the last entry: 5 with three materials
    // becomes 2.
    if (SM2.MATERIAL == -1 || SM2.MATERIAL >= count) SM2.MATERIAL = count - 1;
    if (ShowModalMessageBox(TextManager::GetText("SEL_MTL"), TextManager::GetText("SEL_MTL_FILL_HEADER"), OkCancel, 0,
                            &SM2, nullptr, ProcessMtlSelect) != 1)
        return false;
    material = SM2.MATERIAL;
    return true;
}

bool FillTool::SelectObject2(int& object) {
    // The caller sees -1 if the dialog is cancelled.
    object = -1;
    FillNames("OBJSLIST", PMS.SubObjects);
    if (PMS.SubObjects.GetAmountOfElements() == 1) {
        object = 0;
        return true;
    }
    if (ShowModalMessageBox(TextManager::GetText("SEL_OBJ"), TextManager::GetText("SEL_OBJ_FILL_HEADER"), OkCancel, 0,
                            &SO2, nullptr, ProcessObjSelect) != 1)
        return false;
    object = SO2.OBJECT;
    return true;
}

void FillTool::ProcessMtlSelect(int) {
    // Acts only when the choice differs from the last one previewed, not on every frame. While the
    // preview is off PrevSelMtl stays unchanged, so switching it on centres the current choice at
    // once.
    if (SM2.UsePreview && SM2.MATERIAL != PrevSelMtl) {
        PrevSelMtl = SM2.MATERIAL;
        CenterPreview(SM2.MATERIAL, -1);
    }
}

void FillTool::ProcessObjSelect(int) {
    // Same change test as for materials; the material filter is -1, so only the object restricts
    // the preview.
    if (SO2.UsePreview && SO2.OBJECT != PrevSelObject) {
        PrevSelObject = SO2.OBJECT;
        CenterPreview(-1, SO2.OBJECT);
    }
}
