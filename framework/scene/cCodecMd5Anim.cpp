/*
 * Reads an md5anim text by keyword into a skeleton, a base frame and lists of animated values,
 * then turns them into a clip with one key per joint and frame. Counts must precede the blocks
 * they size. To pose a frame, the working joints are reset to the base frame, overwritten with
 * that frame's values and carried from parent-relative to model space. Decoding repeats this for
 * each frame and copies the converted joints before the next frame reuses them. On failure the
 * clip is cleared, so the caller gets no half-filled result.
 */
#include "framework/scene/cCodecMd5Anim.h"

#include "framework/core/cMat3.h"
#include "framework/platform/cFile.h"

namespace comms {

namespace {

// Counts how many values a joint takes from a frame. Flags 37 is 1 + 4 + 32, so three.
int FlagCount(int flags) {
    int n = 0;
    for (int bit = 0; bit < 6; ++bit) n += (flags >> bit) & 1;
    return n;
}

void ClearClip(cAnim* anim) {
    anim->Hierarchy.Free();
    anim->Frames.Free();
    anim->Bounds.Free();
    anim->CurJoints.Free();
    anim->FrameRate = 0;
    anim->CurBounds = cBounds::Empty;
    anim->CurTime = 0;
}

} // namespace

bool cCodecMd5_Anim::LoadHierarchy(const cFile& file) {
    // The current length of the list is passed as the block's size, so numJoints has to come
    // first.
    return cCodecMd5_LoadBlock(file, cCodecMd5_Quotes, Hierarchy.Count(), [&](const cList<cStr>& t, int k) {
        // The keyword struct is needed because the member list of the same name hides the type.
        struct Hierarchy& h = Hierarchy[k];
        h.Name = t[0];
        // A parent must come before its child, so that it is in model space first.
        return t.Count() >= 4 && cCodecMd5_Int(t, 1, &h.Parent) && h.Parent >= -1 && h.Parent < k &&
               cCodecMd5_Int(t, 2, &h.Flags) && cCodecMd5_Int(t, 3, &h.StartIndex);
    });
}

bool cCodecMd5_Anim::LoadBaseFrame(const cFile& file) {
    return cCodecMd5_LoadBlock(file, cCodecMd5_Brackets, BaseFrame.Count(), [&](const cList<cStr>& t, int k) {
        float v[6];
        for (int i = 0; i < 6; ++i) {
            if (!cCodecMd5_Float(t, i, &v[i])) return false;
        }
        BaseFrame[k].Position = cVec3(v[0], v[1], v[2]);
        // The file gives three of the four quaternion components; the last is derived from them.
        BaseFrame[k].Orient = cCodecMd5_Complete(v[3], v[4], v[5]);
        return true;
    });
}

bool cCodecMd5_Anim::LoadFrame(const cFile& file, int i) {
    cList<float>& values = Frames[i];
    if (!values.SetCount(NumAnimatedComponents)) return false;
    cList<cStr> t;
    int n = 0;
    while (cCodecMd5_NextLine(file, cCodecMd5_Blanks, &t)) {
        // How the values are spread over lines doesn't matter, only that their number is exact at
        // the closing brace.
        if (t[0] == "}") return n == NumAnimatedComponents;
        for (int k = 0; k < t.Count(); ++k) {
            if (n >= NumAnimatedComponents || !cCodecMd5_Float(t, k, &values[n])) return false;
            ++n;
        }
    }
    // The text ended before the closing brace.
    return false;
}

bool cCodecMd5_Anim::Load(const cFile& file) {
    cList<cStr> t;
    int n = 0;
    bool hierarchy = false, baseFrame = false, lastFrame = false;
    // A keyword not handled below leaves ok true, and its line is skipped.
    while (cCodecMd5_NextLine(file, cCodecMd5_Blanks, &t)) {
        const cStr& key = t[0];
        bool ok = true;
        if (key == "numFrames") {
            ok = cCodecMd5_Count(file, t, 1, &n) && Frames.SetCount(n);
        } else if (key == "numJoints") {
            // Both lists get the same length, because index k means the same joint in each.
            ok = cCodecMd5_Count(file, t, 1, &n) && Hierarchy.SetCount(n) && BaseFrame.SetCount(n);
        } else if (key == "frameRate") {
            ok = cCodecMd5_Int(t, 1, &FrameRate);
        } else if (key == "numAnimatedComponents") {
            ok = cCodecMd5_Count(file, t, 1, &NumAnimatedComponents);
        } else if (key == "hierarchy") {
            ok = hierarchy = LoadHierarchy(file);
        } else if (key == "baseframe") {
            ok = baseFrame = LoadBaseFrame(file);
        } else if (key == "frame") {
            ok = cCodecMd5_Int(t, 1, &n) && n >= 0 && n < Frames.Count() && LoadFrame(file, n);
            // Frames may come in any order, so the flag stays set once the highest one has been
            // read.
            lastFrame = lastFrame || n == Frames.Count() - 1;
        }
        if (!ok) return false;
    }
    // A frame in between may be missing (it shows the base frame), but a file that ends before
    // its skeleton, its base frame or its last frame has been cut short.
    if (!hierarchy || !baseFrame || (Frames.Count() > 0 && !lastFrame)) return false;
    // Counts may be declared again after their blocks, so the values are checked at the end.
    for (int k = 0; k < Hierarchy.Count(); ++k) {
        const struct Hierarchy& h = Hierarchy[k];
        // Subtracting on the right avoids an overflow that StartIndex plus the count could cause.
        // With 10 values and three flags set, the highest valid start is 7. SetFrame relies on
        // this check when it reads values without testing bounds.
        if (h.StartIndex < 0 || h.StartIndex > NumAnimatedComponents - FlagCount(h.Flags)) return false;
    }
    for (int i = 0; i < Frames.Count(); ++i) {
        // An empty list is a frame that never came, which is allowed.
        if (Frames[i].Count() != 0 && Frames[i].Count() != NumAnimatedComponents) return false;
    }
    ResetJoints();
    BuildJoints();
    return true;
}

void cCodecMd5_Anim::ResetJoints() {
    Joints.SetCount(Hierarchy.Count());
    for (int k = 0; k < Hierarchy.Count(); ++k) {
        cCodecMd5_Joint& joint = Joints[k];
        joint.Name = Hierarchy[k].Name;
        joint.Parent = Hierarchy[k].Parent;
        // These pointers lead into Joints itself, so they are set anew after the list is sized;
        // resizing it later could leave them dangling.
        joint.ParentJoint = joint.Parent >= 0 ? &Joints[joint.Parent] : nullptr;
        joint.Position = BaseFrame[k].Position;
        joint.Orient = BaseFrame[k].Orient;
    }
}

void cCodecMd5_Anim::SetFrame(int i) {
    if (Frames.Count() == 0) return;
    // An index outside the clip shows its first or last frame.
    i = i < 0 ? 0 : i >= Frames.Count() ? Frames.Count() - 1 : i;
    // Starting from the base frame gives unanimated components their values and keeps the previous
    // pose from leaking in.
    ResetJoints();
    const cList<float>& values = Frames[i];
    if (values.Count() > 0) {
        for (int k = 0; k < Joints.Count(); ++k) {
            cCodecMd5_Joint& joint = Joints[k];
            float* components[6] = {&joint.Position.x, &joint.Position.y, &joint.Position.z,
                                    &joint.Orient.x,   &joint.Orient.y,   &joint.Orient.z};
            int next = Hierarchy[k].StartIndex;
            for (int bit = 0; bit < 6; ++bit) {
                // Only a flagged component uses up a value. With Flags 37 and StartIndex 12,
                // position x takes value 12, position z value 13 and orientation z value 14.
                if (Hierarchy[k].Flags & (1 << bit)) *components[bit] = values[next++];
            }
            // The fourth component still belongs to the base frame, so it is derived again from
            // the new three.
            joint.Orient = cCodecMd5_Complete(joint.Orient.x, joint.Orient.y, joint.Orient.z);
        }
    }
    BuildJoints();
}

// Going upwards works because a parent has a lower index and is already in model space. Must run
// once per reset: a second pass would apply the parents again.
void cCodecMd5_Anim::BuildJoints() {
    for (int k = 0; k < Joints.Count(); ++k) {
        cCodecMd5_Joint& joint = Joints[k];
        const cCodecMd5_Joint* p = joint.ParentJoint;
        if (!p) continue;
        // The joint's offset is turned by the parent's orientation before the parent's position is
        // added.
        joint.Position = p->Position + joint.Position * p->Orient.ToMat3();
        // The parent's orientation applies after the joint's own.
        joint.Orient = joint.Orient * p->Orient;
    }
}

bool cCodecMd5Anim::Decode(const cFile& file, cAnim* anim) {
    ClearClip(anim);
    cCodecMd5_Anim md5;
    // Load has to be evaluated first, since the counts that size the clip come from it.
    if (!md5.Load(file) || !anim->Hierarchy.SetCount(md5.Hierarchy.Count()) ||
        !anim->Frames.SetCount(md5.Frames.Count())) {
        ClearClip(anim);
        return false;
    }
    anim->FrameRate = md5.FrameRate;
    for (int k = 0; k < md5.Hierarchy.Count(); ++k) {
        anim->Hierarchy[k].Name = md5.Hierarchy[k].Name;
        anim->Hierarchy[k].Parent = md5.Hierarchy[k].Parent;
    }
    for (int i = 0; i < md5.Frames.Count(); ++i) {
        md5.SetFrame(i);
        cList<cAnim::Key>& keys = anim->Frames[i];
        if (!keys.SetCount(md5.Joints.Count())) {
            ClearClip(anim);
            return false;
        }
        for (int k = 0; k < md5.Joints.Count(); ++k) {
            // Conversion comes after posing, so the parent chain is worked out entirely in the
            // file's own frame.
            keys[k].Position = cCodecMd5_ConvertPosition(md5.Joints[k].Position);
            keys[k].Orient = cCodecMd5_ConvertOrient(md5.Joints[k].Orient);
            // No scale is read from the file, so keys get a neutral one.
            keys[k].Scale = cVec3(1, 1, 1);
        }
    }
    anim->UpdateBounds();
    // UpdateBounds is expected to leave one box per frame; another count is treated as a failed
    // decode.
    if (anim->Bounds.Count() != anim->Frames.Count()) {
        ClearClip(anim);
        return false;
    }
    return true;
}

} // namespace comms
