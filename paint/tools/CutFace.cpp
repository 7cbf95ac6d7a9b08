// The cut face tool's members, panels, command table, stroke step, selection and double click.
#include "paint/tools/CutFace.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/MirrorCopies.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/PenToolHooks.h"
#include "ui/tools/FaceUndoRecords.h"
#include "ui/widgets/Widgets.h"

CutFace m_CutFace;

namespace {

using SM = SurfaceModificator;

struct Command {
    const char* Message;
    const char* Hint;
    int Key;  // Windows virtual key; 0 for none
    bool Ctrl;
    void (*Run)();
};

void EveryTool(void (BasicTool::*notify)()) {
    for (int i = 0; i < BasicTool::Tools.NValues; ++i) (BasicTool::Tools[i]->*notify)();
}

const Command kCommandTable[CutFace::kCommands] = {
    {"MENU_HIDE_OBJECT", "MENU_HIDE_OBJECT_HINT", 0, false, [] { CutFace::HideObject(true); }},
    {"MENU_HIDE_MTL", "MENU_HIDE_MTL_HINT", 0, false, [] { CutFace::HideMaterial(true); }},
    {"", "", 0, false, nullptr},
    {"MENU_UNHIDE_OBJECT", "MENU_UNHIDE_OBJECT_HINT", 0, false,
     [] {
         CutFace::HideObject(false);
         EveryTool(&BasicTool::OnUnhideAll);
     }},
    {"MENU_UNHIDE_MTL", "MENU_UNHIDE_MTL_HINT", 0, false, [] { CutFace::HideMaterial(false); }},
    {"MENU_UNHIDE_ALL", "MENU_UNHIDE_ALL_HINT", 88, true, [] { PMS.RefineObjectsVisibility(); }},
    {"", "", 0, false, nullptr},
    {"MENU_INVERT_HIDE", "MENU_INVERT_HIDE_HINT", 0, false,
     [] {
         CutFace::Invert();
         EveryTool(&BasicTool::OnInvertHidden);
     }},
    {"MENU_DEL_PERMANENTLY", "MENU_DEL_PERMANENTLY_HINT", 0, false,
     [] {
         CutFace::DeletePrmanently();
         EveryTool(&BasicTool::OnDeleteHidden);
     }},
    {"", "", 0, false, nullptr},
    {"MENU_EXPAND_HIDE", "MENU_EXPAND_HIDE_HINT", 107, false,
     [] {
         CutFace::GrowCutFaces(true);
         EveryTool(&BasicTool::OnExpandHidden);
         PMS.CreateMeshes();
     }},
    {"MENU_CONTRACT_HIDE", "MENU_CONTRACT_HIDE_HINT", 109, false,
     [] {
         CutFace::GrowCutFaces(false);
         EveryTool(&BasicTool::OnContractHidden);
         PMS.CreateMeshes();
     }},
    {"", "", 0, false, nullptr},
    {"STORE_HIDE_DATA", "STORE_HIDE_DATA_HINT", 0, false, [] { m_CutFace.STORE_DATA(); }},
    {"RESTORE_HIDE_DATA", "RESTORE_HIDE_DATA_HINT", 0, false, [] { m_CutFace.RESTORE_DATA(); }},
};

bool InRange(int index) { return index >= 0 && index < CutFace::kCommands; }

// The selection mode whose double click belongs to the spline outline.
constexpr int kSplineSelection = 5;

} // namespace

void CutFace::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    RegisterDelimiter(this, "2", 0xFFFFFFFF);
    RegisterMethodMember(this, &CutFace::STORE_HIDE, "STORE_HIDE", 0xFFFFFFFF);
    RegisterMethodMember(this, &CutFace::RESTORE_HIDE, "RESTORE_HIDE", 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", BasicTool::CURR_STORE_IDX, "", "HideMask", 0xFFFFFFFF);
}

IconInfo CutFace::GetIconInfo() {
    IconInfo icon;
    icon.Index = 62;
    return icon;
}

void CutFace::CreateToolset() {
    if (PenToolHooks::AddPenControls != nullptr) PenToolHooks::AddPenControls(true, true);
}

void CutFace::CreateInterface(BaseWidget* parent) { PenToolRows::AddClassPanel(parent, "CUTFACE_TOOL", this); }

void CutFace::GetAutostoreData(_str& kind, _str& extension) {
    kind.Assign("HideMask");
    extension.Assign("hide");
}

const char* CutFace::GetCommandMessage(int index) { return InRange(index) ? kCommandTable[index].Message : ""; }

const char* CutFace::GetCommandHint(int index) { return InRange(index) ? kCommandTable[index].Hint : ""; }

bool CutFace::GetHotkey(int index, int& key, bool&, bool& ctrl, bool&) {
    if (!InRange(index) || kCommandTable[index].Key == 0) return false;
    key = kCommandTable[index].Key;
    if (kCommandTable[index].Ctrl) ctrl = true;
    return true;
}

void CutFace::PerformCommand(int index) {
    PolyHideUndo::Drop();
    if (InRange(index) && kCommandTable[index].Run != nullptr) kCommandTable[index].Run();
}

void CutFace::Process() {
    // The stroke has changed faces since the left button went down: a stroke that starts beside
    // the mesh records its undo step on the first frame it reaches the mesh.
    static int pstage = 0;
    // While a selection shape is chosen the left button draws its outline, which the selection
    // hands over when it ends.
    if (BasicTool::Pick.Hit && Widgets::lPressed && !BasicTool::Locked && GeneralPen::SelectionMode == 0) {
        if (pstage == 0) PolyHideUndo::Drop();
        pstage = 1;
        Hide();
        ForEachMirrorCopy([](int) {
            SM::CreateVertList();
            Hide();
        });
        PMS.CreateMeshes();
    }
    if (!Widgets::lPressed) pstage = 0;
}

void CutFace::OnRectSelectionEnd(Rct rect) {
    // Like every other way of hiding, a selection can be taken back.
    PolyHideUndo::Drop();
    SM::CreateRectPick(rect);
    Hide();
    ForEachMirrorCopy([&rect](int) {
        SM::CreateRectPick(rect);
        Hide();
    });
    PMS.CreateMeshes();
}

bool CutFace::OnDBL() {
    if (!PMS.LastPick.Hit || GeneralPen::SelectionMode == kSplineSelection) return false;
    PolyHideUndo::Drop();
    if (HideClosedArea() == 0 && !_CTRL()) {
        // The cursor was on a hidden face: the shown face behind it starts the fill instead.
        PickInvis = false;
        PMS.Pick();
        SM::CreateVertList();
        PickInvis = true;
        HideClosedArea();
    }
    PMS.CreateMeshes();
    return true;
}
