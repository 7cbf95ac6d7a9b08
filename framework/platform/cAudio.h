/// `comms::cAudio`, the static sound service: every operation forwards to the one installed
/// audio device and does nothing without one. No device is installed on this platform, so the
/// program is silent, but start-up, shutdown and pause signalling keep their places.
#pragma once

#include "framework/core/cVec3.h"

namespace comms {

class cAudio {
public:
    struct SoundInfo {
        unsigned int Values[4];
    };

    /// An audio device; its meaning of the unnamed parameters is its own.
    class Device {
    public:
        virtual ~Device() {}
        virtual void Release() = 0;
        virtual void Update() = 0;
        virtual int AddSound(const char* fileName, bool flag) = 0;
        virtual void FreeSound(int id) = 0;
        virtual void FreeSounds() = 0;
        virtual SoundInfo GetSoundInfo(int id) = 0;
        virtual int Play(int id, float a, const cVec3& position, float b) = 0;
        virtual void Stop(int id, int a) = 0;
        virtual void Stop() = 0;
        virtual void SetPause(bool paused) = 0;
        virtual void SetListener(const cVec3& position, const cVec3& direction) = 0;
        virtual bool SetArgs(int id, int a, float b, const cVec3& c, float d) = 0;
        virtual float SetEffects(float value) = 0;
    };

    /// Whether a device is installed.
    static bool Init();
    /// Releases and deletes the device.
    static void Free();
    static void Update();
    /// The sound's id, or -1; a loaded sound is logged.
    static int AddSound(const char* fileName, bool flag);
    static void FreeSound(int id);
    static void FreeSounds();
    /// All zero without a device.
    static SoundInfo GetSoundInfo(int id);
    /// The playing sound's id, or -1.
    static int Play(int id, float a, const cVec3& position, float b);
    static void Stop(int id, int a);
    static void Stop();
    static void SetPause(bool paused);
    /// Passes the listener to the device and remembers its position.
    static void SetListener(const cVec3& position, const cVec3& direction);
    static bool SetArgs(int id, int a, float b, const cVec3& c, float d);
    /// The device's answer; the argument itself without a device.
    static float SetEffects(float value);
};

/// The installed device; nothing installs one on this platform.
extern cAudio::Device* cAudio_Instance;
/// The last listener position passed to a device.
extern cVec3 cAudio_ListenerPosition;

} // namespace comms
