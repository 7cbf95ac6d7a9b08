/// The six-axis 3D mouse: a device layer (no device on this platform: it reports none and every
/// reading is zero), `MouseWorker3D`, which calibrates and filters the readings, and the
/// per-frame `Process3DMouse`, which turns them into navigation or pen-parameter changes
/// through the hooks the application installs.
#pragma once

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

// Device layer.
void Init3DM();
bool _3DMEnabled();
comms::cVec3 _3DMGetTranslation();
comms::cVec4 _3DMGetRotation();
bool _3DMGetKey(int button);

class MouseWorker3D {
public:
    /// When set the device is not used: readings are zero and only the cursor is recorded.
    bool EmulateWithMouse = false;
    bool Flag1 = true;
    bool Flag2 = true;
    comms::cVec3 RefTranslation = comms::cVec3(0, 0, 0);
    comms::cVec4 RefRotation = comms::cVec4(0, 0, 0, 0);

    /// Registers the button names in "M3D_KEYS" and starts the device unless emulating or a
    /// file "no3dmouse.txt" exists.
    void Init();
    bool Enabled() const;
    /// The buttons without "None".
    int GetNumKeys() const;
    /// False for a button outside 1 .. `GetNumKeys()` or while emulating.
    bool CheckKeyPressed(int button) const;
    /// The displacement from the rest position calibrated over the first 20 calls, or zero
    /// below 0.3.
    comms::cVec3 GetTranslation();
    /// The rotation from the calibrated rest, or zero when its x, y, z part is below 0.5.
    comms::cVec4 GetRotation();

private:
    int m_TranslationCalls = 0;
    int m_RotationCalls = 0;
};

extern MouseWorker3D MWorker;

/// What the processing does in the application's world (viewer, options, pens); null hooks do
/// nothing and the activation button counts as none.
struct Mouse3DHooks {
    /// `AppOptions::M3D_ActivationKey`: index into "M3D_KEYS", 0 for none.
    static inline int* ActivationKey = nullptr;
    static inline void (*ResetCameras)() = nullptr;
    /// Entering parameter variation: the quick panel's event 100.
    static inline void (*EnterVariation)() = nullptr;
    /// Moves the camera by the filtered motion, scaled by the frame factor `k`.
    static inline void (*Navigate)(const comms::cVec3& translation, const comms::cVec4& rotation, float k) = nullptr;
    /// Changes the dominant pen parameter and draws the indicator.
    static inline void (*VaryParameters)(const comms::cVec3& translation, const comms::cVec4& rotation, float k) = nullptr;
};

void Init3DMouse();
/// Returns at once unless a device (or the emulation) is enabled.
void Process3DMouse();
void Close3DMouse();
void AddKeyToEnum(const char* name);
void InitKeyEmum();
/// The processing state: 0 navigation, 1 to 3 parameter variation (button held, released,
/// held again to leave).
extern int VaryParamMode;
