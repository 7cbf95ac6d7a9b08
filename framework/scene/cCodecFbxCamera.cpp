/*
 * Builds camera tracks from the camera nodes whose names end in a first and a last frame number.
 * The nodes are gathered and sorted by name, then each is sampled over its own range in the
 * scene's last take, giving one key per frame. For each key the animated values are first written
 * into the node's own camera attribute and then read back to derive position, orientation and
 * field of view, so sampling changes the scene. The scene must outlive the gathered list, which
 * points into its node tree.
 */
#include "framework/scene/cCodecFbxCamera.h"

#include "framework/core/cMat3.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cLog.h"
#include "framework/render/cCamera.h"
#include "framework/scene/cCodecFbx.h"

#include <algorithm>
#include <cmath>

namespace comms {

namespace {

// This and the helpers below work on x, y and z only; the fourth component keeps the value a new
// vector has.
KFbxVector4 Sub(const KFbxVector4& a, const KFbxVector4& b) {
    KFbxVector4 out;
    for (int i = 0; i < 3; ++i) out.Data[i] = a.Data[i] - b.Data[i];
    return out;
}

KFbxVector4 Add(const KFbxVector4& a, const KFbxVector4& b) {
    KFbxVector4 out;
    for (int i = 0; i < 3; ++i) out.Data[i] = a.Data[i] + b.Data[i];
    return out;
}

KFbxVector4 Scale(const KFbxVector4& a, double s) {
    KFbxVector4 out;
    for (int i = 0; i < 3; ++i) out.Data[i] = a.Data[i] * s;
    return out;
}

double Length(const KFbxVector4& a) {
    return std::sqrt(a.Data[0] * a.Data[0] + a.Data[1] * a.Data[1] + a.Data[2] * a.Data[2]);
}

KFbxVector4 Normalized(const KFbxVector4& a) {
    const double l = Length(a);
    // A zero vector is returned unchanged rather than divided by its length.
    return l > 0 ? Scale(a, 1 / l) : a;
}

KFbxVector4 Cross(const KFbxVector4& a, const KFbxVector4& b) {
    KFbxVector4 out;
    out.Data[0] = a.Data[1] * b.Data[2] - a.Data[2] * b.Data[1];
    out.Data[1] = a.Data[2] * b.Data[0] - a.Data[0] * b.Data[2];
    out.Data[2] = a.Data[0] * b.Data[1] - a.Data[1] * b.Data[0];
    return out;
}

cVec3 ToVec3(const KFbxVector4& a) { return cVec3(float(a.Data[0]), float(a.Data[1]), float(a.Data[2])); }

void Reset(cCamera* camera) {
    camera->CurCamera = -1;
    camera->Fps = 0;
    camera->CurTime = 0;
    camera->CurState = cViewerState();
    camera->Cameras.Free();
}

} // namespace

bool cCodecFbxCamera::Decode(const cFile& file, cCamera* camera) {
    return cCodecFbxCamera_Decode(file.Name.ToCharPtr(), camera);
}

int cCodecFbxCamera_Camera::Compare(const cCodecFbxCamera_Camera* a, const cCodecFbxCamera_Camera* b) {
    return cStr::CompareNoCase(a->Name.ToCharPtr(), b->Name.ToCharPtr());
}

bool cCodecFbxCamera_Decode(const char* path, cCamera* camera) {
    // Cleared before the read, so a failed load leaves no tracks of an earlier file.
    Reset(camera);
    KFbxScene scene;
    if (!cCodecFbx_LoadScene(path, &scene)) return false;
    cCodecFbxCamera_GetCamera(&scene, camera);
    return true;
}

// Depth first, a node before its children. The pointers aim into the Children containers, so the
// tree must not be restructured while the list is in use.
void cCodecFbxCamera_FillCamerasRecursive(KFbxNode* node, cList<KFbxNode*>* list) {
    if (node == nullptr) return;
    if (node->GetAttributeType() == KFbxNode::eCamera) list->Add(node);
    for (KFbxNode& child : node->Children) cCodecFbxCamera_FillCamerasRecursive(&child, list);
}

void cCodecFbxCamera_FillCameras(KFbxScene* scene, cList<cCodecFbxCamera_Camera>* list) {
    list->Free();
    cList<KFbxNode*> nodes;
    cCodecFbxCamera_FillCamerasRecursive(&scene->Root, &nodes);
    for (int i = 0; i < nodes.Count(); i++) {
        cList<cStr> parts;
        cStr::Split(nodes[i]->Name.c_str(), &parts, "_");
        const int n = parts.Count();
        cCodecFbxCamera_Camera camera;
        // "Shot_10_50" splits into three parts and gives frames 10 to 50, while "Shot_10" has too
        // few parts and is skipped. The track later keeps the full node name, numbers included.
        if (n <= 2 || !cStr::ToInt(parts[n - 2].ToCharPtr(), &camera.FirstFrame) ||
            !cStr::ToInt(parts[n - 1].ToCharPtr(), &camera.LastFrame))
            continue;
        camera.Name = nodes[i]->Name.c_str();
        camera.Node = nodes[i];
        list->Add(camera);
    }
    list->Sort(cCodecFbxCamera_Camera::Compare);
}

void cCodecFbxCamera_GetCamera(KFbxScene* scene, cCamera* camera) {
    cList<cCodecFbxCamera_Camera> cameras;
    cCodecFbxCamera_FillCameras(scene, &cameras);
    std::vector<std::string> takes;
    cCodecFbx_FillTakeNameArray(*scene, &takes);
    // Without a take no track is added, yet cCodecFbxCamera_Decode still returns true.
    if (takes.empty()) return;
    scene->SetCurrentTake(takes.back());
    KTime frame;
    frame.SetTime(0, 0, 0, 1, 0, scene->GlobalTimeSettings.GetFrameRate());
    camera->Fps = cCodecFbx_FrameRate(frame);
    // Keys fall on whole milliseconds: 33 ms apart at 30 frames per second.
    const int64_t period = frame.Value - frame.Value % KTime::UnitsPerMillisecond;
    int64_t keys = 0;
    for (int i = 0; i < cameras.Count(); i++) {
        const cCodecFbxCamera_Camera& c = cameras[i];
        // Both ends count, so 10 to 50 gives 41 and a reversed range gives 0. Widening to 64 bits
        // first keeps the subtraction from overflowing.
        const int64_t span = std::max(int64_t(0), int64_t(c.LastFrame) - c.FirstFrame + 1);
        // Only the camera that breaks a limit is dropped; its span is not added to keys, so later
        // cameras can still fit.
        if (span > cCodecFbx_MaxFrames || keys + span > cCodecFbx_MaxKeys) {
            cLog::Warning("Camera \"%s\" spans too many frames", c.Name.ToCharPtr());
            continue;
        }
        keys += span;
        cCamera::Camera track;
        cCodecFbxCamera_Frame last;
        // The 64-bit counter lets the loop end even when LastFrame is the largest int.
        for (int64_t k = c.FirstFrame; k <= c.LastFrame; k++) {
            KTime time;
            // Counted from time zero, not from the take's start: at 30 frames per second, frame 10
            // is read at 330 ms.
            time.Value = k * period;
            cCodecFbxCamera_Frame f;
            cCodecFbxCamera_SetCamera(scene, time, c.Node, &f);
            cCamera::Frame key;
            key.Pos = f.Position;
            key.Orient = f.Orient;
            key.FovDeg = f.Fov;
            track.Frames.Add(key);
            last = f;
        }
        if (track.Frames.Count() == 0) continue;
        track.Name = c.Name;
        // A track has a single pair of clip planes, taken from its last sampled frame.
        track.zNear = last.Near;
        track.zFar = last.Far;
        track.StartFrame = c.FirstFrame;
        camera->Cameras.Add(track);
    }
}

// Overwrites the node's camera attribute with its values at the given time. The value passed to
// Evaluate is therefore the one left by the previous sample, not the one loaded from the file.
void cCodecFbxCamera_GetCameraAnimatedParameters(KFbxScene* scene, KFbxNode* node, KTime& time) {
    KFbxCamera& camera = *node->Camera;
    const KFbxTakeNode* take = scene->GetCurrentTakeNode(*node);
    const KFbxTakeNode none;
    // An empty take node stands in for a missing one, so the curves below need no null test.
    const KFbxTakeNode& t = take != nullptr ? *take : none;
    const KFbxVector4 position = scene->GetGlobalFromCurrentTake(*node, time).GetT();
    for (int i = 0; i < 3; ++i) camera.Position[i] = position.Data[i];
    camera.Roll = t.CameraRoll.Evaluate(time, float(camera.Roll));
    switch (camera.ApertureMode) {
    case KFbxCamera::eHorizontal:
    case KFbxCamera::eVertical:
        camera.FieldOfView = t.CameraFieldOfView.Evaluate(time, float(camera.FieldOfView));
        break;
    case KFbxCamera::eHorizAndVert: {
        const double fx = t.CameraFieldOfViewX.Evaluate(time, float(camera.FieldOfViewX));
        const double fy = t.CameraFieldOfViewY.Evaluate(time, float(camera.FieldOfViewY));
        camera.FieldOfViewX = fx;
        camera.FieldOfViewY = fy;
        const double below = camera.ApertureWidth * fy;
        // Chosen so that the aspect computed in cCodecFbxCamera_SetCamera equals fx / fy: an
        // aperture of 2 by 1 with angles 60 and 40 gives 60 / 80 = 0.75, and then 2 * 0.75 / 1 =
        // 1.5. A zero divisor keeps the old ratio.
        if (below != 0) camera.SqueezeRatio = camera.ApertureHeight * fx / below;
        break;
    }
    case KFbxCamera::eFocalLength:
        camera.FocalLength = t.CameraFocalLength.Evaluate(time, float(camera.FocalLength));
        break;
    default: break;
    }
}

// Must follow SetCurrentTake, and needs a node that has a camera attribute, which is dereferenced
// without a test.
void cCodecFbxCamera_SetCamera(KFbxScene* scene, KTime& time, KFbxNode* node, cCodecFbxCamera_Frame* frame) {
    cCodecFbxCamera_GetCameraAnimatedParameters(scene, node, time);
    const KFbxCamera& camera = *node->Camera;
    const KFbxVector4 eye = KFbxMakeVector(camera.Position);
    KFbxVector4 up = KFbxMakeVector(camera.UpVector);
    KFbxVector4 interest;
    if (node->Target != nullptr) {
        interest = scene->GetGlobalFromCurrentTake(*node->Target, time).GetT();
    } else {
        // Without a target the camera looks along its rotated local x axis, its local y up.
        const KFbxXMatrix global = scene->GetGlobalFromCurrentTake(*node, time);
        KFbxXMatrix rotation;
        // Only the rotation is copied, so the axes below turn as directions without being moved by
        // the node's translation.
        rotation.SetR(global.GetR());
        const double distance = Length(Sub(KFbxMakeVector(camera.InterestPosition), global.GetT()));
        KFbxVector4 x, y;
        x.Data[0] = 1;
        y.Data[1] = 1;
        interest = Add(Scale(rotation.MultT(x), distance), eye);
        up = rotation.MultT(y);
    }
    const KFbxVector4 forward = Normalized(Sub(interest, eye));
    const KFbxVector4 right = Normalized(Cross(forward, up));
    // Up is rebuilt at right angles to forward, so the stored up vector need only be roughly
    // upright. Forward (0, 0, -1) with up (0, 1, 0) gives right (1, 0, 0) and the same up again.
    up = Normalized(Cross(right, forward));
    const double roll = camera.Roll * 3.1416 / 180;
    // Roll turns up towards right: at 0 degrees up is unchanged, at 90 it practically equals
    // right.
    up = Add(Scale(up, std::cos(roll)), Scale(right, std::sin(roll)));
    const double nearPlane = camera.NearPlane, farPlane = camera.FarPlane;
    // For other projections the frame stays as the caller made it, and cCodecFbxCamera_GetCamera
    // still adds a key from it.
    if (camera.ProjectionType != KFbxCamera::ePerspective) return;
    const double aspect = camera.ApertureWidth * camera.SqueezeRatio / camera.ApertureHeight;
    double fov = 0;
    // The aspect matters only to eHorizontal, where an angle of 60 with an aspect of 1.5 gives 40.
    // A mode not listed gives 0.
    switch (camera.ApertureMode) {
    case KFbxCamera::eHorizontal: fov = camera.FieldOfView / aspect; break;
    case KFbxCamera::eVertical: fov = camera.FieldOfView; break;
    case KFbxCamera::eFocalLength: fov = camera.ComputeFieldOfView(camera.FocalLength) / 1.333333333; break;
    case KFbxCamera::eHorizAndVert: fov = camera.FieldOfViewY; break;
    default: break;
    }
    frame->Fov = float(fov);
    frame->Position = ToVec3(eye);
    cVec3 f = ToVec3(Sub(interest, eye)), u = ToVec3(up);
    if (f.Length() > 0) f.Normalize();
    if (u.Length() > 0) u.Normalize();
    // The axes are right, up and backward, so the camera looks along its negative z: f = (0, 0,
    // -1) with u = (0, 1, 0) gives the identity.
    frame->Orient = cMat3(cVec3::Cross(f, u), u, -f).ToQuat();
    frame->Far = float(farPlane);
    frame->Near = float(nearPlane);
}

} // namespace comms
