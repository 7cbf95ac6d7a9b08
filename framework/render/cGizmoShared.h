/// What the move, rotate and scale gizmos share: the space of their axes, the record of the
/// gizmo a middle press repeats (`comms::g_RepeatManipulator`), and the helpers for the
/// screen-constant size, the view direction test, the pick ray, handle colours and labels.
#pragma once

#include "framework/core/cColor.h"
#include "framework/core/cMat4.h"
#include "framework/core/cSeg.h"
#include "framework/core/cVec3.h"
#include "framework/render/cWidgets.h"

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
    /// The mode a press of `code` starts on an idle gizmo, 0 to decline it. The left button takes
    /// the handle under the mouse (`handleUnder(true)`); the middle button re-enters the gizmo's
    /// remembered drag (`continueMode(rememberedMode)`) only when `remembered` and the press lands
    /// on one of its handles (`handleUnder(false)`), so a middle press elsewhere stays free for
    /// navigation. Nothing starts while another widget holds the capture a drag needs.
    template <class HandleUnder, class ContinueMode>
    static int PressMode(int code, bool remembered, int rememberedMode, HandleUnder handleUnder,
                         ContinueMode continueMode) {
        if (cWidgets::IsCaptured()) return 0;
        if (code == LeftButton) return handleUnder(true);
        if (code != MiddleButton || !remembered || handleUnder(false) == 0) return 0;
        return continueMode(rememberedMode);
    }
    /// The widget manager's hot test shared by the gizmos: false when covered; true while the
    /// gizmo holds the capture; when nobody does, the handle under the mouse goes to `hotMode`
    /// and the answer is whether there is one. `hotMode` is 0 in every other case.
    template <class HandleUnder>
    static bool HotTest(const cWidget* gizmo, bool covered, int* hotMode, HandleUnder handleUnder) {
        *hotMode = 0;
        if (covered) return false;
        if (cWidgets::IsCaptured(gizmo)) return true;
        if (cWidgets::IsCaptured()) return false;
        *hotMode = handleUnder();
        return *hotMode != 0;
    }
    /// Whether the gizmo runs a drag: it has a drag mode and holds the capture.
    static bool Dragging(const cWidget* gizmo, int mode) { return mode != 0 && cWidgets::IsCaptured(gizmo); }
    /// The end of a gizmo's drag when `code` is the button that started it: clears the mode
    /// and the drag button and releases the capture. True when the drag ended.
    static bool EndDrag(int code, int* dragButton, int* mode);
    /// Stores the matrix and its inverse (identity when singular).
    static void SetParent(const cMat4& parent, cMat4* stored, cMat4* inverse);
};

} // namespace comms
