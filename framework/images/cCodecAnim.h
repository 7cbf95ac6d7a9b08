/// `comms::cCodecAnimT`, the codec of the framework's own compact "cAnim" clip files (joints, one
/// key per joint and frame, one box per frame, values quantised to 16 bits), written over the clip
/// type so that the clip's own library, which sits above this one, names and registers it.
#pragma once

#include "framework/core/cBounds.h"
#include "framework/images/FileFields.h"
#include "framework/platform/cIO.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace comms {

/// The reader proper, from the file's position: true when the whole clip was read. On failure
/// the clip may hold part of the file; `cCodecAnimT::Decode` clears it then.
template <class Anim>
bool cCodecAnimDecode(const cFile& file, Anim* anim);

template <class Anim>
class cCodecAnimT : public cIO::ContentCodec<Anim> {
public:
    bool Encodes() const override { return true; }
    /// Clears the clip and reads it; a damaged file leaves it cleared.
    bool Decode(const cFile& file, Anim* anim) override;
    /// Appends the clip at the file's position. False, with nothing written, when the clip would
    /// not read back (more than 32767 joints or name bytes, a zero byte in a name, a parent outside
    /// -1 .. joint count - 1, a frame rate outside 0 .. 32767, a frame whose key count
    /// differs from the joint count, a box count that differs from the frame count); false too
    /// when the file cannot take the bytes, with those already written left in it.
    bool Encode(const Anim& anim, cFile* file) override;
};

namespace cCodecAnimFields {

// Bytes of one stored key (nine shorts) and of one stored box (six shorts).
constexpr int kKeyBytes = 9 * 2;
constexpr int kBoxBytes = 6 * 2;

/// A value as the 16 bits of trunc(scaled), wrapped modulo 2^16 like a plain store into a short;
/// a value that is not a number stores as 0.
inline uint16_t Wrap16(float scaled) {
    if (std::isnan(scaled)) return 0;
    const double wrapped = std::fmod(std::trunc(static_cast<double>(scaled)), 65536.0);
    return static_cast<uint16_t>(static_cast<int32_t>(wrapped));
}

/// Positions, third vectors and boxes: steps of 1/128 over about -256 .. 256.
inline uint16_t StoreLength(float v) { return Wrap16(v * 32767.0f * (1.0f / 256.0f)); }
inline float ReadLength(int16_t s) { return s * 256.0f / 32767.0f; }
/// Orientation components: steps of 1/32767 over -1 .. 1.
inline uint16_t StoreUnit(float c) { return Wrap16(c * 32767.0f); }
inline float ReadUnit(int16_t s) { return s / 32767.0f; }

inline bool WriteLengths(cFile* file, const cVec3& v) {
    return WriteLE(file, StoreLength(v.x)) && WriteLE(file, StoreLength(v.y)) && WriteLE(file, StoreLength(v.z));
}

inline bool ReadLengths(const cFile& file, cVec3* v) {
    int16_t s[3];
    for (int16_t& c : s) {
        if (!ReadLE(file, &c)) return false;
    }
    *v = cVec3(ReadLength(s[0]), ReadLength(s[1]), ReadLength(s[2]));
    return true;
}

/// The clip's fresh state: empty tables and pose, frame rate 0, the empty box, time 0.
template <class Anim>
void Clear(Anim* anim) {
    anim->Hierarchy.Free();
    anim->Frames.Free();
    anim->Bounds.Free();
    anim->FrameRate = 0;
    anim->CurJoints.Free();
    anim->CurBounds = cBounds::Empty;
    anim->CurTime = 0;
}

template <class Key>
bool ReadKey(const cFile& file, Key* key) {
    int16_t q[3];
    if (!ReadLengths(file, &key->Position)) return false;
    for (int16_t& c : q) {
        if (!ReadLE(file, &c)) return false;
    }
    key->Orient.x = ReadUnit(q[0]);
    key->Orient.y = ReadUnit(q[1]);
    key->Orient.z = ReadUnit(q[2]);
    const float r = 1 - (key->Orient.x * key->Orient.x + key->Orient.y * key->Orient.y + key->Orient.z * key->Orient.z);
    key->Orient.w = std::sqrt(r < 0 ? 0 : r > 1 ? 1 : r);
    return ReadLengths(file, &key->Scale);
}

template <class Key>
bool WriteKey(cFile* file, const Key& key) {
    // Only x, y and z of the orientation are stored; a negative w is turned positive first by
    // negating the whole quaternion, which stands for the same rotation.
    const float sign = key.Orient.w < 0 ? -1.0f : 1.0f;
    return WriteLengths(file, key.Position) && WriteLE(file, StoreUnit(key.Orient.x * sign)) &&
           WriteLE(file, StoreUnit(key.Orient.y * sign)) && WriteLE(file, StoreUnit(key.Orient.z * sign)) &&
           WriteLengths(file, key.Scale);
}

} // namespace cCodecAnimFields

template <class Anim>
bool cCodecAnimDecode(const cFile& file, Anim* anim) {
    using namespace cCodecAnimFields;
    char magic[2];
    unsigned char version = 0;
    int16_t rate = 0, joints = 0;
    if (!ReadExact(file, magic, 2) || magic[0] != 'c' || magic[1] != 'a' || !ReadLE(file, &version) || version != 0 ||
        !ReadLE(file, &rate) || !ReadLE(file, &joints) || rate < 0 || joints < 0 ||
        !anim->Hierarchy.SetCount(joints)) {
        return false;
    }
    anim->FrameRate = rate;
    for (int j = 0; j < joints; j++) {
        int16_t parent = 0;
        if (!ReadName(file, &anim->Hierarchy[j].Name) || !ReadLE(file, &parent) || parent < -1 || parent >= joints) {
            return false;
        }
        anim->Hierarchy[j].Parent = parent;
    }
    int32_t frames = 0;
    if (!ReadLE(file, &frames) || frames < 0) return false;
    if (frames == 0) return true;
    // A count that the remaining bytes cannot hold is refused before any room is taken for it.
    const int64_t frameBytes = static_cast<int64_t>(joints) * kKeyBytes + kBoxBytes;
    if (frames > Remaining(file) / frameBytes || !anim->Frames.SetCount(frames) || !anim->Bounds.SetCount(frames)) {
        return false;
    }
    for (int f = 0; f < frames; f++) {
        auto& keys = anim->Frames[f];
        if (!keys.SetCount(joints)) return false;
        for (int j = 0; j < joints; j++) {
            if (!ReadKey(file, &keys[j])) return false;
        }
    }
    for (int f = 0; f < frames; f++) {
        if (!ReadLengths(file, &anim->Bounds[f].minimum) || !ReadLengths(file, &anim->Bounds[f].maximum)) return false;
    }
    return true;
}

template <class Anim>
bool cCodecAnimT<Anim>::Decode(const cFile& file, Anim* anim) {
    cCodecAnimFields::Clear(anim);
    if (cCodecAnimDecode(file, anim)) return true;
    cCodecAnimFields::Clear(anim);
    return false;
}

template <class Anim>
bool cCodecAnimT<Anim>::Encode(const Anim& anim, cFile* file) {
    using namespace cCodecAnimFields;
    const int joints = anim.Hierarchy.Count();
    const int frames = anim.Frames.Count();
    // A clip that the 16-bit fields or the one-key-per-joint layout cannot carry would come out
    // as a file that reads back wrong or not at all.
    bool fits = joints <= INT16_MAX && anim.FrameRate >= 0 && anim.FrameRate <= INT16_MAX &&
                anim.Bounds.Count() == frames;
    for (int j = 0; fits && j < joints; j++) {
        const auto& joint = anim.Hierarchy[j];
        fits = joint.Name.m_Length <= INT16_MAX && joint.Parent >= -1 && joint.Parent < joints &&
               !std::memchr(joint.Name.m_Str, 0, static_cast<size_t>(joint.Name.m_Length));
    }
    for (int f = 0; fits && f < frames; f++) fits = anim.Frames[f].Count() == joints;
    if (!fits) return false;

    bool ok = file->WriteBytes("ca", 2) && WriteLE<unsigned char>(file, 0) &&
              WriteLE(file, static_cast<int16_t>(anim.FrameRate)) && WriteLE(file, static_cast<int16_t>(joints));
    for (int j = 0; ok && j < joints; j++) {
        const auto& joint = anim.Hierarchy[j];
        ok = WriteLE(file, static_cast<int16_t>(joint.Name.m_Length)) &&
             file->WriteBytes(joint.Name.m_Str, joint.Name.m_Length) &&
             WriteLE(file, static_cast<int16_t>(joint.Parent));
    }
    ok = ok && WriteLE(file, static_cast<int32_t>(frames));
    for (int f = 0; ok && f < frames; f++) {
        for (int j = 0; ok && j < joints; j++) ok = WriteKey(file, anim.Frames[f][j]);
    }
    for (int f = 0; ok && f < frames; f++) {
        ok = WriteLengths(file, anim.Bounds[f].minimum) && WriteLengths(file, anim.Bounds[f].maximum);
    }
    return ok;
}

} // namespace comms
