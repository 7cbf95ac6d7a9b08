/// `RenderSystemHooks`: what the drawing facade asks of subsystems built after it (application
/// options, the modal box and current widget of the widget layer, the dock layout, the lights,
/// the frame step); each hook is installed at start-up, and an empty hook answers as an option
/// left off or a thing that does not exist.
#pragma once

#include "framework/core/Rct.h"
#include "framework/core/cVec3.h"

struct RenderSystemHooks {
    /// Whether shader compile failures are shown and shader requests logged.
    bool (*DebugShadersMode)() = nullptr;
    /// Whether reduced-quality shader variants are preferred.
    bool (*LowShadersQuality)() = nullptr;
    /// A modal box with the given button labels and icon kind; returns the 1-based button
    /// number. Empty: the box answers with its last button.
    int (*ShowModalMessageBox)(const char* text, const char* caption, int iconKind, const char* const* buttons,
                               int buttonCount) = nullptr;
    /// The free work area inside the empty dock in window pixels; false when there is none.
    bool (*FreeWorkArea)(Rct* area) = nullptr;
    /// The mouse position in window pixels (y down); empty: the mouse is nowhere.
    void (*MousePosition)(int* x, int* y) = nullptr;
    /// Whether the dark interface theme is active.
    bool (*IsDark)() = nullptr;
    /// Projects a world point to window pixels; false when it cannot be projected.
    bool (*WorldToScreenSpace)(const comms::cVec3& p, float* x, float* y) = nullptr;
    /// Interface options of the frames: 3D controls, gradient controls, the edit-box border colour.
    bool (*ControlsIn3D)() = nullptr;
    bool (*ControlsWithGradient)() = nullptr;
    unsigned int (*EditAreaBorderColor)() = nullptr;
    /// Prepares the world-to-screen projection of the surface tools for this frame.
    void (*PrepareWorldToScreenSpace)() = nullptr;
    /// The direction of the scene's first light; false when there is no light.
    bool (*FirstLightDirection)(comms::cVec3* direction) = nullptr;
    /// Screen position and size (window pixels, y down) of the widget being drawn; false when
    /// no widget is being drawn.
    bool (*CurrentWidgetRect)(Rct* rect) = nullptr;
    /// The nested frame count of the frame step and its countdown (true once no frame is left).
    void (*SetFramesToRun)(int count) = nullptr;
    bool (*FramesDone)() = nullptr;

    static RenderSystemHooks s_Hooks;
};
