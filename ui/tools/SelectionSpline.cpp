// Outline text of the control points, the control-point undo record and the whole-spline
// commands of the toolbar menu.
#include "ui/tools/SelectionSpline.h"

#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/FILE_ReadBinStream.h"
#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/core/cMath.h"
#include "framework/core/cStr.h"
#include "framework/images/cImage.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/render/RgbaImages.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/SelectionPoints.h"
#include "ui/tools/SplineHooks.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

float splGizmoCenter[2] = {0, 0};
bool ShowNumbersNearSpline = false;
FrameWidget* SplineMenuTmb = nullptr;
char splTemp[1024] = {0};

namespace {

using S = PenSelectionState;

void Drop() { SelCurveUndo::Drop(); }

// Mode 5's hand-over of a finished outline: the centre's UV reference, the normalised box, the
// far plane and the tool's `OnRectSelectionEnd`.
void HandOver() {
    InitUVRefOfRect();
    NormaliseRect();
    FinishHandOver();
}

// Without the hook the result is the identity: a scale, rotation or flip then leaves the positions
// alone, but `TransformSpl` still records an undo step and unglues the points.
comms::cMat3 Transform2D(const float centre[2], float scaleX, float scaleY, float degrees) {
    const float shift[2] = {0, 0};
    if (SplineHooks::Construct2DTransform == nullptr) return comms::cMat3::Identity;
    return SplineHooks::Construct2DTransform(centre, shift, scaleX, scaleY, degrees);
}

// Asks for a whole number at the pointer; false when cancelled.
bool AskNumber(const char* preset, int& value) {
    char text[512];
    std::snprintf(text, sizeof(text), "%s", preset);
    if (!InputText(Widgets::MouseX, Widgets::MouseY, text)) return false;
    value = SplineInputNumber(text);
    return true;
}

std::string LowerExtension(const char* path) {
    const char* dot = std::strrchr(path, '.');
    std::string ext = dot != nullptr ? dot + 1 : "";
    // The cast to unsigned char is needed because `tolower` is undefined for negative values,
    // which a plain char can hold in non-ASCII paths.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The middle half of the free work area; the viewport without a dock.
SplineFitRect ImportRect() {
    float x = 0, y = 0, w = 0, h = 0;
    if (BaseWidget* dock = WidgetInterfaceHooks::EmptyDock != nullptr ? WidgetInterfaceHooks::EmptyDock() : nullptr) {
        x = dock->ScreenX;
        y = dock->ScreenY;
        w = dock->Width;
        h = dock->Height;
    }
    // A dock at x 100 with width 800 gives x 300 and width 400. Without a dock all four values
    // stay 0, so the importers receive an empty rectangle.
    return SplineFitRect{x + w / 4, y + h / 4, w / 2, h / 2};
}

// Saving and loading share `splTemp` as the path buffer. A missing dialog hook counts as a
// cancelled dialog.
bool ChooseFile(const FileDialogRequest& dialog, std::string& chosen) {
    if (FileDialogHooks::ShowFileDialog == nullptr) return false;
    return FileDialogHooks::ShowFileDialog(dialog, splTemp, sizeof(splTemp), true, chosen);
}

} // namespace

// Registers the class through a throwaway object. `StoreSelPts` and `RestoreSelPts` both call it
// first, so either may be the first to run.
void InitTempCB() {
    SplinePoint* temporary = new SplinePoint;
    reg_class(temporary, nullptr);
    delete temporary;
}

// Copies the points into reflected objects, lets the grabber save them as an XML element and
// writes that element's text. Undo records and spline files share this format, so a change here
// affects both, and `RestoreSelPts` must be changed with it.
void PenSelectionState::StoreSelPts(BinStream& stream) {
    InitTempCB();
    SplineGrabber grabber;
    for (int i = 0; i < SelPoints.NValues; ++i) {
        const OneSelPoint& p = SelPoints[i];
        SplinePoint* q = new SplinePoint;
        q->x = p.x;
        q->y = p.y;
        q->sx = p.sx;
        q->sy = p.sy;
        q->sz = p.sz;
        q->OnSurface = p.OnSurface;
        q->Sharp = p.Sharp;
        q->BSpline = p.BSpline;
        q->LastPoint = p.LastPoint;
        grabber.pts.Add(q);
    }
    xmlQuote element;
    grabber.Save(element, &grabber, nullptr);
    DString text;
    element.GetXMLSource(&text, 0);
    stream.Write(text.GetText(), text.GetLength());
}

// Takes all that is left in the stream as XML, so nothing may follow the points in a record or
// file. The pen's B-spline setting is registered with the grabber, so loading can change that
// setting as well as the points.
void PenSelectionState::RestoreSelPts(BinStream& stream) {
    InitTempCB();
    const long long left = stream.BytesLeft();
    // The extra zero byte ends the text for the parser and gives an empty stream a valid empty
    // string.
    std::vector<char> text(static_cast<size_t>(left) + 1, 0);
    if (left > 0) stream.Read(text.data(), left);
    SplineGrabber grabber;
    xmlQuote element;
    if (element.Load(text.data()) > 0) {
        ErrorPager messages;
        grabber.Load(element, &grabber, &messages, nullptr);
    }
    // The old points are dropped even when the text did not parse. The grabber is then empty and
    // so is the outline, which is how `LoadSplineFile` notices a failed load.
    SelPoints.Clear();
    for (int i = 0; i < grabber.pts.NValues; ++i) {
        const SplinePoint* q = grabber.pts[i];
        if (q == nullptr) continue;
        OneSelPoint p;
        p.x = q->x;
        p.y = q->y;
        p.sx = q->sx;
        p.sy = q->sy;
        p.sz = q->sz;
        p.OnSurface = q->OnSurface;
        p.Sharp = q->Sharp;
        p.BSpline = q->BSpline;
        p.LastPoint = q->LastPoint;
        SelPoints.Add(p);
    }
    if (SelPoints.NValues > 0) HaveRectSelection = true;
}

void SelCurveUndo::Drop() {
    MemoryBinStream s;
    // The tag goes first and equals what `GetMagic` returns. It must already have been read when
    // `Undo` gets the stream, because `RestoreSelPts` would take it for XML.
    s.WriteDWORD(UndoMaster::Tag("SCUN"));
    S::StoreSelPts(s);
    UndoMaster::SaveUndoInfo(s);
}

void SelCurveUndo::Undo(BinStream& stream) { S::RestoreSelPts(stream); }

// The spline hook works on `SelPoints` itself and the hand-over clears that array, so the control
// points are copied first and put back at the end. Without points nothing is handed to the tool.
void ApplySpline() {
    DynArray<OneSelPoint, 15> controls;
    for (int i = 0; i < S::SelPoints.NValues; ++i) controls.Add(S::SelPoints[i]);
    if (ToolSelectionHooks::SelPointsToSpline != nullptr) ToolSelectionHooks::SelPointsToSpline(S::SelPoints);
    if (S::SelPoints.NValues > 0) {
        float box[4];
        EmptyBox(box);
        GrowBox(box);
        // A box from (10, 20) to (110, 70) becomes x 8, y 18, width 102, height 52: the left and
        // top edges move out by 2, the right and bottom edges stay.
        S::RectSelection = Rct{box[0] - 2, box[1] - 2, box[2] - box[0] + 2, box[3] - box[1] + 2};
        HandOver();
    }
    S::SelPoints.Clear();
    for (int i = 0; i < controls.NValues; ++i) S::SelPoints.Add(controls[i]);
}

void ClearSplines() {
    // Recorded while the points still exist; after the clear the undo step would hold an empty
    // outline.
    Drop();
    S::SelPoints.Clear();
    S::HaveRectSelection = false;
}

// With the flag off, `ReprojectSurfacePoints` skips the points, so they keep the x and y of the
// last projection. No undo step is recorded here.
void DetouchSplines() {
    for (int i = 0; i < S::SelPoints.NValues; ++i) S::SelPoints[i].OnSurface = false;
}

void SetBSplines() {
    for (int i = 0; i < S::SelPoints.NValues; ++i) {
        if (!S::SelPoints[i].Sharp) S::SelPoints[i].BSpline = S::BSpilnes;
    }
}

// This is the mean of the points, not the middle of their box: x values 0, 0 and 90 give 30, not
// 45. Crowded points therefore pull the pivot of scaling, rotation and flipping towards them.
void GetSplCenter(float centre[2]) {
    centre[0] = centre[1] = 0;
    const int n = S::SelPoints.NValues;
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        centre[0] += S::SelPoints[i].x;
        centre[1] += S::SelPoints[i].y;
    }
    centre[0] /= n;
    centre[1] /= n;
}

void TransformSpl(const comms::cMat3& m) {
    // The step has to be taken before the move, so that it holds the old positions and the glue
    // flags that the move clears.
    Drop();
    MoveSplinePoints(m);
}

void MoveSplinePoints(const comms::cMat3& m) {
    for (int i = 0; i < S::SelPoints.NValues; ++i) {
        OneSelPoint& p = S::SelPoints[i];
        // Both old coordinates are kept because the new y also needs the old x, which is
        // overwritten first.
        const float x = p.x, y = p.y;
        // A point left glued would lose its new position at the next `ReprojectSurfacePoints`,
        // which computes it from the unchanged world point.
        p.OnSurface = false;
        p.x = x * m(0, 0) + y * m(1, 0) + m(2, 0);
        p.y = x * m(0, 1) + y * m(1, 1) + m(2, 1);
    }
}

int SplineInputNumber(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 10)); }

void ScaleSpl() {
    if (S::SelPoints.NValues == 0) return;
    int percent = 0;
    // The preset reads as 100, since parsing stops at the decimal point; 150 gives a factor of
    // 1.5, and text without digits gives 0. Cancelling returns before an undo step is recorded.
    if (!AskNumber("100.0", percent)) return;
    float c[2];
    GetSplCenter(c);
    const float s = percent / 100.0f;
    TransformSpl(Transform2D(c, s, s, 0));
}

void RotateSpl() {
    if (S::SelPoints.NValues == 0) return;
    int degrees = 0;
    // Only whole degrees get through: an entry of 22.5 turns the outline by 22.
    if (!AskNumber("0", degrees)) return;
    float c[2];
    GetSplCenter(c);
    TransformSpl(Transform2D(c, 1, 1, static_cast<float>(degrees)));
}

void FlipSplX() {
    if (S::SelPoints.NValues == 0) return;
    float c[2];
    GetSplCenter(c);
    // A scale of -1 about the centre mirrors the outline: with the centre at x 50, a point at 30
    // goes to 70.
    TransformSpl(Transform2D(c, -1, 1, 0));
}

void FlipSplY() {
    if (S::SelPoints.NValues == 0) return;
    float c[2];
    GetSplCenter(c);
    TransformSpl(Transform2D(c, 1, -1, 0));
}

void BuildSplineRows(ClassArray<SplinePoint2>& rows) {
    for (int i = 0; i < S::SelPoints.NValues; ++i) {
        OneSelPoint& p = S::SelPoints[i];
        // This changes the outline itself, not just the row, so the flag stays off even when the
        // editor is then cancelled.
        if (p.Sharp) p.BSpline = false;
        SplinePoint2* row = new SplinePoint2;
        char label[16];
        std::snprintf(label, sizeof(label), "#%d", i + 1);
        row->Label.Assign(label);
        row->x = p.x;
        row->y = p.y;
        row->Sharp = p.Sharp;
        row->BSpline = p.BSpline;
        row->LastPoint = p.LastPoint;
        rows.Add(row);
    }
}

void ApplySplineRows(ClassArray<SplinePoint2>& rows) {
    if (rows.NValues == 0) return;
    S::SelPoints.Clear();
    for (int i = 0; i < rows.NValues; ++i) {
        const SplinePoint2* row = rows[i];
        if (row == nullptr) continue;
        OneSelPoint p;
        p.x = row->x;
        p.y = row->y;
        p.Sharp = row->Sharp;
        p.BSpline = row->BSpline;
        // `LastPoint` is not registered for the editor, but the row carries it so that contour
        // ends survive the edit.
        p.LastPoint = row->LastPoint;
        // A row holds no world point, so an edited point cannot stay glued to the model.
        p.OnSurface = false;
        S::SelPoints.Add(p);
    }
    S::HaveRectSelection = true;
}

void EditSpl() {
    if (S::SelPoints.NValues == 0) return;
    ClassArray<SplinePoint2> rows;
    BuildSplineRows(rows);
    // The numbers drawn beside the points match the row labels while the modal box is open, and
    // are switched off again however it closes.
    ShowNumbersNearSpline = true;
    ClassArray<_str>* buttons = WidgetDialogHooks::OkCancel;
    ClassArray<_str> none;
    // Only result 1 writes the rows back; with any other result they are discarded.
    if (ShowModalMessageBox("", " ", buttons != nullptr ? *buttons : none, 0, &rows, nullptr, nullptr) == 1) {
        ApplySplineRows(rows);
    }
    ShowNumbersNearSpline = false;
}

bool SaveSplineFile(const char* path) {
    FILE_WriteBinStream file(path, false);
    if (!file.Valid()) return false;
    S::StoreSelPts(file);
    file.Clear();
    return true;
}

void SaveSpline() {
    FileDialogRequest dialog;
    dialog.Filters = {{"Spline", "*.spline"}};
    dialog.DefaultExt = "spline";
    dialog.Save = true;
    std::string chosen;
    if (ChooseFile(dialog, chosen)) SaveSplineFile(chosen.c_str());
}

void LoadSplineFile(const char* path) {
    // A refused or empty import leaves the selection as it was.
    DynArray<OneSelPoint, 15> kept;
    for (int i = 0; i < S::SelPoints.NValues; ++i) kept.Add(S::SelPoints[i]);
    const std::string ext = LowerExtension(path);
    const bool vector = ext == "eps" || ext == "svg";
    if (ext == "spline") {
        FILE_ReadBinStream file(path);
        S::RestoreSelPts(file);
    } else if (vector) {
        // `RestoreSelPts` clears the points itself. The other branches clear here, so that a
        // missing hook or an unreadable file also ends with no points.
        S::SelPoints.Clear();
        auto parse = ext == "eps" ? SplineHooks::ParseEps : SplineHooks::ParseSvg;
        if (parse != nullptr) parse(path, S::SelPoints, ImportRect());
    } else {
        // Any extension not handled above is tried as a picture, whose contour becomes the
        // outline.
        comms::cImage image;
        S::SelPoints.Clear();
        if (LoadRgbaImage(image, path) && SplineHooks::ConvertPicToContour != nullptr)
            SplineHooks::ConvertPicToContour(image, S::SelPoints, ImportRect());
    }
    // An empty outline is the one sign of failure for all three branches, since no parser result
    // is kept.
    if (S::SelPoints.NValues == 0) {
        for (int i = 0; i < kept.NValues; ++i) S::SelPoints.Add(kept[i]);
        // The log says why (damaged, too many points); the user is told which file gave nothing.
        if (vector) {
            const std::string text = std::string(TextManager::GetText("OUTLINE_NOT_READ")) + "\n" + path;
            ShowMessageBox(text.c_str(), TextManager::GetText("OUTLINE_NOT_READ_HDR"), 1);
        }
        return;
    }
    // Reached only when points arrived. A vector import switches to the transform sub-mode and
    // turns adding and editing off.
    if (vector) {
        BasicTool::splAddMode = BasicTool::splEditMode = false;
        BasicTool::splTrnMode = true;
    }
    S::SelectionMode = 5;
}

void LoadSpline() {
    FileDialogRequest dialog;
    dialog.Filters = {{"Spline", "*.spline"},
                      {"svg", "*.svg"},
                      {"eps", "*.eps"},
                      {"tga,bmp,png,jpg,dds - files", "*.tga;*.bmp;*.png;*.jpg;*.dds"}};
    dialog.DefaultExt = "spline";
    std::string chosen;
    // The extension of the chosen path decides how the file is read, not the filter picked in the
    // dialog.
    if (ChooseFile(dialog, chosen)) LoadSplineFile(chosen.c_str());
}
