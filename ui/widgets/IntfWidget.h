/// The two bridges between the framework widget layers and the application's widgets: the
/// input bridge (layer 1) turns buttons, keys, the wheel and pointer motion into widget
/// messages; the render bridge (layer 4) draws the widgets every frame.
#pragma once

#include "framework/render/cWidget.h"

class IntfWidget1 : public comms::cWidget {
public:
    /// The layers free the bridge at exit; a later start then registers a new one.
    ~IntfWidget1() override;
    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    /// Sends the motion; ends a move whose button was released outside its handle. Always false.
    bool OnMouseMove() override;
    bool OnChar(int ch, bool isCode) override;
    bool IsHot(bool covered) override;
    /// The widgets' cursor, only while the pointer is inside the viewport.
    bool OnSetCursor(int* shape) override;
};

class IntfWidget2 : public comms::cWidget {
public:
    ~IntfWidget2() override;
    void OnRender() override;
};

extern IntfWidget1* IntfW1;
extern IntfWidget2* IntfW2;

/// Creates both bridges and adds them to their framework layers; once per run.
void RegisterInterfaceWidget();
