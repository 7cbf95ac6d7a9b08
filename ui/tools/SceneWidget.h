/// `SceneWidget`: the framework widget at layer 0 that takes the mouse and key events aimed at
/// the 3D scene and hands them to the always-active tools, the common selection handlers and
/// the active tool; and its helpers for the first click and screenshot names.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/render/cWidget.h"

class SceneWidget : public comms::cWidget {
public:
    /// While set, every handler returns false without doing anything (a key is still recorded).
    bool Disabled = false;

    /// Framework key codes 93, 94 and 95 are the left, right and middle buttons; true when used.
    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnMouseMove() override;
};

/// Stores the cursor position (y from the bottom) as the pen's last click and returns it.
comms::cVec2 AcceptFirstClick();
/// Prepares the next screenshot name (creating "ScreenShots"); no image is written.
void ScreenShot();
/// Writes "ScreenShots\\Screen%.4d.bmp" with the first number from 0 to 9998 whose file cannot
/// be opened (9998 when all exist) into `buffer` of `size` bytes.
void PrepareScreenShotFile(char* buffer, int size);
