/// The editable spline outline of selection mode 5: its editing state, the whole-spline
/// commands of its toolbar menu (apply, clear, detach, B-spline setting, point editor, scale,
/// rotate, flip, save, load), the undo maker `SelCurveUndo` ("SCUN") of the control points and
/// the install function that connects them to the selection input.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "framework/core/cMat3.h"
#include "ui/tools/SplineClasses.h"
#include "ui/tools/UndoMaster.h"

class FrameWidget;

/// The gizmo centre of the transform sub-mode.
extern float splGizmoCenter[2];
/// While set, each control point is labelled with its number.
extern bool ShowNumbersNearSpline;
/// The toolbar, null before it is created.
extern FrameWidget* SplineMenuTmb;
/// The path shown and returned by the spline file dialogs.
extern char splTemp[1024];

class SelCurveUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("SCUN"); }
    /// Restores the recorded points; writes no redo record.
    void Undo(BinStream& stream) override;
    /// Records the control points as the next undo step.
    static void Drop();
};

/// Hands the polyline of the spline to the active tool and keeps the control points.
void ApplySpline();
void ClearSplines();
/// The points stop following the model and keep their screen positions.
void DetouchSplines();
/// Every smooth point takes the pen's B-spline setting.
void SetBSplines();
/// The point editor: a modal box of one row per point.
void EditSpl();
void ScaleSpl();
void RotateSpl();
void FlipSplX();
void FlipSplY();
void SaveSpline();
void LoadSpline();
/// Records an undo step, then moves every point by m (x' = x m00 + y m10 + m20,
/// y' = x m01 + y m11 + m21) and unglues it from the model.
void TransformSpl(const comms::cMat3& m);
/// The same move without the undo step.
void MoveSplinePoints(const comms::cMat3& m);
/// The mean of the points' screen positions; (0, 0) without points.
void GetSplCenter(float centre[2]);

/// The integer prefix of an entered number, base 10 (a fraction is ignored; no digits give 0).
int SplineInputNumber(const char* text);
/// The point editor's rows for the present points (a sharp point loses its B-spline flag, in
/// the outline too).
void BuildSplineRows(ClassArray<SplinePoint2>& rows);
/// Replaces the points by the rows (screen-fixed); nothing for no rows.
void ApplySplineRows(ClassArray<SplinePoint2>& rows);
/// Loads a chosen spline, vector or image file into the points by its extension and selects
/// mode 5; a file that gives no points (missing, refused, empty) leaves the selection as it was.
void LoadSplineFile(const char* path);
/// Writes the points as a spline file; false when it cannot be written.
bool SaveSplineFile(const char* path);

/// Creates the toolbar on first use, shows or hides it and floats it beside the outline.
void SetupSMTmb(bool show);
/// Toolbar drawing callback: hovering the toolbar opens its menu.
bool ShowSMPan(FrameWidget* panel);
/// The outline of mode 5 (sub-mode point tracking, the curve, markers, labels and the gizmo).
void DrawSplineOutline(void (*transform)(comms::cVec2&), unsigned colour);

/// Connects the spline commands to the selection input's hooks.
void InstallSplineHooks();
