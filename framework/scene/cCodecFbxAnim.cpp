/*
 * Turns the last take of an FBX scene into a clip by walking the node tree once per frame and
 * storing a key for each joint it accepts. Every pass visits the nodes in the same order, so the
 * matrix at index j belongs to hierarchy entry j. The first pass also records the joints and their
 * parents' names, which become indices before the second pass starts. The current take must be set
 * before the walk, because the global transforms are read from it.
 */
#include "framework/scene/cCodecFbxAnim.h"

#include "framework/platform/cFile.h"
#include "framework/platform/cLog.h"
#include "framework/scene/cCodecFbx.h"

#include <algorithm>
#include <cmath>

namespace comms {

namespace {

cAnim::Key ToKey(const cMat4& m) {
    cAnim::Key key;
    key.Position = m.GetTranslation();
    cQuat q = m.ToQuat();
    // q and -q are the same rotation, so flipping x, y and z allows w to be rebuilt below as a
    // root that is never negative.
    if (q.w < 0) {
        q.x = -q.x;
        q.y = -q.y;
        q.z = -q.z;
    }
    // Rounding can bring the sum slightly above 1; without the clamp the square root would then be
    // NaN.
    const float radicand = std::clamp(1 - (q.x * q.x + q.y * q.y + q.z * q.z), 0.0f, 1.0f);
    key.Orient = cQuat(q.x, q.y, q.z, std::sqrt(radicand));
    key.Scale = cVec3(m.GetRow(0).ToVec3().Length(), m.GetRow(1).ToVec3().Length(), m.GetRow(2).ToVec3().Length());
    return key;
}

// Clears the clip of a take that spans more frames, or would hold more keys, than a clip may.
bool TooLong(const std::string& take, cAnim* anim) {
    cLog::Warning("Take \"%s\" spans too many frames", take.c_str());
    *anim = cAnim();
    return false;
}

} // namespace

bool cCodecFbxAnim::Decode(const cFile& file, cAnim* anim) { return cCodecFbxAnim_Decode(file.Name.ToCharPtr(), anim); }

bool cCodecFbxAnim_Decode(const char* path, cAnim* anim) {
    *anim = cAnim();
    KFbxScene scene;
    if (!cCodecFbx_LoadScene(path, &scene)) return false;
    return cCodecFbxAnim_GetAnim(&scene, anim);
}

// The comparison is case-sensitive and the first match wins: with joints Hips, Spine, Hips, a
// parent name "Hips" for joint 2 gives 0.
int cCodecFbx_ResolveParent(const cList<cStr>& names, const cStr& parentName, int joint) {
    // Parents are walked before their children, so only earlier joints can be the parent.
    for (int k = 0; k < joint && k < names.Count(); k++)
        if (cStr::Compare(names[k].ToCharPtr(), parentName.ToCharPtr()) == 0) return k;
    return joint > 0 ? 0 : -1;
}

bool cCodecFbxAnim_GetAnim(KFbxScene* scene, cAnim* anim) {
    *anim = cAnim();
    std::vector<std::string> takes;
    cCodecFbx_FillTakeNameArray(*scene, &takes);
    if (takes.empty()) return false;
    scene->SetCurrentTake(takes.back());
    KTime start = scene->GlobalTimeSettings.TimelineStart, stop = scene->GlobalTimeSettings.TimelineStop;
    // The take's own span replaces the timeline's when the scene has info for it.
    if (const KFbxTakeInfo* info = scene->GetTakeInfo(takes.back())) {
        start = info->LocalStart;
        stop = info->LocalStop;
    }
    KTime frame;
    frame.SetTime(0, 0, 0, 1, 0, scene->GlobalTimeSettings.GetFrameRate());
    anim->FrameRate = cCodecFbx_FrameRate(frame);
    const size_t children = scene->Root.Children.size();
    cList<cMat4> matrices;
    cList<cStr> parentNames;
    bool first = true;
    // A frame of no length would never reach the end of the span.
    if (frame.Value <= 0) return true;
    // In unsigned arithmetic the span is exact even across the whole time range.
    const uint64_t frames =
        stop.Value < start.Value ? 0 : (uint64_t(stop.Value) - uint64_t(start.Value)) / uint64_t(frame.Value) + 1;
    // Both ends count: a start of 0, a stop of 10 and a step of 4 give 10 / 4 + 1 = 3 frames, at
    // 0, 4 and 8.
    if (frames > uint64_t(cCodecFbx_MaxFrames)) return TooLong(takes.back(), anim);
    // Counted, so that a span at the end of the time range cannot step past it.
    for (uint64_t f = 0; f < frames; f++) {
        KTime t;
        t.Value = start.Value + int64_t(f) * frame.Value;
        for (size_t i = 0; i < children; i++)
            cCodecFbxAnim_NodeRecursive(scene, &scene->Root.Children[i], t, anim, &matrices, first, &parentNames);
        // The joint count is known only after the first walk. The product cannot overflow, since
        // frames is at most 2^20 here and the count is an int.
        if (first && frames * uint64_t(anim->Hierarchy.Count()) > uint64_t(cCodecFbx_MaxKeys))
            return TooLong(takes.back(), anim);
        if (first) {
            cList<cStr> names;
            for (int j = 0; j < anim->Hierarchy.Count(); j++) names.Add(anim->Hierarchy[j].Name);
            for (int j = 0; j < anim->Hierarchy.Count(); j++)
                if (anim->Hierarchy[j].Parent != -1)
                    anim->Hierarchy[j].Parent = cCodecFbx_ResolveParent(names, parentNames[j], j);
        }
        cList<cAnim::Key> keys;
        for (int j = 0; j < matrices.Count(); j++) keys.Add(ToKey(matrices[j]));
        anim->Frames.Add(keys);
        // Emptied so that the next pass fills it from index 0 again; otherwise each frame would
        // also carry the keys of the frames before it.
        matrices.Free();
        first = false;
    }
    anim->UpdateBounds();
    return true;
}

void cCodecFbxAnim_NodeRecursive(KFbxScene* scene, KFbxNode* node, KTime& time, cAnim* anim, cList<cMat4>* matrices,
                                 bool first, cList<cStr>* parentNames) {
    // The offset affects this node alone: children ask the scene for their own global transform
    // and do not receive this one.
    KFbxXMatrix global = scene->GetGlobalFromCurrentTake(*node, time) * cCodecFbx_GetGeometry(node);
    cCodecFbxAnim_Node(node, global, anim, matrices, first, parentNames);
    for (KFbxNode& child : node->Children)
        cCodecFbxAnim_NodeRecursive(scene, &child, time, anim, matrices, first, parentNames);
}

void cCodecFbxAnim_Node(KFbxNode* node, KFbxXMatrix& global, cAnim* anim, cList<cMat4>* matrices, bool first,
                        cList<cStr>* parentNames) {
    if (node->GetAttributeType() == KFbxNode::eSkeleton)
        cCodecFbxAnim_Skeleton(node, global, anim, matrices, first, parentNames);
}

void cCodecFbxAnim_Skeleton(KFbxNode* node, KFbxXMatrix& global, cAnim* anim, cList<cMat4>* matrices, bool first,
                            cList<cStr>* parentNames) {
    // A node refused here or below yields no joint, but its children are still walked.
    if (node->Skeleton == nullptr || node->Skeleton->SkeletonType != KFbxSkeleton::eLimbNode) return;
    const KFbxNode* parent = node->Parent;
    if (parent == nullptr) return;
    const KFbxNode::EAttributeType type = parent->GetAttributeType();
    if (type != KFbxNode::eNone && type != KFbxNode::eSkeleton) return;
    cMat4 m;
    cCodecFbx_Convert(global, &m);
    // Added on every pass, after the same tests that guard the hierarchy entry, which keeps both
    // lists in step.
    matrices->Add(m);
    if (!first) return;
    struct cAnim::Hierarchy joint;
    joint.Name = node->Name.c_str();
    // 0 only marks "has a parent" until cCodecFbxAnim_GetAnim resolves the name. Roots add an
    // empty name so that parentNames keeps the joints' indices.
    joint.Parent = type == KFbxNode::eNone ? -1 : 0;
    anim->Hierarchy.Add(joint);
    parentNames->Add(type == KFbxNode::eNone ? cStr() : cStr(parent->Name.c_str()));
}

} // namespace comms
