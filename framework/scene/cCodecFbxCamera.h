/// `comms::cCodecFbxCamera` decodes the animated cameras of an FBX file into the tracks of a
/// `comms::cCamera`: every camera node named like "Shot_10_250" becomes one track sampled at
/// each frame from the first number to the second, in the scene's last take.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cQuat.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec3.h"
#include "framework/platform/cIO.h"
#include "framework/scene/fbx/KFbxScene.h"

namespace comms {

class cCamera;
class cFile;

class cCodecFbxCamera : public cIO::CameraCodec {
public:
    bool Encodes() const override { return false; }
    /// `cCodecFbxCamera_Decode` of the file's name (the file is read again from disk).
    bool Decode(const cFile& file, cCamera* camera) override;
    bool Encode(const cCamera&, cFile*) override { return false; }
};

/// One usable camera node and the frame span its name gives.
struct cCodecFbxCamera_Camera {
    cStr Name;
    KFbxNode* Node = nullptr;
    int FirstFrame = 0;
    int LastFrame = 0;

    /// Names compared without regard to case.
    static int Compare(const cCodecFbxCamera_Camera* a, const cCodecFbxCamera_Camera* b);
};

/// One evaluated frame of a camera.
struct cCodecFbxCamera_Frame {
    float Near = 0;
    float Far = 0;
    cVec3 Position = cVec3(0, 0, 0);
    cQuat Orient = cQuat(0, 0, 0, 1);
    /// Degrees.
    float Fov = 0;
};

/// Resets the camera, reads the file and fills the camera from it; true when the file was read.
bool cCodecFbxCamera_Decode(const char* path, cCamera* camera);
/// Fills the camera's frame rate and tracks from the scene's last take (nothing without takes);
/// a camera spanning more than `cCodecFbx_MaxFrames` frames, or taking the tracks past
/// `cCodecFbx_MaxKeys` keys, is left out with a warning.
void cCodecFbxCamera_GetCamera(KFbxScene* scene, cCamera* camera);
/// The camera nodes whose names end in two numbers, sorted by name.
void cCodecFbxCamera_FillCameras(KFbxScene* scene, cList<cCodecFbxCamera_Camera>* list);
/// Appends the camera nodes of the subtree, depth first, each node before its children.
void cCodecFbxCamera_FillCamerasRecursive(KFbxNode* node, cList<KFbxNode*>* list);
/// Evaluates one camera node at `time` in the current take.
void cCodecFbxCamera_SetCamera(KFbxScene* scene, KTime& time, KFbxNode* node, cCodecFbxCamera_Frame* frame);
/// Writes the current take's position, roll and lens values at `time` into the node's camera.
void cCodecFbxCamera_GetCameraAnimatedParameters(KFbxScene* scene, KFbxNode* node, KTime& time);

} // namespace comms
