/// `comms::cCodecMd5Anim` reads an md5anim file into a `comms::cAnim` clip: one model-space key
/// per joint and frame, converted into the framework's frame like the md5mesh reader's model.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/meshes/cCodecMd5.h"
#include "framework/platform/cIO.h"
#include "framework/scene/cAnim.h"

namespace comms {

class cFile;

struct cCodecMd5_Anim {
    struct Hierarchy {
        cStr Name;
        int Parent = -1;
        /// Bits 1, 2, 4: position x, y, z; 8, 16, 32: orientation x, y, z are animated.
        int Flags = 0;
        /// Index of the joint's first animated value in a frame.
        int StartIndex = 0;
    };
    struct BaseFrame {
        cVec3 Position = cVec3(0, 0, 0);
        cQuat Orient = cQuat(0, 0, 0, 1);
    };

    /// Reads a whole md5anim file; false on a malformed line or block, on a parent that is not
    /// an earlier joint, on animated values that reach past a frame's values, or when the
    /// hierarchy, the base frame or the last declared frame never came.
    bool Load(const cFile& file);
    bool LoadHierarchy(const cFile& file);
    bool LoadBaseFrame(const cFile& file);
    bool LoadFrame(const cFile& file, int i);
    /// The working joints from the hierarchy and the base frame, parent-relative.
    void ResetJoints();
    /// The working joints posed at frame i (clamped), in model space.
    void SetFrame(int i);
    /// Turns the working joints from parent-relative into model space.
    void BuildJoints();

    cList<Hierarchy> Hierarchy;
    cList<BaseFrame> BaseFrame;
    cList<cList<float>> Frames;
    cList<cCodecMd5_Joint> Joints;
    int FrameRate = 0;
    int NumAnimatedComponents = 0;
};

class cCodecMd5Anim : public cIO::AnimCodec {
public:
    bool Encodes() const override { return false; }
    /// False, with the clip cleared, on a damaged file.
    bool Decode(const cFile& file, cAnim* anim) override;
    bool Encode(const cAnim&, cFile*) override { return false; }
};

} // namespace comms
