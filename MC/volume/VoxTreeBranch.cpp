// The layer record, the tree's globals, search, matrices, the current layer, names and parent
// changes.
#include "MC/volume/VoxTreeBranch.h"

#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/ParallelVOB.h"
#include "framework/core/PackedColors.h"
#include "framework/platform/KeyState.h"
#include "ui/widgets/BaseWidget.h"

#include <cstdio>
#include <cstring>

// Layers form the tree, while a separate list owns the volumes they show, and much of this code
// keeps the two in step. `SetVIDS` and `SetupVOMat` copy volume state into the layers, and
// `VolumeObject::SetCur` puts a layer's matrix into its volume. Several layers may show one
// volume; `find` skips those marked `Instance`, so `Current` leads from `CurVObj` to the layer
// that owns the role. Selection runs from `SelectCurrent` through `SetCur` to `MakeCurrent`.
VoxVisualTree RootVTree;
VOTree VTree;
VOTree* CurVTree = &VTree;
int vthash = -1;
VolumeObject* CurVObj = nullptr;
int VObjGUID = 0;
comms::cList<comms::cMat4> VTB_pm, VTB_pmi;
float vtStartRct[4] = {0, 0, 0, 0};
comms::cList<VoxTreeBranch*> VisibleObjs;

namespace {

// The first layer ever made is the root; later ones count up.
bool g_RootNamed = false;

const char* const kTrNames[16] = {"Tr0", "Tr1", "Tr2",  "Tr3",  "Tr4",  "Tr5",  "Tr6",  "Tr7",
                                  "Tr8", "Tr9", "Tr10", "Tr11", "Tr12", "Tr13", "Tr14", "Tr15"};

// Shares a bit with the mask 3 but not with 2 or 8, so `GetClassMask` switches the child list on
// and off through it.
constexpr unsigned kChildGroup = 1;

} // namespace

// `g_RootNamed` and `VObjGUID` have constant initializers, so they are ready when the global
// `RootVTree` runs this constructor, although the flag stands further down. The first layer sets
// the counter to 1, so the next ones are named Volume1, Volume2 and so on.
VoxTreeBranch::VoxTreeBranch() {
    if (!g_RootNamed) {
        g_RootNamed = true;
        Name.Assign("Root");
        VObjGUID = 1;
        return;
    }
    char text[32];
    std::snprintf(text, sizeof(text), "Volume%d", VObjGUID++);
    Name.Assign(text);
}

void VoxTreeBranch::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    for (int i = 0; i < 16; ++i) {
        InvisibleMode = true;
        REG_MEMBER_EX(_float, Tr[i], kTrNames[i], nullptr, 0xFFFFFFFF);
    }
    REG_DELIMITER("171115");
    REG_MEMBER(_bool, OpenState);
    REG_MEMBER(_bool, Visible);
    NoSaveMode = true;
    REG_MEMBER(_bool, VoxSurf);
    NoSaveMode = true;
    REG_METHOD_EX(SelectCurrentMember, "Root", 0xFFFFFFFF);
    NoSaveMode = true;
    REG_METHOD_EX(AddMember, "+", 0xFFFFFFFF);
    const auto hidden = [] { InvisibleMode = true; };
    hidden(); REG_MEMBER(_str, Name);
    hidden(); REG_MEMBER(_int, Level);
    hidden(); REG_MEMBER(_int, VobID);
    hidden(); REG_MEMBER(_bool, GizmoCenrtified);
    hidden(); REG_MEMBER_EX(_float, GizmoCenter.x, "GizmoCenter.x", nullptr, 0xFFFFFFFF);
    hidden(); REG_MEMBER_EX(_float, GizmoCenter.y, "GizmoCenter.y", nullptr, 0xFFFFFFFF);
    hidden(); REG_MEMBER_EX(_float, GizmoCenter.z, "GizmoCenter.z", nullptr, 0xFFFFFFFF);
    hidden(); REG_MEMBER(_bool, InCache);
    hidden(); REG_MEMBER(_bool, Instance);
    hidden(); REG_MEMBER(_str, CacheName);
    hidden(); REG_MEMBER(_str, ExData);
    hidden(); REG_MEMBER(_float, ProxyScale);
    REG_AUTO_EX(ChildObjects, "ChildObjects", nullptr, kChildGroup);
}

// `StoreMode` is tested first because a collapsed layer would otherwise answer 8, which lacks the
// bit of `kChildGroup`, and its children would be missing from the saved tree. An open layer gives
// 3 with children and 2 without.
unsigned VoxTreeBranch::GetClassMask() {
    if (StoreMode) return 0xFFFFFFFF;
    if (!OpenState) return 8;
    return ChildObjects.NValues > 0 ? 3 : 2;
}

comms::cMat4 VoxTreeBranch::GetMatrix() const {
    comms::cMat4 m;
    std::memcpy(m.m, Tr, sizeof(Tr));
    return m;
}

// `Tr` takes the matrix even when it cannot be inverted; `InvM` is then the identity and not an
// inverse of `Tr`.
void VoxTreeBranch::SetMatrix(const comms::cMat4& m) {
    std::memcpy(Tr, m.m, sizeof(Tr));
    if (!comms::cMat4::Invert(m, &InvM)) InvM = comms::cMat4::Identity;
}

// Search and structure.

VoxTreeBranch* VoxTreeBranch::find(const VolumeObject* v) {
    // An instance is passed over, but its children are still searched. A null volume matches
    // nothing, so layers without a volume are never returned.
    if (Volume == v && v != nullptr && !Instance) return this;
    for (int i = 0; i < ChildObjects.NValues; ++i) {
        if (ChildObjects[i] == nullptr) continue;
        if (VoxTreeBranch* found = ChildObjects[i]->find(v)) return found;
    }
    return nullptr;
}

VoxTreeBranch* VoxTreeBranch::Current() { return CurVObj != nullptr ? RootVTree.find(CurVObj) : nullptr; }

bool HasCubesInfo() { return CurVObj != nullptr; }

// Only addresses are compared and p is never dereferenced, so p may be a handle whose layer is
// already gone. A null p gives false, because null layers return before the comparison.
bool find_ptr(VoxTreeBranch* r, const VoxTreeBranch* p) {
    if (r == nullptr) return false;
    if (r == p) return true;
    for (int i = 0; i < r->ChildObjects.NValues; ++i) {
        if (find_ptr(r->ChildObjects[i], p)) return true;
    }
    return false;
}

bool VoxTreeBranch::ApproveThis() { return Volume != nullptr && find_ptr(&RootVTree, this); }

// All direct children are compared before any of them is descended into. `index` is written only
// on success, and r itself is never found because nothing in the walk holds it.
VoxTreeBranch* FindParent(VoxTreeBranch* r, const VoxTreeBranch* p, int& index) {
    if (r == nullptr) return nullptr;
    for (int i = 0; i < r->ChildObjects.NValues; ++i) {
        if (r->ChildObjects[i] == p) {
            index = i;
            return r;
        }
    }
    for (int i = 0; i < r->ChildObjects.NValues; ++i) {
        if (VoxTreeBranch* found = FindParent(r->ChildObjects[i], p, index)) return found;
    }
    return nullptr;
}

// Takes b's own `Level` as correct and derives the rest from it, so set that first; b must not be
// null.
void RefreshLevels(VoxTreeBranch* b) {
    for (int i = 0; i < b->ChildObjects.NValues; ++i) {
        VoxTreeBranch* child = b->ChildObjects[i];
        if (child == nullptr) continue;
        child->Level = b->Level + 1;
        RefreshLevels(child);
    }
}

// Calls fn on every layer of the subtree, a layer before its children.
template <class Fn>
static void ForSubtree(VoxTreeBranch* b, const Fn& fn) {
    if (b == nullptr) return;
    fn(b);
    for (int i = 0; i < b->ChildObjects.NValues; ++i) ForSubtree(b->ChildObjects[i], fn);
}

// Appends to `out` without clearing it; b itself comes first, and null children are left out.
void CollectChildVO(VoxTreeBranch* b, DynArray<VoxTreeBranch*, 15>& out) {
    ForSubtree(b, [&](VoxTreeBranch* l) { out.Add(l); });
}

// Unlike `find`, this gathers the owner and the instances alike.
void VoxTreeBranch::CollectInstances(const VolumeObject* v, comms::cList<VoxTreeBranch*>& out) {
    ForSubtree(this, [&](VoxTreeBranch* l) {
        if (l->Volume == v && v != nullptr) out.Add(l);
    });
}

// `FindVOBS` takes the mark off again when it binds a layer to a volume.
void SetDestroyState(VoxTreeBranch* b) {
    ForSubtree(b, [](VoxTreeBranch* l) {
        if (l->Volume != nullptr) l->DestroyPending = true;
    });
}

// `FindVOBS` looks volumes up by this number, casting the volume's ID to int in the same way: an
// ID of 4294967295 is kept as -1 and still matches. A layer without a volume keeps its old
// `VobID`.
void SetVIDS(VoxTreeBranch* b) {
    ForSubtree(b, [](VoxTreeBranch* l) {
        if (l->Volume != nullptr) l->VobID = static_cast<int>(l->Volume->ID);
    });
}

void SetupVOMat(VoxTreeBranch* b) {
    ForSubtree(b, [](VoxTreeBranch* l) {
        if (l->Volume == nullptr) {
            std::memcpy(l->Tr, comms::cMat4::Identity.m, sizeof(l->Tr));
            return;
        }
        // An instance keeps its own matrix, since the shared volume holds the one of its owner.
        // `InvM` is not updated in this walk; `SetInvM` does that.
        if (!l->Instance) std::memcpy(l->Tr, l->Volume->Transform.m, sizeof(l->Tr));
        l->InCache = l->Volume->InCache;
        l->CacheName.Assign(l->Volume->CacheFileName.GetText());
    });
}

// Needed after `Tr` was filled without `SetMatrix`, as by `SetupVOMat` or by reading a layer,
// because `InvM` is not a registered member.
void SetInvM(VoxTreeBranch* b) {
    ForSubtree(b, [](VoxTreeBranch* l) {
        if (!comms::cMat4::Invert(l->GetMatrix(), &l->InvM)) l->InvM = comms::cMat4::Identity;
    });
}

bool IsNameUniq(VoxTreeBranch* b, const char* name) {
    if (name == nullptr) return true;
    bool unique = true;
    ForSubtree(b, [&](VoxTreeBranch* l) {
        if (std::strcmp(l->Name.GetText(), name) == 0) unique = false;
    });
    return unique;
}

// Matrices.

void VoxTreeBranch::PushMatrix() {
    if (Volume == nullptr) return;
    // The stacks do not record which layer pushed, so every push needs a `PopMatrix` on a layer of
    // the same volume, in reverse order.
    VTB_pm.Add(Volume->Transform);
    VTB_pmi.Add(Volume->InvTransform);
    Volume->Transform = GetMatrix();
    Volume->InvTransform = InvM;
}

void VoxTreeBranch::PopMatrix() {
    if (Volume == nullptr || VTB_pm.Count() == 0 || VTB_pmi.Count() == 0) return;
    Volume->Transform = VTB_pm[VTB_pm.Count() - 1];
    Volume->InvTransform = VTB_pmi[VTB_pmi.Count() - 1];
    VTB_pm.RemoveAt(VTB_pm.Count() - 1);
    VTB_pmi.RemoveAt(VTB_pmi.Count() - 1);
}

void VoxTreeBranch::ApplyTransformToInstances(const comms::cMat4& m, VolumeObject* v) {
    comms::cList<VoxTreeBranch*> layers;
    // A null v yields an empty list, so the loop below never dereferences it.
    RootVTree.CollectInstances(v, layers);
    for (int i = 0; i < layers.Count(); ++i) {
        VoxTreeBranch* l = layers[i];
        l->SetMatrix(m * l->GetMatrix());
        // Every layer showing v gets its own new matrix, but only the non-instance one passes its
        // matrix on to the volume and its companion.
        if (l->Instance) continue;
        v->SetTransform(l->GetMatrix());
        if (v->Companion != nullptr) v->Companion->SetTransform(l->GetMatrix());
    }
}

// Current layer and current volume.

void VoxTreeBranch::DeselectAll(VoxTreeBranch* root) {
    ForSubtree(root, [](VoxTreeBranch* l) { l->Selected = false; });
}

void VoxTreeBranch::SelectCurrent() {
    if (Volume == nullptr) return;
    VoxTreeBranch* top = this;
    while (top->Parent != nullptr) top = top->Parent;
    // Clearing starts at the topmost ancestor, and before `Selected` is set, so that one layer of
    // the whole tree stays selected.
    DeselectAll(top);
    Selected = true;
    VolumeObject::SetCur(this);
    ++VolumeObject::RenderStamp;
}

namespace {

constexpr int kModeTransform = 21;
constexpr int kModeInstance = 22;

// Steps shared by `SetCur` and `AssignVO` before and after the transform.
void RememberGizmoCenter() {
    // Must run before `CurVObj` changes: `Current` still finds the outgoing layer here, and the
    // gizmo centre is stored in that one.
    VoxTreeBranch* master = VoxTreeBranch::Current();
    if (master == nullptr || !master->GizmoCenrtified || LayerTreeHooks::CurrentMode == nullptr) return;
    const int mode = LayerTreeHooks::CurrentMode();
    if ((mode == kModeTransform || mode == kModeInstance) && LayerTreeHooks::GizmoCenter != nullptr) {
        master->GizmoCenter = LayerTreeHooks::GizmoCenter();
    }
}

void MakeCurrent(VolumeObject* v) {
    EnsureFinishedPVB();
    CurVObj = v;
    LastUsedVO = v;
    if (v == nullptr) return;
    if (LayerTreeHooks::CalcCellsAABB != nullptr) LayerTreeHooks::CalcCellsAABB(*v);
    // A colour of 0 leaves the pen as it is. Otherwise the channels are scaled from 0..255 to
    // 0..1, so 51 becomes 0.2.
    if (v->Color != 0 && LayerTreeHooks::SetPenColor != nullptr) {
        comms::cVec4 c = DW2V4D(v->Color);
        c *= 1.0f / 255.0f;
        LayerTreeHooks::SetPenColor(c);
    }
    if (LayerTreeHooks::CentrifyCGizmo != nullptr) LayerTreeHooks::CentrifyCGizmo();
}

} // namespace

void VolumeObject::SetCur(VoxTreeBranch* b) {
    if (b == nullptr || b->Volume == nullptr) return;
    RememberGizmoCenter();
    if (b->Instance) {
        ++RenderStamp;
        // The owner role moves to b. The search comes before b's flag is cleared, since `find`
        // could otherwise return b itself; without another owner b stays an instance.
        if (VoxTreeBranch* master = RootVTree.find(b->Volume)) {
            master->Instance = true;
            b->Instance = false;
        }
    }
    // The shared volume takes this layer's placement before `MakeCurrent` computes the cell bounds
    // and centres the gizmo.
    b->Volume->SetTransform(b->GetMatrix());
    MakeCurrent(b->Volume);
}

// Unlike `SetCur`, this leaves the volume's transform and the instance flags alone; null clears
// the current volume.
void AssignVO(VolumeObject* v) {
    RememberGizmoCenter();
    MakeCurrent(v);
}

// If several volumes share the ID, the last one in the list ends up current.
void VOTree::SelectSpace(unsigned int id) {
    for (int i = 0; i < NValues; ++i) {
        if ((*this)[i] != nullptr && (*this)[i]->ID == id) AssignVO((*this)[i]);
    }
}

int VOTree::IndexOf(const VolumeObject* v) const {
    for (int i = 0; i < NValues; ++i) {
        if ((*this)[i] == v) return i;
    }
    return -1;
}

void VOTree::Remove(VolumeObject* v) {
    const int i = IndexOf(v);
    if (i < 0) return;
    // A deleted volume must not stay reachable as the current one.
    if (CurVObj == v) CurVObj = nullptr;
    if (LastUsedVO == v) LastUsedVO = nullptr;
    DelElement(i);
}

// Names.

void VoxTreeBranch::Rename() {
    if (Volume == nullptr || LayerTreeHooks::InputText == nullptr) return;
    float x = 0, y = 0;
    if (BaseWidget* w = BaseWidget::CurrentWidget) {
        x = w->X + w->Width / 2;
        y = w->Y + w->Height / 2;
    }
    char buffer[512];
    // The dialog edits at most 511 characters of the name. Cancelling leaves both names alone;
    // otherwise volume and layer receive the same text.
    std::snprintf(buffer, sizeof(buffer), "%s", Volume->Name.GetText());
    if (!LayerTreeHooks::InputText(static_cast<int>(x), static_cast<int>(y), buffer, sizeof(buffer))) return;
    Volume->Name.Assign(buffer);
    Name.Assign(buffer);
}

void VoxTreeBranch::ChangeParent(long long handle) {
    VoxTreeBranch* target = Approve(handle);
    if (target == nullptr) target = &RootVTree;
    if (find_ptr(this, target)) return;
    if (Parent == nullptr) return;
    const int index = Parent->ChildObjects.find(this);
    if (index < 0) return;
    Parent->ChildObjects.Del(index, 1);
    target->ChildObjects.Add(this);
    Parent = target;
    Level = target->Level + 1;
}

// Drag and drop, member edits.

bool VoxTreeBranch::CanBeDragged(const char* memberName) {
    // "Root" is the label under which `SelectCurrentMember` is registered, so a row is dragged by
    // that control only.
    return Volume != nullptr && memberName != nullptr && std::strcmp(memberName, "Root") == 0;
}

bool VoxTreeBranch::CanAcceptDrag(const char*) { return Volume != nullptr; }

bool VoxTreeBranch::OnStartDrag(const char*) {
    StartRowDrag();
    return true;
}

bool VoxTreeBranch::OnEndDrag(const char*) {
    EndRowDrag();
    return true;
}

void StartRowDrag() {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return;
    // There is one saved rectangle for the whole program, so `EndRowDrag` must follow before
    // another row starts, with the same widget current.
    vtStartRct[0] = w->X;
    vtStartRct[1] = w->Y;
    vtStartRct[2] = w->Width;
    vtStartRct[3] = w->Height;
    w->Topmost = true;
}

void EndRowDrag() {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return;
    w->X = vtStartRct[0];
    w->Y = vtStartRct[1];
    w->Width = vtStartRct[2];
    w->Height = vtStartRct[3];
    w->Topmost = false;
}

bool VoxTreeBranch::OnChangeMember(BaseClass*, void*, void*, const char* memberName) {
    if (Volume == nullptr) return false;
    // With Alt held, a click on "Visible" always leaves this layer shown, whatever value the click
    // gave, before `ShowHideButThis` deals with the others.
    if (_ALT() && memberName != nullptr && std::strcmp(memberName, "Visible") == 0) {
        Visible = true;
        Volume->Visible = true;
        ShowHideButThis();
        return true;
    }
    ++VolumeObject::RenderStamp;
    Volume->Visible = true;
    return true;
}
