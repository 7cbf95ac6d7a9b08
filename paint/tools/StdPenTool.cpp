// The standard pen's frame: the modificator for the frame, the pen and its mirror copies, Ctrl's
// depth inversion or erasing, the stylus' eraser end, and the rectangle selection.
#include "paint/tools/StdPenTool.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/StrokePass.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/EraserTool.h"
#include "paint/tools/FillTool.h"
#include "paint/brush/MirrorCopies.h"
#include "paint/tools/PenToolHooks.h"
#include "ui/tools/FrameStep.h"

#include <cmath>

using SM = SurfaceModificator;

// Each frame, Process picks one modificator, decides whether the frame may paint, then applies it
// for the pen and its mirror copies or hands over to the eraser. Depth and opacity pass through
// GeneralPen's statics, positions and StartSp through SurfaceModificator's, so temporary changes
// there must be undone before the frame ends. A rectangle selection bypasses Process and restores
// the depth itself.
StdPenTool m_Stdpen;

namespace {

// The cursor of the last frame that painted while `OnlyWhenMoved` is set.
POINT g_LastMoved = {-1000000, -1000000};

// The pen has not moved since the previous frame and its shape turns with the motion.
bool StandsStill() {
    const auto* shape = static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr);
    // Stroke type 6 does not count as still here, because its stamp is taken back and laid again
    // each frame.
    if (GeneralPen::PenPressureType == 6 || shape == nullptr || !shape->RotateAlongMotion) return false;
    return comms::cVec3::Distance(SM::PrevPos, SM::CurrPos) < 0.00001f;
}

// Restores the pen's depth and opacity whatever the frame did with them.
struct KeepDepthAndOpacity {
    float Depth = GeneralPen::DeepDegree;
    float Opacity = GeneralPen::ColorOpacity;
    // As a destructor this also covers the early return through the eraser, so a depth negated for
    // Ctrl cannot change sign again with every frame.
    ~KeepDepthAndOpacity() {
        GeneralPen::DeepDegree = Depth;
        GeneralPen::ColorOpacity = Opacity;
    }
};

}  // namespace

void StdPenTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", FillTool::UseInOtherTools, "UseFillParams", nullptr, 0xFFFFFFFF);
}

SurfaceModificator* StdPenTool::ChooseModificator() {
    // Shift wins over UseAdditive, but only while ShiftConstraintMode is zero or less.
    if (_SHIFT() && GeneralPen::ShiftConstraintMode <= 0) return &SmoothMod;
    if (UseAdditive) return &AddMod;
    return &DrawMod;
}

void StdPenTool::Process() {
    FillTool::ProcessFillUsage();
    // Must come before the returns below: a release in a frame without a hit would otherwise leave
    // PenPress6 set, and the next stroke would begin by restoring a backup.
    ProcessStampMode();
    const bool skip = StandsStill();
    SurfaceModificator* mod = ChooseModificator();
    if (OnlyWhenMoved) {
        POINT cursor{0, 0};
        GetCursorPos2(&cursor);
        if (cursor.x == g_LastMoved.x && cursor.y == g_LastMoved.y) return;
        g_LastMoved = cursor;
    }
    if (!BasicTool::Pick.Hit || !GeneralPen::LMB || BasicTool::Locked || skip || SM::SkipAction) return;
    OnStampModeDraw();
    KeepDepthAndOpacity keep;
    bool erase = EraserPressed;
    if (_CTRL()) {
        GeneralPen::DeepDegree = -GeneralPen::DeepDegree;
        if (!GeneralPen::EnableChannel[0]) erase = true;
    }
    if (erase) {
        m_EraserTool.Process();
        return;
    }
    const float s0 = SM::StartSp;
    mod->Apply();
    const float s1 = SM::StartSp;
    // The copies begin from the StartSp the main pass began with; the value the main pass left is
    // put back afterwards for the next frame.
    SM::StartSp = s0;
    ForEachMirrorCopy([mod](int) { mod->Apply(); });
    SM::StartSp = s1;
}

void StdPenTool::OnRectSelectionEnd(Rct rect) {
    const float depth = GeneralPen::DeepDegree;
    if (_CTRL()) GeneralPen::DeepDegree = -depth;
    SM::CreateRectPick(rect);
    if (_SHIFT()) {
        SmoothMod.Apply();
        ForEachMirrorCopy([rect](int) {
            // The pick is made anew for each copy, so that SmoothMod does not work from the one
            // made before the copies.
            SM::CreateRectPick(rect);
            SmoothMod.Apply();
        });
    } else {
        SM::ApplyModFunfcionInRectSymm(GeneralPen::ModifyPoint, rect, GeneralPen::BorderWidth, true);
    }
    GeneralPen::DeepDegree = depth;
}

IconInfo StdPenTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 10;
    return icon;
}

void StdPenTool::CreateInterface(BaseWidget* parent) {
    if (FillTool::UseInOtherTools && PenToolHooks::AddToolClassPanel != nullptr)
        PenToolHooks::AddToolClassPanel(parent, "ADD_PARAMS", this);
}

bool StdPenTool::RequiresChannel(int channel) { return GeneralPen::ColorOpType == 0 || channel == 1; }

bool StdPenTool::SupportsSharpShape() { return CurrentShapeIsSharp(); }

bool CurrentShapeIsSharp() {
    const auto* shape = static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr);
    // With SharpShapeForAll on, a shape that is not sharp still counts as sharp; without a shape
    // the switch alone decides.
    return shape != nullptr && shape->SharpShape ? true : BasicPenShape::SharpShapeForAll;
}
