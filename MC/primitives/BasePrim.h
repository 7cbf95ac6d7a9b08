/// `BasePrim`: a parametric shape of the voxel tool's primitives mode with its gallery entry (a
/// name, a category, and a sub-index that is 0 for the shape the gallery shows), and
/// `CreatePrimList`, which fills the list of every primitive. No shape is built yet: the list
/// stays empty and a primitive has no handle scheme.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cStr.h"

class VolumeObject;
class WidgetsScheme;

class BasePrim : public BaseClass {
public:
    DString Name;
    DString Category;
    int SubIndex = 0;

    /// The shape's name as the gallery button shows it.
    virtual void GetName(comms::cStr& out) { out = Name.GetText(); }
    /// The second part of the shape's identity (a variant of one gallery name); empty here.
    virtual void GetName2(comms::cStr& out) { out = ""; }
    /// Fills the shape's choice lists when it becomes the active primitive.
    virtual void InitEnum() {}
    /// Draws the shape's preview; no shape is built, so nothing is drawn.
    virtual void Render() {}
    /// The handles that place the shape; none yet.
    virtual WidgetsScheme* GetScheme() { return nullptr; }
    /// Merges the shape into `volume` with the operation code `op` (0 add, 1 subtract, 2 with
    /// Shift); no shape is built, so the volume is unchanged.
    virtual void CreateObject(VolumeObject*, int) {}

    REFLECTED_CLASS(BasePrim) {}
};

/// Appends every primitive to `list`, in gallery order.
void CreatePrimList(DynArray<BasePrim*, 16>& list);
