// The topological symmetry tool: its reflected members and panel, picking the red and blue
// faces, its keys, activation and what it frees when the scene is cleared.
#include "paint/tools/TopoSymmTool.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/KeyState.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/ChangeColorTool.h"
#include "paint/tools/PenToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

// The single global instance; the matching itself lives in static members, so it does not depend
// on this object.
TopoSymmTool m_TopoSymmTool;

void TopoSymmTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // Filled only while empty, so the names are not added twice. Their order matters: the code
    // compares SCWorkMode with 0 for marking and 1 for pen copy.
    if (Enumerator* e = ENUM.Get("SCWORKMODE"); e != nullptr && e->GetAmount() == 0) {
        e->Add("SC_MARK_POLY");
        e->Add("SC_PEN_COPY");
    }
    using T = TopoSymmTool;
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", SCWorkMode, "SCWorkMode", "SCWORKMODE", 0xFFFFFFFF);
    RegisterMethodMember(this, &T::CopyRedToBlue, "CopyRedToBlue", 0xFFFFFFFF);
    RegisterMethodMember(this, &T::CopyBlueToRed, "CopyBlueToRed", 0xFFFFFFFF);
    RegisterMethodMember(this, &T::FlipLayer, "FlipLayer", 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", CopyFreeze, "CopyFreeze", nullptr, 0xFFFFFFFF);
    for (const char* name : {"D", "2"}) {
        BaseClass::NoSaveMode = true;
        RegisterAutoMember(this, Delim, name, nullptr, 0xFFFFFFFF);
    }
    RegisterMethodMember(this, &T::STORE_SYMM, "STORE_SYMM", 0xFFFFFFFF);
    RegisterMethodMember(this, &T::RESTORE_SYMM, "RESTORE_SYMM", 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", BasicTool::CURR_STORE_IDX, "", "SymmState", 0xFFFFFFFF);
}

bool TopoSymmTool::PickFace(bool rightButton) {
    const MeshPick& pick = PMS.LastPick;
    if (SCWorkMode != 0 || PickMode == 0 || !pick.Hit || _NAVY() || pick.Face == -1) return false;
    if (Picks.NValues == 0) Picks.Add(SymmPick{-1, -1});
    // The right button picks the other colour than the left one would.
    const bool red = (PickMode == 1) != rightButton;
    (red ? Picks[0].Red : Picks[0].Blue) = pick.Face;
    // Runs after each pick, even when one colour is still missing. With Red 12 and Blue -1 neither
    // seed search can succeed, so no pairs are made until the second pick.
    CreateFaceToFaceList();
    // The mode flips whichever button was used, so two clicks with the same button fill both
    // colours: right clicks pick blue in mode 1, then red in mode 2.
    PickMode = PickMode == 1 ? 2 : 1;
    return true;
}

bool TopoSymmTool::OnKey(char key) {
    // Escape only ends picking; the picks and the matching stay. Enter, below, runs the matching
    // again from the current picks.
    if (key == 27) {
        PickMode = 0;
        return true;
    }
    if (key == 13) {
        CreateFaceToFaceList();
        return true;
    }
    return false;
}

void TopoSymmTool::Activate() {
    // Needed because CreateParentList appends on a mesh without subdivision records; activating
    // twice would otherwise double the list.
    ParentFace.Clear();
    CreateParentList(PMS, ParentFace);
    CreateEdgeFaces();
    Active = true;
    PickMode = 1;
}

void TopoSymmTool::OnClear() {
    Order1.Clear();
    Order2.Clear();
    // An empty parent list also makes the next CreateFaceToFaceList rebuild the parents and edges
    // for the new mesh.
    ParentFace.Clear();
    Dual.reset();
}

IconInfo TopoSymmTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 7;
    return icon;
}

void TopoSymmTool::CreateInterface(BaseWidget* parent) {
    BaseWidget* panel = PenToolRows::AddClassPanel(parent, "SYMM_TOOL", this);
    // Hooked to the draw event, so the mode buttons are scanned again whenever the panel is drawn.
    if (panel != nullptr) panel->AddCallback(EV_DRAW, new wpcallback<TopoSymmTool>(this, &TopoSymmTool::ReScan), true);
}

void TopoSymmTool::ReScan() { FindFunctions(BaseWidget::CurrentWidget, "TOPSYMM_", WorkMode, ScanCounter); }

bool TopoSymmTool::CheckIfInToolPanel() { return PMS.Verts.NValues > 0; }
