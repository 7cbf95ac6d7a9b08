/// `BasePrim`: the base of every shape of the voxel tool's primitives mode: its place in the
/// primitive list (group button, first entry of the group, position in the group, own index) and
/// the operations the tool calls on the current shape; and `CreatePrimList`, which fills the list.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"

class StaticMesh;
class VolumeObject;
class WidgetsScheme;

class BasePrim : public BaseClass {
public:
    /// Number of the toolset button of the entry's group.
    int GeneralIndex = 0;
    /// List index of the first entry of the group.
    int BaseIndex = 0;
    /// Position of the entry inside its group, 0 for the first.
    int SubIndex = 0;
    /// The entry's own list index.
    int CurIndex = 0;

    /// The handle scheme embedded in the shape; none for the base.
    virtual WidgetsScheme* GetScheme() { return nullptr; }
    /// Draws the shape's preview in the scene.
    virtual void Render() {}
    /// Applies the stored parameters to the handle scheme after the members were set from outside.
    virtual void SetParams() {}
    /// Merges the shape into `volume` with the operation code `op`: 0 add, 1 subtract, 2 intersect.
    virtual void CreateObject(VolumeObject* volume, int op) {
        (void)volume;
        (void)op;
    }
    /// The group's name, the toolset button's and the key that matches objects of one group:
    /// "prm_" followed by the class name.
    virtual void GetName(comms::cStr& out);
    /// The sub-preset's name inside the group; empty for the base.
    virtual void GetName2(comms::cStr& out) { out = ""; }
    virtual int GetSubIndex() { return 0; }
    /// Prepares the choice list of sub-presets when the entry becomes the current shape.
    virtual void InitEnum() {}
    /// Rebuilds what the members alone do not hold, after the object was loaded from text.
    virtual void AfterLoad() {}
    /// Gives another object of the same group this entry's four list indices.
    virtual void CopyInfoTo(BasePrim* other);
    /// Caption of the toolset section that holds the group; empty for the base.
    virtual const char* GetCategory() { return ""; }

    /// Draws a render mesh placed by `world` as a translucent preview in the pen colour;
    /// nothing without the mesh or the shader "raw".
    static void RenderMeshPreview(StaticMesh* mesh, const comms::cMat4& world);

    REFLECTED_CLASS(BasePrim) {}
};

/// Appends one new object of every fixed shape to `list`, in gallery order (sphere, box,
/// ellipsoid, cylinder, cone, capsule, tube, n-gon, gear), then one free-form entry per preset
/// folder (or per variant sub-folder) of "ToolsPresets/FreeFormPrimitives/Volume/" and
/// ".../Surface/", each with its list indices.
void CreatePrimList(DynArray<BasePrim*, 16>& list);
