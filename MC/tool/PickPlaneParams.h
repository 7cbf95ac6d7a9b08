/// `PickPlaneParams`: the settings object of the voxel tool's pick-plane modes ("PickPlParams"):
/// the plane's point and direction with the axis buttons and offsets, or the base points of a
/// triangle or quad base surface (`PickPtParams2`, the globals `GPP2`), each pickable with one
/// click in the scene. All its members are globals, shown by the shape of the base surface.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"
#include "MC/tool/PickAcceptor.h"
#include "framework/core/cVec3.h"

/// One base point of the base surface in the pick-plane panel.
class PickPtParams2 : public PickAcceptor {
public:
    _str Caption;
    int Index = 0;
    comms::cVec3 Point = comms::cVec3::Zero;

    /// Waits for one click in the scene that sets this base point, with the message "Point#"
    /// and the point's number in the point's colour.
    void Pick();
    /// The picked point becomes base point `Index` of the base surface (when it has one) and the
    /// surface is fitted again.
    void OnPick() override;

    REFLECTION_NAME(PickPtParams2)
    REFLECTION_STORAGE(PickPtParams2)
    void RegisterMembers() override;
};

class PickPlaneParams : public BaseClass {
public:
    /// The plane direction along an axis.
    void AlongX();
    void AlongMX();
    void AlongY();
    void AlongMY();
    void AlongZ();
    void AlongMZ();

    /// Keeps the base points, their panel objects and the persisted points in step, fits the
    /// number of base points to the chosen shape, and answers 1 << `PolyBasePoints`: the plane
    /// members show with the plane alone, base points 0 to 2 with three or four points, base
    /// point 3 with four.
    unsigned GetClassMask() override;

    REFLECTION_NAME(PickPlaneParams)
    REFLECTION_STORAGE(PickPlaneParams)
    void RegisterMembers() override;
};

/// One panel object per base point of the base surface; the first four are shown.
extern PickPtParams2 GPP2[16];
/// The colour of the pick message of base point k.
extern unsigned PbpColor[6];
