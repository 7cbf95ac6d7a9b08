// The freeze tool's members, commands, panels, stroke step and selection rectangle.
#include "paint/tools/FreezeTool.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/tools/FrameStep.h"
#include "ui/widgets/Widgets.h"

// Ties the freeze tool to menus, hotkeys and strokes. One static table supplies a command's text,
// hint, hotkey and action, and its store and restore rows call this global instance. Process is
// the stroke step: it sets the freeze direction, runs a pending command and, with the button down
// over the model, has Apply hand a point callback to SurfaceModificator; a finished selection
// rectangle uses the same callbacks. Settings reach those callbacks through static members, and
// services kept elsewhere are called through FreezeToolHooks pointers that are tested for null
// first.
FreezeTool m_FreezeTool;

namespace {

using SM = SurfaceModificator;

// Run is a plain function pointer, so a lambda in the table can't capture anything. A row with
// empty texts and a null Run only takes up an index.
struct Command {
    const char* Message;
    const char* Hint;
    int Key;  // Windows virtual key with Ctrl; 0 for none
    bool Shift;
    void (*Run)();
};

void FreezeByTransparency(bool inverse) {
    if (FreezeToolHooks::FreezeTr != nullptr) FreezeToolHooks::FreezeTr(-1, inverse ? 1 : 0);
}

// A row's position is its command number, so inserting one renumbers those after it. For the keys,
// 70 is Ctrl+F, 73 with the shift flag is Ctrl+Shift+I, and 107 is Ctrl with the keypad plus.
const Command kCommandTable[FreezeTool::kCommands] = {
    {"MENU_TOGGLE_FREEZE_VIEW", "MENU_TOGGLE_FREEZE_VIEW_HINT", 70, false, FreezeTool::opToggleFreezeView},
    {"", "", 0, false, nullptr},
    {"FREEZE_TRANSP", "FREEZE_TRANSP_HINT", 0, false, [] { FreezeByTransparency(false); }},
    {"FREEZE_TRANSP_INV", "FREEZE_TRANSP_INV_HINT", 0, false, [] { FreezeByTransparency(true); }},
    {"MENU_FREEZE_CURRENT_CONDITION", "MENU_FREEZE_CURRENT_CONDITION_HINT", 0, false, FreezeTool::opFreeze},
    {"MENU_FREEZE_BORDER", "MENU_FREEZE_BORDER_HINT", 111, false, FreezeTool::opFreezeBorder},
    {"MENU_FREEZE_OBJECT", "MENU_FREEZE_OBJECT_HINT", 0, false, [] { FreezeTool::opFreezeSomeObject(false); }},
    {"MENU_FREEZE_MTL", "MENU_FREEZE_MTL_HINT", 0, false, [] { FreezeTool::opFreezeSomeMtl(false); }},
    {"", "", 0, false, nullptr},
    {"MENU_UNFREEZE_OBJECT", "MENU_UNFREEZE_OBJECT_HINT", 0, false, [] { FreezeTool::opFreezeSomeObject(true); }},
    {"MENU_UNFREEZE_MTL", "MENU_UNFREEZE_MTL_HINT", 0, false, [] { FreezeTool::opFreezeSomeMtl(true); }},
    {"MENU_UNFREEZE_ALL", "MENU_UNFREEZE_ALL_HINT", 68, false, FreezeTool::opUnFreeze},
    {"", "", 0, false, nullptr},
    {"MENU_INVERT_FREEZE", "MENU_INVERT_FREEZE_HINT", 73, true, FreezeTool::opInvertFreeze},
    {"MENU_BLUR_FREEZE", "MENU_BLUR_FREEZE_HINT", 106, false, FreezeTool::opBlurFreeze},
    {"MENU_SHARPEN_FREEZE", "MENU_SHARPEN_FREEZE_HINT", 0, false, FreezeTool::opSharpenFreeze},
    {"FILLLAYER", "FILLLAYER_HINT", 0, false,
     [] {
         if (FreezeToolHooks::FillByColor != nullptr) FreezeToolHooks::FillByColor(-1);
     }},
    {"DEL_UNFROZEN_PARTS", "DEL_UNFROZEN_PARTS_HINT", 0, false,
     [] {
         if (FreezeToolHooks::DeleteLayerContence != nullptr) FreezeToolHooks::DeleteLayerContence(-1);
     }},
    {"", "", 0, false, nullptr},
    {"MENU_EXPAND_FREEZE", "MENU_EXPAND_FREEZE_HINT", 107, false, [] { FreezeTool::opExpandFreeze(true); }},
    {"MENU_CONTRACT_FREEZE", "MENU_CONTRACT_FREEZE_HINT", 109, false, [] { FreezeTool::opExpandFreeze(false); }},
    {"", "", 0, false, nullptr},
    {"STORE_FREEZE_DATA", "STORE_FREEZE_DATA_HINT", 0, false, [] { m_FreezeTool.STORE_DATA(); }},
    {"RESTORE_FREEZE_DATA", "RESTORE_FREEZE_DATA_HINT", 0, false, [] { m_FreezeTool.RESTORE_DATA(); }},
};

bool InRange(int index) { return index >= 0 && index < FreezeTool::kCommands; }

// A list that already has entries is left as it is, so a second call adds no duplicates.
void FillOnce(const char* name, std::initializer_list<const char*> entries) {
    Enumerator* e = ENUM.Get(name);
    if (e == nullptr || e->GetAmount() != 0) return;
    for (const char* entry : entries) e->Add(entry);
}

} // namespace

void FreezeTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    RegisterDelimiter(this, "2", 0xFFFFFFFF);
    RegisterMethodMember(this, &BasicTool::STORE_DATA, "STORE_FREEZE", 0xFFFFFFFF);
    RegisterMethodMember(this, &BasicTool::RESTORE_DATA, "RESTORE_FREEZE", 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", BasicTool::CURR_STORE_IDX, "", "FreezeMask", 0xFFFFFFFF);
    FillOnce("FREEZE_MODE_ENUM", {"FREEZE_BY_PEN_MSG", "FREEZE_TOP_POINTS_MSG", "FREEZE_BOTTOM_POINTS_MSG",
                                  "FREEZE_BY_COLOR_MSG", "FREEZE_BY_INVERSE_COLOR_MSG"});
    // The order has to match kPending in Process: entry 3, MENU_INVERT_FREEZE, is opInvertFreeze
    // there.
    FillOnce("FREEZE_COMMAND_ENUM",
             {"MENU_FREEZE_SELECT", "MENU_FREEZE_CURRENT_CONDITION", "MENU_UNFREEZE_ALL", "MENU_INVERT_FREEZE",
              "MENU_TOGGLE_FREEZE_VIEW", "MENU_BLUR_FREEZE", "MENU_SHARPEN_FREEZE"});
}

bool FreezeTool::OnKey(char key) {
    // Character 13 is the carriage return, sent by Enter; other keys are reported as unhandled.
    if (key != 13) return false;
    FreezeAll(-1, -1);
    return true;
}

IconInfo FreezeTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 19;
    return icon;
}

void FreezeTool::CreateInterface(BaseWidget* parent) {
    if (FreezeToolHooks::AddToolClassPanel != nullptr) FreezeToolHooks::AddToolClassPanel(parent, "FREEZE_MENU", this);
}

void FreezeTool::CreateToolset() {
    using H = FreezeToolHooks;
    if (H::AddPenControls != nullptr) H::AddPenControls(true, true);
    const auto group = [](const char* id) {
        if (H::AddGroupHeader != nullptr) H::AddGroupHeader(id);
    };
    const auto slider = [](const char* id, const char* hint, float* value) {
        if (H::AddSlider != nullptr) H::AddSlider(id, hint, 180, value, 0, 1);
    };
    group("FREEZE_DIFF");
    slider("FREEZE_DIFF", "FREEZE_DIFF_HINT", &ColorDiff);
    group("FREEZE_DETAILS");
    group("FREEZE_SM_DEGREE");
    // The ids don't follow the member names: FREEZE_SM_DEGREE edits FreezeSmooth, the weight of
    // the neighbours' average, and FREEZE_SMOOTH below edits FreezeDegree, which scales the freeze
    // a stroke can reach.
    slider("FREEZE_SM_DEGREE", "FREEZE_SMOOTH_HINT", &FreezeSmooth);
    group("FREEZE_SMOOTH");
    slider("FREEZE_SMOOTH", "FREEZE_DEGREE_HINT", &FreezeDegree);
}

void FreezeTool::PerformCommand(int index) {
    if (InRange(index) && kCommandTable[index].Run != nullptr) kCommandTable[index].Run();
}

const char* FreezeTool::GetCommandMessage(int index) { return InRange(index) ? kCommandTable[index].Message : ""; }

const char* FreezeTool::GetCommandHint(int index) { return InRange(index) ? kCommandTable[index].Hint : ""; }

// Outputs are written only on true. The shift flag is raised but never cleared, so the caller has
// to start it at false; the last flag isn't touched.
bool FreezeTool::GetHotkey(int index, int& key, bool& shift, bool& ctrl, bool&) {
    if (!InRange(index) || kCommandTable[index].Key == 0) return false;
    key = kCommandTable[index].Key;
    ctrl = true;
    if (kCommandTable[index].Shift) shift = true;
    return true;
}

void FreezeTool::GetAutostoreData(_str& kind, _str& extension) {
    kind.Assign("FreezeMask");
    extension.Assign("friz");
}

void FreezeTool::Process() {
    // Set before Apply, because the point callbacks read it to choose between raising and lowering
    // the freeze.
    InvFreeze = _CTRL() || EraserPressed;
    // Only mode 0 exists, so a pending command is all that the selector could ask for.
    if (FreezeCommand != 0) {
        static void (*const kPending[])() = {nullptr,      opFreeze,           opUnFreeze,     opInvertFreeze,
                                             opToggleFreezeView, opBlurFreeze, opSharpenFreeze};
        const int pending = FreezeCommand;
        // Reset before the call, so the request runs once even if the command leads back here.
        FreezeCommand = 0;
        if (pending > 0 && pending < int(sizeof kPending / sizeof kPending[0])) kPending[pending]();
    }
    if (!BasicTool::Pick.Hit || !Widgets::lPressed || BasicTool::Locked) return;
    const float c = ColorDiff;
    HeightScale = c * 100;
    // While Apply runs, the 0..1 setting is replaced by a derived one: 0.25 gives a HeightScale of
    // 25 and a ColorDiff of 192. The last line puts the setting back; without it the next step
    // would derive from 192.
    ColorDiff = (1 - c) * 256;
    Apply();
    ColorDiff = c;
}

void FreezeTool::Apply() {
    // Shift smooths only while ShiftConstraintMode is 0 or less; otherwise the stroke keeps
    // freezing.
    const bool smooth = GeneralPen::ShiftConstraintMode <= 0 && _SHIFT();
    SM::ApplyModFunfcionSymm(smooth ? ModifyPointSmooth : ModifyPoint, true, false);
}

void FreezeTool::OnRectSelectionEnd(Rct rect) {
    SM::CreateRectPick(rect);
    // Holds for this rectangle only: UseViewDir is shared, so it is set to true again after the
    // pass.
    SM::UseViewDir = !IgnoreBackFaces;
    // Unlike in Apply, smoothing depends on Shift alone here, and InvFreeze isn't refreshed first.
    SM::ApplyModFunfcionInRectSymm(_SHIFT() ? ModifyPointSmooth : ModifyPoint, rect, BorderWidth, true);
    SM::UseViewDir = true;
}
