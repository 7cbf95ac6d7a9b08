/// `WrapToolParams`: the settings object of the voxel tool's wrap mode ("WrapParams"), which bends
/// or twists the current volume about the straight handle's axis as a live preview of its cell
/// surfaces, supplies one matrix per segment for the copies, and voxelizes or discards the result.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class VolumeObject;
class VoxTreeBranch;

class WrapToolParams : public BaseClass {
public:
    WrapToolParams() = default;
    ~WrapToolParams() override = default;

    // Settings (registered).
    /// Index into "WRAP_TYPE": 0 "WRAP_BEND", 1 "WRAP_TWIST".
    int WrapType = 0;
    /// Recompute the preview while the mouse drags, too.
    bool PreviewImmediately = false;
    /// Apply adds the copies as instance layers instead of voxelizing them into the volume.
    bool MergeToSeparateInstances = false;
    int WrapSegments = 1;
    /// Bend sweep in degrees; one object length covers 1 / `WrapSegments` of it.
    float StartAngle = -180;
    float EndAngle = 180;
    /// Bend climb along the axis per object length, scene units.
    float ForwardStep = 0;
    /// Scale factor from one segment to the next.
    float StepScale = 1;
    /// Percent of the object length the segments overlap.
    float SelfOverlap = 0;
    /// Twist per object length, degrees.
    float TwistAngle = 0;

    // The wrap frame measured at the last recompute (not saved).
    /// Fingerprint of the settings, the handle and the undo step at the last recompute.
    int ParamsHash = -1;
    /// Range of the volume along the length direction, after the overlap trim.
    float ExtentMin = 0, ExtentMax = 0;
    comms::cVec3 SideDir = comms::cVec3::Zero, RadialDir = comms::cVec3::Zero, AxisDir = comms::cVec3::Zero;
    /// The handle's first end at the last recompute, world space.
    comms::cVec3 Origin = comms::cVec3::Zero;
    /// The volumes of the current volume's layer and of every layer below it.
    DynArray<VolumeObject*, 15> ActiveVO;

    /// With `check`: the per-frame entry, which recomputes the frame and the preview when the
    /// fingerprint changed (deferred while the left button drags, unless previewing
    /// immediately). Without: the deformation pass, re-measuring the frame when `recompute`.
    /// Every call refills `ActiveVO` first; a null volume does nothing more.
    void Process(VolumeObject* volume, bool check, bool recompute);
    /// The wrap deformation of one world point.
    comms::cVec3 Transform(comms::cVec3 p) const;
    /// Appends one world matrix per segment, the first the volume's own transform; raises a
    /// `WrapSegments` below 1 to 1.
    void CollectTransforms(VolumeObject* volume, DynArray<comms::cMat4, 15>& out);
    /// Turns the wrapped preview into voxels (with the child volumes), in one undo step, or into
    /// instance layers of the volume's layer. Nothing for a null volume.
    void ApplyWrap(VolumeObject* volume);
    /// Gives `volume` and every volume below it the unwrapped surface back and frees the copies.
    void DiscardWrap(VolumeObject* volume);
    /// Appends the branch's volume, then those of its child branches in order.
    void CollectActiveVO(VoxTreeBranch* branch);
    /// Whether `volume` is in `ActiveVO`.
    bool IsActive(const VolumeObject* volume) const;

    REFLECTION_NAME(WrapToolParams)
    void RegisterMembers() override;
    /// The group of the chosen wrap type: 1 shifted left by `WrapType`.
    unsigned GetClassMask() override { return 1u << (WrapType & 31); }
    REFLECTION_STORAGE(WrapToolParams)

private:
    int Fingerprint();
    void Deform(VolumeObject* volume, bool recompute);
    bool MeasureFrame(VolumeObject* volume);
    void WrapIntoVoxels(VolumeObject* volume, DynArray<VolumeObject*, 15>& done);
    void WrapIntoInstances(VolumeObject* volume);
    void Discard(VolumeObject* volume, DynArray<VolumeObject*, 15>& done);
};
