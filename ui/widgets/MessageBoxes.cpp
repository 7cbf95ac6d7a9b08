/*
 * Builds message boxes out of widgets and runs them in one of two ways. A modal call shows the
 * box, drives its own render cycles until the user answers and returns the number of the pressed
 * button, counted from 1; a modeless call returns at once with the address of the shared result
 * cell. Button callbacks write the answer into that cell, BMG, which the modal loop tests, with 0
 * meaning that nothing is chosen yet. On top of this sit ready-made questions and notices, among
 * them a colour picker and a check for write access.
 */
#include "ui/widgets/MessageBoxes.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/FrameHooks.h"
#include "framework/core/cVec4.h"
#include "framework/platform/ResFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/render/TextHelpers.h"
#include "framework/render/cRender.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanel.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// The one result cell of all boxes: 0 while nothing is chosen, otherwise the number of the button.
// Writing -2 asks a modeless box to close itself at its next draw.
int BMG = 0;
BaseClass* CurBCC = nullptr;
int PrevHV = 0;
void (*GlobalFN)(int) = nullptr;
int GlobalFNParam = 0;
BaseWidget* GlobalModalMsgBoxPtr = nullptr;

namespace {

ButtonManager g_Buttons(&BMG);
// Set when a modal box without buttons is dismissed by Escape: it ends the loop with result 0.
bool g_ModalDismissed = false;
// Modal boxes in their closing frames (nested boxes close one inside another).
int g_ClosingBoxes = 0;

// The localised set installed by the program, or a plain one before the texts exist.
ClassArray<_str>& ButtonSet(ClassArray<_str>* installed, std::initializer_list<const char*> labels) {
    if (installed != nullptr) return *installed;
    // One slot for each of the four sets below, built on first use and found again by number of
    // labels and first label. "Ok" alone and "Ok" with "Cancel" differ in number; a further set
    // needs a larger array and must differ in one of the two.
    static ClassArray<_str> sets[4];
    static int used = 0;
    for (int i = 0; i < used; i++) {
        if (sets[i].NValues == static_cast<int>(labels.size()) &&
            std::strcmp(sets[i][0]->GetText(), *labels.begin()) == 0)
            return sets[i];
    }
    ClassArray<_str>& set = sets[used++];
    for (const char* label : labels) {
        auto* s = new _str;
        s->Assign(label);
        set.Add(s);
    }
    return set;
}
ClassArray<_str>& OkSet() { return ButtonSet(WidgetDialogHooks::Ok, {"Ok"}); }
ClassArray<_str>& OkCancelSet() { return ButtonSet(WidgetDialogHooks::OkCancel, {"Ok", "Cancel"}); }
ClassArray<_str>& YesNoSet() { return ButtonSet(WidgetDialogHooks::YesNo, {"Yes", "No"}); }
// Next comes first despite the function's name, so it gives 1 and takes the Enter key, while
// Cancel gives 2.
ClassArray<_str>& CancelNextSet() { return ButtonSet(WidgetDialogHooks::CancelNext, {"Next", "Cancel"}); }

const char* Label(ClassArray<_str>& buttons, int i) {
    _str* s = buttons[i];
    return s != nullptr ? s->GetText() : "";
}

int IconColumn(unsigned kind) {
    switch (kind) {
    case 1: return 32;
    case 2: return 40;
    case 3: return 64;
    default: return 0;
    }
}

int IconCell(unsigned kind) { return kind == 1 ? 53 : kind == 2 ? 54 : 0; }

WBaseCallback* PressCallback(int value, BaseWidget* box, MessageBoxChoiceFn onChoice, unsigned hotkey) {
    auto* cb = new wpcallback<ButtonManager>(&g_Buttons, &ButtonManager::Press3, value, box, onChoice);
    cb->Hotkey = hotkey;
    return cb;
}

// Appends a key callback without replacing the press callback of the same target.
void AppendKey(BaseWidget* button, WBaseCallback* cb) {
    cb->EventID = EV_KEYDOWN;
    button->Callbacks.Add(cb);
}

bool DismissButtonless() {
    g_ModalDismissed = true;
    return true;
}

// Kept for the whole modal loop so that the box can be built again in just the same way. It only
// borrows its pointers, so they must stay valid until the loop ends.
struct ModalArgs {
    const char* Text;
    const char* Caption;
    ClassArray<_str>* Buttons;
    unsigned Flags;
    BaseClass* Object;
    BaseWidget* Widget;
};

FrameWidget* ShowModalBox(const ModalArgs& a) {
    FrameWidget* box = CreateMessageBox(a.Text, a.Caption, *a.Buttons, a.Flags, a.Object, a.Widget, 0, nullptr);
    GlobalModalMsgBoxPtr = box;
    box->Modal = true;
    if (a.Buttons->NValues == 0) {
        // A box without buttons must still be closable.
        auto* cb = new wpcallback<BaseWidget>(box, &DismissButtonless);
        cb->Hotkey = 27;
        box->AddCallback(EV_KEYDOWN, cb, true);
    }
    Widgets::AddActiveWidget(box);
    box->_setup_positions();
    return box;
}

void DestroyBox(BaseWidget* box) {
    if (box == nullptr) return;
    box->Destroy();
    Widgets::RemoveActiveWidget(box);
}

} // namespace

bool ButtonManager::Press3(int value, BaseWidget* box, MessageBoxChoiceFn onChoice) {
    if (Cell != nullptr) *Cell = value;
    // A modal box belongs to the loop that shows it, which frees it after its last frame: marked
    // dead here, the next pass over dead widgets could free it while that loop still holds it.
    if (box != nullptr && !box->Modal) Widgets::RemoveActiveWidget(box);
    if (onChoice != nullptr) onChoice(value);
    return true;
}

FrameWidget* CreateMessageBox(const char* text, const char* caption, ClassArray<_str>& buttons, unsigned flags,
                              BaseClass* object, BaseWidget* widget, int idBase, MessageBoxChoiceFn onChoice) {
    if (text == nullptr) text = "";
    if (caption == nullptr) caption = "";
    const int n = buttons.NValues;
    auto* box = new FrameWidget;
    box->FrameStyle = -3;
    const unsigned kind = flags & 0xFF;
    const int c = IconColumn(kind);
    int m = 0;
    for (int i = 0; i < n; i++) m = std::max(m, GetTextWidth(Label(buttons, i)));
    int common = m + 8, pitch = m + 16;
    if (common < 64 || n == 0) {
        common = 64;
        pitch = 72;
    }
    // The widest of the caption, the button row and a floor of 525. Three short buttons need 3 *
    // 72 = 216, so under a short caption 525 wins and t becomes 517; with icon kind 1 the box is
    // then 517 + 16 + 32 = 565 wide.
    const int contentW = std::max({GetTextWidth(caption) + 32, n * pitch, 525});
    int t = contentW - 8;
    if (widget != nullptr) {
        // Next to a text or a panel the widget can only widen the box. On its own it sets the
        // width, even below 525, which is how the colour picker gets a narrow box.
        if (text[0] != 0 || object != nullptr) t = std::max(t, static_cast<int>(widget->Width));
        else t = static_cast<int>(widget->Width);
    }
    int boxW = t + 16 + c;
    int measured = t;
    const int h = DrawMultilineText(0, 0, text, 12, 0, measured, 0, 0, false);
    int a = 0, bodyH = 56, panelTop = 8;
    if (h != 0) {
        // A text 100 high gives a = 116, a body of 116 and a panel at 124. A short one of 20 gives
        // a = 36, but the body stays at 56, so that an icon of 32 fits beside it.
        a = h + 16;
        bodyH = std::max(a, 56);
        panelTop = h + 24;
    }
    if (text[0] == 0) bodyH = 0;
    BaseWidget* panel = nullptr;
    if (object != nullptr) {
        panel = new BaseWidget;
        WidgetPaint::Rect rect{4, 0, static_cast<float>(boxW - 24 - c), 0};
        CreateControlWithBaseClass(panel, rect, nullptr, nullptr, object, object, nullptr);
        panel->X = rect.x;
        panel->Y = rect.y;
        panel->Width = rect.width;
        panel->Height = rect.height;
        bodyH = static_cast<int>(static_cast<float>(bodyH) + 8 + panel->Height);
    }
    FrameWidget* bar = nullptr;
    if (caption[0] != 0) {
        bar = new FrameWidget;
        bar->X = 0;
        bar->Y = static_cast<float>(-GetTextHeight() - 2);
        bar->Width = static_cast<float>(boxW);
        bar->Height = static_cast<float>(GetTextHeight() + 2);
        bar->Color = WidgetOptionsHooks::HeadersColor;
        bar->TextColor = WidgetOptionsHooks::HeadersFontColor;
        bar->KeepTextColor = true;
        bar->TextSize = 12;
        bar->Align = 1;
        bar->Text.Assign(caption);
        box->AddSubWidget(bar);
        bar->AllowMotion(box, false);
    }
    auto* body = new FrameWidget;
    body->NoFrameTexture = true;
    body->X = static_cast<float>(c + 4);
    body->Y = 4;
    body->Width = static_cast<float>(boxW - 8 - c);
    body->Height = static_cast<float>(bodyH + 8);
    if (text[0] != 0) {
        auto* message = new TextWidget;
        message->X = message->Y = 4;
        message->Width = static_cast<float>(t);
        message->Height = static_cast<float>(a);
        message->WrapWidth = t;
        message->TextSize = 12;
        message->TextColor = 0xFFDDDDDD;
        message->Align = 0;
        message->Text.Assign(text);
        body->AddSubWidget(message);
    }
    int y = bodyH;
    if (widget != nullptr) {
        widget->Y = static_cast<float>(bodyH + 8);
        widget->X = static_cast<float>(static_cast<int>((body->Width - widget->Width) * 0.5f));
        body->AddSubWidget(widget);
        body->Height += widget->Height;
        y = static_cast<int>(static_cast<float>(bodyH) + widget->Height);
    }
    int r = y + 16;
    const float viewH = WidgetPaint::GetViewPort().height;
    int excess = 0;
    // A text block higher than 450 without a panel is limited to 450; otherwise the button row may
    // start no lower than 200 above the bottom of the view. In a view of 768 a row at 700 moves up
    // to 568, and the excess of 132 is taken off the body.
    if (a > 450 && object == nullptr) {
        excess = a - 450;
        r -= excess;
    } else if (static_cast<float>(r) > viewH - 200) {
        excess = static_cast<int>(static_cast<float>(r) - (viewH - 200));
        r = static_cast<int>(viewH - 200);
    }
    if (excess > 0) {
        body->Height -= static_cast<float>(excess);
        bodyH -= excess;
        body->MarginRight = body->MarginTop = body->MarginBottom = 3;
        // What no longer fits is reached by this scroller, and the 20 added to the widths makes
        // room for it. boxW has to grow before the buttons are placed, since their positions are
        // computed from it.
        body->AssignScroller("");
        body->Width += 20;
        if (bar != nullptr) bar->Width += 20;
        boxW += 20;
    }
    if (kind != 0) {
        auto* icon = new DrawTexRect;
        icon->SetIcon(0, IconCell(kind), 0, 0);
        icon->Width = icon->Height = 32;
        icon->Color = 0xFFFFFFFF;
        icon->X = static_cast<float>((c - 32) / 2);
        icon->Y = static_cast<float>((bodyH - 32) / 2);
        box->AddSubWidget(icon);
    }
    const bool keys = (flags & kMsgBoxNoKeys) == 0;
    // If Escape is still the last key recorded, the box gets no Escape hotkey, so that press
    // cannot answer this box as well.
    const bool escapeFree = !comms::cInput::IsDownAcquire(0) && Widgets::lastKey != 27;
    for (int i = 0; i < n; i++) {
        auto* button = new FrameWidget;
        button->Text.Assign(Label(buttons, i));
        button->TextSize = 12;
        button->TextColor = 0xFFDDDDDD;
        button->HoverColor = 0xFF909090;
        button->Align = 1;
        const int w = std::max(static_cast<int>(button->GetRealWidth()) + 20, 64);
        if (common - w < 64) common = w;
        button->Width = static_cast<float>(w);
        button->Height = static_cast<float>(GetTextHeight() + 4);
        button->Y = static_cast<float>(r);
        // The box is divided into n equal slots with a button centred in each: with boxW = 541 and
        // n = 2 the centres are 135 and 405.
        const int centre = ((2 * i + 1) * boxW / n) / 2;
        button->X = static_cast<float>(centre - (w >> 1));
        // Counted from 1 when idBase is 0, because 0 in BMG means that there is no answer yet.
        const int value = i + idBase + 1;
        button->AddCallback(EV_LBUTTONDOWN, PressCallback(value, box, onChoice, 0), false);
        if (keys && i == 0) AppendKey(button, PressCallback(value, box, onChoice, 13));
        if (keys && i == n - 1 && escapeFree) AppendKey(button, PressCallback(value, box, onChoice, 27));
        box->AddSubWidget(button);
    }
    const int total = n > 0 ? r + GetTextHeight() + 8 : r;
    if (panel != nullptr) {
        panel->Y = static_cast<float>(panelTop);
        body->AddSubWidget(panel);
    }
    box->AddSubWidget(body);
    box->Width = static_cast<float>(boxW);
    box->Height = static_cast<float>(total);
    const WidgetPaint::Rect vp = WidgetPaint::GetViewPort();
    box->X = static_cast<float>(static_cast<int>((vp.width - static_cast<float>(boxW)) * 0.5f));
    box->Y = static_cast<float>(static_cast<int>((viewH - static_cast<float>(total)) * 0.5f));
    box->ScreenX = box->X;
    box->ScreenY = box->Y;
    box->_setup_positions();
    return box;
}

// True ends the render cycle. With no watched object that means a choice, a dismissal or program
// exit; with one it can also mean that the members changed shape. BMG is then still 0 unless a
// button was pressed, which tells ShowModalMessageBox to rebuild the box.
bool WhenEndModalCycle() {
    if (GlobalFN != nullptr) GlobalFN(GlobalFNParam);
    if (g_ModalDismissed || IsInExitState) return true;
    if (CurBCC == nullptr) return BMG != 0;
    const int hash = GetClassHW(CurBCC, CurBCC);
    if (hash == PrevHV) return BMG != 0;
    // The new hash is stored so that the rebuilt box does not end its cycle at once for the same
    // change.
    PrevHV = hash;
    return true;
}

int ShowModalMessageBox(const char* text, const char* caption, ClassArray<_str>& buttons, unsigned flags,
                        BaseClass* object, BaseWidget* widget, void (*perFrame)(int)) {
    Widgets::lPressed = Widgets::rPressed = false;
    BMG = 0;
    GlobalFN = perFrame;
    const ModalArgs args{text, caption, &buttons, flags, object, widget};
    BaseWidget* saved = GlobalModalMsgBoxPtr;
    const bool savedDismissed = g_ModalDismissed;
    g_ModalDismissed = false;
    FrameWidget* box = ShowModalBox(args);
    // Must be reached inside an open frame, which is closed here because the loop runs frames of
    // its own; BeginFrame near the end opens one again for the caller.
    comms::cRender::EndFrame();
    CurBCC = object;
    if (object != nullptr) PrevHV = GetClassHW(object, object);
    ProcessRenderCycle(&WhenEndModalCycle);
    int result = BMG;
    while (result == 0 && !g_ModalDismissed && !IsInExitState) {
        // The object's members changed shape: rebuild the box so that its panel matches.
        if (widget != nullptr) widget->RemoveFromParent();
        // The caller's widget was taken out first, since it sat in the body of the old box and
        // goes into the new one.
        DestroyBox(box);
        box = ShowModalBox(args);
        if (BMG != 0) break;
        ProcessRenderCycle(&WhenEndModalCycle);
        result = BMG;
    }
    result = BMG;
    CurBCC = nullptr;
    // Cleared so that a box underneath does not take this answer for its own.
    BMG = 0;
    DestroyBox(box);
    // The closing frames free the box: from here on only the box this one was shown over (if
    // any) is named, while the closing frames still keep the input from the scene.
    GlobalModalMsgBoxPtr = saved;
    ++g_ClosingBoxes;
    ModalLoopCountdown = 2;
    ProcessRenderCycle(&onetime1);
    --g_ClosingBoxes;
    comms::cRender::BeginFrame();
    g_ModalDismissed = savedDismissed;
    return result;
}

bool ModalBoxShown() { return GlobalModalMsgBoxPtr != nullptr || g_ClosingBoxes > 0; }

bool AutoCloseMB() {
    if (BMG != -2) return false;
    // Reset first so that one request closes one box: another box drawn later in the same frame
    // finds 0 here.
    BMG = 0;
    if (BaseWidget::CurrentWidget != nullptr) BaseWidget::CurrentWidget->Destroy();
    return false;
}

namespace {
int* ShowBox(FrameWidget* box) {
    Widgets::AddActiveWidget(box);
    box->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(box, &AutoCloseMB), true);
    box->_setup_positions();
    BMG = 0;
    // The address stays valid for the whole run, but the cell is shared, so a box shown later sets
    // it back to 0.
    return &BMG;
}
} // namespace

int* ShowWizardBox(const char* textId, const char* captionId, BaseClass* object, BaseWidget* widget,
                   MessageBoxChoiceFn onChoice) {
    Widgets::lPressed = Widgets::rPressed = false;
    TextManager::Init();
    const std::string text = TextManager::GetText(textId), caption = TextManager::GetText(captionId);
    FrameWidget* box = CreateMessageBox(text.c_str(), caption.c_str(), CancelNextSet(), 0, object, widget, 0, onChoice);
    box->Y = box->ScreenY = 85;
    return ShowBox(box);
}

int* ShowNormalMessageBox(const char* text, const char* caption, ClassArray<_str>& buttons, unsigned flags,
                          BaseClass* object, BaseWidget* widget) {
    Widgets::lPressed = Widgets::rPressed = false;
    return ShowBox(CreateMessageBox(text, caption, buttons, flags, object, widget, 0, nullptr));
}

bool Ask(const char* textId, const char* captionId) {
    TextManager::Init();
    const std::string text = TextManager::GetText(textId), caption = TextManager::GetText(captionId);
    // Only the first button, Yes, counts as agreement; No gives 2, and leaving the program with
    // the box open gives 0.
    return ShowModalMessageBox(text.c_str(), caption.c_str(), YesNoSet(), 2, nullptr, nullptr, nullptr) == 1;
}

int AskPoly(const char* textId, const char* captionId, const char* const* choices) {
    TextManager::Init();
    ClassArray<_str> list;
    if (choices != nullptr) {
        // The list ends at a null pointer or at an empty entry after the first. An empty first
        // entry is skipped, and the next one then becomes button 1. Without usable choices the box
        // has no buttons and Escape closes it with 0.
        for (int i = 0; choices[i] != nullptr && (i == 0 || choices[i][0] != 0); i++) {
            if (choices[i][0] == 0) continue;
            auto* s = new _str;
            s->Assign(TextManager::GetText(choices[i]));
            list.Add(s);
        }
    }
    const std::string text = TextManager::GetText(textId), caption = TextManager::GetText(captionId);
    return ShowModalMessageBox(text.c_str(), caption.c_str(), list, 2, nullptr, nullptr, nullptr);
}

void ShowInfoMsg(const char* textId) {
    TextManager::Init();
    const std::string text = TextManager::GetText(textId);
    // The caption is a blank and not empty, because CreateMessageBox leaves out the title bar for
    // an empty one.
    ShowModalMessageBox(text.c_str(), " ", OkSet(), 0, nullptr, nullptr, nullptr);
}

void ShowInfoBox(const char* text, const char* caption) {
    ClassArray<_str> list;
    auto* ok = new _str;
    ok->Assign("Ok");
    list.Add(ok);
    ShowModalMessageBox(text, caption, list, 1, nullptr, nullptr, nullptr);
}

void uv_set_class::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_ENUM(_index, UV_SOURCE, "UV_SOURCE_ENUM");
}

int AskAboutUVset() {
    Enumerator* e = ENUM.Get("UV_SOURCE_ENUM");
    // The enumerator outlives the call, so it is filled only while still empty. Each value is the
    // amount before adding: UV_CURRENT gets 0 and UV_ORIGINAL 1, which is the default chosen
    // below.
    if (e->GetAmount() == 0) {
        e->Add("UV_CURRENT", static_cast<unsigned>(e->GetAmount()));
        e->Add("UV_ORIGINAL", static_cast<unsigned>(e->GetAmount()));
    }
    uv_set_class question;
    question.UV_SOURCE = 1;
    TextManager::Init();
    const std::string text = TextManager::GetText("UV_SOUTCE_TEXT"), caption = TextManager::GetText("UV_SOUTCE_HEADER");
    const int result = ShowModalMessageBox(text.c_str(), caption.c_str(), OkCancelSet(), 0, &question, nullptr, nullptr);
    // Cancel and UV_CURRENT both give -1, while UV_ORIGINAL gives 0.
    return result == 2 ? -1 : static_cast<int>(question.UV_SOURCE) - 1;
}

bool InputText(int x, int y, char* buffer) {
    if (buffer == nullptr || WidgetDialogHooks::InputString == nullptr) return false;
    comms::cStr entry(buffer);
    const int viewH = static_cast<int>(WidgetPaint::GetViewPort().height);
    // The hook is given y measured from the bottom of the view: 300 in a view of 1080 becomes 780.
    if (!WidgetDialogHooks::InputString(x, viewH - y, &entry)) return false;
    // The buffer must hold 512 bytes; a longer entry is cut to 511 characters.
    std::snprintf(buffer, 512, "%.511s", entry.ToCharPtr());
    // Only a text made up wholly of these characters gets its commas changed, so "1,5" becomes
    // "1.5" but "a,b" stays.
    const bool numeric = std::strspn(buffer, "0123456789-,. ") == std::strlen(buffer);
    if (numeric) std::replace(buffer, buffer + std::strlen(buffer), ',', '.');
    return true;
}

namespace {
std::string g_PromptCaption, g_PromptText;
}

bool PleaseEnterString1(const char* promptId, const char* captionId, char* buffer, int maxLength) {
    TextManager::Init();
    g_PromptCaption = TextManager::GetText(captionId);
    g_PromptText = TextManager::GetText(promptId);
    if (buffer != nullptr && maxLength > 1) std::strcpy(buffer, "1");
    return true;
}

bool ShowColorPickerDialog(unsigned& colour) {
    const float viewH = WidgetPaint::GetViewPort().height;
    // Held between 200 and 450: a view 600 high gives 350, and one of 768 stops at 450, which
    // makes the picker 355 wide.
    const int p = std::max(200, std::min(450, static_cast<int>(viewH - 250)));
    auto* host = new BaseWidget;
    host->Height = static_cast<float>(p);
    host->Width = static_cast<float>(p - 95);
    // Working copies that the picker changes through pointers. They and rgba are written back only
    // after Ok, so cancelling leaves the colour and the options as they were.
    int mode = WidgetOptionsHooks::PickColorMode, type = WidgetOptionsHooks::PickerType;
    const comms::cVec4 c = DW2V4D(colour);
    float rgba[4] = {c.x / 255.0f, c.y / 255.0f, c.z / 255.0f, c.w / 255.0f};
    if (WidgetDialogHooks::CreateColorPicker != nullptr) WidgetDialogHooks::CreateColorPicker(host, rgba, &mode, &type);
    TextManager::Init();
    const std::string caption = TextManager::GetText("COLOR_PICKER");
    if (ShowModalMessageBox("", caption.c_str(), OkCancelSet(), 0, nullptr, host, nullptr) != 1) return false;
    colour = V4D2DW(comms::cVec4(rgba[0] * 255, rgba[1] * 255, rgba[2] * 255, rgba[3] * 255));
    WidgetOptionsHooks::PickColorMode = mode;
    WidgetOptionsHooks::PickerType = type;
    if (WidgetDialogHooks::StorePickerState != nullptr) WidgetDialogHooks::StorePickerState(mode, type);
    return true;
}

void TestFileAccess() {
    static bool done = false;
    if (done) return;
    // Set before the warning is shown, because its loop runs further frames and a call from there
    // must not test again.
    done = true;
    const unsigned long long handle = RRewrite("testwrite.dat");
    if (handle != static_cast<unsigned long long>(-1)) {
        RClose(handle);
        comms::cIO::RemoveFile("testwrite.dat");
        return;
    }
    TextManager::Init();
    const std::string text = TextManager::GetText("WRITE_PERMISSIONS_PROBLEMS");
    ShowModalMessageBox(text.c_str(), " ", OkSet(), 0, nullptr, nullptr, nullptr);
}
