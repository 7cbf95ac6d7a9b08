/// What the navigation pass reaches of the subsystems built above the options: the main
/// interface's texture preview and colour picker, and the UV tools' preview and islands. Each
/// installs its hooks at start-up; a null hook answers "not there" and moves nothing.
#pragma once

#include "framework/core/cVec2.h"

struct NaviPassHooks {
    /// `PenInterface::IsInTexPreview` / `IsInColorPicker`: the screen point lies in the window.
    static inline bool (*IsInTexPreview)(int x, int y) = nullptr;
    static inline bool (*IsInColorPicker)(int x, int y) = nullptr;
    /// `PenInterface::MoveTexPreview`, `ScaleTexPreview`, `MovePicker`, `ScalePicker`.
    static inline void (*MoveTexPreview)(const comms::cVec2& d) = nullptr;
    static inline void (*ScaleTexPreview)(const comms::cVec2& d) = nullptr;
    static inline void (*MovePicker)(const comms::cVec2& d) = nullptr;
    static inline void (*ScalePicker)(const comms::cVec2& d) = nullptr;
    /// `MoveUVPrv`, `ScaleUVPrv` of the UV editor's preview.
    static inline void (*MoveUVPrv)(const comms::cVec2& d) = nullptr;
    static inline void (*ScaleUVPrv)(const comms::cVec2& d) = nullptr;
    /// `CheckIfOnCluster`: the screen point is over a UV island.
    static inline bool (*CheckIfOnCluster)(int x, int y) = nullptr;
};
