/// `VoxTreeBranch`: one layer of the voxel scene's layer tree (name, visibility, matrix, the
/// volume it shows, child layers), the tree's globals (`RootVTree`, the volume list `VTree`, the
/// current volume) and the walk that turns the tree into the render queue. Main thread only.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/UnlimitedBitset.h"

#include <string>

class VoxTreeBranch : public BaseClass {
public:
    VoxTreeBranch();
    ~VoxTreeBranch() override = default;
    VoxTreeBranch(const VoxTreeBranch&) = delete;
    VoxTreeBranch& operator=(const VoxTreeBranch&) = delete;

    VoxTreeBranch* Parent = nullptr;
    VolumeObject* Volume = nullptr;  // not owned: the volume list owns volumes
    _str Name;
    _str Name2;                      // carried with the layer; no operation reads it
    bool Visible = true;
    bool PrevVoxSurf = false;        // copy of VoxSurf kept by the layer panel
    bool VoxSurf = false;
    bool OpenState = true;
    bool Selected = false;
    bool DestroyPending = false;
    bool InCache = false;
    bool Instance = false;
    bool Mirrored = false;
    _str CacheName;
    _str ExData;
    int VobID = 0;
    int Level = 0;
    float ProxyScale = 0;
    float Tr[16] = {};               // voxel space to world space, row by row
    comms::cMat4 InvM = comms::cMat4::Identity;
    comms::cMat4 Tr2 = comms::cMat4::Identity;  // second matrix, set to the identity by every add
    // Written with the layer; zero until the voxel tool places its gizmo (it was left unset,
    // and whatever the memory held went into scene and cache files).
    comms::cVec3 GizmoCenter = comms::cVec3::Zero;
    bool GizmoCenrtified = false;
    ClassArray<VoxTreeBranch> ChildObjects;

    /// Set while the tree is written or read: every member is then saved, the child list included.
    static inline bool StoreMode = false;

    REFLECTION_NAME(VoxTreeBranch)
    REFLECTION_STORAGE(VoxTreeBranch)
    void RegisterMembers() override;
    unsigned GetClassMask() override;
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;
    /// The layers panel row: on the control of "Root" the icon, the callbacks and the layer menu.
    void OnCreateControl(const char* memberName, BaseWidget* control) override;
    /// Drops another layer's row on this layer's row ("Root": before or after it by the pointer's
    /// half, "+": as the last child); with Alt a copy goes there, with Shift or Ctrl the layers
    /// are merged, moved, subtracted or intersected. Refused onto the dragged layer's subtree.
    bool OnAcceptDrag(BaseClass* dragged, const char* sourceMember, const char* targetMember,
                      const iRct& targetRect) override;
    /// The row's draw callback: the surface-mode box, the label (with the voxel density
    /// against the parent) and the colours of the current layer. False (never handled).
    bool ControlName();
    /// The shader settings of the layer's volume.
    void EditShader();
    // Shaders and colour estimation
    /// Asks for a new shader name ("SelectShaderParam", edited in `SP`) and copies the files of
    /// "Shaders/Custom/<baseFolder>/" into the new folder; the current layer gets the new shader.
    /// A name that exists, leaves "Shaders/Custom/" or is "Default" is refused and asked again.
    /// 0 when made, else the dialog answer - 1. Defined in the render room.
    static int CreateNewShader(const char* baseFolder);
    bool CanBeDragged(const char* memberName) override;
    bool CanAcceptDrag(const char* memberName) override;
    bool OnStartDrag(const char* memberName) override;
    bool OnEndDrag(const char* memberName) override;
    /// Indentation of a member row in the layers panel: `Level` for "OpenState", else 0.
    int GetElementLevel(const char* memberName) override;

    comms::cMat4 GetMatrix() const;
    /// Sets the layer matrix and `InvM` (its inverse).
    void SetMatrix(const comms::cMat4& m);

    // Search.
    /// First non-instance layer of the subtree (pre-order) that shows v.
    VoxTreeBranch* find(const VolumeObject* v);
    /// The master layer of the current volume.
    static VoxTreeBranch* Current();
    /// True when the layer shows a volume and is still part of the tree.
    bool ApproveThis();
    void CollectInstances(const VolumeObject* v, comms::cList<VoxTreeBranch*>& out);

    // Matrices.
    void PushMatrix();
    void PopMatrix();
    static void ApplyTransformToInstances(const comms::cMat4& m, VolumeObject* v);

    // Current layer, names, parent.
    void SelectCurrent();
    static void DeselectAll(VoxTreeBranch* root);
    void Rename();
    // Adding layers. Each new layer gets a new volume of its own in `CurVTree`, which becomes
    // the current volume; the layer itself is not made current. Null only when out of memory.

    /// Records an undo step, then adds a child layer with matrix m and, when given, that name.
    VoxTreeBranch* Add(const comms::cMat4& m, const char* name);
    /// `Add` with the identity and no name (the row's "+" button).
    VoxTreeBranch* Add();
    /// `Add()` for the layer menu; returns 0.
    int Add1();
    /// Adds a child named `name` (its volume takes the name too), or with `reuse` returns the
    /// first child already named so. Without m the child starts in this layer's volume space.
    /// Records no undo step.
    VoxTreeBranch* Add(const char* name, bool reuse, const comms::cMat4* m);
    /// Adds an empty child at `index` of `ChildObjects` in this layer's volume space; null
    /// (and nothing added) when index is outside 0 to the number of children.
    VoxTreeBranch* Insert(int index);
    /// A new layer, not inserted anywhere, named after this layer (`fromSelf`) or its parent
    /// with `suffix` and the first free three-digit number: A_copy000 gives A_copy001 while
    /// A_copy000 exists.
    VoxTreeBranch* CreateUniqSpace(bool fromSelf, const char* suffix);
    // Copies and instances. Each new layer stands right after its source among the source's
    // parent's children and becomes current; a source without a place there gives nothing.

    /// A copy (own volume with the cells copied) or an instance (the same volume) placed by
    /// `Tr` x m; with `newParent` appended to it, with `asChild` under this layer unless this
    /// layer shows its parent's volume; `recursive` clones the sub-layers the same way. An
    /// `interactive` clone records an undo step (without `newParent`) and switches the voxel
    /// tool to moving the new layer. Null when this layer has no place in its parent.
    VoxTreeBranch* Clone(bool recursive, VoxTreeBranch* newParent, bool instance, bool asChild, const comms::cMat4& m,
                         bool interactive);
    /// Menu entries "CloneInstance" and "CloneVoxTree": the layer with its sub-layers.
    void CloneInst2();
    void Clone2();
    /// An empty layer in this layer's space, named after it with "_space_copy"; null without a place.
    VoxTreeBranch* CloneSpaceVT();
    /// `CloneSpaceVT` after recording an undo step (menu entry "CloneSpace").
    void CloneSpace();
    /// The surface re-voxelized at twice the voxel size into a new layer "_degrade"; halves the
    /// symmetry centre (menu entry "CloneDegrade").
    void CloneDegrade();
    /// This layer (and with `recursive` its sub-layers) mirrored by the active symmetry axes,
    /// sub-layers through `symmRoot`'s voxel space. Without any axis "NEED_SYMMETRY" is shown.
    void CloneSymm(bool recursive, VoxTreeBranch* newParent, VoxTreeBranch* symmRoot, bool instance);
    /// Menu entry "CloneSymm".
    void CloneSymm2();
    /// Gives an instance layer a volume of its own (the voxels copied with `copyData`), named
    /// with its first "_inst" shortened to "_"; the owner role passes to another instance first.
    void UnIstance(bool copyData);
    /// The hidden voxels of the layer's volume as a layer of their own, "_Hidden".
    void SeparateHidden();

    /// Takes a backup of every cell of the subtree's volumes so that undo can restore them whole.
    void SetDirty();

    /// Moves the layer under the layer of `handle` (the root when none matches). Refused when
    /// the target is the layer itself or lies in its subtree: that would cut the subtree off.
    void ChangeParent(long long handle);

    // Layer files.
    /// Writes the stand-alone layer file of this layer (and its sub-layers with `withSubtree`).
    void SaveHRB(bool withSubtree, const char* path);
    void SaveHRB(long long withSubtree);
    /// Adds the volumes and layers of a scene or layer file to the open scene.
    void MergeHRB(const char* path);
    void MergeHRB();

    // Deleting and combining layers. Each waits for the background mesher first.

    /// Deletes the layer and its subtree with an undo step; the root is never deleted.
    void Del();
    /// As `Del` without undo; nothing when the scene would be left without a listed copy.
    void DelNoUndo();
    /// Voxelizes this layer's surface into the target layer's volume: mode 0 adds, 1 subtracts,
    /// 2 intersects; `clearTarget` empties the target first (without undo with `noUndo`).
    void MergeTo(VoxTreeBranch* target, int mode, bool clearTarget, bool noUndo);
    /// Menu commands on a target layer handle; nothing when it no longer resolves. Moving,
    /// subtracting and intersecting remove this layer (its children go to the target) and are
    /// refused for a target in this layer's own subtree.
    void MergeObj(long long handle);
    void MoveObj(long long handle);
    void SubObj(long long handle);
    void IntrsObj(long long handle);
    /// Merges the visible layers of the subtree into this layer's volume, then deletes the children.
    void MergeSubtree();
    /// Merges every visible layer of the scene into this layer's volume; all layers stay.
    void MergeVisible();
    /// Merges the volumes of all descendants into this layer's volume and marks them for removal.
    void CombineChildren();

    // Exporting volumes as meshes.

    /// Exports the current volume (this layer made current) / the scene through a save dialog.
    void ExportObject();
    void ExportScene();
    /// Saves the current volume as a pattern object "zvox_obj_XXXXXXXX.obj" of the object browser.
    void ExportPatternForMerge();

    // Resolution, transform and mirror of the layer's volume.

    /// Asks for the new polygon count or scale, then resamples.
    void Resample();
    /// Resamples the volume by `scale`: doubles the resolution while the scale is above the
    /// quality's threshold, then re-voxelizes unless the rest is about 1.
    void Resample(float scale, int quality);
    /// Halve / double the size of the volume's voxels in the world.
    void IncDencity2X();
    void DecDencity2X();
    /// Brings the volume into a uniform transform, keeping every layer of it in place.
    void MakeUniform();
    /// Mirrors the volume on the axes whose flags are not 0.
    void Flip(long long x, long long y, long long z);
    /// Dialogs that extrude the current volume, build a voxel hull of it, or hollow it from its
    /// surface inwards (they act on the current volume, whichever layer's menu they came from).
    void Extrude();
    void MakeHull();
    void MakeHull2();
    /// Merges the retopology mesh into the paint scene with only the current volume shown, then
    /// restores what was shown and activates the standard pen.
    void QuadrangulateAndMerge2(long long mode);

    // Models into the layer (defined by the model-merge code, which links the voxelizer).

    /// As `VolumeObject::MergeModel` into this layer's volume; the matrix form takes positions
    /// through m and this layer's inverse matrix, or stores the model as surface meshes while
    /// `VolumeObject::NoVoxMerge` is set and the whole model is asked for.
    void MergeModel(comms::cMeshConatainer* mesh, int mode, bool pass, bool invert, bool separate, int negatives,
                    int object);
    void MergeModel(comms::cMeshConatainer* mesh, const comms::cMat4& m, bool subtract, bool pass, bool separate,
                    int negatives, int object);
    /// Places the model by m under this layer: voxelized once into a child named after it, an
    /// instance of that child for every later placement. A placement or layer scale of zero is
    /// refused.
    void MergeInstance(comms::cMeshConatainer* mesh, comms::cMat4 m);
    /// `MergeInstance` and one mirrored placement per symmetry axis, as one undo step.
    void MergeInstanceSymm(comms::cMeshConatainer* mesh, comms::cMat4 m);

    // Layer commands of the layer menu: importing, holes, tool modes, profiles, quads. A dialog
    // answered other than OK ends the command without change.

    /// Switches the voxel tool to merging models and opens its model choice.
    void ImportModel();
    /// Asks for a point file and adds a sphere of "CloudSphereRadius" around every point
    /// (scaled by "CloudScale"); stops early on the key with index 0.
    void ImportPointsCloud();
    /// Fills the volume's inner cavities; a volume in surface mode is first brought back to
    /// voxel mode when the user agrees. Nothing for a cached volume.
    void CloseHoles();
    /// Makes the layer current and starts the voxel tool's transform / axial-symmetry mode.
    void TransformIt();
    void ApplyAxialSymmetry();
    /// Exports the surface, moved and scaled to one repeat period, as a spline profile.
    void ExportCurveProfile();
    /// Quad remeshing of the layer's surface: by the edge-loop wizard or the cluster remesher.
    void Quadrangulate();
    void Quadrangulate2(long long afterAction);
    void QuadrangulateAndMerge(long long afterAction);

    // Walk.
    int ProcessNode(DynArray<VORenderQueue, 15>& queue, bool visibleOnly, bool keepPending);
    void ProcessNodeCleanup();
    void CheckInstanceRemoving();
    /// The live layer whose handle (its address) is `handle`, after removing pending layers; null when gone.
    static VoxTreeBranch* Approve(long long handle);
    void ListInstancesLikeThis(comms::cList<VoxTreeBranch*>& out);
    void ShowHideButThis();

    /// The layer handle that menus carry.
    long long Handle() const { return reinterpret_cast<long long>(this); }

private:
    void RemoveChild(int index);
    void SelectCurrentMember() { SelectCurrent(); }

public:
    /// `Add()` as a callback of the row's "+" button and of the layer menu.
    void AddMember() { Add(); }
};

/// The root layer; it shows no volume.
class VoxVisualTree : public VoxTreeBranch {
public:
    REFLECTED_CLASS(VoxVisualTree) { REG_PARENT(VoxTreeBranch); }
};

/// The owning list of the scene's volumes, in creation order.
class VOTree : public ClassArray<VolumeObject> {
public:
    /// Makes current, in list order, every volume whose identifier is id.
    void SelectSpace(unsigned int id);
    /// Position of the volume in the list, -1 when absent.
    int IndexOf(const VolumeObject* v) const;
    /// Takes the volume out of the list and deletes it; the current and last used volume
    /// forget it.
    void Remove(VolumeObject* v);
    /// Appends a new empty volume named `name` with transform m and a fresh ID, makes it the
    /// current volume and returns its ID; 0 when out of memory (nothing added).
    unsigned int AddSpace(comms::cMat4 m, const char* name);
    /// Deletes the first volume whose ID is id; the others keep their order.
    void DelSpace(int id);
};

extern VoxVisualTree RootVTree;
extern VOTree VTree;
extern VOTree* CurVTree;
/// Fingerprint of the layer tree as last drawn; -1 asks for a rebuild (every undo replay sets it).
extern int vthash;
extern VolumeObject* CurVObj;
extern int VObjGUID;
extern comms::cList<comms::cMat4> VTB_pm, VTB_pmi;
extern float vtStartRct[4];
/// A dragged row (the current widget) keeps its place in `vtStartRct` and is drawn on top; the
/// end of the drag puts it back.
void StartRowDrag();
void EndRowDrag();
extern comms::cList<VoxTreeBranch*> VisibleObjs;

bool HasCubesInfo();
/// True when p is r or lies in r's subtree.
bool find_ptr(VoxTreeBranch* r, const VoxTreeBranch* p);
/// The layer of r's subtree whose children hold p, with p's position; null when p is not below r.
VoxTreeBranch* FindParent(VoxTreeBranch* r, const VoxTreeBranch* p, int& index);
void RefreshLevels(VoxTreeBranch* b);
void CollectChildVO(VoxTreeBranch* b, DynArray<VoxTreeBranch*, 15>& out);
void SetDestroyState(VoxTreeBranch* b);
void SetVIDS(VoxTreeBranch* b);
void SetupVOMat(VoxTreeBranch* b);
void SetInvM(VoxTreeBranch* b);
bool IsNameUniq(VoxTreeBranch* b, const char* name);
/// Exports through a save dialog started in the folder remembered for `folder`: mode 0 the
/// scene, 1 the current volume, 2 the current volume's surface as dense quads; m is applied
/// before the paint mesh's units. A cancelled dialog does nothing.
void ExportVox(int mode, const comms::cMat4& m, const char* folder);
/// True when the path contains ".stl" in any case.
bool IfSTL(const char* path);
/// The pattern object file name for the clock reading ms: "zvox_obj_" and eight upper-case hex digits.
std::string PatternFileName(unsigned int ms);

/// The layer panel's buttons: a copy of the current layer ("DUPLICATE_LAYER"), an empty layer
/// in its space ("CloneSpace_HINT"), a degraded copy ("CloneDegrade_HINT"); nothing without a
/// current layer that shows a volume.
void DuplicateCurVolume();
void CloneSpaceDencity();
void CloneAndDegrade();

/// Deletes the current layer (the voxel layer panel's delete button).
void DelecteCurVolume();
/// Deletes the current layer when a layer entry was just dropped on the delete button.
void TrashVolume();

/// Makes v current without a layer.
void AssignVO(VolumeObject* v);
void RemoveUnusedVObjects();
/// Adds an empty layer right after the current layer (the panel's "ADD_NEW_LAYER_HINT" button);
/// nothing without a current layer that shows a volume.
void AddNewVolume();
/// Binds a just-read layer and its subtree to the volume list: by `VobID`, else by name (the
/// volume then takes the `VobID`), else to a new volume with that ID. A `VobID` of 0 binds
/// nothing. Cache names that would leave the cache folder are dropped.
void FindVOBS(VoxTreeBranch* b);
/// Volume-list positions of volumes that `FindVOBS` bound to layers without one while
/// `SwizzleVobID` was set.
extern UnlimitedBitset PostSwizzle;
