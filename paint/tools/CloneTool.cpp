// The clone tool's members, its mapping of destination to source positions, the picking of the
// source relation, the frame step and the rectangle application.
#include "paint/tools/CloneTool.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/HashCounts.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/PenToolHooks.h"
#include "paint/tools/TopoSymmTool.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/SelectionDraw.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <string>

using SM = SurfaceModificator;

// Paints places on the surface from a screen picture held in `PBUFF`. Outside the pen-copy type,
// `Process` first settles how a destination maps to its source, then smooths, strokes or refreshes
// the picture, and last calls `Draw` for the markers. A stroke captures and validates the picture
// before it runs `ModifyPoint`, which finds its sample through `GetClonePos`; so the mapping must
// be settled before the points are visited. All of this passes through static state, and a
// finished rectangle uses the same mapping and picture.
CloneTool m_CloneTool;
PixStorage CloneTool::PBUFF;

namespace {

// The member masks of the parameter panel: which members a clone type shows.
constexpr unsigned kAlways = 0xFFFFFFFF, kOffset = 8, kCentre = 16, kSectors = 32, kOpacities = 64,
                   kLayer0 = 128;

bool SymmetryCopyInForce() {
    return CloneTool::CloneType == CloneTool::kSymmetryCopy && GeneralPen::SymmetryMask != 0;
}

// The picture's layer switches follow the panel after every capture and validation, which
// reset them.
void ApplyLayerSwitches() {
    CloneTool::PBUFF.UseLayers = CloneTool::ThroughAllLayers;
    CloneTool::PBUFF.AllowUsingLayer0(CloneTool::IncludingLayer0);
}

// A capture of the current view, or of the view of mirror copy `flags` when it is not 0.
void CaptureAs(int flags) {
    // The matrix is fetched between push and pop, so the capture sees the view of the mirror copy.
    // Both calls need the same flags to leave the pen's symmetry as it was.
    if (flags != 0) GeneralPen::PushSymmParam(flags);
    CloneTool::PBUFF.Create(*IRS->GetWorldViewProjTM(), 1);
    if (flags != 0) GeneralPen::PopSymmParam(flags);
    ApplyLayerSwitches();
}

// In symmetry copy the source is the view of the last mirror copy in this order that the
// mask allows: z alone, y, x, x and y.
void CaptureSource(bool symmetryCopy) {
    if (!symmetryCopy) {
        CaptureAs(0);
        return;
    }
    // A copy counts only if all its bits are in the mask. Mask 3 captures 2, then 1, then 3, and
    // ends on the copy mirrored in x and y; mask 5 captures 4, then 1, and ends on x.
    const int mask = GeneralPen::SymmetryMask;
    for (int flags : {4, 2, 1, 3})
        if ((mask & flags) == flags) CaptureAs(flags);
}

void Validate(bool all) {
    CloneTool::PBUFF.UpdateValidation(all);
    ApplyLayerSwitches();
}

// Runs `body` with multi-core processing off: the callbacks sample one shared picture whose
// cells are captured on demand. The sector rotation cache is brought up to date here first, on
// the main thread, so that the callbacks only read it.
template <class F>
void SingleCore(F&& body) {
    // The point passed is arbitrary and the result is dropped; the call matters only for the
    // static matrix it may refresh.
    CloneTool::GetClonePos(Vector2D{0, 0});
    const bool saved = AppOptionsFrameState::UseMultiCore;
    AppOptionsFrameState::UseMultiCore = false;
    body();
    AppOptionsFrameState::UseMultiCore = saved;
}

void DropSelectionOutline() {
    GeneralPen::HaveRectSelection = false;
    GeneralPen::SelPoints.Clear();
}

// The cursor in the viewer's top-down pixels, the frame the points' screen positions use.
Vector2D CursorPosition() {
    POINT c{0, 0};
    GetCursorPos2(&c);
    const comms::cVec2 w = CursorToWindow(comms::cVec2(float(c.x), float(c.y)));
    return Vector2D{w.x, w.y};
}

// The pen-copy type hands the stroke to the topological symmetry; without one the type falls
// back to translation and the user is offered the tool that sets it up.
void PenCopyStep() {
    if (TopoSymmTool::Order1.NValues > 0) {
        if (PMS.LastPick.Hit && Widgets::lPressed && !_NAVY()) TopoSymmTool::CopyInPen();
        return;
    }
    // The type changes before the question is asked, so a user who declines is left with
    // translation and the next frame does not ask again.
    CloneTool::CloneType = CloneTool::kTranslate;
    const std::string text = TextManager::GetText("SETUP_TOP_SYMM");
    if (ShowMessageBox(text.c_str(), TextManager::GetText("TOP_SYMM_MISS"), 2) == 1)
        BasicTool::ActivateTool("TopoSymmTool");
}

void Stroke() {
    CaptureSource(CloneTool::Scopy);
    Validate(false);
    if (!PMS.LastPick.Hit) return;
    SingleCore([] {
        Validate(true);
        // In symmetry copy a mirror copy is the source, so the stroke goes through the plain call;
        // the other types go through the symmetric one.
        if (CloneTool::Scopy) SM::ApplyModFunfcion(CloneTool::ModifyPoint, true, false);
        else SM::ApplyModFunfcionSymm(CloneTool::ModifyPoint, true, false);
    });
}

// While the pen hovers, the picture of the current view is built up frame by frame.
void Hover() {
    PixStorage& b = CloneTool::PBUFF;
    if (NodeBound(b.Cells) != EntryCount(b.Cells)) b.PartialClear();
    CaptureAs(0);
    Validate(false);
}

void Marker(Vector2D m, unsigned colour) {
    constexpr int kSegments = 16;
    constexpr float kRadius = 4, kArm = 6;
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = 6.2831855f * float(k) / kSegments, a1 = 6.2831855f * float(k + 1) / kSegments;
        comms::rsLine(m.x + kRadius * std::cos(a0), m.y + kRadius * std::sin(a0), m.x + kRadius * std::cos(a1),
                      m.y + kRadius * std::sin(a1), 0, colour);
    }
    comms::rsLine(m.x - kArm, m.y, m.x + kArm, m.y, 0, colour);
    comms::rsLine(m.x, m.y - kArm, m.x, m.y + kArm, 0, colour);
}

void TransformOutlinePoint(comms::cVec2& v) {
    Vector2D p{v.x, v.y};
    CloneTool::TransformClonePos(p);
    v = comms::cVec2(p.x, p.y);
}

} // namespace

void CloneTool::FillCloneTypes() {
    Enumerator* e = ENUM.Get("CLONE_TYPE");
    if (e == nullptr || e->GetAmount() != 0) return;
    // `CloneType` is stored as a position in this list, so the order must match `Type`; a new name
    // inserted before the end would shift the types after it.
    for (const char* name : {"CLONE_TRANSLATE", "CLONE_MIRROR", "CLONE_INVERT", "CLONE_SECTOR", "SymmetryCopyMode",
                             "SC_PEN_COPY"})
        e->Add(name);
}

void CloneTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    FillCloneTypes();
    // The ranges are static because their addresses are handed to the registration and must stay
    // valid after this method returns.
    static CtrlISliderRange sectors{2, 12};
    static CtrlFSliderRange opacity{0, 1, 1, 1, 0};
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", CloneType, "CloneType", "CLONE_TYPE", kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<_float>(this, "_float", Dx, "Dx", nullptr, kOffset);
    BaseClass::StaticMode = true;
    RegisterValueMember<_float>(this, "_float", Dy, "Dy", nullptr, kOffset);
    BaseClass::StaticMode = true;
    RegisterValueMember<_float>(this, "_float", SymmCx, "SymmCx", nullptr, kCentre);
    BaseClass::StaticMode = true;
    RegisterValueMember<_float>(this, "_float", SymmCy, "SymmCy", nullptr, kCentre);
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlISlider>(this, "CtrlISlider", NumSectors, "NumSectors", &sectors, kSectors);
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", CCW, "CCW", nullptr, kSectors);
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(this, "CtrlFSlider", DepthOpacity, "DepthOpacity", &opacity, kOpacities);
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(this, "CtrlFSlider", ColorOpacity, "ColorOpacity", &opacity, kOpacities);
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", ThroughAllLayers, "ThroughAllLayers", nullptr, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", IncludingLayer0, "IncludingLayer0", nullptr, kLayer0);
}

Vector2D CloneTool::GetClonePos(Vector2D p) {
    const float cx = SymmCx, cy = SymmCy;
    switch (CloneType) {
    case kTranslate: return Vector2D{p.x + Dx, p.y + Dy};
    case kMirror: {
        // (nx, ny) is the unit normal of the mirror line, and d is minus twice the signed distance
        // from it. With centre (100, 100) and direction (0, -1) the normal is (1, 0); p = (130,
        // 100) gives d = -60 and lands on (70, 100). A zero direction gives d = 0 and returns p
        // itself.
        const float nx = -DirY, ny = DirX;
        const float d = -2 * (nx * (p.x - cx) + ny * (p.y - cy));
        return Vector2D{p.x + d * nx, p.y + d * ny};
    }
    case kInvert: return Vector2D{2 * cx - p.x, 2 * cy - p.y};
    case kSector: {
        // The rotation is cached: it changes only with the signed sector count.
        static int sect = 10000;
        static float m[2][2] = {{0, 0}, {0, 0}};
        const int s = CCW ? NumSectors : -NumSectors;
        // The start value 10000 lies outside the slider's 2 to 12, so the first use computes the
        // matrix. A count of 0 is skipped, which avoids a division by zero. Four sectors with
        // `CCW` set turn by a quarter: the offset (10, 0) from the centre becomes (0, 10), and
        // without `CCW` (0, -10).
        if (s != 0 && s != sect) {
            const float a = 6.2831855f / float(s);
            m[0][0] = std::cos(a);
            m[0][1] = -std::sin(a);
            m[1][0] = std::sin(a);
            m[1][1] = std::cos(a);
            sect = s;
        }
        const float x = p.x - cx, y = p.y - cy;
        return Vector2D{cx + m[0][0] * x + m[0][1] * y, cy + m[1][0] * x + m[1][1] * y};
    }
    // No mapping is needed, since the picture itself was captured from the mirrored view.
    case kSymmetryCopy: return p;
    default: return Vector2D{0, 0};
    }
}

void CloneTool::TransformClonePos(Vector2D& p) { p = GetClonePos(p); }

bool CloneTool::GetBasicPoint(Vector2D& p) {
    if (CloneType <= kTranslate) return false;
    p = Vector2D{SymmCx, SymmCy};
    return true;
}

bool CloneTool::GetBasicDir(Vector2D& d) {
    if (CloneType != kMirror) return false;
    d = Vector2D{DirX, DirY};
    return true;
}

void CloneTool::OnCtrlClick(Vector2D p) {
    if (CloneType == kTranslate) {
        AltCx = p.x;
        AltCy = p.y;
    } else if (CloneType >= kMirror && CloneType <= kSector) {
        SymmCx = p.x;
        SymmCy = p.y;
    }
}

void CloneTool::OnFirstClick(Vector2D p) {
    if (CloneType == kTranslate) {
        // With a source picked at (200, 150) and the cursor at (320, 150), Dx is -120, so
        // `GetClonePos` leads the cursor back to 200. Repeated while hovering, this holds the
        // marker on the picked source.
        Dx = AltCx - p.x;
        Dy = AltCy - p.y;
    } else if (CloneType == kMirror) {
        const float vx = p.x - SymmCx, vy = p.y - SymmCy;
        const float L = std::sqrt(vx * vx + vy * vy);
        // With the cursor exactly on the centre there is no direction to normalise; zero avoids
        // the division.
        if (L == 0) {
            DirX = DirY = 0;
        } else {
            DirX = vy / L;
            DirY = -vx / L;
        }
    }
}

void CloneTool::Process() {
    // Set until the first press without Ctrl or Alt: the source relation follows the cursor.
    static bool FirstClick = true;
    if (PMS.Faces.NValues == 0) return;
    if (CloneType == kPenCopy) {
        PenCopyStep();
        return;
    }
    Scopy = SymmetryCopyInForce();
    if (!Scopy && !_ALT()) {
        const Vector2D p = CursorPosition();
        if (_CTRL()) {
            if (Widgets::lPressed) {
                OnCtrlClick(p);
                // A new source arms the relation again, so the next press without Ctrl or Alt
                // fixes it afresh.
                FirstClick = true;
                DropSelectionOutline();
            }
        } else {
            // This runs on the hovering frames and once more on the frame of the press, which
            // freezes the relation at the pressed point. Later strokes keep it until the next Ctrl
            // click.
            if (FirstClick) OnFirstClick(p);
            if (Widgets::lPressed) {
                if (FirstClick) DropSelectionOutline();
                FirstClick = false;
            }
        }
    }
    Scopy = SymmetryCopyInForce();
    // Other selection modes must not paint here; their result arrives through
    // `OnRectSelectionEnd`.
    if (!_CTRL() && !_ALT() && GeneralPen::SelectionMode == 0) {
        if (_SHIFT()) SmoothMod.Apply();
        else if (Widgets::lPressed) Stroke();
        else Hover();
    }
    Draw();
    DrawToolDone = true;
}

void CloneTool::Draw() {
    static unsigned CHash = 0;
    if (PMS.Faces.NValues == 0) return;
    // The repair comes before the mask is computed, because `GetClassMask` reads `SymmetryMask`
    // too.
    if (CloneType == kSymmetryCopy && GeneralPen::SymmetryMask == 0) {
        GeneralPen::SymmetryMask = 1;
        GeneralPen::SymmetryType = 1;
        ShowMessageBox(TextManager::GetText("NO_CLONE_SYMM"), " ", 0);
    }
    const unsigned mask = GetClassMask();
    // `CHash` starts at 0 while the mask has bits 1 and 4 set in every case, so the first draw
    // always builds the panel; after that only a changed mask does.
    if (mask != CHash) {
        BasicTool::RecreateInterface();
        CHash = mask;
    }
    Scopy = SymmetryCopyInForce();
    const Vector2D cursor = CursorPosition();
    // With Ctrl held the marker sits on the cursor, the spot a click would pick; otherwise it
    // shows the source.
    const Vector2D m = _CTRL() ? cursor : GetClonePos(cursor);
    if (GeneralPen::SelectionMode != 0 && GeneralPen::SelPoints.NValues > 0)
        DrawSelMode(TransformOutlinePoint, 0x60FF0000u);
    if (Scopy) return;
    comms::rsRestoreShader();
    comms::rsEnableZ(false);
    constexpr unsigned kRed = 0xF0FF0000u, kGreen = 0xF000FF00u;
    Marker(m, kRed);
    Vector2D c{0, 0}, d{0, 0};
    if (GetBasicPoint(c)) {
        Marker(c, kGreen);
        if (GetBasicDir(d)) comms::rsLine(c.x - 100 * d.x, c.y - 100 * d.y, c.x + 100 * d.x, c.y + 100 * d.y, 0, kGreen);
    }
    // The lines are batched, so they must be flushed while the depth test is still off, or the
    // surface could hide them.
    comms::rsFlush(false, false, true, false);
    comms::rsEnableZ(true);
}

void CloneTool::OnRectSelectionEnd(Rct r) {
    SM::CreateRectPick(r);
    if (SymmetryCopyInForce()) {
        CaptureSource(true);
        SM::ApplyModFunfcionInRect(ModifyPoint, r, 0, true);
        return;
    }
    SingleCore([r] {
        CaptureAs(0);
        Validate(true);
        SM::ApplyModFunfcionInRectSymm(ModifyPoint, r, 0, true);
    });
}

const char* CloneTool::GetWorkHint() { return Scopy ? "CLONE_SYMM_TOOL_WORK_HINT" : "CLONE_TOOL_WORK_HINT"; }

IconInfo CloneTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 40;
    return icon;
}

unsigned CloneTool::GetClassMask() {
    // Bit 2 belongs to no mask of its own here, but it makes the result change with symmetry, and
    // so makes `Draw` rebuild the panel. Translation without symmetry gives 1 + 4 + 8 + 64 = 77,
    // and `ThroughAllLayers` adds 128 for 205.
    unsigned mask = GeneralPen::SymmetryMask != 0 ? 3 : 1;
    mask |= 4;
    switch (CloneType) {
    case kTranslate: mask |= kOffset | kOpacities; break;
    case kInvert: mask |= kCentre | kOpacities; break;
    case kSector: mask |= kCentre | kSectors | kOpacities; break;
    case kPenCopy: break;
    default: mask |= kOpacities; break;
    }
    if (ThroughAllLayers) mask |= kLayer0;
    return mask;
}

void CloneTool::CreateToolset() { PenToolRows::AddPenAndChannels(); }

void CloneTool::CreateInterface(BaseWidget* parent) { PenToolRows::AddClassPanel(parent, "CLONE_TOOL", this); }
