/// The small saved records of the options: a named window's placement (`WindowPos`), a toolset
/// group's open state (`SliderState`) and a file dialog's last folder (`FolderState`).
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"

class WindowPos : public BaseClass {
public:
    _str WndName;
    bool EnableTopmost = false;
    bool EnablePopup = false;
    int x = 0, y = 0;
    int tpX = 0, tpY = 0;
    bool EnableSize = false;
    int Width = 0, Height = 0;

    /// A reset record may not be resized and has no size; the rest is filled when recorded.
    void reset_class(void* data) override;

    REFLECTED_CLASS(WindowPos) {
        REG_MEMBER(_str, WndName);
        REG_MEMBER(_bool, EnableTopmost);
        REG_MEMBER(_bool, EnablePopup);
        REG_MEMBER(_int, x);
        REG_MEMBER(_int, y);
        REG_MEMBER(_int, tpX);
        REG_MEMBER(_int, tpY);
        REG_MEMBER(_bool, EnableSize);
        REG_MEMBER(_int, Width);
        REG_MEMBER(_int, Height);
    }
};

class SliderState : public BaseClass {
public:
    _str ID;
    bool State = true;

    REFLECTED_CLASS(SliderState) {
        REG_MEMBER(_str, ID);
        REG_MEMBER(_bool, State);
    }
};

class FolderState : public BaseClass {
public:
    _str ID;
    _str Folder;

    REFLECTED_CLASS(FolderState) {
        REG_MEMBER(_str, ID);
        REG_MEMBER(_str, Folder);
    }
};
