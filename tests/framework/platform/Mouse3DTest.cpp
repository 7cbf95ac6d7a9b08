// The 3D mouse without a device: button names are registered, the buttons read as up, and the
// per-frame processing changes nothing.
#include "framework/platform/Mouse3D.h"

#include "ClassEngine/reflection/Enumerators.h"

#include <gtest/gtest.h>

namespace {

// The tests run the 3D mouse code with no device attached and check that it stays silent. Count
// and CountReset stand behind the navigation, parameter and camera hooks and share this counter,
// so a single call from any of them shows up. The button names live in the global "M3D_KEYS"
// enumerator, which the tests clear or rebuild before counting.
int s_Calls = 0;
void Count(const comms::cVec3&, const comms::cVec4&, float) { ++s_Calls; }
void CountReset() { ++s_Calls; }

TEST(Mouse3D, WithoutADeviceNothingMovesAndTheButtonsReadUp) {
    // The enumerator is shared by the whole binary, so names entered earlier would spoil the exact
    // count of 3 below.
    ENUM.Get("M3D_KEYS")->Clear();
    Init3DMouse();
    Enumerator* keys = ENUM.Get("M3D_KEYS");
    ASSERT_EQ(keys->GetAmount(), 3);
    // The enumerator holds one entry more than there are buttons: 3 entries, 2 keys.
    EXPECT_EQ(MWorker.GetNumKeys(), 2);
    EXPECT_FALSE(MWorker.Enabled());
    // -1 and 3 lie outside the registered entries and must read as up as well.
    for (int button : {-1, 0, 1, 2, 3}) EXPECT_FALSE(MWorker.CheckKeyPressed(button)) << button;

    int activation = 1;
    Mouse3DHooks::ActivationKey = &activation;
    Mouse3DHooks::Navigate = Count;
    Mouse3DHooks::VaryParameters = Count;
    Mouse3DHooks::ResetCameras = CountReset;
    for (int frame = 0; frame < 30; ++frame) Process3DMouse();
    EXPECT_EQ(s_Calls, 0);
    EXPECT_EQ(VaryParamMode, 0);
}

TEST(Mouse3D, ARestingDeviceReadsZeroAfterCalibration) {
    // A worker of its own starts with fresh calibration, independent of the frames already run
    // through MWorker.
    MouseWorker3D worker;
    for (int i = 0; i < 25; ++i) {
        const comms::cVec3 t = worker.GetTranslation();
        const comms::cVec4 r = worker.GetRotation();
        EXPECT_EQ(t.x + t.y + t.z, 0.0f);
        EXPECT_EQ(r.x + r.y + r.z + r.w, 0.0f);
    }
}

TEST(Mouse3D, KeyListCanBeRebuilt) {
    // Rebuilding drops the names registered before. Otherwise the two buttons from Init3DMouse
    // would still count and the total would be 3, not 1.
    InitKeyEmum();
    AddKeyToEnum("Key 1");
    EXPECT_EQ(MWorker.GetNumKeys(), 1);
    EXPECT_FALSE(MWorker.CheckKeyPressed(2));
}

} // namespace
