/// Handle parts: the small 3D gadgets a handle scheme shows over a shape (balls, arrows, cubes,
/// rings, circles, rotation sectors, gear rotors, connecting lines and faces). Each draws itself
/// in a colour its scheme chooses, answers a pick ray with a distance (the largest float for a
/// miss) and turns one mouse step into a change of its own state or of the parts it links to.
#pragma once

#include <cfloat>

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cMat4.h"
#include "framework/core/cSeg.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

class BaseMesh;
class PrimLibEntry;
namespace comms {
class cMeshConatainer;
}

/// The world length that n screen pixels cover at the world point p.
float GetAbsoluteFromVisual(comms::cVec3 p, float n);

class BaseDrawingPrim : public BaseClass {
public:
    comms::cVec3 Pos = comms::cVec3::Zero;
    /// The point the drag constraint passes through.
    comms::cVec3 DragFrom = comms::cVec3::Zero;
    /// The last projection onto the constraint.
    comms::cVec3 DragPoint = comms::cVec3::Zero;
    /// The line followed while Ctrl is held in move mode 7.
    comms::cVec3 OwnAxis = comms::cVec3::AxisY;
    bool Highlighted = false;
    bool Captured = false;
    bool Visible = true;
    /// Set on target parts by the connectors that move them; cleared by the consumer.
    bool Moved = false;
    /// A hit counts 100000 further away when the scheme looks for the part under the mouse.
    bool LowPriority = false;
    /// The drag constraint: 1, 2, 4 world axis lines, 8 the line along `MoveDir`, 3, 5, 6 planes
    /// across Z, Y, X, 7 the view plane (a world axis while X, Y or Z is held, `OwnAxis` with
    /// Ctrl), 16 the plane across `PlaneNormal`, anything else the view plane.
    int MoveMode = 0;
    /// -1, or the world axis 0, 1, 2 a held key locks the drag to.
    int LockedAxis = -1;
    comms::cVec3 MoveDir = comms::cVec3::Zero;
    comms::cVec3 PlaneNormal = comms::cVec3::Zero;
    /// 0xAARRGGBB.
    unsigned int Color = 0xff00ff00;

    virtual void Render(unsigned int colour) { (void)colour; }
    virtual float Pick(comms::cSeg ray) {
        (void)ray;
        return FLT_MAX;
    }
    /// One mouse step from the previous to the current screen position.
    virtual void OnMove(comms::cVec2 previous, comms::cVec2 current) {
        (void)previous;
        (void)current;
    }
    /// Projects a screen position onto the drag constraint into `DragPoint`.
    void OnStdMove(comms::cVec2 m);
    /// The world movement of one mouse step along the constraint through `from`.
    comms::cVec3 DragStep(comms::cVec3 from, comms::cVec2 previous, comms::cVec2 current);

    REFLECTED_CLASS(BaseDrawingPrim) {}
};

class ObjectBasedPrim : public BaseDrawingPrim {
public:
    /// The preset mesh picked against, and its render mesh; shared, never owned.
    comms::cMeshConatainer* PickMesh = nullptr;
    BaseMesh* RenderMesh = nullptr;
    /// The library entry both came from: the render mesh is taken from it again at each draw,
    /// since the library makes it anew for a device made again.
    PrimLibEntry* Preset = nullptr;
    comms::cMat4 Transform = comms::cMat4::Identity;
    bool PickAsSphere = false;

    /// Takes both meshes from the preset mesh library.
    void AssignObject(const char* name, bool flat);
    /// Draws `RenderMesh` with `Transform`; a captured part locked to a world axis shows as a
    /// cone along that axis in the axis colour.
    void RenderObject(unsigned int colour);
    void Render(unsigned int colour) override { RenderObject(colour); }
    float Pick(comms::cSeg ray) override;

    REFLECTED_CLASS(ObjectBasedPrim) {}
};

/// A disc in the screen plane around its own position; drawn as a circle around `Center`.
class CircleBoundPrim : public ObjectBasedPrim {
public:
    float Radius = 10;
    BaseDrawingPrim* Center = nullptr;
    CircleBoundPrim();
    void Render(unsigned int colour) override;
    float Pick(comms::cSeg ray) override;
    void OnMove(comms::cVec2 previous, comms::cVec2 current) override;
    REFLECTED_CLASS(CircleBoundPrim) {}
};

/// The turning state shared by the rotating kinds: the last step's rotation and the angles.
struct TurnState {
    comms::cMat4 Step = comms::cMat4::Identity;
    float StepAngle = 0;
    float TotalAngle = 0;
    float Residual = 0;
    /// Applies a raw step angle (radians) with the snapping that Shift and Ctrl ask for, and
    /// makes `Step` the rotation by the resulting step about `axis` through `at`.
    void Turn(float a, comms::cVec3 at, comms::cVec3 axis);
};

/// A ring in the screen plane around `Center` that turns the shape about the view direction.
class CircleRotatorPrim : public ObjectBasedPrim, public TurnState {
public:
    float Radius = 10;
    BaseDrawingPrim* Center = nullptr;
    CircleRotatorPrim();
    void Render(unsigned int colour) override;
    float Pick(comms::cSeg ray) override;
    void OnMove(comms::cVec2 previous, comms::cVec2 current) override;
    REFLECTED_CLASS(CircleRotatorPrim) {}
};

/// A sector at the end of an arm from `Center` that turns the shape about `Axis`.
class RotatorPrim : public ObjectBasedPrim, public TurnState {
public:
    comms::cVec3 ArmDir = comms::cVec3::AxisY;
    comms::cVec3 Axis = comms::cVec3::AxisZ;
    float ArmLength = 10;
    BaseDrawingPrim* Center = nullptr;
    RotatorPrim();
    void Render(unsigned int colour) override;
    void OnMove(comms::cVec2 previous, comms::cVec2 current) override;
    REFLECTED_CLASS(RotatorPrim) {}
};

/// A gear on the axis that spins the shape about `Axis` at a speed set by the mouse distance.
class RotorPrim : public ObjectBasedPrim, public TurnState {
public:
    comms::cVec3 Axis = comms::cVec3::AxisY;
    float Distance = 10;
    BaseDrawingPrim* Center = nullptr;
    RotorPrim();
    void Render(unsigned int colour) override;
    void OnMove(comms::cVec2 previous, comms::cVec2 current) override;
    REFLECTED_CLASS(RotorPrim) {}
};

/// A small cube kept at `Distance` along `Dir` (or at `Offset`) from its `Base` part.
class CubePrim : public ObjectBasedPrim {
public:
    comms::cVec3 Dir = comms::cVec3::AxisZ;
    comms::cVec3 Up = comms::cVec3::AxisY;
    float Distance = 0;
    comms::cVec3 Offset = comms::cVec3::Zero;
    float PixelSize = 8;
    BaseDrawingPrim* Base = nullptr;
    CubePrim();
    void Render(unsigned int colour) override;
    void OnMove(comms::cVec2 previous, comms::cVec2 current) override;
    REFLECTED_CLASS(CubePrim) {}
};

/// A cone at `Length` from its `Base` that moves `Base` (and `Follower`) along `Axis`, in grid
/// steps while Shift or Ctrl is held.
class ArrowPrim : public ObjectBasedPrim {
public:
    comms::cVec3 Axis = comms::cVec3::AxisY;
    float Length = 10;
    float SnapStep = 1;
    float SnapRest = 0;
    float PixelSize = 0;
    BaseDrawingPrim* Base = nullptr;
    BaseDrawingPrim* Follower = nullptr;
    ArrowPrim();
    void Render(unsigned int colour) override;
    void OnMove(comms::cVec2 previous, comms::cVec2 current) override;
    REFLECTED_CLASS(ArrowPrim) {}
};

/// A ring around the axis from `From` to `To`; dragging it scales `Radius`.
class RingRadiusPrim : public ObjectBasedPrim {
public:
    BaseDrawingPrim* From = nullptr;
    BaseDrawingPrim* To = nullptr;
    /// Place of the ring on the axis, 0 at `From`, 1 at `To`.
    float Position = 0;
    float Radius = 0;
    RingRadiusPrim();
    void Render(unsigned int colour) override;
    void OnMove(comms::cVec2 previous, comms::cVec2 current) override;
    REFLECTED_CLASS(RingRadiusPrim) {}
};

/// A ball of constant screen size, picked within `PickRadius` when that is set.
class BoundSpherePrim : public ObjectBasedPrim {
public:
    float Radius = 0;
    float PickRadius = 0;
    float PixelSize = 6;
    BoundSpherePrim();
    void Render(unsigned int colour) override;
    float Pick(comms::cSeg ray) override;
    void OnMove(comms::cVec2 previous, comms::cVec2 current) override;
    REFLECTED_CLASS(BoundSpherePrim) {}
};

/// The edge between two parts; dragging it moves both.
class ActiveLineConnector : public ObjectBasedPrim {
public:
    BaseDrawingPrim* End1 = nullptr;
    BaseDrawingPrim* End2 = nullptr;
    ActiveLineConnector();
    void Render(unsigned int colour) override;
    void OnMove(comms::cVec2 previous, comms::cVec2 current) override;
    REFLECTED_CLASS(ActiveLineConnector) {}
};

/// A thin line between two parts that cannot be dragged.
class PassiveLineConnector : public ObjectBasedPrim {
public:
    BaseDrawingPrim* End1 = nullptr;
    BaseDrawingPrim* End2 = nullptr;
    PassiveLineConnector();
    void Render(unsigned int colour) override;
    REFLECTED_CLASS(PassiveLineConnector) {}
};

/// The face spanned by its points; dragging it moves all of them. The points are other parts
/// of the scheme: the array is freed with the connector, the parts are not.
class ActiveFaceConnector : public ObjectBasedPrim {
public:
    DynArray<BaseDrawingPrim*, 4> Points;
    ActiveFaceConnector();
    void Render(unsigned int colour) override;
    void OnMove(comms::cVec2 previous, comms::cVec2 current) override;
    REFLECTED_CLASS(ActiveFaceConnector) {}
};

/// An arrow takes the colour of the world axis nearest its own.
void AutoColor(ArrowPrim* arrow);
/// An idle arrow hides while it points nearly along the view direction v.
void CheckArrow(ArrowPrim* arrow, comms::cVec3 v);
/// An idle cube or rotator hides while it faces away from or too far along the view.
void CheckDir(CubePrim* cube, comms::cVec3 v);
void CheckDir(RotatorPrim* rotator, comms::cVec3 v);
