/*
 * Connects the engine's input and render calls to the widget system. `IntfWidget1` translates
 * button codes into window-style messages, and the answer of `Widgets::ProcessWindowsMessages`
 * decides whether a button event counts as used; `IntfWidget2` draws the widgets.
 * `RegisterInterfaceWidget` creates both and keeps them in two globals, which the destructors
 * clear.
 */
#include "ui/widgets/IntfWidget.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/Main.h"
#include "framework/platform/cInput.h"
#include "framework/render/cRender.h"
#include "framework/render/cWidgets.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <new>

using comms::cInput;

IntfWidget1* IntfW1 = nullptr;
IntfWidget2* IntfW2 = nullptr;

namespace {

bool DoubleClick() {
    // An installed hook replaces the engine's own answer.
    if (WidgetInputHooks::IsDoubleClick) return WidgetInputHooks::IsDoubleClick();
    return cInput::IsDoubleClick();
}

bool Send(unsigned message, unsigned param) {
    tagMSG msg;
    msg.message = message;
    msg.param = param;
    return Widgets::ProcessWindowsMessages(&msg);
}

unsigned VirtualKey(int code) {
    const int vk = GetVKByCode(code);
    // A code without a virtual key is sent as 0, since -1 would turn into 0xFFFFFFFF.
    return vk < 0 ? 0 : static_cast<unsigned>(vk);
}

} // namespace

IntfWidget1::~IntfWidget1() {
    // Only the registered object clears the global; destroying another instance leaves it alone.
    if (IntfW1 == this) IntfW1 = nullptr;
}

IntfWidget2::~IntfWidget2() {
    if (IntfW2 == this) IntfW2 = nullptr;
}

bool IntfWidget1::OnButtonDown(int code) {
    // Alt+Enter is consumed even when no full-screen flag is connected.
    if (code == cInput::ToCode("Enter") && _ALT()) {
        if (comms::cMainHooks::FullScreen != nullptr) *comms::cMainHooks::FullScreen = !*comms::cMainHooks::FullScreen;
        return true;
    }
    unsigned message = EV_KEYDOWN, param = 0;
    // The second press of a double click goes out as the double-click message in place of the
    // plain press.
    if (code == cInput::LeftButton) message = DoubleClick() ? EV_LBUTTONDBLCLK : EV_LBUTTONDOWN;
    else if (code == cInput::RightButton) message = DoubleClick() ? EV_RBUTTONDBLCLK : EV_RBUTTONDOWN;
    else if (code == cInput::MiddleButton) message = DoubleClick() ? EV_MBUTTONDBLCLK : EV_MBUTTONDOWN;
    else if (code == cInput::WheelUp || code == cInput::WheelDown) {
        message = EV_MOUSEWHEEL;
        // The step sits in the upper 16 bits: 120 gives 0x00780000 and -120 gives 0xFF880000. The
        // cast to unsigned short drops the sign extension before the shift.
        param = static_cast<unsigned>(static_cast<unsigned short>(code == cInput::WheelUp ? 120 : -120)) << 16;
    } else {
        param = VirtualKey(code);
    }
    const bool used = Send(message, param);
    if (used && message == EV_LBUTTONDOWN) {
        // `DontKillLP` spares `lPressed` for one used left press and is then lowered; an unused
        // press or a double click touches neither.
        if (!Widgets::DontKillLP) Widgets::lPressed = false;
        Widgets::DontKillLP = false;
    }
    return used;
}

bool IntfWidget1::OnButtonUp(int code) {
    if (code == cInput::ToCode("Q") && _CTRL() && _ALT() && _SHIFT()) {
        if (comms::cRender::GetInstance() != nullptr) comms::cRender::ReloadShaders();
        return true;
    }
    if (code == cInput::LeftButton) return Send(EV_LBUTTONUP, 0);
    if (code == cInput::RightButton) return Send(EV_RBUTTONUP, 0);
    if (code == cInput::MiddleButton) return Send(EV_MBUTTONUP, 0);
    return Send(EV_KEYUP, VirtualKey(code));
}

bool IntfWidget1::OnMouseMove() {
    Send(EV_MOUSEMOVE, 0);
    // While key 1 is held a drag goes on; the first move without it ends a drag still marked as
    // started.
    if (_KEY(1)) return false;
    if (MovingRoot != nullptr && MoveStarted) {
        // The local copy keeps all three steps on the same widget even if a callback changes
        // `MovingRoot`.
        BaseWidget* root = MovingRoot;
        root->CallCallbacks(EV_MOVE_END);
        Widgets::OnDrop(root);
        root->OnEndMove();
    }
    CloseSW_Globals();
    return false;
}

// Characters are claimed only while this widget holds the capture.
bool IntfWidget1::OnChar(int, bool) { return comms::cWidgets::IsCaptured(this); }

bool IntfWidget1::IsHot(bool) { return true; }

bool IntfWidget1::OnSetCursor(int* shape) {
    if (shape != nullptr) *shape = WCursor;
    const WidgetPaint::Rect vp = WidgetPaint::GetViewPort();
    // The shape is written in any case, but true is returned only inside the view: with a width of
    // 1024, `MouseX` may run from 0 to 1022.
    return Widgets::MouseX >= 0 && Widgets::MouseY >= 0 && Widgets::MouseX <= vp.width - 2 &&
           Widgets::MouseY <= vp.height - 2;
}

void IntfWidget2::OnRender() {
    // Hiding the interface stops only the widgets; the statistics and screenshot hooks still run.
    if (!WidgetInterfaceHooks::HideInterface) Widgets::DrawWidgets();
    if (WidgetInterfaceHooks::ShowStats) WidgetInterfaceHooks::ShowStats();
    if (WidgetInterfaceHooks::UploadScreenshotProcess) WidgetInterfaceHooks::UploadScreenshotProcess();
}

void RegisterInterfaceWidget() {
    if (IntfW1 != nullptr) return;
    // The hooks go in before the engine knows the widgets, so its first call to them finds the
    // hooks in place.
    InstallWidgetHooks();
    IntfW1 = new (std::nothrow) IntfWidget1;
    IntfW2 = new (std::nothrow) IntfWidget2;
    // Either allocation may yield null, and such a widget is not added.
    if (IntfW1 != nullptr) comms::cWidgets::AddWidget(IntfW1, 1);
    if (IntfW2 != nullptr) comms::cWidgets::AddWidget(IntfW2, 4);
}
