// The scene's takes and the evaluation of node transforms in the current take.
#include "framework/scene/fbx/KFbxScene.h"

namespace comms {

namespace {

// Stores the address of each parent in its children, down the whole subtree. The pointers go stale
// when a Children vector reallocates, so link again after adding nodes.
void Link(KFbxNode& node) {
    for (KFbxNode& child : node.Children) {
        child.Parent = &node;
        Link(child);
    }
}

} // namespace

// When a node holds several attributes, the mesh wins over the camera and the camera over the
// skeleton.
KFbxNode::EAttributeType KFbxNode::GetAttributeType() const {
    if (Mesh) return eMesh;
    if (Camera) return eCamera;
    if (Skeleton) return eSkeleton;
    return OtherAttribute;
}

KFbxScene::KFbxScene(KFbxScene&& other) noexcept
    : Root(std::move(other.Root)), Takes(std::move(other.Takes)), GlobalTimeSettings(other.GlobalTimeSettings),
      Poses(std::move(other.Poses)), CurrentTake(other.CurrentTake) {
    // Moving a Children vector keeps its elements in place, but Root itself has a new address, so
    // its children would still point into `other`.
    LinkParents();
}

KFbxScene& KFbxScene::operator=(KFbxScene&& other) noexcept {
    Root = std::move(other.Root);
    Takes = std::move(other.Takes);
    GlobalTimeSettings = other.GlobalTimeSettings;
    Poses = std::move(other.Poses);
    CurrentTake = other.CurrentTake;
    LinkParents();
    return *this;
}

void KFbxScene::LinkParents() {
    Root.Parent = nullptr;
    Link(Root);
}

// With duplicate names the first take wins. The index is kept because it also selects the entry in
// every node's TakeNodes.
bool KFbxScene::SetCurrentTake(const std::string& name) {
    for (size_t i = 0; i < Takes.size(); ++i)
        if (Takes[i].Name == name) {
            CurrentTake = int(i);
            return true;
        }
    return false;
}

const KFbxTakeInfo* KFbxScene::GetTakeInfo(const std::string& name) const {
    for (const KFbxTakeInfo& t : Takes)
        if (t.Name == name) return &t;
    return nullptr;
}

// Null also when the node's TakeNodes is too short to reach the current take; the node then keeps
// its stored transform.
const KFbxTakeNode* KFbxScene::GetCurrentTakeNode(const KFbxNode& node) const {
    if (CurrentTake < 0 || size_t(CurrentTake) >= node.TakeNodes.size()) return nullptr;
    return &node.TakeNodes[size_t(CurrentTake)];
}

KFbxXMatrix KFbxScene::GetLocalFromCurrentTake(const KFbxNode& node, KTime time) const {
    const KFbxTakeNode* take = GetCurrentTakeNode(node);
    auto value = [&](const KFCurve* curves, const double* fallback) {
        KFbxVector4 v = KFbxMakeVector(fallback);
        if (take != nullptr)
            for (int i = 0; i < 3; ++i)
                if (!curves[i].Empty()) v.Data[i] = curves[i].Evaluate(time, 0);
        return v;
    };
    KFbxXMatrix m;
    m.SetT(value(take ? take->Translation : nullptr, node.LclTranslation));
    m.SetR(value(take ? take->Rotation : nullptr, node.LclRotation));
    // Scaling goes last because SetR reads the old scaling back as row lengths, which would lose a
    // negative sign.
    m.SetS(value(take ? take->Scaling : nullptr, node.LclScaling));
    return m;
}

KFbxXMatrix KFbxScene::GetGlobalFromCurrentTake(const KFbxNode& node, KTime time) const {
    KFbxXMatrix global = GetLocalFromCurrentTake(node, time);
    // Parents multiply on the left, which applies them after the child. A child at x = 1 under a
    // parent scaled by 2 at x = 10 lands at 12. The walk stops before Root, so Root's own
    // transform is left out.
    for (const KFbxNode* p = node.Parent; p != nullptr && p != &Root; p = p->Parent)
        global = GetLocalFromCurrentTake(*p, time) * global;
    return global;
}

} // namespace comms
