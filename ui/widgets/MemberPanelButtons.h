/// The callbacks of member panels: every control a generated panel creates acts through one of
/// these, bound to `MemberButtons`, with the owning object (host), the member's type object, its
/// storage, its extra pointer and its name as arguments. Drawing callbacks report "not handled".
#pragma once

#include "ClassEngine/reflection/BaseClass.h"

class BaseWidget;

/// The integer rectangle (screen x, y, width, height) of the widget a member was dropped on.
struct iRct {
    int x, y, w, h;
};

class MemberPanelButtons : public BaseClass {
public:
    // Value change notification.
    /// Tells the host (and the host's parent object) that the member changed; handled.
    bool OnChange(BaseClass* host, BaseClass* memberClass, void* data, void* extra, const char* name);
    /// Flips the bool and tells the host (which must exist); handled.
    bool OnBoolClick(BaseClass* host, BaseClass* memberClass, void* data, void* extra, const char* name);
    /// Runs the method of a member whose object still exists; not handled.
    bool CallFunction(BaseClass* methodClass, void* data, void* extra);

    // Drawing of state on the current widget.
    bool AssignBtMessage(BaseClass* memberClass, void* data, void* extra);
    bool AssignFloatBtMessage(BaseClass* memberClass, void* data, void* extra);
    bool AssignTexName(int* texture);
    bool AssignFontName();
    bool AssignBtColor(unsigned* colour);
    bool MouseOver();
    bool OnPenPaint(bool* value);
    /// Kind 0 "Locked", 1 "Visible", 2 "VoxSurf".
    bool OnBoolPaint(bool* value, int kind);
    bool DrawNodeB(bool* value);

    // User actions.
    bool TypeMessage(BaseClass* host, BaseClass* memberClass, void* data, void* extra, const char* name);
    bool TypeFloatMessage(BaseClass* host, BaseClass* memberClass, void* data, void* extra, const char* name);
    bool SelectTexture(int* texture);
    bool CancelTexture(int* texture);
    bool SelectColor(unsigned* colour);
    bool SelectFont();
    /// `extra` is the filter text: "save:*.a;*.b", "load:*.a", or one description-and-pattern.
    bool FindFile(BaseClass* memberClass, void* data, void* extra);
    bool DropFile(BaseClass* memberClass, void* data, void* extra);
    bool ClearStr(BaseClass* memberClass, void* data, void* extra);
    /// Opens the path with the desktop's handler as one argument; never runs it; not handled.
    bool OpenFile(BaseClass* memberClass, void* data, void* extra);
    bool OpenFolder(BaseClass* memberClass, void* data, void* extra);

    // Drag and drop between members; the object-level handlers of the base stay callable.
    using BaseClass::OnAcceptDrag;
    using BaseClass::OnEndDrag;
    using BaseClass::OnStartDrag;
    bool OnStartDrag(BaseClass* host, const char* name);
    bool OnEndDrag(BaseClass* host, const char* name);
    bool OnAcceptDrag(BaseClass* host, const char* name);
};

/// The one callback object of member panels.
extern MemberPanelButtons MemberButtons;

/// What a dragged member control carries: the owning object and the member's name.
class DragMetadata : public BaseClass {
public:
    DragMetadata(BaseClass* host, const char* name) : Host(host), Name(name) {}
    BaseClass* Host;
    const char* Name;
};

/// The integer with its thousands separated by blanks from 1000 up ("1 234 567"); others plain.
void ConvTo3DIG(int value, char* out, int size);
/// The member's value in its text form.
void MemberText(BaseClass* memberClass, void* data, void* extra, _str& out);
/// Loads the text into the member; false when the member class cannot read it.
bool LoadMemberText(BaseClass* memberClass, void* data, void* extra, const char* text);
