// A recording render device, a viewer and the widget manager fed through the input queue the way
// the program feeds it, for the free viewer and the gizmos.
#pragma once

#include "RecordedGeometry.h"
#include "RenderFixture.h"
#include "framework/platform/cInput.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"

class WidgetInputFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        comms::cInput::Init();
        ResetInput();
        comms::cWidgets::Hooks::GetEvent = [](comms::cWidgets::Hooks::Event* out) {
            comms::cInput::Event* e = comms::cInput::GetEvent();
            if (e == nullptr) return false;
            out->Type = e->Type;
            out->Code = e->Code;
            out->Pressed = e->Pressed;
            out->Char = e->Char;
            out->CharIsCode = e->CharIsCode;
            delete e;
            return true;
        };
    }
    void TearDown() override {
        comms::cWidgets::ReleaseCapture();
        comms::cWidgets::FreeAll();
        comms::cWidgets::Hooks::GetEvent = nullptr;
        ResetInput();
        RenderFixture::TearDown();
    }
    static void ResetInput() {
        comms::cInput::FreeEvents();
        for (int i = 0; i < comms::cInput_KeyboardState.Keys.Count(); i++) comms::cInput_KeyboardState.Keys[i] = false;
        comms::cInput_MouseState = comms::cInput::MouseState();
        comms::cInput_MousePos = comms::cVec2(0, 0);
    }
    static void Hold(int code, bool down) {
        using comms::cInput;
        if (code == cInput::LeftButton) comms::cInput_MouseState.Left = down;
        else if (code == cInput::RightButton) comms::cInput_MouseState.Right = down;
        else if (code == cInput::MiddleButton) comms::cInput_MouseState.Middle = down;
        else comms::cInput_KeyboardState.Keys[code] = down;
    }
    /// Queues a press or release at the current mouse position (holding the key while pressed)
    /// and delivers it.
    void Key(int code, bool pressed, float wheel = 0) {
        Hold(code, pressed);
        auto* e = new comms::cInput::Event;
        e->Type = comms::cInput::Event::Key;
        e->Code = code;
        e->Pressed = pressed;
        e->Wheel = wheel;
        e->Pos = comms::cInput_MousePos;
        comms::cInput::AddEvent(e, false);
        comms::cWidgets::HandleInputEvents();
    }
    /// Moves the mouse by the delta (y up) and delivers the movement.
    void Move(float dx, float dy) { MoveTo(comms::cInput_MousePos + comms::cVec2(dx, dy)); }
    void MoveTo(const comms::cVec2& p) {
        auto* e = new comms::cInput::Event;
        e->Type = comms::cInput::Event::Move;
        e->Delta = p - comms::cInput_MousePos;
        e->Pos = p;
        comms::cInput::AddEvent(e, false);
        comms::cWidgets::HandleInputEvents();
    }
    /// The screen position of a world point under the current viewer.
    static comms::cVec2 ScreenOf(const comms::cVec3& p) {
        comms::cVec3 s = p;
        s.TransformCoordinate(comms::cRender::s_Viewer->WorldToScreen);
        return comms::cVec2(s.x, s.y);
    }
};
