/*
 * Reads and writes camera files: a magic, a version byte, the frame rate and the tracks, each with
 * a name, clip planes, a start frame and its keys. Decode clears the camera around
 * cCodecCameraDecode, which fills it track by track, while Encode writes the same fields in the
 * same order. The two sides must be changed together, because the fields carry no tags or sizes of
 * their own.
 */
#include "framework/images/cCodecCamera.h"

#include "framework/images/FileFields.h"
#include "framework/render/cCamera.h"

#include <cmath>
#include <cstring>

namespace comms {

namespace {

// Bytes of one stored key: position and orientation x, y, z as floats, the field of view as a
// short.
const int kKeyBytes = 6 * 4 + 2;

// Needed before reading, so that new tracks are not added to old ones, and again after a failure,
// because tracks read before the damage are already in the list.
void Clear(cCamera* camera) {
    camera->CurCamera = -1;
    camera->Fps = 0;
    camera->CurTime = 0;
    camera->CurState = cViewerState();
    camera->Cameras.Free();
}

// The bits travel as an integer through ReadLE and are copied, not converted, so each value
// survives a round trip exactly.
bool ReadFloat(const cFile& file, float* value) {
    uint32_t bits;
    if (!ReadLE(file, &bits)) return false;
    std::memcpy(value, &bits, 4);
    return true;
}

bool WriteFloat(cFile* file, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return WriteLE(file, bits);
}

} // namespace

bool cCodecCameraDecode(const cFile& file, cCamera* camera) {
    char magic[2];
    unsigned char version = 0;
    int fps = 0, tracks = 0;
    if (!ReadExact(file, magic, 2) || magic[0] != 'c' || magic[1] != 'c' || !ReadLE(file, &version) || version != 0 ||
        !ReadLE(file, &fps) || !ReadLE(file, &tracks) || fps < 0 || tracks < 0) {
        return false;
    }
    camera->Fps = fps;
    for (int t = 0; t < tracks; t++) {
        cCamera::Camera track;
        int keys = 0;
        uint32_t zNear = 0, zFar = 0;
        // The key count is checked against the bytes left before room is taken: with 2600 bytes
        // remaining, at most 2600 / 26 = 100 keys are accepted.
        if (!ReadName(file, &track.Name) || !ReadLE(file, &zNear) || !ReadLE(file, &zFar) ||
            !ReadLE(file, &track.StartFrame) || !ReadLE(file, &keys) || track.StartFrame < 0 || keys < 0 ||
            keys > Remaining(file) / kKeyBytes || !track.Frames.SetCount(keys)) {
            return false;
        }
        std::memcpy(&track.zNear, &zNear, 4);
        std::memcpy(&track.zFar, &zFar, 4);
        for (int k = 0; k < keys; k++) {
            cCamera::Frame& f = track.Frames[k];
            short fov = 0;
            if (!ReadFloat(file, &f.Pos.x) || !ReadFloat(file, &f.Pos.y) || !ReadFloat(file, &f.Pos.z) ||
                !ReadFloat(file, &f.Orient.x) || !ReadFloat(file, &f.Orient.y) || !ReadFloat(file, &f.Orient.z) ||
                !ReadLE(file, &fov)) {
                return false;
            }
            // A unit quaternion gives w from the other three: x = 0.6 with y = z = 0 leaves r =
            // 0.64 and w = 0.8. Rounding can push r slightly below 0, where the square root would
            // not be a number, hence the clamp.
            const float r = 1 - (f.Orient.x * f.Orient.x + f.Orient.y * f.Orient.y + f.Orient.z * f.Orient.z);
            f.Orient.w = std::sqrt(r < 0 ? 0 : r > 1 ? 1 : r);
            // A stored 32767 stands for 256 degrees. Encode truncates, so 45 degrees is stored as
            // 5759 and comes back as about 44.994.
            f.FovDeg = fov * 256.0f / 32767.0f;
        }
        // A track joins the camera only once all its keys are read; a negative result from Add
        // fails the load.
        if (camera->Cameras.Add(track) < 0) return false;
    }
    return true;
}

bool cCodecCamera::Decode(const cFile& file, cCamera* camera) {
    Clear(camera);
    if (cCodecCameraDecode(file, camera)) return true;
    Clear(camera);
    return false;
}

bool cCodecCamera::Encode(const cCamera& camera, cFile* file) {
    bool ok = file->WriteBytes("cc", 2) && WriteLE<unsigned char>(file, 0) && WriteLE(file, camera.Fps) &&
              WriteLE(file, camera.Cameras.Count());
    for (int t = 0; ok && t < camera.Cameras.Count(); t++) {
        const cCamera::Camera& track = camera.Cameras[t];
        uint32_t zNear, zFar;
        std::memcpy(&zNear, &track.zNear, 4);
        std::memcpy(&zFar, &track.zFar, 4);
        ok = WriteLE(file, static_cast<short>(track.Name.m_Length)) && file->WriteBytes(track.Name.m_Str, track.Name.m_Length) &&
             WriteLE(file, zNear) && WriteLE(file, zFar) && WriteLE(file, track.StartFrame) &&
             WriteLE(file, track.Frames.Count());
        for (int k = 0; ok && k < track.Frames.Count(); k++) {
            const cCamera::Frame& f = track.Frames[k];
            // Only x, y and z of the orientation are stored; w is restored as non-negative.
            const float sign = f.Orient.w < 0 ? -1.0f : 1.0f;
            // Multiplying x, y and z by `sign` negates the quaternion when w is negative. That is
            // the same rotation, and its w is the non-negative one the reader computes.
            ok = WriteFloat(file, f.Pos.x) && WriteFloat(file, f.Pos.y) && WriteFloat(file, f.Pos.z) &&
                 WriteFloat(file, f.Orient.x * sign) && WriteFloat(file, f.Orient.y * sign) &&
                 WriteFloat(file, f.Orient.z * sign) &&
                 WriteLE(file, static_cast<short>(static_cast<int>(f.FovDeg * 32767.0f * (1.0f / 256.0f))));
        }
    }
    return ok;
}

} // namespace comms
