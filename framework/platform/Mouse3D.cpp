/*
 * Turns 3D mouse readings into camera motion or parameter changes, once per Process3DMouse call.
 * The device functions here are stubs that report no device, so processing goes past its first
 * test only while EmulateWithMouse is set, and the readings are then zero. MWorker holds the
 * calibration, while VaryParamMode carries the navigation or variation state from one call to the
 * next.
 */
#include "framework/platform/Mouse3D.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "framework/platform/ResFile.h"
#include "framework/platform/cTimer.h"

#include <cmath>

MouseWorker3D MWorker;
int VaryParamMode = 0;

namespace {

constexpr int kCalibrationCalls = 20;
constexpr unsigned long long kNoHandle = static_cast<unsigned long long>(-1);

Enumerator* Keys() { return ENUM.Get("M3D_KEYS"); }

bool FileExists(const char* name) {
    const unsigned long long handle = RReset(name);
    if (handle == kNoHandle) return false;
    RClose(handle);
    return true;
}

float Length3(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

} // namespace

void Init3DM() {}
bool _3DMEnabled() { return false; }
comms::cVec3 _3DMGetTranslation() { return comms::cVec3(0, 0, 0); }
comms::cVec4 _3DMGetRotation() { return comms::cVec4(0, 0, 0, 0); }
bool _3DMGetKey(int) { return false; }

void MouseWorker3D::Init() {
    AddKeyToEnum("None");
    AddKeyToEnum("Key 1");
    AddKeyToEnum("Key 2");
    // Emulation is tested first, so the marker file is looked for only when the device would be
    // used.
    if (!EmulateWithMouse && !FileExists("no3dmouse.txt")) Init3DM();
}

bool MouseWorker3D::Enabled() const { return EmulateWithMouse || _3DMEnabled(); }

// "None" takes one entry of the enumerator: with "None", "Key 1" and "Key 2" registered the result
// is 2, and buttons 1 and 2 pass the range check below.
int MouseWorker3D::GetNumKeys() const { return Keys()->GetAmount() - 1; }

bool MouseWorker3D::CheckKeyPressed(int button) const {
    if (button <= 0 || button > GetNumKeys() || EmulateWithMouse) return false;
    return _3DMGetKey(button);
}

comms::cVec3 MouseWorker3D::GetTranslation() {
    if (EmulateWithMouse) return comms::cVec3(0, 0, 0);
    const comms::cVec3 now = _3DMGetTranslation();
    // Each of the first 20 calls makes its own reading the reference, so they return zero and the
    // 20th reading remains as the rest position. With a rest x of 1.0, a later 1.2 differs by 0.2
    // and gives zero, while 1.5 returns the full 0.5, not reduced by the threshold.
    if (m_TranslationCalls < kCalibrationCalls) {
        ++m_TranslationCalls;
        RefTranslation = now;
    }
    const comms::cVec3 d(now.x - RefTranslation.x, now.y - RefTranslation.y, now.z - RefTranslation.z);
    return Length3(d.x, d.y, d.z) >= 0.3f ? d : comms::cVec3(0, 0, 0);
}

comms::cVec4 MouseWorker3D::GetRotation() {
    if (EmulateWithMouse) return comms::cVec4(0, 0, 0, 0);
    const comms::cVec4 now = _3DMGetRotation();
    if (m_RotationCalls < kCalibrationCalls) {
        ++m_RotationCalls;
        RefRotation = now;
    }
    const comms::cVec4 d(now.x - RefRotation.x, now.y - RefRotation.y, now.z - RefRotation.z, now.w - RefRotation.w);
    // The length leaves out w, so a change in w alone is dropped; once x, y and z pass the
    // threshold, w is returned with them.
    return Length3(d.x, d.y, d.z) >= 0.5f ? d : comms::cVec4(0, 0, 0, 0);
}

void Init3DMouse() { MWorker.Init(); }

void Process3DMouse() {
    if (!MWorker.Enabled()) return;
    static bool s_First = true;
    static int s_Previous = 0;
    const comms::cVec4 r = MWorker.GetRotation();
    const comms::cVec3 t = MWorker.GetTranslation();
    const int now = static_cast<int>(comms::cTimer::GetTimeMs());
    // The first enabled call has no earlier time to measure from, so its elapsed time, and with it
    // k, is zero.
    if (s_First) {
        s_Previous = now;
        s_First = false;
    }
    // Scales motion by elapsed milliseconds, to be independent of the frame rate: 20 ms gives 20 *
    // 0.1 * 0.0005 = 0.001.
    const float k = static_cast<float>(now - s_Previous) * 0.1f * 0.0005f;
    s_Previous = now;

    const int key = Mouse3DHooks::ActivationKey ? *Mouse3DHooks::ActivationKey : 0;
    if (key != 0) {
        // The reset sits on the other of the first two buttons: button 2 when activation is button
        // 1, otherwise button 1. It fires on every call while that button is held.
        if (MWorker.CheckKeyPressed(key == 1 ? 2 : 1) && Mouse3DHooks::ResetCameras) Mouse3DHooks::ResetCameras();
        // The mode advances on button edges: press 0 to 1, release 1 to 2, press 2 to 3, release 3
        // to 0. Holding the button therefore changes nothing further, and EnterVariation runs once
        // per entry.
        if (MWorker.CheckKeyPressed(key)) {
            if (VaryParamMode == 0) {
                VaryParamMode = 1;
                if (Mouse3DHooks::EnterVariation) Mouse3DHooks::EnterVariation();
            } else if (VaryParamMode == 2) {
                VaryParamMode = 3;
            }
        } else if (VaryParamMode == 1) {
            VaryParamMode = 2;
        } else if (VaryParamMode == 3) {
            VaryParamMode = 0;
        }
    }
    if (VaryParamMode == 0) {
        const bool still = t.x == 0 && t.y == 0 && t.z == 0 && r.w == 0;
        if (!still && Mouse3DHooks::Navigate) Mouse3DHooks::Navigate(t, r, k);
    } else if (Mouse3DHooks::VaryParameters) {
        Mouse3DHooks::VaryParameters(t, r, k);
    }
}

void Close3DMouse() {}

void AddKeyToEnum(const char* name) { Keys()->Add(name); }

void InitKeyEmum() {
    Keys()->Clear();
    AddKeyToEnum("None");
}
