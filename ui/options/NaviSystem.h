/// The navigation bindings: `NaviEvent`, one combination of keys and buttons that starts a camera
/// or pen action under conditions, and `NaviSystem`, the list of them with the navigation zone.
/// The application's system is `AppOptions::Navi`; presets are its XML form in "*.navigation".
#pragma once

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"

class NaviEvent : public BaseClass {
public:
    /// The keys of the binding in the order recorded; not saved (rebuilt from `Combination`).
    DynArray<int, 15> KeyCodes;
    /// The key names joined by "+", such as "ALT+LMB".
    _str Combination;
    int ActionType = 0;
    float XScale = 1;
    float YScale = 1;
    bool InsideObject = true;
    bool OutsideObject = true;
    bool InNaviZone = false;
    bool InPerspective = true;
    bool InOrthography = true;
    bool OnlyInUV = false;
    bool SwapXY = false;
    bool NotStrict = false;

    /// Moves this binding out of `AppOptions::Navi` into `EventGarbage` (deleted at the next
    /// navigation pass); nothing when it is not listed there.
    void DelEvnt();
    /// Opens the prompt that records a new key combination.
    void AssignSequence();
    /// One frame of the recording; the prompt's draw callback. Returns false (0).
    bool HandleCombo();

    REFLECTED_CLASS(NaviEvent) { RegisterNaviEventMembers(); }

private:
    void RegisterNaviEventMembers();
};

class NaviSystem : public BaseClass {
public:
    ClassArray<NaviEvent> Events;
    int NaviZoneWidth = 64;
    bool DisplayNaviZone = false;
    float NaviZoneOpacity = 0.3f;
    // Run-time state of the navigation pass.
    int ActiveEvent = -1;
    int PrevCursor[2] = {0, 0};
    int StartCursor[2] = {0, 0};
    float StartRadius = 0, StartDepth = 0, StartSmooth = 0, StartRotation = 0;
    int SavedPick[13] = {};
    int FreeCursor[2] = {0, 0};

    /// A new binding with the initial values at the front of `Events`.
    void AddEvent();
    /// Asks for a file name and writes `AppOptions::Navi` there.
    void StoreNaviPreset();
    /// Asks for a preset file and loads it into `AppOptions::Navi`.
    void UseExistingNavi();
    /// One navigation pass for the key or button `key` (0: pointer motion): continues the acting
    /// binding, chooses the binding that acts from now on and runs the one-shot actions. True
    /// when the binding chosen in this pass has `key` among its keys.
    bool Process(int key);
    /// A binding is acting.
    bool IsNavi() const { return ActiveEvent != -1; }

    REFLECTED_CLASS(NaviSystem) { RegisterNaviSystemMembers(); }

private:
    void RegisterNaviSystemMembers();
};

/// The key test of the navigation: a mouse button (1 left, 2 right, 4 middle) counts only in the
/// pass in which it went down, unless a binding is already acting; other keys while held.
bool _KEY2(int k);
/// The left, right and middle button states at the end of the previous pass.
extern unsigned char PrevLB, PrevRB, PrevMB;

/// Deleted bindings waiting for the next navigation pass.
extern ClassArray<NaviEvent> EventGarbage;
/// Key-combination capture: 0 waiting until no named key is down, 1 collecting.
extern int NaviKeyPressStage;
/// The folder proposed by the preset dialogs.
extern char tempnavi[512];

/// Reads a navigation preset into `target`. The file is read into a fresh system first: an
/// unreadable or damaged file leaves `target` untouched and gives false. With `resetZone` the
/// zone settings the file lacks take the reset values (zero), otherwise they stay.
bool LoadNaviPreset(NaviSystem& target, const char* fileName, bool resetZone);
