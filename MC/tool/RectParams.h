/// `RectParams`: the rectangle-drawing parameters that the voxel tool's "Params" box edits (the
/// border style, the shape of the base surface and its base points `PickPtParams`), and
/// `PickCapture`, the framework widget that lets the user pick those points in the scene while
/// the box is open. `PickingStage` names the point that the next click outside the box sets.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"
#include "framework/core/cVec3.h"
#include "framework/render/cWidget.h"

/// One base point in the rectangle-drawing box.
class PickPtParams : public BaseClass {
public:
    _str Caption;
    int Index = 0;
    comms::cVec3 Point = comms::cVec3::Zero;

    /// The next left click outside the open box sets this point (`PickingStage` = `Index`).
    void Pick();

    REFLECTION_NAME(PickPtParams)
    REFLECTION_STORAGE(PickPtParams)
    void RegisterMembers() override;
};

class RectParams : public BaseClass {
public:
    static constexpr int kNumPoints = 16;
    PickPtParams PP[kNumPoints];

    /// Captions "1" to "16", indices 0 to 15, then the base surface's points in order (also
    /// what `new_element` makes).
    RectParams();
    /// 1 << `PolyBasePoints`: base points 0 to 2 show with three or four points, point 3 with four.
    unsigned GetClassMask() override;
    /// The base surface's points become PP[0] ... PP[n - 1], n = `PolyBasePoints` + 2 but at least 3.
    void StoreBasePoints() const;
    /// PP[0], PP[1] ... take the base surface's points.
    void TakeBasePoints();

    REFLECTION_NAME(RectParams)
    REFLECTION_STORAGE(RectParams)
    void RegisterMembers() override;
};

/// While the rectangle-drawing box is open: takes the left click outside the box that sets the
/// pending point (Esc cancels it), shows which point is pending, follows base points dragged
/// with the right button and fits the base surface every frame.
class PickCapture : public comms::cWidget {
public:
    bool OnButtonDown(int key) override;
    void OnRender() override;
};

/// The index of the point that the next click in the scene sets; -1 when none.
extern int PickingStage;
/// The rectangle parameters being edited; only read while the box is open.
extern RectParams* pRP;
