/// What the curve tool needs of the paint tools and of the main interface, which are built
/// above it and install these at start-up: the eraser's and the freeze tool's point callbacks,
/// the freeze tool's inversion switch, and the tool panel. A null entry leaves the mode unpainted
/// (or the panel unbuilt).
#pragma once

class BaseClass;
class BaseWidget;
struct ModPointInfo;
struct ModPointInfoPL;

struct CurveToolHooks {
    /// `EraserTool::ModifyPoint`, `EraserTool::ModifyPointPL`.
    static inline float (*EraserModifyPoint)(float scale, ModPointInfo& p, float a, float b) = nullptr;
    static inline float (*EraserModifyPointPL)(float scale, ModPointInfoPL& p, float a, float b) = nullptr;
    /// `FreezeTool::ModifyPoint`, `FreezeTool::ModifyPointPL`.
    static inline float (*FreezeModifyPoint)(float scale, ModPointInfo& p, float a, float b) = nullptr;
    static inline float (*FreezeModifyPointPL)(float scale, ModPointInfoPL& p, float a, float b) = nullptr;
    /// Sets `FreezeTool::InvFreeze` (true: the freeze stroke unfreezes).
    static inline void (*SetInvFreeze)(bool on) = nullptr;
    /// `PenInterface::AddToolClassPanel`: a panel titled by the text ID that edits the object.
    static inline BaseWidget* (*AddToolClassPanel)(const char* caption, BaseClass* object) = nullptr;
};
