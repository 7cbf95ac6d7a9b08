/// Message boxes and modal dialogs drawn with the application's own widgets: one builder,
/// `CreateMessageBox`; a modal form that runs nested frames until a button is pressed; non-modal
/// forms that report through the result cell `BMG`; small wrappers and the one-line text input.
/// Main thread only; a modal box re-enters the frame from inside the caller.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

class BaseWidget;
class FrameWidget;

/// Called with the chosen result (button index + idBase + 1).
using MessageBoxChoiceFn = void (*)(int);

/// Icon kinds in bits 0-7 of a box's flags; bit 8 removes the Enter and Escape shortcuts.
constexpr unsigned kMsgBoxNoKeys = 0x100;

/// The result cell: 0 no choice yet, n >= 1 the button pressed, -2 asks a non-modal box to close.
extern int BMG;
/// The object whose member panel is inside the modal box being shown, and its last shape hash.
extern BaseClass* CurBCC;
extern int PrevHV;
/// Called once per modal frame with `GlobalFNParam` (always 0).
extern void (*GlobalFN)(int);
extern int GlobalFNParam;
/// The modal box being shown, or null: it never names a box that is closed (and soon freed).
extern BaseWidget* GlobalModalMsgBoxPtr;
/// Whether a modal box takes the input: while it is shown and during the frames that close it,
/// which still deliver the release of the press that answered it.
bool ModalBoxShown();

/// Builds a box centred in the viewport (not yet shown). `text` and `caption` are already
/// localised; an empty caption gives no caption bar.
FrameWidget* CreateMessageBox(const char* text, const char* caption, ClassArray<_str>& buttons, unsigned flags,
                              BaseClass* object, BaseWidget* widget, int idBase, MessageBoxChoiceFn onChoice);
/// Shows a box modally: 1 + the index of the pressed button, or 0 when the program is exiting
/// or a box without buttons was dismissed by Escape.
int ShowModalMessageBox(const char* text, const char* caption, ClassArray<_str>& buttons, unsigned flags,
                        BaseClass* object, BaseWidget* widget, void (*perFrame)(int));
/// Non-modal boxes; the choice arrives in the returned cell (`BMG`).
int* ShowWizardBox(const char* textId, const char* captionId, BaseClass* object, BaseWidget* widget,
                   MessageBoxChoiceFn onChoice);
int* ShowNormalMessageBox(const char* text, const char* caption, ClassArray<_str>& buttons, unsigned flags,
                          BaseClass* object, BaseWidget* widget);
/// A Yes/No question; true for "Yes".
bool Ask(const char* textId, const char* captionId);
/// A question with the choices (text ids up to the first empty string after the first entry).
int AskPoly(const char* textId, const char* captionId, const char* const* choices);
void ShowInfoMsg(const char* textId);
void ShowInfoBox(const char* text, const char* caption);
/// -1 for Cancel, else the chosen UV source (0 current, 1 original).
int AskAboutUVset();
/// The platform's one-line entry at (x, y); `buffer` (at least 512 bytes) holds the initial
/// text and, when accepted, the entry, with a decimal comma of a number made a point.
bool InputText(int x, int y, char* buffer);
/// Does not ask: writes "1" into the buffer and returns true.
bool PleaseEnterString1(const char* promptId, const char* captionId, char* buffer, int maxLength);
/// Edits the colour in a modal picker; true (colour replaced) when accepted.
bool ShowColorPickerDialog(unsigned& colour);
/// Once per run: warns when "testwrite.dat" cannot be created in the current folder.
void TestFileAccess();
/// Per-frame drawing callback of a non-modal box: closes it when the cell holds -2.
bool AutoCloseMB();
/// End test of the modal loop.
bool WhenEndModalCycle();

/// Binds the buttons of a box to the result cell.
class ButtonManager : public BaseClass {
public:
    explicit ButtonManager(int* cell) : Cell(cell) {}
    /// Writes the value into the cell, marks the box for removal (a modal box is left to the loop
    /// that shows it), tells `onChoice`; handled.
    bool Press3(int value, BaseWidget* box, MessageBoxChoiceFn onChoice);
    int* Cell;
};

/// The object edited by the UV-source question.
class uv_set_class : public BaseClass {
public:
    REFLECTION_NAME(uv_set_class)
    REFLECTION_STORAGE(uv_set_class)
    void RegisterMembers() override;
    int UV_SOURCE = 1;
};
