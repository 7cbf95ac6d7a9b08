#include "app/Startup.h"

#include "app/AppCallbacks.h"
#include "app/AppFrame.h"
#include "framework/core/cMat4.h"
#include "framework/core/cMath.h"
#include "framework/images/cImages.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/Main.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cTimer.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cWidgets.h"
#include "framework/scene/cSceneCodecs.h"

namespace {

bool StartRenderer() {
    comms::cRenderGL* device = new comms::cRenderGL;
    if (device == nullptr) return false;
    comms::cRender::SetInstance(device);
    if (comms::cRender::Init(nullptr, 0)) return true;
    comms::cRender::SetInstance(nullptr);
    delete device;
    return false;
}

void FreeRenderer() { comms::cRender::Free(true); }

bool HasRenderer() { return comms::cRender::GetInstance() != nullptr; }

void Render(int width, int height) {
    comms::cMain_OnRender(comms::cRect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void ClientSize(int* width, int* height) {
    *width = cLinuxMain_GetClientWidth();
    *height = cLinuxMain_GetClientHeight();
}

// The widget layers take the queued input events one by one; the taker deletes each.
bool NextWidgetEvent(comms::cWidgets::Hooks::Event* out) {
    comms::cInput::Event* event = comms::cInput::GetEvent();
    if (event == nullptr) return false;
    out->Type = event->Type;
    out->Code = event->Code;
    out->Pressed = event->Pressed;
    out->Char = event->Char;
    out->CharIsCode = event->CharIsCode;
    delete event;
    return true;
}

comms::cVec2 MousePosition() { return *comms::cInput::GetMousePosition(); }

void SetCursor(int shape) { comms::cInput::SetCursor(static_cast<comms::cInput::Cursor::Enum>(shape)); }

} // namespace

void InstallStartupHooks() {
    using comms::cMainHooks;
    cMainHooks::StartRenderer = StartRenderer;
    cMainHooks::FreeRenderer = FreeRenderer;
    cMainHooks::HasRenderer = HasRenderer;
    cMainHooks::OnPreInit = comms::cMain_OnPreInit;
    cMainHooks::OnInit = comms::cMain_OnInit;
    cMainHooks::OnRender = Render;
    cMainHooks::OnClose = comms::cMain_OnClose;
    cMainHooks::OnFree = comms::cMain_OnFree;
    cMainHooks::OnPostFree = comms::cMain_OnPostFree;
    cMainHooks::OnCrash = comms::cMain_OnCrash;
    comms::cRenderGL::s_GetClientSize = ClientSize;
    comms::cWidgets::Hooks::GetEvent = NextWidgetEvent;
    comms::cWidgets::Hooks::GetMousePosition = MousePosition;
    comms::cWidgets::Hooks::SetCursor = SetCursor;
    KeyStateHooks::IsDown = comms::cInput::IsDown;
    comms::cMath::AcquireClockSeconds = comms::cTimer::AcquireClockSeconds;
    comms::cMat4::RenderTypeHook = comms::cRender::GetType;
    comms::cImages::InstallCodecs();
    comms::cSceneCodecs::InstallCodecs();
    comms::cImages::InstallImageService();
}
