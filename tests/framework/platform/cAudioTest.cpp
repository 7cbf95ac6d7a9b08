/*
 * Checks the static cAudio calls in both states of the global cAudio_Instance. With no device they
 * return fixed fallback values; with one installed they pass the call on and hand back its answer.
 * Free ends the second state by releasing the device and clearing the pointer.
 */
#include "framework/platform/cAudio.h"
#include "framework/platform/cLog.h"

#include <gtest/gtest.h>

#include <string>

using comms::cAudio;
using comms::cVec3;

namespace {

// Kept outside the device so that it can be read after Free, when the device pointer must no
// longer be used.
bool s_Released;

// Its answers differ from the silent ones, so a forwarded call can be told from a fallback:
// Play(5) gives 105 instead of -1, and SetEffects doubles its value instead of returning it
// unchanged.
class FakeDevice : public cAudio::Device {
public:
    void Release() override { s_Released = true; }
    void Update() override { Updates++; }
    int AddSound(const char* name, bool) override { return std::string(name) == "bad.wav" ? -1 : 7; }
    void FreeSound(int) override {}
    void FreeSounds() override {}
    cAudio::SoundInfo GetSoundInfo(int) override { return cAudio::SoundInfo{{1, 2, 3, 4}}; }
    int Play(int id, float, const cVec3&, float) override { return id + 100; }
    void Stop(int, int) override {}
    void Stop() override {}
    void SetPause(bool) override {}
    void SetListener(const cVec3&, const cVec3&) override {}
    bool SetArgs(int, int, float, const cVec3&, float) override { return true; }
    float SetEffects(float value) override { return value * 2; }
    int Updates = 0;
};

} // namespace

TEST(Audio, WithoutADeviceEverythingIsSilent) {
    ASSERT_EQ(comms::cAudio_Instance, nullptr);
    EXPECT_FALSE(cAudio::Init());
    EXPECT_EQ(cAudio::AddSound("a.wav", false), -1);
    EXPECT_EQ(cAudio::Play(1, 1, cVec3(0, 0, 0), 1), -1);
    cAudio::SoundInfo info = cAudio::GetSoundInfo(1);
    for (unsigned int v : info.Values) EXPECT_EQ(v, 0u);
    EXPECT_FALSE(cAudio::SetArgs(1, 0, 0, cVec3(0, 0, 0), 0));
    EXPECT_EQ(cAudio::SetEffects(0.75f), 0.75f);
    cAudio::SetListener(cVec3(1, 2, 3), cVec3(0, 0, 1));
    // Without a device the new position is not even stored: x stays 0 although 1 was passed.
    EXPECT_EQ(comms::cAudio_ListenerPosition.x, 0.0f);
    cAudio::Update();
    cAudio::Stop();
    cAudio::Free();
}

TEST(Audio, AnInstalledDeviceGetsEveryCall) {
    FakeDevice* device = new FakeDevice;
    comms::cAudio_Instance = device;
    EXPECT_TRUE(cAudio::Init());
    int mark = comms::cLog::GetLog()->m_Length;
    EXPECT_EQ(cAudio::AddSound("ok.wav", false), 7);
    EXPECT_EQ(cAudio::AddSound("bad.wav", false), -1);
    // The exact comparison also shows that the failed load of "bad.wav" adds no such line.
    EXPECT_EQ(std::string(comms::cLog::GetLog()->m_Str + mark), "Loaded sound file \"ok.wav\"\r\n");
    EXPECT_EQ(cAudio::Play(5, 1, cVec3(0, 0, 0), 1), 105);
    EXPECT_EQ(cAudio::GetSoundInfo(5).Values[3], 4u);
    EXPECT_TRUE(cAudio::SetArgs(1, 0, 0, cVec3(0, 0, 0), 0));
    EXPECT_EQ(cAudio::SetEffects(0.75f), 1.5f);
    cAudio::SetListener(cVec3(1, 2, 3), cVec3(0, 0, 1));
    EXPECT_EQ(comms::cAudio_ListenerPosition.z, 3.0f);
    cAudio::Update();
    EXPECT_EQ(device->Updates, 1);
    s_Released = false;
    cAudio::Free();
    EXPECT_TRUE(s_Released);
    EXPECT_EQ(comms::cAudio_Instance, nullptr);
    // The listener position outlives the device, and the test without a device expects it to be
    // zero.
    comms::cAudio_ListenerPosition = cVec3(0, 0, 0);
}
