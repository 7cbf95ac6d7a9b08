// The navigation bindings: their member lists (with the panel's row markers and buttons),
// adding and deleting bindings and recording a key combination.
#include "ui/options/NaviSystem.h"

#include "ClassEngine/reflection/wpcallback.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionRegistration.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"

#include <new>

int NaviKeyPressStage = 0;
char tempnavi[512] = "NavigationPresets/";

namespace {

const CtrlFSliderRange kScaleRange{-4, 4, 1, 1, 0};
const CtrlISliderRange kZoneWidthRange{0, 128};
const CtrlFSliderRange kZoneOpacityRange{0, 1, 0, 1, 0};

void FillNaviEvents() {
    FillEnum("NAVIEVENTS",
             {"NAVI_MOVE_SCREEN", "NAVI_MOVE_ZX", "NAVI_MOVE_YZ", "NAVI_MOVE_XY", "NAVI_SCALE", "NAVI_ROTATE",
              "NAVI_ROLL", "NAVI_SCREEN_ROTATE", "NAVI_SCREEN_ROLL", "NAVI_FOV", "NAVI_MOVE_MTL", "NAVI_SCALE_MTL",
              "NAVI_ROTATE_MTL", "NAVI_ASPECT_MTL", "NAVI_HOME", "NAVI_PICK_PIVOT", "NAVI_START_TWEAK_PEN_PARAMS",
              "NAVI_START_TWEAK_DEPTH", "NAVI_START_TWEAK_RADIUS", "NAVI_START_TWEAK_ROTATION",
              "NAVI_START_TWEAK_FALLOFF", "NAVI_START_TWEAK_OPACIRY", "NAVI_START_TWEAK_SPECL", "NAVI_MOVE_UV",
              "NAVI_ZB"});
}

/// Panel buttons are not saved and belong to no object's data.
template <class T>
void Button(T* host, void (T::*method)(), const char* name) {
    BaseClass::NoSaveMode = true;
    BaseClass::StaticMode = true;
    RegisterMethodMember(host, method, name, 0xFFFFFFFF);
}

/// The named keys (1 to 254) that are down now, in increasing order.
void NamedKeysDown(DynArray<int, 15>& keys) {
    keys.Clear();
    for (int k = 1; k < 255; ++k) {
        if (_KEY(k) && GetKeyName(static_cast<unsigned short>(k))[0] != 0) keys.Add(k);
    }
}

void ClosePrompt() {
    NaviKeyPressStage = 0;
    if (BaseWidget::CurrentWidget != nullptr) BaseWidget::CurrentWidget->Destroy();
}

} // namespace

void NaviEvent::RegisterNaviEventMembers() {
    FillNaviEvents();
    REG_DELIMITER("142");
    REG_ENUM(_index, ActionType, "NAVIEVENTS");
    Button(this, &NaviEvent::DelEvnt, "DelEvnt");
    REG_DELIMITER("142");
    REG_MEMBER_EX(_str, Combination, "", nullptr, 0xFFFFFFFF);
    Button(this, &NaviEvent::AssignSequence, "AssignSequence");
    REG_DELIMITER("3");
    REG_MEMBER(_bool, InsideObject);
    REG_MEMBER(_bool, OutsideObject);
    REG_MEMBER(_bool, InNaviZone);
    REG_MEMBER(_bool, NotStrict);
    REG_DELIMITER("4");
    REG_MEMBER(_bool, InPerspective);
    REG_MEMBER(_bool, InOrthography);
    REG_MEMBER(_bool, OnlyInUV);
    REG_MEMBER(_bool, SwapXY);
    REG_DELIMITER("2");
    REG_MEMBER_EX(CtrlFSlider, XScale, "XScale", const_cast<CtrlFSliderRange*>(&kScaleRange), 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlFSlider, YScale, "YScale", const_cast<CtrlFSliderRange*>(&kScaleRange), 0xFFFFFFFF);
    REG_DELIMITER("D");
}

void NaviSystem::RegisterNaviSystemMembers() {
    REG_DELIMITER("21534");
    Button(this, &NaviSystem::StoreNaviPreset, "StoreNaviPreset");
    Button(this, &NaviSystem::UseExistingNavi, "UseExistingNavi");
    REG_DELIMITER("");
    Button(this, &NaviSystem::AddEvent, "AddEvent");
    REG_DELIMITER("D");
    RegisterWithTemporary<NaviEvent>();
    REG_AUTO(Events);
    REG_DELIMITER("3");
    REG_MEMBER(_bool, DisplayNaviZone);
    REG_MEMBER_EX(CtrlISlider, NaviZoneWidth, "NaviZoneWidth", const_cast<CtrlISliderRange*>(&kZoneWidthRange),
                  0xFFFFFFFF);
    REG_MEMBER_EX(CtrlFSlider, NaviZoneOpacity, "NaviZoneOpacity", const_cast<CtrlFSliderRange*>(&kZoneOpacityRange),
                  0xFFFFFFFF);
}

void NaviSystem::AddEvent() {
    NaviEvent* binding = new (std::nothrow) NaviEvent;
    if (binding == nullptr) return;
    if (!Events.Insert(0, binding)) {
        delete binding;
        return;
    }
    binding->SetParent(&Events);
}

void NaviEvent::DelEvnt() {
    ClassArray<NaviEvent>& events = AppOptions::Navi.Events;
    const int index = events.find(this);
    if (index < 0) return;
    // The binding stays alive: the panel button running this method belongs to it.
    events.Del(index, 1);
    EventGarbage.Add(this);
}

void NaviEvent::AssignSequence() {
    if (NaviKeyPressStage != 0) return;
    BaseWidget* host = BaseWidget::CurrentWidget;
    FrameWidget* prompt = new (std::nothrow) FrameWidget;
    if (prompt == nullptr) return;
    prompt->Width = 350;
    prompt->Height = 64;
    if (host != nullptr) {
        prompt->X = (host->Width - prompt->Width) / 2;
        prompt->Y = (host->Height - prompt->Height) / 2;
        host->AddSubWidget(prompt);
    }
    prompt->Text.Assign(TextManager::GetText("ENTER_KEYS_COMBINATION"));
    prompt->Align = 1;
    prompt->WrapWidth = 2000;
    prompt->AddCallback(EV_DRAW, new wpcallback<NaviEvent>(this, &NaviEvent::HandleCombo), false);
    NaviKeyPressStage = 0;
}

bool NaviEvent::HandleCombo() {
    DynArray<int, 15> down;
    NamedKeysDown(down);
    if (NaviKeyPressStage == 0) {
        // Waits for the release of every key, the button that opened the prompt among them.
        if (down.NValues > 0) return false;
        KeyCodes.Clear();
        Combination.Assign("");
        NaviKeyPressStage = 1;
    }
    if (_KEY(27)) {
        ClosePrompt();
        return false;
    }
    for (int i = 0; i < down.NValues; ++i) KeyCodes.AddOnce(down[i]);
    if (down.NValues > 0 || KeyCodes.NValues == 0) return false;
    DString text;
    for (int i = 0; i < KeyCodes.NValues; ++i) {
        if (i > 0) text.Add("+");
        text.Add(GetKeyName(static_cast<unsigned short>(KeyCodes[i] & 0xFFFF)));
    }
    Combination.Assign(text.GetText());
    ClosePrompt();
    return false;
}
