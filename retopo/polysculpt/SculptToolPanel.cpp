// The sculpt tool's vocabulary and stored selections: its panel members, the mode enumerators
// and default hotkeys, the pressed state of the panel's buttons, the work hint, and the store and
// restore of vertex selections (the handler file in SCULPT_NPOINTS).
#include "retopo/polysculpt/SculptTool.h"

#include "ClassEngine/reflection/ClassGarbage.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/polysculpt/SculptFiles.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/OneHotKey.h"
#include "ui/options/OptionList.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FrameWidget.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Entries are added only to an empty enumerator, so building the interface again doesn't duplicate
// them.
void FillOnce(const char* name, std::initializer_list<const char*> entries) {
    Enumerator* e = ENUM.Get(name);
    if (e == nullptr || e->GetAmount() != 0) return;
    for (const char* entry : entries) e->Add(entry);
}

struct HotKey {
    const char* Command;
    int Key;
    bool Shift;
};

// Nine of the ten modes get a default key; SCULP_SMOOTH has none here.
constexpr HotKey kModeKeys[] = {{"SCULPT_DRAG", 112, false},    {"SCULPT_SELTRANSFORM", 113, false},
                                {"SCULPT_NPOINTS", 114, false}, {"SCULPT_DRAW", 115, false},
                                {"SCULP_COLLAPSE", 116, false}, {"SCULP_EXPAND", 117, false},
                                {"SCULP_FOLLOW", 118, false},   {"SCULP_FOLLOW_TANGENT", 119, false},
                                {"SCULP_PLANE", 120, false}};
// These all need Shift. SELTRANSFORM_SELOBJ gets no default key.
constexpr HotKey kSelKeys[] = {{"SELTRANSFORM_SELECT", 65, true}, {"SELTRANSFORM_SELGRAD", 81, true},
                               {"SELTRANSFORM_MOVE", 87, true},   {"SELTRANSFORM_ROTATE", 69, true},
                               {"SELTRANSFORM_SCALE", 82, true}};

// The buttons SELECT, SELGRAD, SELOBJ, MOVE, ROTATE, SCALE in panel order, by selection sub-mode.
constexpr int kSelButtonModes[6] = {0, 1, 5, 2, 3, 4};

const CtrlFSliderRange kHardness{0.1f, 3, 1, 1, 0};

} // namespace

void SculptTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    ENUM.Get("DRAGPOINT_MODE");
    ENUM.Get("VertSelection");
    ENUM.Get("Handler");
    // In the calls below, mask 2 goes with the vertex selection members and mask 4 with the
    // handler members and the options.
    const auto dlm = [&](const char* name, unsigned mask) { RegisterAutoMember(this, Dlm, name, nullptr, mask); };
    RegisterDelimiter(this, "SelMode", 2);
    RegisterMethodMember(this, &SculptTool::SetSelMode0, "SELTRANSFORM_SELECT", 2);
    RegisterMethodMember(this, &SculptTool::SetSelMode1, "SELTRANSFORM_SELGRAD", 2);
    RegisterMethodMember(this, &SculptTool::SetSelMode5, "SELTRANSFORM_SELOBJ", 2);
    RegisterDelimiter(this, "3", 2);
    RegisterMethodMember(this, &SculptTool::SetSelMode2, "SELTRANSFORM_MOVE", 2);
    RegisterMethodMember(this, &SculptTool::SetSelMode3, "SELTRANSFORM_ROTATE", 2);
    RegisterMethodMember(this, &SculptTool::SetSelMode4, "SELTRANSFORM_SCALE", 2);
    OptionList(this, 4).Index("MoveMode", MoveMode, "DRAGPOINT_MODE");
    dlm("D", 2);
    dlm("2", 2);
    RegisterMethodMember(this, &SculptTool::Smooth, "Smooth", 2);
    RegisterMethodMember(this, &SculptTool::Wide, "Wide", 2);
    dlm("2", 2);
    RegisterMethodMember(this, &SculptTool::Expand, "Expand", 2);
    RegisterMethodMember(this, &SculptTool::Conract, "Conract", 2);
    dlm("2", 2);
    RegisterMethodMember(this, &SculptTool::ClearSel, "ClearSel", 2);
    RegisterMethodMember(this, &SculptTool::GrowSel, "GrowSel", 2);
    dlm("D", 2);
    dlm("2", 2);
    RegisterMethodMember(this, &SculptTool::STORE_VSEL, "STORE_VSEL", 2);
    RegisterMethodMember(this, &SculptTool::RESTORE_VSEL, "RESTORE_VSEL", 2);
    BaseClass::StaticMode = true;
    // This member and the handler one at the end bind the same CURR_STORE_IDX, so choosing a slot
    // for selections also changes the slot for handlers. Only the enumerator that names the slots
    // differs.
    RegisterEnumMember<_index>(this, "_index", BasicTool::CURR_STORE_IDX, "", "VertSelection", 2);
    RegisterMethodMember(this, &SculptTool::DELETE_HANDLERS, "DELETE_HANDLERS", 4);
    if (_getClassFromPalette("CtrlFSlider") != nullptr) OptionList(this, 4).FSlider("scp.Hardness", SculptPool::Hardness, kHardness);
    OptionList(this, 4).Bool("ShowSelection", ShowSelection);
    dlm("D", 4);
    dlm("2", 4);
    RegisterMethodMember(this, &SculptTool::STORE_HAND, "STORE_HAND", 4);
    RegisterMethodMember(this, &SculptTool::RESTORE_HAND, "RESTORE_HAND", 4);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", BasicTool::CURR_STORE_IDX, "", "Handler", 4);
}

Enumerator* SculptTool::GetSubModesEnum() {
    Enumerator* e = ENUM.Get("SCULPTMODES");
    if (e != nullptr && e->GetAmount() == 0) {
        // The heading takes index 0, so here a mode sits at its number plus one: SCULPT_DRAG is
        // entry 1. SCULPT_MODE, filled in CreateInterface, has no heading and can be indexed by
        // CurrentMode directly.
        e->Add("*Sculpt");
        for (const char* name : kModeNames) e->Add(name);
    }
    return e;
}

void SculptTool::CreateInterface(BaseWidget*) {
    Enumerator* modes = ENUM.Get("SCULPT_MODE");
    if (modes != nullptr && modes->GetAmount() == 0)
        for (const char* name : kModeNames) modes->Add(name);
    for (const HotKey& k : kModeKeys) CheckHotKeyRegistration(k.Command, k.Key, k.Shift, false, false);
    FillOnce("SELTRANSFORM_MODE", {"SELTRANSFORM_SELECT", "SELTRANSFORM_SELGRAD", "SELTRANSFORM_MOVE",
                                   "SELTRANSFORM_ROTATE", "SELTRANSFORM_SCALE"});
    for (const HotKey& k : kSelKeys) CheckHotKeyRegistration(k.Command, k.Key, k.Shift, false, false);
    FillOnce("DRAGPOINT_MODE", {"SELTRANSFORM_MOVE", "SELTRANSFORM_ROTATE", "SELTRANSFORM_SCALE"});
    if (GetAmountOfEditableElements(this, 7) <= 0) return;
    Panel = PenInterface::instance()->AddToolClassPanel("SCULPT_TOOL", this);
    // Hooking the draw event refreshes the pressed buttons on each draw, so code that changes
    // CurrentMode or SelMode needn't touch the widgets.
    if (Panel != nullptr) Panel->AddCallback(EV_DRAW, new wpcallback<SculptTool>(this, &SculptTool::ReScan), true);
}

// Walks the widget tree depth first and counts matching frames in ScanIndex, taking the count as
// the mode number. With CurrentMode 3 the fourth match is pressed. This holds only while the
// buttons appear in the order of kModeNames and the caller has set ScanIndex to zero. The short
// pattern matches both the SCULPT_ and SCULP_ spellings.
void SculptTool::FindFunctions(BaseWidget* w) {
    if (w == nullptr) return;
    if (auto* frame = dynamic_cast<FrameWidget*>(w); frame != nullptr && std::strstr(w->Name.GetText(), "$SCULP")) {
        frame->Selected = ScanIndex == CurrentMode;
        ++ScanIndex;
    }
    for (int i = 0; i < w->SubWidgets.NValues; ++i) FindFunctions(w->SubWidgets[i]);
}

// The same counted walk for the sub-mode buttons, but their panel order differs from the sub-mode
// numbers, so the count goes through kSelButtonModes. SelMode 5 presses the third button and
// SelMode 2 the fourth. Adding or moving a button in RegisterMembers means changing that table
// too.
void SculptTool::FindFunctions1(BaseWidget* w) {
    if (w == nullptr) return;
    if (auto* frame = dynamic_cast<FrameWidget*>(w); frame != nullptr && std::strstr(w->Name.GetText(), "SELTRANSFORM_")) {
        // Buttons past the six of the panel stay unpressed.
        frame->Selected = ScanIndex < 6 && kSelButtonModes[ScanIndex] == SelMode;
        ++ScanIndex;
    }
    for (int i = 0; i < w->SubWidgets.NValues; ++i) FindFunctions1(w->SubWidgets[i]);
}

void SculptTool::ReScan() {
    // Runs from the panel's own draw callback, so the panel is alive.
    ScanIndex = 0;
    FindFunctions(Panel);
    // Both walks share the counter, so without this second reset the sub-mode buttons would be
    // numbered from where the mode buttons ended.
    ScanIndex = 0;
    FindFunctions1(Panel);
}

// Builds a text key such as SELTRANSFORM_ROTATE_HINT for mode 1 with sub-mode 3. If no name is
// found the result is just _HINT. The buffer is static, so the next call overwrites the returned
// text and a caller that keeps it must copy it.
const char* SculptTool::GetWorkHint() {
    static char s[128];
    const char* name = "";
    if (CurrentMode == 1) {
        // The selection sub-mode says what a click does here.
        static const char* const kSub[6] = {"SELTRANSFORM_SELECT", "SELTRANSFORM_SELGRAD", "SELTRANSFORM_MOVE",
                                            "SELTRANSFORM_ROTATE", "SELTRANSFORM_SCALE",  "SELTRANSFORM_SELOBJ"};
        if (SelMode >= 0 && SelMode < 6) name = kSub[SelMode];
    } else if (Enumerator* e = ENUM.Get("SCULPT_MODE")) {
        if (const char* found = e->FindStr(unsigned(CurrentMode))) name = found;
    }
    std::snprintf(s, sizeof(s), "%s_HINT", name);
    return s;
}

// The choice has to follow the same mode test as StoreData and RestoreData, or a file would get
// the extension of the other format.
void SculptTool::GetAutostoreData(_str& kind, _str& extension) {
    if (CurrentMode == 2) {
        kind.Assign("Handler");
        extension.Assign("roi");
    } else {
        kind.Assign("VertSelection");
        extension.Assign("vsel");
    }
}

void SculptTool::StoreData(const char* path) {
    if (CurrentMode == 2) {
        scp.StoreHandlers(path);
        return;
    }
    // Degrees of vertices the pool has not seen yet are stored as 0.
    const unsigned n = unsigned(PMS.Verts.NValues);
    std::vector<float> degrees(n, 0.0f);
    // Both bounds matter: the pool's array may be shorter than the mesh, and degrees past the last
    // mesh vertex are not written.
    for (unsigned i = 0; i < n && int(i) < scp.SelDegree.NValues; ++i) degrees[i] = scp.SelDegree[int(i)];
    WriteSculptFile(path, EncodeVertexSelection(degrees.data(), n));
}

bool SculptTool::RestoreData(const char* path) {
    if (CurrentMode == 2) return scp.RestorHandlers(path);
    std::vector<unsigned char> bytes;
    std::vector<float> degrees;
    std::string why;
    // Parsing is tried only after a successful read, and whichever step fails supplies the reason
    // in why. Nothing in the pool has changed yet, so a failed load keeps the current selection.
    if (!ReadSculptFile(path, bytes, why) ||
        !ParseVertexSelection(bytes.data(), bytes.size(), unsigned(PMS.Verts.NValues), degrees, why)) {
        comms::cLog::Warning("Can't load vertex selection \"%s\": %s", path != nullptr ? path : "", why.c_str());
        return false;
    }
    // The array must grow first, because AddSelToUndo ignores vertices outside it and the write
    // below indexes it directly. New entries start at 0, which is then their undo value.
    if (scp.SelDegree.NValues < int(degrees.size())) scp.SelDegree.Add(0.0f, int(degrees.size()) - scp.SelDegree.NValues);
    // The old degrees are recorded in a pass of their own before being overwritten; afterwards the
    // undo step would hold the loaded values. A vertex already recorded in this step keeps its
    // earlier value.
    for (size_t i = 0; i < degrees.size(); ++i) scp.AddSelToUndo(int(i));
    for (size_t i = 0; i < degrees.size(); ++i) scp.SelDegree[int(i)] = degrees[i];
    scp.CreateSelLists();
    return true;
}
