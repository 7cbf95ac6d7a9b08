/// What the move, rotate and scale gizmos share: the space of their axes, the record of the
/// gizmo a middle press repeats (`comms::g_RepeatManipulator`), and the helpers for the
/// screen-constant size, the view direction test, the pick ray, handle colours and labels.
#pragma once

#include "framework/core/cColor.h"
#include "framework/core/cMat4.h"
#include "framework/core/cSeg.h"
#include "framework/core/cVec3.h"

namespace comms {

class cMoveTool;
class cRotateTool;
class cScaleTool;

struct cSpace {
    /// Parent: the parent's axes; Local: the bound angles' axes inside the parent.
    enum Enum { Parent = 0, Local = 1, World = Parent };
};

/// The gizmo whose last drag a middle press repeats, with its mode; at most one pair is set.
struct cRepeatManipulator {
    cMoveTool* MoveTool = nullptr;
    int MoveMode = 0;
    cScaleTool* ScaleTool = nullptr;
    int ScaleMode = 0;
    cRotateTool* RotateTool = nullptr;
    int RotateMode = 0;
    void Clear() { *this = cRepeatManipulator(); }
};

extern cRepeatManipulator g_RepeatManipulator;

struct cGizmoShared {
    static constexpr int LeftButton = 93, MiddleButton = 95, ControlKey = 48;
    /// World length at `center` of `pixels` screen pixels to the right, through the current viewer.
    static float WorldLength(const cVec3& center, float pixels);
    /// Unit direction from the point to the eye (minus the view direction when orthographic).
    static cVec3 ToViewer(const cVec3& point);
    /// The current viewer's pick ray under the mouse.
    static cSeg PickRay();
    /// Yellow when highlighted, else red, green or blue for axis 0, 1, 2.
    static cColor AxisColor(int axis, bool highlighted);
    /// Draws the text after the yellow colour code, centred on the point, in "Calibri 11".
    static void DrawLabel(const cVec3& point, const char* text);
    /// The point of the infinite line closest to the ray (taken from its start).
    static cVec3 LineToRay(const cSeg& line, const cSeg& ray);
    /// The ray's hit with the plane through `through` of normal n; false when parallel.
    static bool RayPlane(const cSeg& ray, const cVec3& n, const cVec3& through, cVec3* hit);
    /// The end of a gizmo's drag when `code` is the button that started it: clears the mode
    /// and the drag button and releases the capture. True when the drag ended.
    static bool EndDrag(int code, int* dragButton, int* mode);
    /// Stores the matrix and its inverse (identity when singular).
    static void SetParent(const cMat4& parent, cMat4* stored, cMat4* inverse);
};

} // namespace comms
