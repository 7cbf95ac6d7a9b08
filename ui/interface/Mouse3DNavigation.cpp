// The 3D mouse's effects on the main window: the quick panel on entering parameter variation,
// camera navigation otherwise.
#include "ui/interface/Mouse3DNavigation.h"

#include "framework/core/cMat4.h"
#include "framework/core/cMath.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <cmath>

namespace {

using A = AppOptions;

// Compares all sixteen elements with the identity, each against the same absolute tolerance.
bool NearIdentity(const comms::cMat4& m) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(m.m[i] - comms::cMat4::Identity.m[i]) > comms::cMath::MatrixEpsilon) return false;
    }
    return true;
}

// An orthographic view is moved at once through Dolly and Track and leaves m untouched; otherwise
// the shift is gathered in m for Mouse3DNavigate to apply. The frame factor k enters only the
// second case.
void Translate(comms::cFreeViewer& viewer, const comms::cVec3& t, float k, comms::cMat4& m) {
    if (t.x == 0 && t.y == 0 && t.z == 0) return;
    const float move = A::MovementSensitivity;
    if (viewer.IsOrtho) {
        viewer.Dolly(comms::cVec2(t.z * 0.5f * move * A::ZoomModulator, 0));
        viewer.Track(comms::cVec2(t.x * 0.5f * move * A::PanRLModulator, t.y * 0.5f * move * A::PanUDModulator));
        return;
    }
    comms::cVec3 d = viewer.Forward * t.z - viewer.Right * t.x - viewer.Up * t.y;
    const float scale = move * k * 512;
    d = comms::cVec3(d.x * A::PanRLModulator * scale, d.y * A::PanUDModulator * scale, d.z * A::ZoomModulator * scale);
    comms::cMat4 shift;
    shift.Translation(d);
    m = m * shift;
}

void Rotate(comms::cFreeViewer& viewer, const comms::cVec4& r, float k, comms::cMat4& m) {
    if (r.w == 0) return;
    comms::cVec3 s(r.x * A::TiltModulator, r.y * A::SpinModulator, r.z * A::RollModulator);
    const float L = s.Length();
    // The length is kept in L as the size of the turn and s becomes a pure direction. With all
    // modulators 1, r of (3, 4, 0) gives L = 5 and s = (0.6, 0.8, 0). The test avoids a division
    // by zero when the modulators cancel every axis.
    if (L > 0) s = s / L;
    if (A::RotateAroundYAxis) {
        const float a = k * L * A::RotationSensitivity * 64;
        // The sideways turn changes sign when the camera's up vector no longer points upwards.
        viewer.Tumble(comms::cVec2(viewer.Up.y <= 0 ? -s.y * a : s.y * a, -s.x * a));
        if (!A::DisableRoll) viewer.Roll(comms::cVec2(-s.z * a, 0));
        return;
    }
    comms::cMat4 turn;
    turn.RotationAt(comms::cVec3(0, 0, 0), comms::cVec3(-s.x, -s.y, -s.z), L * k * r.w * A::RotationSensitivity * 10);
    m = m * turn;
}

} // namespace

// The callbacks read the key from Widgets::lastKey, so it is set for the call and then put back,
// which keeps the real last key for other readers.
void Mouse3DEnterVariation() {
    BaseWidget* panel = PenInterface::QuickPanel;
    if (panel == nullptr) return;
    const int key = Widgets::lastKey;
    Widgets::lastKey = 192;
    panel->CallCallbacks(EV_KEYDOWN);
    Widgets::lastKey = key;
}

void Mouse3DNavigate(const comms::cVec3& t, const comms::cVec4& r, float k) {
    comms::cFreeViewer* viewer = GetFreeViewer();
    if (viewer == nullptr || ((t.x == 0 && t.y == 0 && t.z == 0) && r.w == 0)) return;
    comms::cMat4 m = comms::cMat4::Identity;
    Translate(*viewer, t, k, m);
    Rotate(*viewer, r, k, m);
    // Orthographic moves and turns around the Y axis have already acted on the viewer and leave m
    // as the identity, so they need no Transform here.
    if (!NearIdentity(m)) viewer->Transform(m);
}
